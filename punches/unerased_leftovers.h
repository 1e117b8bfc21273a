#pragma once
// What a stopped save of the record of punches saved and not yet erased
// leaves behind: each clock's record file and the list of clocks with one
// are rewritten through a temporary file beside them, which a stop between
// its creation and its renaming (a kill, a power cut) leaves for good.
#include "platform/entorno.h"

namespace vw {

// At the program's start: those temporary files are removed once the
// process that made them no longer runs (two copies of the program may
// share the folder, and one of them may be saving). The trace says how
// many went.
void QuitarTemporalesSinBorrar(const Entorno& entorno);

}  // namespace vw
