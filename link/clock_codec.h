#pragma once
// The clocks' framed protocol as a codec of the exchange loop: a command
// frame acknowledged by one byte, and an answer frame of a length the
// command fixes, answered ACK or NAK. Callers choose what a command's free
// texts used to choose by their first characters: an answer read again
// after a NAK, or the memory read's answer taken once.
#include <cstddef>
#include <string_view>
#include "link/exchange.h"
#include "link/line_control.h"

namespace vw {

// Default waits of the clock protocol.
inline constexpr int kIntentosRespuesta = 5;
inline constexpr int64_t kEsperaRespuestaMs = 7000;
// A card list or an events file goes to a serial clock with this many
// frames a command: a long send is not lost to one noisy moment. The
// network keeps its own count.
inline constexpr int kIntentosListaSerie = 10;

// How a bad or missing answer is handled.
enum class ReglaRespuesta {
  // NAK, and the clock's next sending of it is waited for, up to the
  // attempts of the call.
  Reintentar,
  // Taken once (a memory read): a bad or missing answer is acknowledged
  // all the same, beeps, and the read fails for its caller to ask again
  // with a new command.
  UnaVez,
};

// The command frame to clock record `indice`: STX "S", the address
// (DireccionTrama), the command, ETX and BCC.
Peticion PeticionComando(const Enlace& e, int indice, std::string_view comando);

// One byte answers a command: ACK accepts it; anything else, or nothing in
// time, fails the attempt with a beep, and the frame goes again.
Codec CodecAcuse();

// An answer of `largo` bytes (STX to BCC), checked by its framing and BCC
// on the line `c` describes (a short answer beeps on a serial line).
Codec CodecRespuesta(std::size_t largo, ReglaRespuesta regla, const ConductaLinea& c);

// The defaults of the record's line kind. A command: 5 frames on a serial
// line, each waited for RTimerRS seconds; 4 frames of 3 seconds on the
// network; the input emptied before every frame. An answer: 5 attempts (1
// with the one-take rule), each of 7 seconds for the whole frame; a serial
// line empties its input before answering and takes what came of a short
// answer, the network leaves it for the next attempt to count.
OpcionesIntercambio OpcionesComando(const Enlace& e, int indice);
// The same with `intentosSerie` frames when the record's line is serial;
// the network keeps its 4.
OpcionesIntercambio OpcionesComando(const Enlace& e, int indice, int intentosSerie);
OpcionesIntercambio OpcionesRespuesta(const Enlace& e, int indice, ReglaRespuesta regla);
// The same from the line's conduct, read once by the caller.
OpcionesIntercambio OpcionesComando(const ConductaLinea& c, int intentosSerie);
OpcionesIntercambio OpcionesRespuesta(const ConductaLinea& c, ReglaRespuesta regla);

}  // namespace vw
