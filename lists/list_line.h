#pragma once
// What a line of a list file must hold to go to a clock inside a command,
// and the shape every list file is read into. Each format's owner reads
// its own lines into typed values and says which are sound
// (card_list_file.h, events_file.h, message_assignments.h,
// access_schedules.h); editors and sends all read through it. Whoever
// sends a list skips a line that is not sound, says which and why, and
// sends the rest.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vw {

// Why a line cannot go to a clock as it stands.
enum class DefectoLinea {
  Ninguno,
  CaracterDeControl,   // a byte no command carries (below 32, or 127): it would break the frame
  NoEsTarjeta,         // a card that is not decimal digits
  TarjetaMuyGrande,    // a card above what the clock's list holds, which would go as another card
  EncabezadoIlegible,  // a table header that is not "T" and the table's number
  NoEsEvento,          // not an event record: shorter than its time, or longer than 8 characters
  HoraImposible,       // a time that cannot be ("25:99")
  FechaImposible,      // a day that cannot be
  SinNumeroMensaje,    // no message number from 1 to 15
  SinNumeroHorario,    // no schedule number from 1 to 99
  SinEquivalente,      // a character of a UTF-16 file the program's code page has no byte for
};

// Whether the text holds a byte no clock command carries: below 32 (STX,
// ETX, line ends, NUL ...) or 127. Windows-1252 letters above 127 travel.
bool LlevaCaracterDeControl(std::string_view texto);

// A card as a list line holds it goes to a clock as decimal digits: a
// card whose text, the blanks around it dropped, holds anything else
// ("\xF14521") names no card the clock knows and is NoEsTarjeta. An empty
// text is the card 0. The card lists, "HorXCard.dat" and "Mensajes.txt"
// judge their cards by this one rule.
DefectoLinea DefectoTarjeta(std::string_view tarjeta);

// Free text that goes into a command as it stands (an employee line of
// another program, a ticket line): sound unless it holds such a byte.
DefectoLinea DefectoTextoLibre(std::string_view texto);

// Whether two digits of hours and two of minutes make a time of day
// (00:00 to 23:59).
bool HoraPosible(std::string_view horas, std::string_view minutos);

// A list file as its readers take it: each line as its format reads it, in
// file order, and the length of its text in bytes (a send shows its
// progress by it).
template <typename Linea>
struct ArchivoLineas {
  std::vector<Linea> lineas;
  int64_t largo = 0;
};

// A list file with nothing in it: length 0, or only a byte-order mark. Sent,
// it is a clear command alone and empties what the clock holds: the
// session deletes such a file instead, and nothing goes; the clocks
// editor's "Enviar ahora" sends the clear, which is how an operator empties
// a clock's list on purpose.
template <typename Linea>
bool ListaVacia(const ArchivoLineas<Linea>& archivo) {
  return archivo.largo == 0;
}

// The text of a list file cut into lines (any line end); nothing when the
// file does not exist or cannot be read. A file a person saved in UTF-8,
// with its byte-order mark or without, is read as the employee files are
// (platform/text_file.h): the mark is no part of the first line. One saved
// in UTF-16 with its mark is read as the same text in the program's code
// page; a line that holds a character the code page has no byte for is
// named in `sinEquivalente` (0-based): it cannot go to a clock as written.
struct TextoLista {
  std::vector<std::string> lineas;
  int64_t largo = 0;
  std::vector<size_t> sinEquivalente;
};
std::optional<TextoLista> LeerTextoLista(const std::filesystem::path& archivo);

// The file with each line read by `leer` (a line's text to its typed line).
template <typename Linea, typename Lector>
std::optional<ArchivoLineas<Linea>> LeerArchivoLineas(const std::filesystem::path& archivo, Lector leer) {
  const auto texto = LeerTextoLista(archivo);
  if (!texto) return std::nullopt;
  ArchivoLineas<Linea> a;
  a.largo = texto->largo;
  a.lineas.reserve(texto->lineas.size());
  for (const std::string& l : texto->lineas) a.lineas.push_back(leer(l));
  for (size_t i : texto->sinEquivalente) a.lineas[i].defecto = DefectoLinea::SinEquivalente;
  return a;
}

}  // namespace vw
