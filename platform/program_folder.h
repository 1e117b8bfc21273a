#pragma once
// The program folder: where every data file lives. Names from settings and
// clocks files come with backslashes and in any case, as on the system the
// files come from; they are resolved here.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vw {

// $VORNWIN_HOME, else $XDG_DATA_HOME/VornWin, else ~/.local/share/VornWin.
// Not created here.
std::filesystem::path CarpetaProgramaPorDefecto();

// Creates the folder (and its parents) when missing. False on failure.
bool CrearCarpeta(const std::filesystem::path& carpeta);

// Resolves a file name from a data file: backslashes separate folders; a
// relative name is taken inside `base`; when the exact spelling is missing,
// each part is matched ignoring case (Windows-1252 upper case). When nothing
// matches, the name is returned with its exact spelling inside `base`, so a
// new file gets the spelling the program asked for. A name beginning with a
// separator is absolute and resolved from the root. When several entries
// differ only in case, the exact spelling wins, else the first in byte
// order. Entries whose name on disk is UTF-8 (written by other tools) are
// compared in their Windows-1252 form.
std::filesystem::path ResolverNombre(const std::filesystem::path& base, std::string_view nombre);

// Whether two names from data files name one file of `base`, each resolved
// as ResolverNombre does (a link to the file is the file). An empty name
// names no file.
bool MismoArchivo(const std::filesystem::path& base, std::string_view uno, std::string_view otro);

// True when a file in `carpeta` matches the pattern ('*' any run, '?' one
// character), ignoring case. The pattern may carry a folder part, resolved
// as by ResolverNombre.
bool ExisteArchivo(const std::filesystem::path& carpeta, std::string_view patron);

// Names (not paths) of the files in `carpeta` matching the pattern, sorted.
std::vector<std::string> ListarArchivos(const std::filesystem::path& carpeta, std::string_view patron);

// Pattern match as used by ExisteArchivo, ignoring case. As in the old file
// patterns, a pattern ending in ".*" also matches a name with no extension,
// so "*.*" is every file.
bool CoincidePatron(std::string_view nombre, std::string_view patron);

}  // namespace vw
