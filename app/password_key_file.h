#pragma once
// The operator password file "VornWin.key" of the program folder: one line,
// the key text of the password's hash (" 304"), ended by CR LF. The program
// reads it line by line, each line's leading number being a hash.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/entorno.h"

namespace vw {

inline constexpr std::string_view kArchivoClave = "VornWin.key";

struct ArchivoClave {
  enum class Estado {
    NoExiste,  // first use: the next password typed twice becomes the password
    Leido,
    Ilegible,  // there is something by that name, but it cannot be read
  };
  Estado estado = Estado::NoExiste;
  // The number each line begins with (blanks skipped; 0 when none).
  std::vector<double> hashes;
};

std::filesystem::path RutaArchivoClave(const Entorno& entorno);
ArchivoClave LeerArchivoClave(const Entorno& entorno);

// Creates or replaces the file with the one line `textoClave`; false when it
// could not be written (the old file, if any, is whole).
bool GrabarArchivoClave(const Entorno& entorno, std::string_view textoClave);

}  // namespace vw
