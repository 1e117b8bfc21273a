#pragma once
// The erase of a VORN ring read from memory. The clock's erase may take
// every record its ring holds, a punch made while the session ran among
// them: before it, the pointers are read again and whatever came since the
// read is read and saved too, or nothing is erased; after it, the pointers
// show what it took and what the clock kept.
#include "session/clock_dialogue_values.h"

namespace vw {

// Times the records that came since the read are read and saved before the
// erase is given up (punches that keep coming stay for the next session).
inline constexpr int kAmpliacionesAntesDelBorrado = 3;

// Before the erase: true when everything the ring holds now is saved.
// Otherwise the dialogue fails, saying why, and nothing may be erased.
bool AnilloListoParaBorrar(DialogoReloj& d);

// After the erase the clock did or may have done: records it took that
// the read had not (made between the last look and the erase) are read
// from the memory, where they still are, and saved; the punches saved
// that the ring still holds stay in the record of punches saved, for the
// next read to skip. False when the pointers cannot tell, and the report
// says so (the record then keeps every punch saved, and where the read
// ended: RecordarQuedadas).
bool TrasBorrarAnillo(DialogoReloj& d);

}  // namespace vw
