#include "canteen/menu_entry.h"

#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {
namespace {

// The hours of the band are compared as text with the highest hour.
constexpr std::string_view kHoraMaxima = "23";  // text 800

std::optional<std::string> CompletarHora(std::string_view e) {
  const int64_t largo = static_cast<int64_t>(e.size());
  const int64_t p = InStr(e, ":");
  const std::string t(e);
  if (largo == 5) {
    if (e[2] != ':') return std::nullopt;
    return t;
  }
  if (largo == 4) {
    if (p == 0) return Left(t, 2) + ":" + Right(t, 2);
    if (p == 2) return "0" + t;
    if (p == 3) return t + "0";
    return std::nullopt;
  }
  if (largo == 3) {
    if (p == 1) return "00" + t;
    if (p == 3) return t + "00";
    if (p == 2) return "0" + t + "0";
    if (Left(t, 2) <= kHoraMaxima) return Left(t, 2) + ":" + Right(t, 1) + "0";
    return "0" + Left(t, 1) + ":" + Right(t, 2);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> DescripcionMenuIngresada(std::string_view entrada) {
  std::string d = UCase(Trim(entrada));
  if (d.empty()) return std::nullopt;
  return d;
}

std::optional<std::string> CodigoMenuIngresado(std::string_view entrada) {
  const double v = Val(entrada);
  if (v < 1 || v > 99 || v != Int(v)) return std::nullopt;
  return Cero(static_cast<int64_t>(v), 2);
}

std::optional<std::string> HoraMenuIngresada(std::string_view entrada) {
  const auto hora = CompletarHora(entrada);
  // Only digits around the colon: a sign or a letter would read as a number
  // the clocks do not mean ("-1:30", "ab:cd").
  if (!hora || !SonDigitos(Left(*hora, 2)) || !SonDigitos(Right(*hora, 2))) return std::nullopt;
  if (Val(Left(*hora, 2)) > 23 || Val(Right(*hora, 2)) > 59) return std::nullopt;
  return hora;
}

}  // namespace vw
