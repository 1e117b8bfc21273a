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

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::vector<std::string_view> Palabras(std::string_view texto) {
  std::vector<std::string_view> palabras;
  size_t i = 0;
  while (i < texto.size()) {
    while (i < texto.size() && EsBlanco(texto[i])) ++i;
    const size_t inicio = i;
    while (i < texto.size() && !EsBlanco(texto[i])) ++i;
    if (i > inicio) palabras.push_back(texto.substr(inicio, i - inicio));
  }
  return palabras;
}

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
  const std::string linea = UCase(lineaComandos);
  for (std::string_view palabra : Palabras(linea)) {
    if (palabra == kDemo) s.ModoDemo = true;
    else if (palabra == kMini) s.Minimizado = true;
    else if (palabra == kMonitor) s.MonitorComm = true;
    else if (palabra.substr(0, kSoloHacer.size()) == kSoloHacer) {
      s.SoloHacerDado = true;
      s.SoloHacer = NumeroAcotado(Val(palabra.substr(kSoloHacer.size())));
    }
  }
  return s;
}

}  // namespace vw
