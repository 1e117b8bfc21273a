#pragma once
// The clock commands and their answers on top of the one exchange loop
// (exchange.h) with the clock codecs (clock_codec.h). Each call is one
// exchange: it takes the clock record and the command, and returns what
// came back or why nothing did. Opening and closing the line are calls of
// their own (line_control.h).
//
// EnviarComando and RecibirRespuesta with a command text alone keep the
// rule every caller of a typed text relies on (a technician's manual
// command, a console's memory view): on a serial line a text starting "AT"
// goes to the modem, and the answer to a text starting "9" is a memory
// read's, taken once. The program's own callers say which they mean:
// EnviarTrama always frames, RecibirRespuesta with a ReglaRespuesta takes
// the rule given, and the modem dialog calls the modem (modem.h).
#include <string_view>
#include "link/clock_codec.h"
#include "link/link_context.h"

namespace vw {

// Sends `comando` to clock record `indice` and waits for its
// acknowledgement. RespuestaOk when the clock acknowledged the frame (or the
// modem accepted its text).
ResultadoEnlace EnviarComando(Enlace& e, int indice, std::string_view comando,
                              const Cancelacion& cancelar);

// The command framed, whatever its text, with the attempts and wait of the
// call (OpcionesComando gives the line's). Before a network command a
// dropped TCP connection is made again, and the values every network
// command leaves are set (AnotarComandoDeRed).
ResultadoEnlace EnviarTrama(Enlace& e, int indice, std::string_view comando,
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
// The same with the line's defaults and the rule of the command's text: a
// "9" (memory read) answer is taken once, any other read again after a NAK
// up to five times.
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
