/*
 * Writes 512 patterned bytes (3, 10, 17...) at the model's data start; all stay below 0x80, so
 * none looks erased.
 */
#include "tools/clocksim/memory24.h"

namespace vw::sim {

uint32_t InicioDatos24(Modelo m) { return m == Modelo::R57 ? 0x1A0000u : 0x28000u; }

void LlenarDatos24(MemoriaDispersa& memoria, Modelo m) {
  const uint32_t inicio = InicioDatos24(m);
  for (uint32_t i = 0; i < kBloquesDatos24 * 16; ++i)
    memoria.FijarByte(inicio + i, static_cast<uint8_t>((i * 7 + 3) & 0x7F));
}

}  // namespace vw::sim
