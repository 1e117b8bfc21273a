#include "app/ui/box_beside_row.h"

#include <gtest/gtest.h>

namespace vw {
namespace {

// A box of 200 x 150 for a row 20 high, in a window 400 wide: where it
// goes, and that it stays within the window, clear of the row when one
// side of the row holds it, clear of the cell always.
TEST(LugarJuntoAFila, the_box_leaves_its_row_in_sight_within_its_window) {
  struct Caso {
    const char* que;
    int altoVentana;
    QRect celda;
    QPoint lugar;
    bool filaEnVista;
  };
  const Caso casos[] = {
      {"room below: below, lined up with the cell", 300, {10, 40, 80, 20}, {10, 60}, true},
      {"no room below: above", 300, {10, 250, 80, 20}, {10, 100}, true},
      {"a cell at the right edge: lined up within the window", 300, {350, 40, 40, 20}, {200, 60}, true},
      {"no room above nor below: right of the cell", 250, {10, 100, 80, 20}, {90, 100}, false},
      {"no room right either: left of the cell", 250, {300, 100, 80, 20}, {100, 100}, false},
  };
  const QSize caja(200, 150);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const QRect ventana(0, 0, 400, c.altoVentana);
    const QPoint lugar = LugarJuntoAFila(c.celda, caja, ventana);
    EXPECT_EQ(lugar, c.lugar);
    const QRect r(lugar, caja);
    EXPECT_TRUE(ventana.contains(r));
    EXPECT_FALSE(r.intersects(c.celda));
    const QRect fila(0, c.celda.top(), ventana.width(), c.celda.height());
    if (c.filaEnVista) {
      EXPECT_FALSE(r.intersects(fila));
    }
  }
}

}  // namespace
}  // namespace vw
