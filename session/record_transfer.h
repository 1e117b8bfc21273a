#pragma once
// Record by record: the clock's punch records, one answer frame each after
// the command "0": KORA, KORAXL, VRN8, PX and R57, and VORN when its ring
// is not read from memory.
#include <functional>
#include <string>

#include "punches/canteen_suffix.h"
#include "session/punch_read.h"

namespace vw {

// How the records of a transfer are read and turned into capture lines.
struct Transferencia {
  int ancho = 0;
  std::string campoReloj;
  const MenusComedor& menus;
  // Hands a read to the punch files' road (none: the caller does, once
  // the read is over).
  std::function<ResultadoCaptura(const LecturaReloj&)> guardar = nullptr;
};

// The whole transfer, its "0" sent and acknowledged: every announced
// record read into `l`, "Errores.dat" made durable once when the reading
// ends, before anything is erased. Nothing may come after the last record;
// after an exchange that did not go clean, the clock must also still count
// what it counted. A record come identical to one before it is confirmed by
// a second transfer. A read whose exchanges all went clean and that holds
// no record twice is saved (`guardar`, into `l.guardada`) while the line is
// watched after its last record. False when the read ended otherwise: it
// said why, and nothing will be erased.
bool LeerRegistros(DialogoReloj& d, LecturaReloj& l, const Transferencia& t);

}  // namespace vw
