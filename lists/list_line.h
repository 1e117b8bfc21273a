#pragma once
// What a line of a list file must hold to go to a clock inside a command.
// Each format's owner says it for its own lines (card_list_file.h,
// events_file.h, message_assignments.h, access_schedules.h); whoever sends
// a list skips a line that is not sound, says which and why, and sends the
// rest.
#include <string_view>

namespace vw {

// Why a line cannot go to a clock as it stands.
enum class DefectoLinea {
  Ninguno,
  CaracterDeControl,   // a byte no command carries (below 32, or 127): it would break the frame
  NoEsTarjeta,         // a card that is not decimal digits
  EncabezadoIlegible,  // a table header that is not "T" and the table's number
  NoEsEvento,          // not an event record: shorter than its time, or longer than 8 characters
  HoraImposible,       // a time that cannot be ("25:99")
  FechaImposible,      // a day that cannot be
  SinNumeroMensaje,    // no message number from 1 to 15
  SinNumeroHorario,    // no schedule number from 1 to 99
};

// Whether the text holds a byte no clock command carries: below 32 (STX,
// ETX, line ends, NUL ...) or 127. Windows-1252 letters above 127 travel.
bool LlevaCaracterDeControl(std::string_view texto);

// Free text that goes into a command as it stands (an employee line of
// another program, a ticket line): sound unless it holds such a byte.
DefectoLinea DefectoTextoLibre(std::string_view texto);

// Whether two digits of hours and two of minutes make a time of day
// (00:00 to 23:59).
bool HoraPosible(std::string_view horas, std::string_view minutos);

}  // namespace vw
