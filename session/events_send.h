#pragma once
// Step 32 of the clock dialogue: the clock's programmable events. A clock
// without an events file has its events cleared; a clock with one gets the
// file through the one events sender (lists/events_send.h), as the clocks
// editor's "Enviar ahora" sends it: cleared and sent line by line, or, an
// NW clock, its bell-1 events written into its events table in memory.
#include "session/clock_dialogue_values.h"

namespace vw {

void EnviarEventos(DialogoReloj& d);

}  // namespace vw
