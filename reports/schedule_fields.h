#pragma once
// The fields of an employee's work schedule (the 281-character
// `HorarioPresentismo` record, `HorarioActual`) that the attendance
// computation reads, by position. Weekdays are Monday 1 ... Sunday 7.
#include <string>
#include <string_view>

namespace vw {

// The weekday's slot (16 characters from 41 + 16 x (wd - 1): entry, exit,
// entry, exit, HHMM each, blanks where unused) without blanks at either
// end; empty when the day has none.
std::string FranjaDelDia(std::string_view horario, int diaSemana);

// The slot that gives a day its work-day window: the weekday's own, or,
// when that is blank, the first non-blank slot from Monday on; empty when
// the schedule has none.
std::string FranjaDeVentana(std::string_view horario, int diaSemana);

// A time "HHMM" of a slot as minutes after midnight: the numeric values of
// its first two characters (hours) and of the next two (minutes).
int MinutosHHMM(std::string_view hhmm);

// `GetTV`: a schedule field as minutes. Exactly 3 characters: a number of
// minutes (its numeric value); any other non-blank text: HHMM, the first two
// characters the hours and the last two the minutes; blank or empty: 0. A
// number no int holds ("9e9") counts as 0, here and in the tolerances.
int GetTV(std::string_view campo);

// The weekday's daily maximum of excess hours (165 + 16 x (wd - 1), HHMM).
std::string CampoMaximoDiario(std::string_view horario, int diaSemana);
// Tolerances in minutes for a late entry (265) and an early exit (268).
int ToleranciaLlegadaTarde(std::string_view horario);
int ToleranciaSalidaAnticipada(std::string_view horario);
// Tolerance of the excess (271), excess module (274), minimum excess (278),
// each through GetTV.
int ToleranciaExcedente(std::string_view horario);
int ModuloExcedente(std::string_view horario);
int MinimoExcedente(std::string_view horario);

}  // namespace vw
