#pragma once
// Record by record: the clock's punch records, one answer frame each after
// the command "0": KORA, KORAXL, VRN8, PX and R57, and VORN when its ring
// is not read from memory.
#include <string>

#include "punches/canteen_suffix.h"
#include "session/punch_read.h"

namespace vw {

// How the records of a transfer are read and turned into capture lines.
struct Transferencia {
  int ancho = 0;
  std::string campoReloj;
  const MenusComedor& menus;
};

// The whole transfer, its "0" sent and acknowledged: every announced
// record read into `l`, "Errores.dat" made durable once when the reading
// ends, before anything is erased. After an exchange that did not go
// clean, the transfer must add up (nothing more came after the last
// record, the clock still counts what it counted), and a record come
// identical to the one before it is confirmed by a second transfer. False
// when the read ended otherwise: it said why, and nothing will be erased.
bool LeerRegistros(DialogoReloj& d, LecturaReloj& l, const Transferencia& t);

}  // namespace vw
