#pragma once
// The canteen text a canteen clock's punch lines carry: the price and/or
// the description of the menu whose code the punch has, taken from its line
// of the canteen menu file "Comedor.dat" (punches/canteen_menu_line.h).
#include <cstdint>
#include <string>
#include <string_view>

#include "punches/canteen_menus_file.h"

namespace vw {

// The writer reads at most this many menu lines.
inline constexpr size_t kMaxMenusComedor = 100;

// What a punch-file line gets appended for its menu line, by option bits 11
// (prices) and 12 (description): nothing; " " and the text from the first
// "$"; " " and characters 19 up to the first "$"; or " " and everything
// from character 19. Bits 11 or 12 alone add nothing to a line without "$".
std::string SufijoComedor(std::string_view lineaMenu, int64_t opciones);

// The price suffix of a canteen clock that sends its punches one by one: a
// blank and the menu line's text from its first "$" up to its first "\"
// or its end; empty when the menu line holds no "$", or its first "\"
// comes before its first "$".
std::string SufijoPrecioComedor(std::string_view lineaMenu);

}  // namespace vw
