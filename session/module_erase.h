#pragma once
// After the erase of a clock behind its module: the start pointer of its
// punch ring, read again, shows which of the punches its image gave the
// erase took and which are still in the ring, in their place.
#include "session/clock_dialogue_values.h"

namespace vw {

// After the erase the clock acknowledged (`confirmado`) or may have done:
// the punches saved that its ring still holds, in their place, stay in the
// record of punches saved as sure as ones made before the read (a punch
// made while the image was read among them), for the next read to skip.
// False when the pointers cannot tell: not read, not fitting the image, or
// an erase not answered that shows nothing taken yet (it may still come).
// The caller then keeps every punch saved in the record by the clock's time.
bool TrasBorrarImagen(DialogoReloj& d, bool confirmado);

}  // namespace vw
