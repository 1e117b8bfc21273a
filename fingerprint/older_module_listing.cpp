/*
 * Collects ranges of ids known to be empty; an id outside them is unknown, not occupied, and
 * overlapping ranges do no harm.
 */
#include "fingerprint/older_module_listing.h"

#include <algorithm>

namespace vw::huella::anterior {

void ListadoDelModulo::Vacio(uint32_t desde, uint32_t hasta) {
  // Neighbours leave nothing between them: 5 then 6 gives 6 to 5, which is dropped.
  if (desde <= hasta) vacios_.emplace_back(desde, hasta);
}

void ListadoDelModulo::Siguiente(uint16_t desde, uint16_t persona) {
  // In 32 bits 0xFFFF + 1 stays 65536 instead of wrapping to 0.
  Vacio(uint32_t{desde} + 1, persona > 0 ? uint32_t{persona} - 1 : 0);
}

void ListadoDelModulo::Ausente(uint16_t id) { Vacio(id, id); }

void ListadoDelModulo::NadieDespues(uint16_t id) { Vacio(uint32_t{id} + 1, 0xFFFF); }

bool ListadoDelModulo::SinPersona(uint16_t id) const {
  return std::any_of(vacios_.begin(), vacios_.end(), [id](const auto& v) { return v.first <= id && id <= v.second; });
}

bool ListadoDelModulo::SinPersonas(uint32_t desde, uint32_t hasta) const {
  for (uint32_t id = desde; id <= hasta && id <= 0xFFFF; ++id)
    if (!SinPersona(static_cast<uint16_t>(id))) return false;
  return true;
}

}  // namespace vw::huella::anterior
