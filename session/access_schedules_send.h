#pragma once
// Step 128 of the clock dialogue: the access-time schedules of
// "Horarios.dat" and the card assignments of "HorXCard.dat" to a clock that
// takes them (KORAXL): a clear, one command per weekday that has windows,
// one per card.
#include <string>
#include <string_view>

#include "session/clock_dialogue_values.h"

namespace vw {

// The step: both files must exist.
void PasoHorarios(DialogoReloj& d);

// EnviarHorarios: the result is left in RespuestaOk (False when a schedule
// or card command stayed unacknowledged after five sends, or on an abort).
void EnviarHorarios(DialogoReloj& d);

// "HL", the schedule number, the day (1 Monday ... 7 Sunday) and the eight
// marks of a day line as minutes of the week, four hex digits low byte
// first ("0000" for a mark the line does not hold).
std::string ComandoDiaHorario(int numero, int dia, std::string_view linea);
// "HT", the schedule and the card of a line of "HorXCard.dat".
std::string ComandoTarjetaHorario(std::string_view linea);

}  // namespace vw
