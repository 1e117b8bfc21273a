#pragma once
// Reading one answer frame of a known length from the clock RelojActual,
// checking it and answering ACK or NAK.
#include <string>
#include "link/frame.h"
#include "link/link_context.h"

namespace vw {

inline constexpr int kIntentosRespuesta = 5;
inline constexpr int64_t kEsperaRespuestaMs = 7000;

// largo: the whole answer, STX to BCC. ok True with the whole frame in
// `respuesta` when a valid answer was read; on failure `respuesta` holds the
// last attempt's text. After a memory read command ("9...") a bad answer is
// acknowledged and reported at once, for the caller to ask again. A length
// no answer can have (below 3, above kLargoMaximoRespuesta) fails without
// reading anything.
void RecibirRespuesta(Enlace& e, int largo, bool& ok, std::string& respuesta);

}  // namespace vw
