/*
 * Cuts lines at fixed columns and rejoins cells unpadded, so a short code or time shifts the later
 * cells.
 */
#include "canteen/menu_line.h"

#include "platform/runtime.h"

namespace vw {

LineaMenuComedor MenuDeLinea(std::string_view linea) {
  return {Mid(linea, 1, 2), Mid(linea, 5, 5), Mid(linea, 12, 5), Mid(linea, 19)};
}

std::string LineaDeMenu(const LineaMenuComedor& menu) {
  return menu.Codigo + "  " + menu.Desde + "  " + menu.Hasta + "  " + menu.Descripcion;
}

}  // namespace vw
