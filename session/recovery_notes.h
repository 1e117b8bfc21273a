#pragma once
// What a session says of what an earlier erase took from a punch ring
// without its being read (session/ring_recovery.h): recovered, gone with
// the ring come round, not to be known, records that may be punches it
// took, or memory that erase never took.
#include <string_view>

#include "session/session_notes.h"

namespace vw {

// The note's text with its {1} and {2}, in the language `idioma`; empty for
// a note that is not one of these.
std::string_view TextoDeRecuperacion(Nota clave, int idioma);

}  // namespace vw
