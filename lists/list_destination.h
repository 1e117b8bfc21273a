#pragma once
// What the senders of lists to a clock (card_list_send.h, events_send.h)
// need of whoever holds the line: the session's clock dialogue and the
// clocks editor's "Enviar ahora" each give one, so a clock gets the same
// commands from either while each caller keeps its own line, pauses and
// progress display.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "lists/list_line.h"
#include "lists/pending_sends.h"

namespace vw {

class DestinoLista {
 public:
  virtual ~DestinoLista() = default;
  // Sends one command; true when the clock acknowledged it.
  virtual bool Enviar(const std::string& comando) = 0;
  // Sends a command that puts the clock's memory in order after the send
  // stopped: it goes after the operator's Cancelar too, and what becomes of
  // it leaves the reason the send stopped as it was. True when
  // acknowledged.
  virtual bool EnviarCierre(const std::string& comando) = 0;
  // After a send stopped: the 16 bytes of the clock's memory from
  // `direccion`, as 32 hex digits, leaving the reason the send stopped as it
  // was. Nothing when they cannot be had: the operator stopped, the clock
  // kept silent at the command that stopped the send (a read would only
  // wait out its attempts), or it did not give them.
  virtual std::optional<std::string> LeerMemoria(int64_t direccion) = 0;
  // The operator abandoned the clock: nothing more goes.
  virtual bool Abortado() = 0;
  virtual void Pausa(double segundos) = 0;
  // A line was read: `leidos` bytes of the file's `largo` (each line with
  // its line end, so a last line without one counts two bytes more than
  // the file has), `enviados` cards or events sent so far.
  virtual void Avance(int64_t leidos, int64_t largo, int64_t enviados) = 0;
  // Line `numero` (from 1) does not go to the clock, and why.
  virtual void Omitida(DefectoLinea defecto, size_t numero) = 0;
};

enum class FinEnvioLista {
  Enviada,   // every sound line went, the list's closing too
  SinAcuse,  // a command was not acknowledged: nothing after it went
  Abortada,  // the operator stopped it
  // The file holds lines and none of them can go (each one was said
  // Omitida): nothing was sent, not even the clear, so the clock keeps
  // what it holds, and no pending mark was written or taken off.
  NadaEnviable,
};

// Whether a file whose lines were all weighed before anything went may be
// sent: a file that holds lines, none of which goes, and some of which
// were left out as not sound, is no list. A file with no line at all, or
// whose lines are all sound and carry nothing (the table headers alone of
// an emptied list of tables), is an empty list: it goes as the clear.
inline bool EnvioAdmitido(int64_t lineasQueVan, int64_t lineasOmitidas) {
  return lineasQueVan > 0 || lineasOmitidas == 0;
}

}  // namespace vw
