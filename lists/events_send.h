#pragma once
// The one way an events file goes to a clock. The session's events step and
// the clocks editor's "Enviar ahora" both send through here, behind the
// same destination as the card list (list_destination.h): a clock that
// takes commands gets its events cleared and then one command per event;
// an NW clock gets its bell-1 events written into the table in its memory.
// The lines left out, where a send stops and the pending-send mark are
// decided here; each caller keeps its own pace.
#include <cstdint>
#include <string>
#include <string_view>

#include "config/clock_model.h"
#include "lists/events_file.h"
#include "lists/list_destination.h"
#include "lists/pending_sends.h"

namespace vw {

// How a send is paced. Repartido (the session): before each line a pause
// of its share of three seconds (its length over the file's), so a whole
// file takes a little under 3 s. Ahora ("Enviar ahora"): 0.2 s before the
// clear, 1 s after it, and 0.2 s after each line of a file shorter than 100
// bytes.
enum class RitmoEventos { Repartido, Ahora };

// Whether a clock of the model keeps its events in a table in its memory
// (NW) rather than taking them by commands.
bool GuardaEventosEnMemoria(Modelo modelo);
// An NW clock that searches personnel (a percentage other than 0) keeps the
// events it has: nothing is written to it.
bool TomaEventos(Modelo modelo, double porcentajeCacheo);
// What empties a clock's events: "E0Q", or the end record at the start of
// an NW clock's table.
std::string VaciadoEventos(Modelo modelo);

struct ResultadoEnvioEventos {
  FinEnvioLista fin = FinEnvioLista::Enviada;
  int64_t eventos = 0;  // events the clock acknowledged
  int64_t aEnviar = 0;  // events the file sends, when every command is taken
  // An NW clock's table may run on past the last record it acknowledged
  // into the bells of an older table: no end record after it was taken.
  bool tablaAbierta = false;
  // An NW clock took nothing of the new table and keeps the one it had: the
  // send stopped before its first bell went, or the clock's memory shows it
  // did not write it.
  bool tablaAnterior = false;
  EstadoMarca marca;
};

// Sends the file to a clock of `modelo`, which must take it (TomaEventos).
// By commands: "E0Q", then "E" and each sound line as it stands. Into an NW
// clock's table at 0x1A00: each bell-1 line (event letter "A") as a 5-byte
// record, and, once the clock took one, after every sound line the end
// record past the last one written (for a file with no bell-1 line, after
// each of its lines, at the table's start); the file went whole only once the clock took the last
// end record, without which the table would run on into older bells. A
// send that stops (the operator's Cancelar, a command not acknowledged)
// after a bell record the clock may have written ends the table where the
// clock last heard: the end record after the last record it acknowledged
// goes once more (EnviarCierre). One that stops before the clock took any
// leaves it the table it had, as a card list cut at its first card leaves
// the clock its list: no end record goes to the table's start, which would
// leave it ringing no bell. Lines that are not sound are left out
// (Omitida); a file that holds lines none of which is sound sends nothing,
// not even the clear, says each, and ends NadaEnviable. The clock's
// mark in the pending-sends file is written before the first command and
// taken off once the file went whole.
ResultadoEnvioEventos EnviarEventosAlReloj(const ArchivoEventos& archivo, Modelo modelo, RitmoEventos ritmo,
                                           DestinoLista& destino, const MarcaEnvio& marca = {});

// The memory write of one bell-1 event line of an NW clock at `direccion`
// (0x1A00 + 5 n): 41, the duration in half seconds (or the "F" code), the
// minute of the day low byte first, the day code.
std::string EscrituraEventoNw(int64_t direccion, std::string_view linea);

}  // namespace vw
