#pragma once
// The memory-dump files ("*.dmp") of the program folder, which the main
// window lists, shows and deletes for the operator.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vw {

inline constexpr std::string_view kPatronDumps = "*.dmp";

// Names of the dump files, in alphabetical order.
std::vector<std::string> ListarDumps(const std::filesystem::path& carpeta);

// What the list shows of a dump: its lines 2 to 9 (the first, the date, is
// left out), joined by CR LF; "" when the file is missing.
std::string ResumenDump(const std::filesystem::path& archivo);

// The question before deleting a dump (the same in every language).
std::string PreguntaBorrarDump(std::string_view nombre);

}  // namespace vw
