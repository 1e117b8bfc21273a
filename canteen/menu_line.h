#pragma once
// One canteen menu (LineaMenuComedor) and its line in the menus file
// "Comedor.dat": columns 1-2 the code "01" to "99", two blanks, 5-9 the start
// of the time band "HH:MM", two blanks, 12-16 its end, two blanks, and from
// column 19 the description column: the menu text, then optionally "$" and
// price 1 and up to three more fields, each "\" and optionally "$" and a
// price (MILANESA CON PURE$12,50\$15,00\$9,90\$20).
#include <string>
#include <string_view>

namespace vw {

struct LineaMenuComedor {
  std::string Codigo;
  std::string Desde;
  std::string Hasta;
  std::string Descripcion;  // the whole description column, prices included
  bool operator==(const LineaMenuComedor&) const = default;
};

// The cells of a line, by column and without any check: a short line gives
// short or empty cells.
LineaMenuComedor MenuDeLinea(std::string_view linea);

// The line of a menu: the cells as they stand, neither cut nor filled,
// joined by two blanks.
std::string LineaDeMenu(const LineaMenuComedor& menu);

}  // namespace vw
