#pragma once
// What the menu editor's prompts accept, as the operator types it: each
// gives the value to store, or nothing when the entry is refused. A
// cancelled input box arrives as an empty entry, which every rule refuses.
#include <optional>
#include <string>
#include <string_view>

namespace vw {

// The description, trimmed and in upper case; refused when empty. No length
// limit: the prices are typed into the same text (the clocks show the first
// 40 characters).
std::optional<std::string> DescripcionMenuIngresada(std::string_view entrada);

// A code whose numeric value is a whole number from 1 to 99, as two digits
// (7, 07 and " 7" give 07; 12abc gives 12).
std::optional<std::string> CodigoMenuIngresado(std::string_view entrada);

// A time of the menu's band as "HH:MM", completed from what was typed as
// typed (not trimmed): 1230, 7:30, 12:3, :30, 12:, 7:5, 123 (12:30), 930
// (09:30) and 12:30 itself. Hours 00 to 23, minutes 00 to 59, digits only.
std::optional<std::string> HoraMenuIngresada(std::string_view entrada);

}  // namespace vw
