#pragma once
// Step 32 of the clock dialogue: the clock's programmable events. A clock
// without an events file has its events cleared; a clock with one gets the
// file's lines after a clear ("E0Q", then "E" and each line), or, an NW
// clock, its bell-1 events written into its events table in memory.
#include <string>

#include "session/clock_dialogue_values.h"

namespace vw {

void EnviarEventos(DialogoReloj& d);

// The memory write of one bell-1 event line of an NW clock at `direccion`
// (0x1A00 + 5 n): 41, the duration in half seconds (or the "F" code), the
// minute of the day low byte first, the day code.
std::string EscrituraEventoNw(int64_t direccion, std::string_view linea);

}  // namespace vw
