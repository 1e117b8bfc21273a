#pragma once
// Reading the connected clock's parameter block for the parametrization and
// fingerprint windows.
#include <string>
#include "link/link_context.h"

namespace vw {

// What a parameter read did, and what its window tells the operator.
struct LecturaParametros {
  ResultadoEnlace resultado;
  // When the window asked for the outcome, what to tell the operator: text
  // 273 when the record was updated from the block, texts 274 and 275 when
  // the clock could not be connected; "" when there is nothing to tell.
  std::string mensaje;
};

// Connects clock record `indice` (or refreshes its state on the open line)
// and fills ParametrosEquipo by model: NW 32 bytes at 0x1E00, PX 64 and
// R57/PZ 1024 bytes at 0xFFF000; KORA, KORAXL, VORN and VRN8 keep the
// 128-byte block read at identification and take from it the card digits
// (byte 42) and the working record's search percentage (byte 0, field 8)
// and minimum minutes (byte 37, field 9). With `mostrarEspera` the waiting
// box is shown meanwhile and the outcome is given in `mensaje`; the box
// stays open for the 24-bit models, whose console closes it, and in module
// mode. The windows read a clock so: nothing is sent, and nothing the link
// knows of its connected clock changes, while a session or another window's
// command holds the line (LineaLibre, link_support.h); once the line is the
// window's, the block of the clock connected before is dropped first, so
// that a model that has none is never left another clock's.
LecturaParametros LeerParametrosEquipo(Enlace& e, int indice, bool mostrarEspera,
                                       const Cancelacion& cancelar);

}  // namespace vw
