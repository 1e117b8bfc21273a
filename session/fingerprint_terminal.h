#pragma once
// The three operations the session needs of an MH fingerprint terminal:
// read one event as a capture line, erase the events read, set its clock.
// They speak the fingerprint module's packets, which belong to the
// fingerprint administration; the program hands the session one of these.
#include <cstdint>
#include <string>
#include <string_view>

#include "link/link_context.h"
#include "link/link_result.h"

namespace vw {

struct EventoTerminal {
  ResultadoEnlace resultado;
  std::string linea;  // the capture line; "" when the terminal did not answer
  std::string registro;  // the event record as the terminal sent it
  // Read by the reply naming the event, it did not come, and the terminal
  // answered with replies naming another one: it may not name the event
  // its replies answer.
  bool otroEvento = false;
};

// Which reply an event read takes.
enum class RespuestaEvento {
  Nombrada,    // only the one naming the event asked (in its param)
  Cualquiera,  // any reply of the terminal to an event read: for one that does not name the event
};

class TerminalHuellas {
 public:
  virtual ~TerminalHuellas() = default;
  // Event `cual` (from 0) of the terminal on clock record `indice`, its
  // line carrying `campoReloj` as the clock field, taken from the reply
  // `respuesta` says.
  virtual EventoTerminal GetEventos(Enlace& e, int indice, int64_t cual, std::string_view campoReloj,
                                    RespuestaEvento respuesta, const Cancelacion& cancelar) = 0;
  // Erases the terminal's first `cantidad` events.
  virtual ResultadoEnlace MHBorrar(Enlace& e, int indice, int64_t cantidad, const Cancelacion& cancelar) = 0;
  // Sets the terminal's clock from 12 digits: yyMMdd and hhmmss.
  virtual ResultadoEnlace MHPonerenhora(Enlace& e, int indice, std::string_view h, const Cancelacion& cancelar) = 0;
};

}  // namespace vw
