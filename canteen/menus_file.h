#pragma once
// The canteen menus file "Comedor.dat" in the program folder: one menu a
// line in ascending order of code, read by the menu editor, the canteen
// processing and the session's menu send. Only the editor writes it, always
// whole; an empty list is an empty file, never a deleted one.
#include <string>
#include <vector>

#include "canteen/menu_line.h"
#include "platform/entorno.h"

namespace vw {

enum class EstadoArchivoMenus {
  Leido,     // the lines are the file's
  Ausente,   // no file: nothing to read
  Ilegible,  // the file is there but could not be read
};

struct ArchivoMenus {
  EstadoArchivoMenus estado = EstadoArchivoMenus::Ausente;
  std::vector<std::string> lineas;  // in file order, without line ends
};

// The lines of "Comedor.dat" (found in any case of its name).
ArchivoMenus LeerArchivoMenus(const Entorno& entorno);

// Rewrites "Comedor.dat" from the menus whose code is not empty, in the
// order given, each line ended by CR LF; atomically, so a failed write
// leaves the old file whole. False when it could not be written.
bool GrabarArchivoMenus(const Entorno& entorno, const std::vector<LineaMenuComedor>& menus);

}  // namespace vw
