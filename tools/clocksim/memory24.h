#pragma once
// What the 24-bit-address clocks (PX, PZ, R57) keep beyond their
// configuration block, for the technician console's dumps to read: a data
// area (R57 from 0x1A0000, the others from 0x28000) that holds a few
// blocks of the clock's own bytes, the rest erased (0xFF).
#include <cstdint>
#include "tools/clocksim/memory.h"
#include "tools/clocksim/models.h"

namespace vw::sim {

// Start of the data area of a 24-bit model.
uint32_t InicioDatos24(Modelo m);
// Blocks of 16 bytes written at the start of the data area.
inline constexpr uint32_t kBloquesDatos24 = 32;

void LlenarDatos24(MemoriaDispersa& memoria, Modelo m);

}  // namespace vw::sim
