#pragma once
// What a stopped capture leaves behind in the program folder: the lost-punch
// file "Perdidas.txt" and the capture file "RelojTmp.txt" are rewritten
// through a temporary file beside them, which a stop between its creation
// and its renaming (a kill, a power cut) leaves for good.
#include "platform/entorno.h"

namespace vw {

// At the program's start: those temporary files are removed once the
// process that made them no longer runs (another copy of the program may be
// writing one). The trace says how many went.
void QuitarTemporalesDeCaptura(const Entorno& entorno);

}  // namespace vw
