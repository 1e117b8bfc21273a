#include "session/display_throttle.h"

#include <algorithm>

namespace vw {

std::optional<int64_t> LimitadorDibujo::Cambio(int64_t ahoraMs) {
  if (pendiente_) return std::nullopt;
  pendiente_ = true;
  if (!ultimo_) return 0;
  return std::clamp<int64_t>(*ultimo_ + intervalo_ - ahoraMs, 0, intervalo_);
}

void LimitadorDibujo::Dibujado(int64_t ahoraMs) {
  pendiente_ = false;
  ultimo_ = ahoraMs;
}

}  // namespace vw
