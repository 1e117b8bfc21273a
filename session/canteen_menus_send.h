#pragma once
// Step 64 of the clock dialogue: the canteen menus of "Comedor.dat" to a
// canteen clock, always the 99 menu numbers, an empty menu for each code
// the file does not hold.
#include <string>
#include <string_view>

#include "session/clock_dialogue_values.h"

namespace vw {

void EnviarMenues(DialogoReloj& d);

// The 59-character command of menu `numero` from a line of "Comedor.dat":
// "C", the number, the band as minutes of the day, "02010000" and the
// description, cut after its first backslash, upper case, right-aligned in
// 40 characters.
std::string ComandoMenu(int numero, std::string_view linea);
// The command of a number the file has no menu for.
std::string ComandoMenuVacio(int numero);

}  // namespace vw
