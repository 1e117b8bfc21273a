#pragma once
// What the senders of lists to a clock (card_list_send.h, events_send.h)
// need of whoever holds the line: the session's clock dialogue and the
// clocks editor's "Enviar ahora" each give one, so a clock gets the same
// commands from either while each caller keeps its own line, pauses and
// progress display.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lists/list_line.h"
#include "lists/pending_sends.h"

namespace vw {

class DestinoLista {
 public:
  virtual ~DestinoLista() = default;
  // Sends one command; true when the clock acknowledged it.
  virtual bool Enviar(const std::string& comando) = 0;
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
};

}  // namespace vw
