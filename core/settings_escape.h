#pragma once
// List entries that the file could not carry as they are. The file's own
// rules take a line that begins with "[" as a section line and an empty line
// as the end of a section, so an entry such as "[Planta] Norte" or an empty
// canteen title would vanish at the next reading. Such an entry is written
// with one extra leading blank, and one leading blank is taken off again when
// it is read: the rule applies to entries that are blanks only or whose first
// non-blank character is "[", so every entry comes back exactly as it was
// and every other entry is written unchanged.
#include <string>
#include <string_view>

namespace vw {

std::string ProtegerEntrada(std::string_view entrada);
std::string DesprotegerEntrada(std::string_view linea);

}  // namespace vw
