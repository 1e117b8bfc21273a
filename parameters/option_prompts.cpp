#include "parameters/option_prompts.h"

#include "parameters/parameter_encoding.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {

std::optional<std::string> DisplayDeRespuesta(const std::optional<std::string>& respuesta) {
  if (!respuesta || respuesta->empty()) return std::nullopt;
  return UCase(NormalizarDisplay(*respuesta));
}

bool MascaraValida(std::string_view mascara) { return InStr(mascara, "***") > 0; }

std::optional<int> CacheoDeRespuesta(const std::optional<std::string>& respuesta) {
  if (!respuesta) return std::nullopt;
  double v = Val(*respuesta);
  if (v < 0) return std::nullopt;
  if (v > 100) v = 100;
  return static_cast<int>(RedondeoBancario(v));
}

std::optional<double> TiempoDeRespuesta(const std::optional<std::string>& respuesta, bool vacioEsCero) {
  if (!respuesta) return std::nullopt;
  if (respuesta->empty() && !vacioEsCero) return std::nullopt;
  std::string t = *respuesta;
  for (char& c : t)
    if (c == ',') c = '.';
  double v = Val(t);
  if (v < 0) return std::nullopt;
  if (v > 127.5) v = 127.5;
  return v;
}

}  // namespace vw
