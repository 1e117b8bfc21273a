/*
 * Checks the numbers of a clock record against their limits and builds the search command; an
 * empty optional means refused, which callers must keep apart from a valid 0.
 */
#include "config/clock_settings.h"

#include "platform/runtime.h"

namespace vw {

std::optional<int64_t> EnteroHasta(std::string_view texto, int64_t maximo) {
  const std::string t = Trim(texto);
  // Eighteen digits always fit; more would be above any limit here anyway.
  if (!SonDigitos(t) || t.size() > 18) return std::nullopt;
  // The checks above keep stoll from throwing, as it does on text without digits or out of range.
  const int64_t n = std::stoll(t);
  if (n > maximo) return std::nullopt;
  return n;
}

namespace {

std::optional<int> CampoNumerico(std::string_view campo, int maximo) {
  if (Trim(campo).empty()) return 0;
  const auto n = EnteroHasta(campo, maximo);
  if (!n) return std::nullopt;
  return static_cast<int>(*n);
}

}  // namespace

std::optional<int> CacheoDelRegistro(std::string_view campo) { return CampoNumerico(campo, kCacheoMaximo); }
std::optional<int> TmefDelRegistro(std::string_view campo) { return CampoNumerico(campo, kTmefMaximo); }

std::optional<int64_t> OpcionesDelRegistro(std::string_view texto) { return EnteroHasta(texto, kOpcionesMaximas); }

std::optional<std::string> ComandoCacheo(Modelo modelo, int porcentaje) {
  if (porcentaje >= 100) {
    const std::string_view completo = Rasgos(modelo).cacheoCompleto;
    if (completo.empty()) return std::nullopt;
    return std::string(completo);
  }
  // The padding gives two digits: 5 becomes "705", 42 "742". Here 100 would end as "700", hence
  // the branch above; a negative number must not come in.
  return "7" + Right("0" + std::to_string(porcentaje), 2);
}

}  // namespace vw
