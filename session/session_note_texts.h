#pragma once
// The words of the notes a session gives (session_notes.h), in its three
// languages: most of them, in one table; the notes of what is kept for a
// clock and of a recovery keep theirs beside their own code.
#include <cstddef>
#include <string_view>

#include "session/session_notes.h"

namespace vw {

// The column of a language in the tables: Spanish, Portuguese, English.
std::size_t ColumnaIdioma(int idioma);

// The note's words with their {1} and {2}; empty for a note the table does
// not hold.
std::string_view TextoDeTablaDeNotas(Nota clave, int idioma);

}  // namespace vw
