#pragma once
// The names file "Huellas\HuelNomb.txt": one line per identifier ever
// named, the identifier in ten digits followed by the name. The module keeps
// no names: its list gets them from here.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vw::huella {

inline constexpr std::string_view kArchivoNombres = "Huellas\\HuelNomb.txt";

struct NombrePersona {
  int64_t ide = 0;
  std::string nombre;  // everything after the tenth character
};

// The lines in file order; none when the file is missing.
std::vector<NombrePersona> LeerArchivoDeNombres(const std::filesystem::path& carpetaPrograma);

// Sets the identifier's line to the name: every line of the identifier is
// replaced in its place, or the line is added at the end. The file is
// replaced whole. False when it could not be written.
bool GuardarEnArchivoDeNombres(const std::filesystem::path& carpetaPrograma, std::string_view nombre, int64_t ide);

// A list row a name may go into.
struct FilaNombrada {
  int64_t ide = 0;
  std::string nombre;
};
// Puts the names into the rows of the same identifier; a row without a line
// keeps its name and the last line of an identifier wins.
void CargarLosNombres(const std::vector<NombrePersona>& nombres, std::vector<FilaNombrada>& filas);

}  // namespace vw::huella
