#pragma once
// The clock commands and their answers on top of the one exchange loop
// (exchange.h) with the clock codecs (clock_codec.h). Each call is one
// exchange: it takes the clock record, the command and what the caller
// wants of it, and returns what came back or why nothing did. Opening and
// closing the line are calls of their own (line_control.h).
//
// Every command here is framed, whatever its text, and an answer is read
// by the rule its caller names: nothing is chosen by the command's first
// characters. A text the operator typed is the one exception
// (typed_command.h); the modem dialog calls the modem (modem.h).
#include <string_view>
#include "link/clock_codec.h"
#include "link/link_context.h"

namespace vw {

// Sends `comando` framed to clock record `indice` and waits for its
// acknowledgement, with the record's line's attempts and wait
// (OpcionesComando). RespuestaOk when the clock acknowledged the frame.
ResultadoEnlace EnviarComando(Enlace& e, int indice, std::string_view comando,
                              const Cancelacion& cancelar);
// The same with the attempts and wait of the call. Before a network
// command a dropped TCP connection is made again.
ResultadoEnlace EnviarComando(Enlace& e, int indice, std::string_view comando,
                              const OpcionesIntercambio& opciones, const Cancelacion& cancelar);

// Reads one answer frame of `largo` bytes (STX to BCC) that the clock sends
// for `comando`, checks it and answers ACK or NAK as `regla` says. On
// success `trama` holds the whole frame and `datos` its data characters; a
// failed read leaves in `trama` the last attempt's text (largo - 1 blanks
// and "U" for an answer that did not come whole). A length no answer can
// have (below 3, above kLargoMaximoRespuesta) fails without reading
// anything.
ResultadoEnlace RecibirRespuesta(Enlace& e, int indice, std::string_view comando, int largo,
                                 ReglaRespuesta regla, const OpcionesIntercambio& opciones,
                                 const Cancelacion& cancelar);
// The same with the rule's attempts and waits (OpcionesRespuesta).
ResultadoEnlace RecibirRespuesta(Enlace& e, int indice, std::string_view comando, int largo,
                                 ReglaRespuesta regla, const Cancelacion& cancelar);

// One command and its answer: EnviarComando, then, when the clock
// acknowledged it, RecibirRespuesta by `regla`.
ResultadoEnlace Pedir(Enlace& e, int indice, std::string_view comando, int largo, ReglaRespuesta regla,
                      const Cancelacion& cancelar);
// The same with the attempts and wait of the command's frame.
ResultadoEnlace Pedir(Enlace& e, int indice, std::string_view comando, int largo, ReglaRespuesta regla,
                      const OpcionesIntercambio& envio, const Cancelacion& cancelar);

// The address a frame to the record carries: on a serial line the saved
// record's serial as stored (the working record's differs only while the
// clocks editor holds an edit not applied), or "99999" in module mode; on
// the network the saved serial, trimmed and padded to five with zeros.
std::string DireccionTrama(const Enlace& e, int indice);

}  // namespace vw
