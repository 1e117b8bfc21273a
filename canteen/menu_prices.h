#pragma once
// Menu prices. Levels 1 to 4 take their prices from the menu's line in
// "Comedor.dat"; levels 5 to 10 always cost 0. Money is kept in whole cents:
// a price is rounded to the cent once, when it is read, and every amount
// after that is an exact product or sum of cents.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vw {

inline constexpr int kNivelesPrecio = 10;    // price levels (and titles) 1 to 10
inline constexpr int kNivelesConPrecio = 4;  // levels a menu line can price
// A price above this many cents is taken as this many, so that no product
// of a price and a count can overflow.
inline constexpr int64_t kCentavosMaximos = 99'999'999'999;

// Index 1 to 10 is the level; index 0 is not used.
using PreciosNivel = std::array<int64_t, kNivelesPrecio + 1>;

// The numeric value of a text in cents: blanks anywhere are skipped, then
// an optional sign, digits and one "." with decimals; 0 when the text does
// not begin with a number. Rounded half away from zero to the cent.
int64_t CentavosDeTexto(std::string_view texto);

// GetPrecios: the prices of a menu line at levels 1 to 4, every "," of the
// line read as "."; positions are counted in the whole line. Levels the
// line does not price are 0: a menu reread after an edit of the file keeps
// nothing of its earlier prices.
PreciosNivel PreciosDeLinea(std::string_view linea);

// DescripcionMenu: the line's description column with every "," made ".",
// up to its first "\" (all of it when it has none). It still carries the
// first price ("MILANESA$12.50").
std::string DescripcionDeLinea(std::string_view linea);

}  // namespace vw
