#pragma once
// Step 128 of the clock dialogue: the access-time schedules of
// "Horarios.dat" and the card assignments of "HorXCard.dat" to a clock that
// takes them (KORAXL): a clear, one command per weekday that has windows,
// one per card. Both files are read as the schedule editor reads them
// (lists/access_schedules.h): schedule n is the n-th block of the file.
#include <string>

#include "lists/access_schedules.h"
#include "session/clock_dialogue_values.h"

namespace vw {

// The step: both files must exist.
void PasoHorarios(DialogoReloj& d);

// EnviarHorarios: the result is left in RespuestaOk (False when a schedule
// or card command stayed unacknowledged after five sends, or on an abort).
void EnviarHorarios(DialogoReloj& d);

// "HL", the schedule number, the day (1 Monday ... 7 Sunday) and the eight
// marks of the day as minutes of the week, four hex digits low byte first
// ("0000" for a blank mark).
std::string ComandoDiaHorario(int numero, int dia, const DiaHorario& horario);
// "HT", the schedule in two digits and the card's last five.
std::string ComandoTarjetaHorario(const LineaHorXCard& linea);

}  // namespace vw
