/*
 * Builds the blank-led text appended to a canteen punch from the cells and prices of its menu
 * line.
 */
#include "punches/canteen_suffix.h"

#include "punches/canteen_menu_line.h"
#include "punches/punch_codes.h"

namespace vw {

std::string SufijoComedor(std::string_view lineaMenu, int64_t opciones) {
  const bool valor = (opciones & OpcionComedorValor) != 0;
  const bool menu = (opciones & OpcionComedorMenu) != 0;
  if (valor && menu) return " " + MenuDeLinea(lineaMenu).Descripcion;
  if (!valor && !menu) return {};
  // The prices are read even when only the menu text is wanted, because their absence empties both
  // cases. "PURE$12,50" from column 19 gives " $12,50" or " PURE".
  const std::string precios = TextoDePrecios(lineaMenu);
  if (precios.empty()) return {};
  return " " + (valor ? precios : TextoDelMenu(lineaMenu));
}

std::string SufijoPrecioComedor(std::string_view lineaMenu) {
  const std::string precio = PrecioUno(lineaMenu);
  return precio.empty() ? std::string() : " " + precio;
}

}  // namespace vw
