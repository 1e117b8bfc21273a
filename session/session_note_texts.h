#pragma once
// The words of the notes a session gives (session_notes.h), in its three
// languages: most of them, in one table; the notes of what is kept for a
// clock and of a recovery keep theirs beside their own code.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "session/session_notes.h"

namespace vw {

// The column of a language in the tables: Spanish, Portuguese, English.
std::size_t ColumnaIdioma(int idioma);

// A note's words in each language, {1} and {2} standing for its values.
struct FilaNota {
  Nota clave;
  std::array<std::string_view, 3> textos;  // Spanish, Portuguese, English
};
// The words of `clave` in a table of them; empty when it holds none.
std::string_view TextoEnFilas(std::span<const FilaNota> filas, Nota clave, int idioma);

// The note's words with their {1} and {2}; empty for a note the table does
// not hold.
std::string_view TextoDeTablaDeNotas(Nota clave, int idioma);

}  // namespace vw
