#pragma once
// The whole dialogue of a session with one clock: connect and identify,
// refine the model, read the clock's date, time, last erase and punch
// count, deal with its memory status, download and hand over its punches,
// erase them once they are safe, send its settings, read its state block,
// set its time, send its emergency writes and close the line.
#include <string>
#include <string_view>
#include "session/clock_dialogue_context.h"
#include "session/clock_dialogue_values.h"

namespace vw {

// The session runner's one call per checked clock: the clock record
// `indiceReloj` (1..500) becomes RelojActual and the dialogue runs to its
// close. The line is closed and RelojConectado is 0 when it returns; the
// operator's cancel stays as the operator left it, and is also told in the
// result. result.ok is ComunicacionOk.
ResultadoEquipo ComunicarConEquipo(ContextoSesion& cx, int indiceReloj);

// The opening's initialisation (identification, model rule, reading of the
// clock's time, last erase and punch count, status dispatch). The memory
// fault handling of an NW clock runs it once more.
void Inicializacion(DialogoReloj& d);

// The last erase as a date: month and day of MMddhhmm with the PC's year,
// rolling over as a date serial does.
FechaHora FechaDeUltimoBorrado(std::string_view mmddhhmm, int anioPc);

}  // namespace vw
