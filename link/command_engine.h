#pragma once
// The single way a command reaches a clock. "+" and "-" open and close the
// record's line; on a serial line a text starting "AT" goes to the modem;
// every other text is framed and sent until the clock acknowledges it, up to
// IntentosComando times.
#include <string_view>
#include "link/link_context.h"

namespace vw {

// indice: the clock record (0..500); comando: the text to send; ok (as a
// rule estado.RespuestaOk): True when the line was opened or closed or the
// frame acknowledged. Left unchanged by "-" on a network clock and by "+" or
// "-" with indice 0. The caller's text is never changed.
void EnviarComando(Enlace& e, int indice, std::string_view comando, bool& ok);

// The address a frame to the record carries: on a serial line the working
// record's serial as stored, or "99999" in module mode; on the network the
// saved serial, trimmed and padded to five with zeros.
std::string DireccionTrama(const Enlace& e, int indice);

}  // namespace vw
