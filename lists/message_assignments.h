#pragma once
// The display messages of the VORN clocks (MensajesReloj, in the settings
// file) and the card-message assignments of "Mensajes.txt": a card, the
// first and the last day, and the number of the message to show.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell_state.h"
#include "lists/list_line.h"
#include "platform/date_time.h"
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

// One line of "Mensajes.txt" as every reader takes it.
struct AsignacionMensaje {
  std::string linea;    // as it stands in the file
  std::string tarjeta;  // columns 1-10, blanks removed
  std::string desde;    // columns 11-20 and 21-30 as written ("dd/MM/yyyy")
  std::string hasta;
  // The days as day numbers (NumeroDia) when they are dates that exist.
  std::optional<int64_t> diaDesde;
  std::optional<int64_t> diaHasta;
  // The number written from column 31 on; 0 when it is not one of 1 to 15.
  int mensaje = 0;
  // To a clock a line goes with a card of digits (DefectoTarjeta), two days
  // that exist and a message number.
  DefectoLinea defecto = DefectoLinea::Ninguno;

  // Whether the assignment holds on day number `dia`.
  bool Vigente(int64_t dia) const;
};
AsignacionMensaje LeerAsignacionMensaje(std::string_view linea);
// Its message number and its defect alone.
int NumeroDeAsignacion(std::string_view linea);
DefectoLinea DefectoLineaAsignacion(std::string_view linea);

// The lines of "Mensajes.txt" in file order and the file's length in bytes;
// nothing when the file does not exist or cannot be read.
using ArchivoAsignaciones = ArchivoLineas<AsignacionMensaje>;
std::optional<ArchivoAsignaciones> LeerArchivoAsignaciones(const Entorno& entorno);

// The editor's rows, by message number; a line without a number from 1 to
// 15 is passed over (and so dropped at the next save). A missing file
// gives 15 empty lists.
AsignacionesMensajes LeerAsignaciones(const Entorno& entorno);

// After a session's pass: "Mensajes.txt" keeps, as they stand, the lines
// whose last day is `hoy` or later or cannot be read (nothing says they
// ended), and disappears when none is left. Rewritten atomically; false
// when it could not be (the old file stays).
bool QuitarAsignacionesVencidas(const Entorno& entorno, const FechaHora& hoy);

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
