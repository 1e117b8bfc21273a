#pragma once
// The MH fingerprint terminal's operations for the session: read an event
// as a capture line, erase the events read, set the terminal's clock. The
// terminal answers to its clock's serial as terminal id, on the line the
// session opened for the clock.
#include "fingerprint/module_exchange.h"
#include "session/fingerprint_terminal.h"

namespace vw::huella {

// How often an event is asked again when its reply came and its record did
// not, before the terminal counts as silent.
inline constexpr int kPedidosEvento = 3;

// Param and size of the clock command from 12 digits, yyMMdd and hhmmss:
// one byte per pair, the first pair lowest.
struct HoraModulo {
  uint32_t param = 0;
  uint32_t size = 0;
};
HoraModulo HoraDeTexto(std::string_view h);

class TerminalesMH : public TerminalHuellas {
 public:
  EventoTerminal GetEventos(Enlace& e, int indice, int64_t cual, std::string_view campoReloj,
                            RespuestaEvento respuesta, const Cancelacion& cancelar) override;
  ResultadoEnlace MHBorrar(Enlace& e, int indice, int64_t cantidad, const Cancelacion& cancelar) override;
  ResultadoEnlace MHPonerenhora(Enlace& e, int indice, std::string_view h, const Cancelacion& cancelar) override;
};

}  // namespace vw::huella
