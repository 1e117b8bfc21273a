#pragma once
// Reading the connected clock's parameter block for the parametrization and
// fingerprint windows.
#include "link/link_context.h"

namespace vw {

// Connects RelojActual (or refreshes its state on the open line) and fills
// ParametrosEquipo by model: NW 32 bytes at 0x1E00, PX 64 and R57/PZ 1024
// bytes at 0xFFF000; KORA, KORAXL, VORN and VRN8 keep the 128-byte block
// read at identification and take from it the card digits (byte 42) and the
// working record's search percentage (byte 0, field 8) and minimum minutes
// (byte 37, field 9). With `mostrarEspera` the waiting box is shown and the
// outcome told (texts 273, 274 and 275); the box stays open for the 24-bit
// models, whose console closes it, and in module mode. Result in RespuestaOk.
void LeerParametrosEquipo(Enlace& e, bool mostrarEspera);

}  // namespace vw
