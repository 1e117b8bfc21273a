#pragma once
// Changing the clock after its punches are safe: the erase, the options
// taken again from the clock record, the personnel-search percentage and the
// minimum time between two punches of a card.
#include <string>
#include "session/clock_dialogue_values.h"

namespace vw {

// The erase. Sends nothing unless this dialogue's download ran and left
// every announced punch safe on disk; under "/DEMO" it sends nothing, nor
// once the operator (or a termination signal) has stopped the clock. An
// erase already sent goes to its end: the cancel does not cut its
// exchanges short.
void BorrarFichadas(DialogoReloj& d);

// OpcionesReloj again from field 12 of the saved record, as it is read (a
// field that lost its option number stands for the default).
void RefrescarOpciones(DialogoReloj& d);

// The NW ring control block after an erase: transmit pointer := the end
// pointer the opening read, year and month where the read ended, checksum.
std::string BloqueAnilloBorrado(const std::string& bloqueHex, int64_t fin, const std::string& anio,
                                const std::string& mes);

// The personnel-search percentage and the minimum time: sent only when the
// record gives a value the clock takes as it is; otherwise nothing is sent
// and a warning says why (clock_values_check.h).
void EnviarCacheo(DialogoReloj& d);
void EnviarTiempoMinimo(DialogoReloj& d);

}  // namespace vw
