#pragma once
// The read of a fingerprint terminal's events, one by one: its punches to
// the capture and the history, its other events aside for the events file.
// Each event is taken from the reply naming it; a terminal whose replies
// do not name the event they answer is read twice, any reply taken, and
// its read stands only when both reads give the same events.
#include <string>

#include "session/clock_dialogue_values.h"
#include "session/punch_read.h"

namespace vw {

// Reads the terminal's events into `l`. False when the read failed or was
// abandoned (it said why); true when it came whole, or short (`l`'s count
// then tells it: nothing is erased).
bool LeerEventosHuella(DialogoReloj& d, LecturaReloj& l, const std::string& campoReloj);

}  // namespace vw
