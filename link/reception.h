#pragma once
// The one receive routine under every protocol of the link. A small
// description of the framing says how many bytes are still to come; the
// routine waits for the first byte with one timeout and for each next one
// with another (and, where the protocol has one, for the whole frame with a
// third), and takes exactly the frame from the line, leaving what
// follows it for the next read. A line the far end closed ends the wait
// at once, as silence (or a frame cut short): nothing more can come. A new protocol adds a description, not a
// loop.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include "link/link_context.h"

namespace vw {

struct Plazos {
  int64_t primerByteMs = 0;  // from the start of the wait to the first byte
  int64_t entreBytesMs = 0;  // from one byte to the next
  int64_t totalMs = 0;       // from the start of the wait to the whole frame; 0: none
};

// How one kind of frame is read: its whole length as far as what has
// arrived tells it (a fixed length, or one a header gives once it is in).
// The bytes still to come are that length less what has arrived.
struct DescripcionTrama {
  std::function<std::size_t(std::string_view recibido)> largo;
};
std::size_t Faltan(const DescripcionTrama& trama, std::string_view recibido);

// A frame of a length known in advance (the clocks' answers, and the one
// byte that acknowledges a command).
DescripcionTrama TramaDeLargo(std::size_t largo);

enum class FinRecepcion {
  Completa,    // the frame is in `bytes`, taken from the line
  Silencio,    // nothing arrived in time
  Incompleta,  // part of it arrived, the rest did not: left on the line
  Cancelada,   // the operator's cancel
  SinLinea,    // the line is gone
};

struct Recepcion {
  FinRecepcion fin = FinRecepcion::Silencio;
  std::string bytes;
};

// Waits for one frame on the line `linea` gives (looked up again after
// every window event, as one may close it).
Recepcion RecibirTrama(Enlace& e, const std::function<Linea*()>& linea, const DescripcionTrama& trama,
                       Plazos plazos, const Cancelacion* cancelar);

}  // namespace vw
