#pragma once
// What the clock's record asks the session to give the clock, checked
// before anything goes: the personnel-search percentage and the minimum
// time go only as whole numbers the clock takes as they are (a "1234"
// would reach it as 234 minutes, a "9e99" as nothing at all), and a clock
// whose option bits cannot be read is not read (its punches would reach the
// daily files and not its punch file). Each refusal is a note of the
// dialogue, which the report and the failures log carry.
#include <optional>
#include <string>
#include <vector>

#include "session/clock_dialogue_values.h"

namespace vw {

// The percentage to send; nothing, after a warning that says why, when the
// record's is out of range or is 100 for a model without a command for it.
std::optional<int> CacheoAEnviar(DialogoReloj& d);
// The minutes to send; nothing, after a warning, when they are out of range.
std::optional<int> TmefAEnviar(DialogoReloj& d);

// False, after failing the dialogue with the reason, when the options that
// the punch file is written with cannot be read, or are missing (the field
// begins with its blank). A field 12 the writer cannot split otherwise is
// left to the writer, which refuses it.
bool OpcionesLegibles(DialogoReloj& d);

// Whether the report may print the record's value as sent: a value the
// session would send, and no warning that it was not. `cacheo` with the
// leading blank the dialogue gives it.
bool CacheoInformable(const std::string& cacheo, const std::vector<NotaSesion>& avisos);
bool TmefInformable(const std::string& tmef, const std::vector<NotaSesion>& avisos);

}  // namespace vw
