#pragma once
// Records an erase took from a VORN ring read from memory without their
// being read: made between the last look at the pointers and the erase,
// when the pointers after the erase could not show it. The erase only
// moves the transmit pointer, so they stay in the memory behind it until
// the ring comes round over them. The record of punches saved keeps where
// the read stood; the next read takes them from there first, or says they
// cannot be taken.
#include <optional>

#include "punches/unerased_record.h"
#include "session/clock_dialogue_values.h"

namespace vw {

// Where the dialogue's ring read stands, for the record of punches saved:
// the read's own, or, while punches read from behind the pointer are being
// saved, the earlier one they came after (so that a stop before they are
// saved reads them again). Nothing when no ring was read.
std::optional<AnilloSinBorrar> AnilloParaElRegistro(const DialogoReloj& d);
// The dialogue's own ring read, whatever came before it.
std::optional<AnilloSinBorrar> PosicionLeida(const DialogoReloj& d);

// Before the ring is read: when the clock's record says where an earlier
// read stood and the transmit pointer has passed it, the records between
// are read from the memory and decoded (kept in the dialogue, to be saved
// first with the read), or the report says why they cannot be. The
// punches that record kept are then known to be gone from the clock.
// False when the memory could not be read: the download has failed,
// saying why, nothing is erased and the record stays.
bool RecuperarTrasPuntero(DialogoReloj& d);

}  // namespace vw
