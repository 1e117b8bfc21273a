#pragma once
// A command the operator typed in a technician console, read by its text
// as the operator means it: on a serial line a text starting "AT" is for
// the modem in front of the clock and goes to it unframed (modem.h), any
// other text is a clock command and goes framed; the answer to a text
// starting "9" is a memory read's, taken once. The program's own commands
// never go this way: they name their road (command_engine.h).
#include <string_view>
#include "link/link_context.h"

namespace vw {

// Sends the typed text to clock record `indice`: to the modem, or framed
// with the line's attempts and wait.
ResultadoEnlace EnviarComandoTecleado(Enlace& e, int indice, std::string_view texto,
                                      const Cancelacion& cancelar);

// Sends the typed text and, when it was taken, reads its answer of
// `largo` bytes by the rule of its text.
ResultadoEnlace PedirComandoTecleado(Enlace& e, int indice, std::string_view texto, int largo,
                                     const Cancelacion& cancelar);

}  // namespace vw
