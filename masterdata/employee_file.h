#pragma once
// The employee file of a company: one line per employee, CR LF, no header.
// Its name comes from the company entry of the settings file and is taken
// only as a bare file name inside the program folder: a name with a folder
// part, or "." and "..", names no file, so a settings file can never make
// the program read, rewrite or delete a file elsewhere.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "masterdata/employee_table.h"

namespace vw {

// The employee file name as the program uses it: the last four characters
// become ".TXT" ("Emples00.dat" is Emples00.TXT); a name shorter than four
// characters stays as it is.
std::string NombreArchivoTXT(std::string_view nombre);

// True for a bare file name: not empty, no "/" or "\", not "." or "..",
// no control character.
bool NombreArchivoSimple(std::string_view nombre);

// The file in the program folder, matched without regard to case; nothing
// when the name is not a bare file name.
std::optional<std::filesystem::path> RutaArchivoLegajos(const std::filesystem::path& carpeta,
                                                        std::string_view nombre);

enum class EstadoArchivoLegajos {
  Ok,              // read, or written (deleted when no employee was left)
  SinArchivo,      // loading: no file of that name, an empty table
  SinNombre,       // the company names no file
  NombreInvalido,  // the name is not a bare file name: nothing read or written
  Ilegible,        // loading: the file is there but could not be read; it
                   // is never written over nor deleted
  Fallo,           // the file could not be written or deleted
};

// Reads every line, blank lines included, into the table (emptied first),
// then sorts it. The table stays empty unless the state is Ok.
EstadoArchivoLegajos LeerArchivoLegajos(const std::filesystem::path& carpeta, std::string_view nombre,
                                        TablaLegajos& tabla);

// Writes the rows with a name, in the table's current order, replacing the
// file atomically; when no row has a name the file is deleted, so a company
// without employees has no employee file.
EstadoArchivoLegajos GrabarArchivoLegajos(const std::filesystem::path& carpeta, std::string_view nombre,
                                          const TablaLegajos& tabla);

}  // namespace vw
