#pragma once
// One line of a daily accumulated file as the attendance reports read it.
// The line's first "/" and first ":" are those of its date and time: the
// card is what stands before the date, the record is the line from its
// date on, and the clock field follows the time. Lines written by the
// punch-file writer and by the correction save all have this shape; other
// lines are kept as they are and never placed on a work day.
#include <cstdint>
#include <string>
#include <string_view>

namespace vw {

// Markers of the clock field.
inline constexpr std::string_view kMarcaModificada = "MODIF";
inline constexpr std::string_view kMarcaAgregada = "AGREG";
inline constexpr std::string_view kMarcaObservacion = "OBSER";
inline constexpr std::string_view kMarcaBorrada = "DELET";

enum class ClaseLinea {
  SinFormato,   // empty, no date, or a date that is no real day
  Fichada,      // a punch: read, changed or added by hand
  Observacion,  // "OBSER": the observation of its day, time "99:99"
  Borrado,      // "DELET": the trace of a punch deleted by hand
};

struct LineaDiaria {
  ClaseLinea clase = ClaseLinea::SinFormato;
  // The card's numeric value as digits (leading zeros dropped).
  std::string tarjeta;
  int64_t dia = 0;   // day number of the line's date
  // Minutes after midnight; -1 when the time is not a time of day (hours
  // 00-23, minutes 00-59).
  int minuto = -1;
  size_t inicioRegistro = 0;  // where the date starts (0-based)
  size_t inicioReloj = 0;     // where the clock field starts (0-based)
};

// Parses a line; the line itself stays with the caller.
LineaDiaria LeerLineaDiaria(std::string_view linea);

// The record of a parsed line: the line from its date on.
std::string_view RegistroDe(std::string_view linea, const LineaDiaria& l);

// The text of an observation line: what follows "OBSER" and one blank.
std::string TextoObservacion(std::string_view linea, const LineaDiaria& l);

// "HH:MM" with hours 00-23 and minutes 00-59; its minutes after midnight,
// or -1 for any other text.
int MinutosDeHora(std::string_view hora);

}  // namespace vw
