#pragma once
// What a punch read checks before its clock may be erased, once an
// exchange of the dialogue did not go clean (IrregularEnDialogo: a silence,
// part of a frame, a NAK, a frame sent again, refused or of the wrong
// length, a late reply dropped). A late reply, or a record the clock sent
// again because the PC's ACK was lost, may have been taken for a later
// request's, and nothing in it tells: a memory block's answer carries no
// address, a record no number. Replies come in the order they were asked
// for, so the first one taken out of place is the answer to the request
// just before it: the same block or record as the one before it, or, for
// the first block of a read, whatever answered the exchange before the
// read. The reads look for the first case; these checks read again what
// the second would have spoiled, and read the ring's pointers or the punch
// count again, which also shows that the line is in step once the read is
// over. Each gives nothing when the read adds up, otherwise why it does not
// (after the operator's abort: check Abortado), and then nothing is erased.
// A read whose exchanges all went clean is not checked and costs no
// command more.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "punches/vorn_ring_decoder.h"
#include "session/clock_dialogue_values.h"

namespace vw {

// Clock memory as a read took it: one character per byte from `desde`.
struct MemoriaTomada {
  int64_t desde = 0;
  std::string bytes;
};

// The first block of `bloques` (in the order they were read) that came
// identical to the one before it, where the memory read cannot hold two
// alike: the answer to the request before it, taken for its own.
const MemoriaTomada* BloqueRepetido(const std::vector<MemoriaTomada>& bloques);

// Waits for what may still come to earlier requests and drops it; `llegado`
// gets it. Nothing, or why the line could not be waited on.
std::optional<NotaSesion> DescartarPendientes(DialogoReloj& d, std::string& llegado);

// After a read whose exchanges went clean: watches the line `ms` for
// anything more the clock may send (nothing was asked of it; none or less:
// only what came already) and drops it; `llegado` gets it. What comes says
// that the read fell out of step, or that the clock held more than it
// counted; no reply was late. `hastaElFin`: the operator's abort does not
// end the watch. Nothing, or why the line could not be watched.
std::optional<NotaSesion> VigilarSobrante(DialogoReloj& d, int64_t ms, std::string& llegado, bool hastaElFin = false);

// The NW ring read in `bloques`: none came as the one before it, the first
// reads again as it was taken, and the control block read again still
// shows the transmit pointer the read began at and an end pointer no
// earlier than the one it read up to.
std::optional<NotaSesion> ComprobarAnilloNw(DialogoReloj& d, const std::vector<MemoriaTomada>& bloques);

// The VORN ring read from `p`, in the stretches `tramos` (each as the
// verified read gave it): the first block of each reads again as it was
// taken, and the pointers at 0x900C read again keep the transmit pointer
// and its minute count and an end pointer no earlier than `p`'s.
std::optional<NotaSesion> ComprobarAnilloVorn(DialogoReloj& d, const PunterosAnilloVorn& p,
                                              const std::vector<MemoriaTomada>& tramos);

// The memory image of a clock behind a module: every stretch the decoding
// took its values from reads again as the image holds it.
std::optional<NotaSesion> ComprobarImagenModulo(DialogoReloj& d, const std::vector<MemoriaTomada>& usada);

// Record by record: the status asked again gives the count the read was
// made for. Asked only then, as the erase takes what the last status
// counted.
std::optional<NotaSesion> ComprobarCuenta(DialogoReloj& d);

// Event by event (a fingerprint terminal): what may still come to the
// read's requests is waited out, and the status asked again counts no
// fewer events than the read was made for. Every event was taken from the
// reply naming it, so an answer come twice (to a request sent again, or
// one the terminal took twice) is no fault of the read; and as the erase
// takes only the events read, from the oldest, one made meanwhile stays
// for the next read.
std::optional<NotaSesion> ComprobarEventos(DialogoReloj& d);


}  // namespace vw
