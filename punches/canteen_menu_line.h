#pragma once
// One canteen menu (LineaMenuComedor) and its line in the menus file
// "Comedor.dat", with everything a reader takes from such a line. Columns
// counted from 1: 1-2 the code "01" to "99", two blanks, 5-9 the start of
// the time band "HH:MM", two blanks, 12-16 its end, two blanks, and from
// column 19 the description column: the menu text, then optionally "$" and
// price 1 and up to three more fields, each "\" and optionally "$" and a
// price (MILANESA CON PURE$12,50\$15,00\$9,90\$20).
//
// This is the one place that knows where a column starts: the editor, the
// canteen processing, the session (menus sent, prices of downloaded
// punches) and the punch-file writer all read a line through it.
#include <cstdint>
#include <string>
#include <string_view>

namespace vw {

struct LineaMenuComedor {
  std::string Codigo;       // columns 1-2
  std::string Desde;        // columns 5-9, "HH:MM"
  std::string Hasta;        // columns 12-16, "HH:MM"
  std::string Descripcion;  // column 19 on: the menu text and its prices
  bool operator==(const LineaMenuComedor&) const = default;
};

// The cells of a line, by column and without any check: a short line gives
// short or empty cells.
LineaMenuComedor MenuDeLinea(std::string_view linea);

// The line of a menu: the cells as they stand, neither cut nor filled,
// joined by two blanks.
std::string LineaDeMenu(const LineaMenuComedor& menu);

// The number by which the session places a line among the menus it sends:
// the numeric value of columns 1-3, the code and the blank after it.
double NumeroDeMenu(std::string_view linea);

// A band cell "HH:MM" as minutes of the day: the numeric values of its
// characters 1-2 (hours) and 4-5 (minutes).
int64_t MinutosDelDia(std::string_view hora);

// The prices are found by the line's first "$" and first "\" wherever they
// stand, so a line written by hand without its time band still has them.

// Price 1 with its "$": from the first "$" up to, not including, the first
// "\" (or to the end of the line). Empty when the line has no "$", or its
// first "\" comes before it (the menu has no price 1).
std::string PrecioUno(std::string_view linea);

// Every price field: from the first "$" to the end of the line; empty when
// the line has no "$".
std::string TextoDePrecios(std::string_view linea);

// The menu text without its prices: the description column up to the first
// "$"; empty when that "$" stands before the description column. The whole
// description column when the line has no "$".
std::string TextoDelMenu(std::string_view linea);

}  // namespace vw
