#pragma once
// What a failed exchange leaves open about its request.
#include "link/link_result.h"

namespace vw {

// The device may have done the request: it acknowledged it, or a wait for
// its reply ended with nothing (a cancel too may come after the request
// went).
inline bool PudoHacerse(const ResultadoEnlace& r) {
  return r.RespuestaOk || r.callado || r.silencios > 0 || r.Cancelado();
}

}  // namespace vw
