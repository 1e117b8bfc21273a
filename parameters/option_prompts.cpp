#include "parameters/option_prompts.h"

#include "parameters/parameter_encoding.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {

std::optional<double> NumeroEscrito(std::string_view respuesta) {
  const std::string t = Trim(respuesta);
  if (t.empty()) return 0.0;
  bool punto = false;
  bool digitos = false;
  std::string numero;
  for (char c : t) {
    if (c >= '0' && c <= '9') {
      digitos = true;
      numero += c;
    } else if ((c == '.' || c == ',') && !punto) {
      punto = true;
      numero += '.';
    } else {
      return std::nullopt;
    }
  }
  if (!digitos) return std::nullopt;
  return Val(numero);
}

std::optional<std::string> DisplayDeRespuesta(const std::optional<std::string>& respuesta) {
  if (!respuesta || respuesta->empty()) return std::nullopt;
  return UCase(NormalizarDisplay(*respuesta));
}

bool MascaraValida(std::string_view mascara) { return InStr(mascara, "***") > 0; }

Respondido<int> CacheoDeRespuesta(const std::optional<std::string>& respuesta) {
  if (!respuesta) return {};
  const auto v = NumeroEscrito(*respuesta);
  if (!v) return {Respondido<int>::Invalida};
  return {Respondido<int>::Valida, static_cast<int>(RedondeoBancario(*v > 100 ? 100 : *v))};
}

Respondido<double> TiempoDeRespuesta(const std::optional<std::string>& respuesta, bool vacioEsCero) {
  if (!respuesta) return {};
  if (Trim(*respuesta).empty() && !vacioEsCero) return {};
  const auto v = NumeroEscrito(*respuesta);
  if (!v) return {Respondido<double>::Invalida};
  return {Respondido<double>::Valida, *v > 127.5 ? 127.5 : *v};
}

Respondido<std::string> TarjetaEspecialDeRespuesta(const std::optional<std::string>& respuesta) {
  const std::string t = respuesta ? Trim(*respuesta) : std::string();
  if (t.empty()) return {Respondido<std::string>::Valida, ""};
  if (!SonDigitos(t) || Val(t) > kTarjetaEspecialMaxima) return {Respondido<std::string>::Invalida, t};
  return {Respondido<std::string>::Valida, t};
}

}  // namespace vw
