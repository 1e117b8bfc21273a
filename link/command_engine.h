#pragma once
// The single way a command reaches a clock, and the answers that follow it.
// Each call is one exchange: it takes the clock record and the command, and
// returns what came back or why nothing did. On a serial line a text
// starting "AT" goes to the modem; every other text is framed and sent until
// the clock acknowledges it, up to IntentosComando times. Opening and
// closing the line are calls of their own (line_control.h).
//
// Serial and network lines differ only in the line itself and in how each
// kind behaves in an exchange (its attempts, its acknowledgement wait, what
// happens to a short answer): the loops below are the same for both.
#include <string_view>
#include "link/link_context.h"

namespace vw {

inline constexpr int kIntentosRespuesta = 5;
inline constexpr int64_t kEsperaRespuestaMs = 7000;

// Sends `comando` to clock record `indice` and waits for its
// acknowledgement. RespuestaOk when the clock acknowledged the frame (or the
// modem accepted its text).
ResultadoEnlace EnviarComando(Enlace& e, int indice, std::string_view comando,
                              const Cancelacion& cancelar);

// Reads one answer frame of `largo` bytes (STX to BCC) that the clock sends
// for `comando`, checks it and answers ACK or NAK, up to five times. On
// success `trama` holds the whole frame and `datos` its data characters. An
// answer to a memory read (a command starting "9") is taken once: a bad one
// is acknowledged and reported at once, for the caller to ask again. A
// length no answer can have (below 3, above kLargoMaximoRespuesta) fails
// without reading anything.
ResultadoEnlace RecibirRespuesta(Enlace& e, int indice, std::string_view comando, int largo,
                                 const Cancelacion& cancelar);

// One command and its answer: EnviarComando, then, when the clock
// acknowledged it, RecibirRespuesta.
ResultadoEnlace Pedir(Enlace& e, int indice, std::string_view comando, int largo,
                      const Cancelacion& cancelar);

// The address a frame to the record carries: on a serial line the working
// record's serial as stored, or "99999" in module mode; on the network the
// saved serial, trimmed and padded to five with zeros.
std::string DireccionTrama(const Enlace& e, int indice);

}  // namespace vw
