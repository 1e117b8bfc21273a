#pragma once
// The writing of the canteen menus file "Comedor.dat" (read for every part
// in punches/canteen_menus_file.h). Only the editor writes it, always
// whole; an empty list is an empty file, never a deleted one.
#include <string>
#include <vector>

#include "canteen/menu_line.h"
#include "platform/entorno.h"
#include "punches/canteen_menus_file.h"

namespace vw {

// Rewrites "Comedor.dat" from the menus whose code is not empty, in the
// order given, each line ended by CR LF; atomically, so a failed write
// leaves the old file whole. False when it could not be written.
bool GrabarArchivoMenus(const Entorno& entorno, const std::vector<LineaMenuComedor>& menus);

}  // namespace vw
