#pragma once
// The words of the notes about what is kept for a clock under its serial
// and line (config/kept_for_clock.h): what could not be told whose it is.
#include <string_view>

#include "session/session_notes.h"

namespace vw {

// The note's text with its marks {1} and {2}; empty for a note of others.
std::string_view TextoDeLoGuardado(Nota clave, int idioma);

}  // namespace vw
