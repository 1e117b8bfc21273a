#pragma once
// The two logs of the canteen count in the program folder: "UnkMenu.txt"
// (lines of known employees whose menu is not in the menus file) and
// "UnkComen.txt" (lines whose card is no employee of the company). Every
// count appends its lines again, so a log is rotated before it would pass
// its limit: the full one becomes "UnkMenu.old" (replacing an older one)
// and a new log starts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/entorno.h"

namespace vw {

inline constexpr std::string_view kRegistroMenuDesconocido = "UnkMenu.txt";
inline constexpr std::string_view kRegistroComensalDesconocido = "UnkComen.txt";
inline constexpr uintmax_t kLimiteRegistroComedor = 1024 * 1024;

// Appends the lines (each with CR LF) all together, rotating first when the
// log would pass `limite` bytes. Nothing to append is nothing to do. False
// when the lines could not be written.
bool AgregarARegistroComedor(const Entorno& entorno, std::string_view nombre,
                             const std::vector<std::string>& lineas,
                             uintmax_t limite = kLimiteRegistroComedor);

}  // namespace vw
