/*
 * Each direction sits in a string that is swapped out whole, so bytes are handed over once and a
 * hang-up is reported once.
 */
#include "tools/clocksim/endpoint.h"

namespace vw::sim {

std::string ExtremoMemoria::Recibir(bool& colgo) {
  colgo = colgado_;
  colgado_ = false;
  std::string bytes;
  bytes.swap(desdePc_);
  return bytes;
}

void ExtremoMemoria::Enviar(std::string_view bytes, bool /*ajeno*/) { haciaPc_ += bytes; }

bool ExtremoMemoria::Cortar() { return false; }

std::string ExtremoMemoria::TomarHaciaPc() {
  std::string bytes;
  bytes.swap(haciaPc_);
  return bytes;
}

}  // namespace vw::sim
