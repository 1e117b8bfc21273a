#pragma once
// Where a box opened for one row of a grid goes (a calendar, a list to
// pick from, larger than the cell it fills) so that the row it fills stays
// in sight: the operator sees which row the pick goes to, a new blank row
// too. A calendar opened at a fixed spot of its window covered the very
// row it was opened for.
//
// The box goes just below the row, lined up with the cell; above the row
// when there is no room below; and, when neither side holds it, beside the
// cell (right, else left), where the cell at least stays in sight. Always
// within `dentro`, the window it is shown in.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace vw {

// The top-left corner of a box of size `caja` for the row of `celda`; both
// rectangles in the coordinates of the box's parent.
QPoint LugarJuntoAFila(const QRect& celda, const QSize& caja, const QRect& dentro);

}  // namespace vw
