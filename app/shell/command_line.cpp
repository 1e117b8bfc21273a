/*
 * Joins the arguments into one upper-cased Windows-1252 line and finds the switches in it by
 * substring search. LeerSwitches upper-cases its input again, so it also accepts a line that
 * LineaComandosDe did not build.
 */
#include "app/shell/command_line.h"

#include <cmath>
#include <limits>

#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {
namespace {

constexpr std::string_view kDemo = "/DEMO";
constexpr std::string_view kMini = "/MINI";
constexpr std::string_view kMonitor = "/MONITORCOMM";
constexpr std::string_view kSoloHacer = "/SOLOHACER=";

// Clamps to the 32-bit range before the cast, because converting an infinite, NaN or too large
// double to an integer is undefined. The fraction is cut: 6.9 gives 6.
int64_t NumeroAcotado(double v) {
  if (!std::isfinite(v)) return 0;
  constexpr double kMaximo = static_cast<double>(std::numeric_limits<int32_t>::max());
  constexpr double kMinimo = static_cast<double>(std::numeric_limits<int32_t>::min());
  if (v > kMaximo) v = kMaximo;
  if (v < kMinimo) v = kMinimo;
  return static_cast<int64_t>(v);
}

}  // namespace

std::string LineaComandosDe(const std::vector<std::string>& argumentos) {
  std::string unida;
  for (const auto& a : argumentos) {
    if (!unida.empty()) unida += ' ';
    unida += Win1252DeUtf8(a);
  }
  std::string linea = Trim(UCase(unida));
  if (linea.empty()) return "";
  return linea + " ";
}

SwitchesLinea LeerSwitches(std::string_view lineaComandos) {
  SwitchesLinea s;
  // Found anywhere in the line, as scheduled tasks and shortcuts written for
  // the program have always relied on: "/DEMOX" is "/DEMO", and
  // "/SOLOHACER=6/MINI" is both switches.
  const std::string linea = UCase(lineaComandos);
  s.ModoDemo = InStr(linea, kDemo) > 0;
  s.Minimizado = InStr(linea, kMini) > 0;
  s.MonitorComm = InStr(linea, kMonitor) > 0;
  if (const int64_t en = InStr(linea, kSoloHacer); en > 0) {
    s.SoloHacerDado = true;
    // In "/SOLOHACER=6/MINI" the match is at 1 and the switch has 11 characters, so Mid starts at
    // 12 and Val reads the 6.
    s.SoloHacer = NumeroAcotado(Val(Mid(linea, en + static_cast<int64_t>(kSoloHacer.size()))));
  }
  return s;
}

}  // namespace vw
