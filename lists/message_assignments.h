#pragma once
// The display messages of the VORN clocks (MensajesReloj, in the settings
// file) and the card-message assignments of "Mensajes.txt": a card, the
// first and the last day, and the number of the message to show.
#include <array>
#include <string>
#include <vector>

#include "core/shell_state.h"
#include "lists/list_line.h"
#include "platform/entorno.h"

namespace vw {

inline constexpr int kCantidadMensajes = 15;
inline constexpr const char* kArchivoAsignaciones = "Mensajes.txt";

// One assignment row of the editor: card, from date and to date, each
// "dd/MM/yyyy" (the editor always writes such dates).
struct FilaAsignacion {
  std::string tarjeta;
  std::string desde;
  std::string hasta;
  bool operator==(const FilaAsignacion&) const = default;
};
// Row lists of messages 1 to 15 (index 0 is message 1).
using AsignacionesMensajes = std::array<std::vector<FilaAsignacion>, kCantidadMensajes>;

// One line of "Mensajes.txt": the card right-aligned in columns 1-10 (its
// last 10 characters), the two dates, a blank and the number.
std::string LineaAsignacion(const FilaAsignacion& fila, int numero);

// The message number of a line: the number written from column 31 on; 0
// when it is not one of 1 to 15.
int NumeroDeAsignacion(std::string_view linea);
// A line as it goes to a clock: its two days (columns 11-20 and 21-30)
// dates that exist, and a message number.
DefectoLinea DefectoLineaAsignacion(std::string_view linea);

// The file's rows by the number written from column 31 on; a line whose
// number is not 1 to 15 is passed over (and so dropped at the next save).
// A missing file gives 15 empty lists.
AsignacionesMensajes LeerAsignaciones(const Entorno& entorno);

struct ResultadoGuardarMensajes {
  bool ok = false;
  std::string motivo;  // why not, for the operator
};

// The editor's Aplicar. The texts of positions 1 to 15 and their rows: a
// blank text is passed over with its rows, the others take numbers 1, 2 ...
// in order, trimmed, and their complete rows (card and both dates) go to
// "Mensajes.txt" under the new number. "Mensajes.txt" is written first,
// whole and atomically; only when it is on disk do the texts, FechaMensajes
// (now) and the settings file change, so a failed save never leaves an
// assignment pointing at another message.
ResultadoGuardarMensajes GuardarMensajes(EstadoShell& estado, const Entorno& entorno,
                                         const std::array<std::string, kCantidadMensajes>& textos,
                                         const AsignacionesMensajes& filas);

}  // namespace vw
