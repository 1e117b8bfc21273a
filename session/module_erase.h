#pragma once
// After the erase of a clock behind its module: the start pointer of its
// punch ring, read again, shows which of the punches its image gave the
// erase took and which are still in the ring, in their place, and whether
// it took records made after the image's header was read.
#include <vector>
#include "punches/module_image_decoder.h"
#include "punches/unerased_record.h"
#include "session/clock_dialogue_values.h"

namespace vw {

// The punches of a decoded image, in ring order: its lines and the records
// it could not turn into punches, kept whole (no history line for a clock
// behind a module).
std::vector<FichadaLeida> LeidasDeImagen(const ResultadoDecodificacion& dec);

// After the erase the clock acknowledged (`confirmado`) or may have done:
// records the erase took beyond what the image read (made after its header
// was read) are read from the memory, where they still are behind the
// start pointer, and saved; when they cannot be, the dialogue fails saying
// how many and from which address. The punches saved that its ring still
// holds, in their place, stay in the record of punches saved as sure as
// ones made before the read (a punch made while the image was read among
// them), for the next read to skip. When those records could not be read
// or saved, the record keeps where the image read ended, and the next read
// takes them from behind the start pointer (session/module_recovery.h).
// False when the pointers cannot tell: not read or not fitting the image
// (the report says so), or an erase not answered that shows nothing taken
// yet (it may still come). The caller then keeps every punch saved in the
// record by the clock's time, and where the image read ended.
bool TrasBorrarImagen(DialogoReloj& d, bool confirmado);

}  // namespace vw
