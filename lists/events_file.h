#pragma once
// Programmable events (Evento) and their file (.evn): one 8-character record
// a line, day code, event letter, time "hhmm" and a bell's duration or
// another event's option code. The catalogue the editor picks from, the
// display texts of a record and the rules that build a record from the
// operator's choices live here; the editor only shows rows.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/texts/tabla_textos.h"
#include "lists/list_line.h"

namespace vw {

inline constexpr int kMaximoEventos = 64;
inline constexpr int kTextoTimbre = 799;  // "Timbre": every bell text begins with it

// One position of the catalogue: a heading, or an entry with its template
// ("s" the day, "hhhh" the time, "dd" the duration).
struct EntradaCatalogoEvento {
  bool encabezado;
  int slotTexto;
  int slotPlantilla;  // 0 for a heading
};
inline constexpr int kCantidadCatalogoEventos = 31;
const std::array<EntradaCatalogoEvento, kCantidadCatalogoEventos>& CatalogoEventos();
// The picker's line of position p: a heading as it is, an entry after six
// blanks.
std::string TextoCatalogoEvento(int posicion, const TablaTextos& textos);

// The day codes and their texts, in the day picker's order: every day,
// Monday to Friday, Sunday, Monday ... Saturday.
struct DiaEvento {
  char codigo;
  int slot;
};
inline constexpr int kCantidadDiasEvento = 9;
const std::array<DiaEvento, kCantidadDiasEvento>& DiasEvento();
// The code of a day text of the picker; nothing for any other text.
std::optional<char> CodigoDeDia(std::string_view texto, const TablaTextos& textos);

// The four texts of an editor row. Records of any length are taken; a
// character past the end gives nothing.
struct TextosEvento {
  std::string evento;
  std::string dia;
  std::string hora;
  std::string duracion;
};
TextosEvento DecodificarEvento(std::string_view registro, const TablaTextos& textos);

// A bell record: its letter is A, B, C or D.
bool EsRegistroTimbre(std::string_view registro);

// The record after catalogue position `posicion` (an entry) is picked for a
// row holding `actual` ("" for a new row): the template for a new row; a
// bell keeps the day, time and duration; another entry keeps the day and the
// time and takes the template's option code.
std::string RegistroConEntrada(std::string_view actual, int posicion, const TablaTextos& textos);
// Character 1 becomes the day code.
std::string RegistroConDia(std::string_view actual, char codigo);
// Characters 3-6 become the first two and the last two characters of a
// five-character time "hh:mm".
std::string RegistroConHora(std::string_view actual, std::string_view hora);
// A time the clocks can take: "hh:mm", two digits, a colon, two digits,
// from 00:00 to 23:59.
bool HoraEventoValida(std::string_view hora);
// Characters 7-8 become the two characters of a bell duration.
std::string RegistroConDuracion(std::string_view actual, std::string_view duracion);

// A bell's duration from what the operator confirms: nothing gives 10
// seconds, 0 to 2 give 03, 3 to 45 themselves in two digits, 46 to 239
// give 45, 240 to 255 their hexadecimal form F0 to FF, and anything larger
// FF (two hexadecimal digits hold no more).
std::string DuracionTimbre(std::string_view escrito);

// One row of the editor: its texts and its record.
struct FilaEvento {
  std::string evento;
  std::string dia;
  std::string hora;
  std::string duracion;
  std::string registro;
  bool operator==(const FilaEvento&) const = default;
};
FilaEvento FilaDeRegistro(std::string_view registro, const TablaTextos& textos);

// A row is written only when complete: event, day and time shown, a record,
// and a duration exactly when it is a bell (decided by the record's letter,
// so that a change of language never loses a row).
bool FilaCompleta(const FilaEvento& fila);

// A line as it goes to a clock: a record of at most 8 characters whose
// time (characters 3 to 6) is a time of day.
DefectoLinea DefectoLineaEvento(std::string_view linea);

// The records of an events file, in file order: at most 64; lines shorter
// than two characters (no event letter) are passed over. Nothing when the
// file does not exist or cannot be read.
std::optional<std::vector<std::string>> LeerArchivoEventos(const std::filesystem::path& archivo);
// Rewrites the file whole (atomically) with the records of the complete
// rows, in row order. False when it could not be written: the old file
// stays.
bool GrabarArchivoEventos(const std::filesystem::path& archivo, const std::vector<FilaEvento>& filas);
// A list without events is not kept as a file: it is deleted when it exists.
void BorrarArchivoEventos(const std::filesystem::path& archivo);

}  // namespace vw
