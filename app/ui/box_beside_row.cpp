#include "app/ui/box_beside_row.h"

#include <algorithm>

namespace vw {
namespace {

// `valor` kept from `desde` to `hasta`; `desde` when the range is empty (a
// box larger than its window starts at the window's edge).
int Acotar(int valor, int desde, int hasta) { return std::max(desde, std::min(valor, hasta)); }

}  // namespace

QPoint LugarJuntoAFila(const QRect& celda, const QSize& caja, const QRect& dentro) {
  const int xMax = dentro.right() + 1 - caja.width();
  const int yMax = dentro.bottom() + 1 - caja.height();
  const int x = Acotar(celda.left(), dentro.left(), xMax);
  if (celda.bottom() + 1 <= yMax) return {x, celda.bottom() + 1};
  if (celda.top() - caja.height() >= dentro.top()) return {x, celda.top() - caja.height()};
  const int y = Acotar(celda.top(), dentro.top(), yMax);
  if (celda.right() + 1 <= xMax) return {celda.right() + 1, y};
  return {Acotar(celda.left() - caja.width(), dentro.left(), xMax), y};
}

}  // namespace vw
