/*
 * Turns a stream of value changes into a few drawing deadlines, each drawing starting the count
 * afresh.
 */
#include "session/display_throttle.h"

#include <algorithm>

namespace vw {

std::optional<int64_t> LimitadorDibujo::Cambio(int64_t ahoraMs) {
  ++cambios_;
  int64_t debido = ahoraMs;
  if (ultimo_) debido = *ultimo_ + (cambios_ >= cambiosPorDibujo_ ? intervalo_ : maximo_);
  debido = std::max(debido, ahoraMs);
  // Only an earlier deadline replaces the pending one: drawn at 1000, the first change asks for
  // 2500, the 128th at 1030 for 1050, returning 20.
  if (vence_ && *vence_ <= debido) return std::nullopt;
  vence_ = debido;
  return debido - ahoraMs;
}

void LimitadorDibujo::Dibujado(int64_t ahoraMs) {
  cambios_ = 0;
  vence_.reset();
  ultimo_ = ahoraMs;
}

}  // namespace vw
