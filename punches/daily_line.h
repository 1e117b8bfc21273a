#pragma once
// One line of a daily accumulated file ("MN" or "MC" + yyMMdd + ".ACU"):
// the one description of the line that every writer and reader of those
// files uses.
//
// As written: the card widened to ten characters with "0", a blank, the
// date "dd/MM/yy", a blank, the time "hh:mm", a blank, the clock field (five
// characters: the clock's number right-aligned with blanks, or a correction
// marker), a blank, the two-character code, then whatever the capture line
// carried after its code (a canteen quantity or price).
//
// As read: the line's first "/" and first ":" are those of its date and
// time, so a card of any width is read alike: the card is what stands
// before the blank that precedes the date, the record is the line from its
// date on, and the clock field follows the time. Lines written by the
// punch-file writer and by the correction save all have this shape; other
// lines are kept as they are and never placed on a work day.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vw {

// Markers of the clock field.
inline constexpr std::string_view kMarcaModificada = "MODIF";
inline constexpr std::string_view kMarcaAgregada = "AGREG";
inline constexpr std::string_view kMarcaObservacion = "OBSER";
inline constexpr std::string_view kMarcaBorrada = "DELET";
// The time and code of the lines that are no punch.
inline constexpr std::string_view kHoraObservacion = "99:99";
inline constexpr std::string_view kCodigoBorrado = "xx";

enum class ClaseLinea {
  SinFormato,   // empty, no date, or a date that is no real day
  Fichada,      // a punch: read, changed or added by hand
  Observacion,  // "OBSER": the observation of its day, time "99:99"
  Borrado,      // "DELET": the trace of a punch deleted by hand
};

struct LineaDiaria {
  ClaseLinea clase = ClaseLinea::SinFormato;
  // The fields could be found (a "/" with two characters before it, and a
  // ":"), whether or not the date is a real day.
  bool campos = false;
  // The card's numeric value as digits (leading zeros dropped).
  std::string tarjeta;
  int64_t dia = 0;   // day number of the line's date; 0 when it is no real day
  // Minutes after midnight; -1 when the time is not a time of day (hours
  // 00-23, minutes 00-59).
  int minuto = -1;
  size_t inicioRegistro = 0;  // where the date starts (0-based)
  size_t inicioReloj = 0;     // where the clock field starts (0-based)
};

// Parses a line; the line itself stays with the caller.
LineaDiaria LeerLineaDiaria(std::string_view linea);

// The fields of a line whose fields were found; shorter or empty where the
// line ends first.
std::string_view RegistroDe(std::string_view linea, const LineaDiaria& l);  // from the date on
std::string_view HoraDe(std::string_view linea, const LineaDiaria& l);      // "hh:mm"
std::string_view RelojDe(std::string_view linea, const LineaDiaria& l);     // 5 characters
std::string_view CodigoDe(std::string_view linea, const LineaDiaria& l);    // 2 characters
// What follows the code (a canteen quantity or price), as it stands.
std::string_view SufijoDe(std::string_view linea, const LineaDiaria& l);

// The text of an observation line: what follows "OBSER" and one blank.
std::string TextoObservacion(std::string_view linea, const LineaDiaria& l);

// "HH:MM" with hours 00-23 and minutes 00-59; its minutes after midnight,
// or -1 for any other text.
int MinutosDeHora(std::string_view hora);

// "dd/MM/yy" naming a real day (two-digit years above 98 are 19yy, others
// 20yy): its day number.
bool LeerFechaDiaria(std::string_view ddMMyy, int64_t& dia);

// Writing. The card widened to ten characters: trimmed, "0" before it, its
// last ten.
std::string TarjetaDiaria(std::string_view tarjeta);
// The daily line of a capture line: its card widened, the rest from the
// first blank on unchanged; nothing when the line has no blank.
std::optional<std::string> LineaAcumulada(std::string_view lineaCaptura);
// A line of a card and a record (the line from the date on).
std::string LineaDeRegistro(std::string_view tarjeta, std::string_view registro);
// The observation of a day: "dd/MM/yy 99:99 OBSER " and the text.
std::string LineaObservacion(std::string_view tarjeta, std::string_view fecha, std::string_view texto);
// The trace of a punch deleted by hand: its date, its time, "DELET xx".
std::string LineaBorrado(std::string_view tarjeta, std::string_view fecha, std::string_view hora);

// Whether a line's clock field names the clock of that serial. A download
// writes the serial's number right-aligned with blanks ("  123") where the
// clocks file has it with zeros ("00123"): both are compared by numeric
// value when both are numbers; any other text ("SERIE", a marker, an
// anomaly code, a serial not known yet) only as it stands.
bool MismoReloj(std::string_view campoReloj, std::string_view serie);

}  // namespace vw
