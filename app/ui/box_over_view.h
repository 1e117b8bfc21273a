#pragma once
// A box that a window opens over one cell of a grid or a list, to take
// what the operator types or picks for it (a time, a name, a card, a
// schedule), acts on that cell alone and closes leaving the grid or the
// list on it.
//
// A widget that hides while it has the keyboard hands it on as a Tab
// would, through its parents; a grid that moves between its cells with Tab
// takes that for a Tab of its own and steps to its next cell. A box over a
// grid that closed with the keyboard (its Enter, its Esc, a command) so
// left the grid one cell on, and the operator's next key acted on the
// neighbour: Delete deleted it, the next time typed went into it. Tab in
// the box reached the grid the same way and stepped it while the box
// stayed open over the cell it was opened on.
//
// A key the box does not take (Up and Down in a box of one line, Down on a
// list's last item, Insert, Delete) goes on to the box's parents, and the
// grid under it is one of them: it moved its current cell, or acted on it,
// under the still open box, and what the box then applied went to wherever
// the grid had gone.
//
// Placed on the box, CajaSobreVista gives the grid or the list the
// keyboard first whenever the box goes while it has it, however it goes,
// and takes Tab and Shift+Tab in the box, where the grid would step with
// them, as a way out of the box back to the grid, as a click there would
// be (a box that types a Tab itself, a text of several lines, keeps it).
// Any other key the box leaves passes the grid by, as if the box lay
// beside it: the window around the grid still has it (Esc for a dialog).
// The current cell stays.
#include <QObject>
#include <QPointer>

class QAbstractItemView;
class QWidget;

namespace vw {

class CajaSobreVista : public QObject {
 public:
  // Acts for `caja`, shown over `vista`, for as long as the box lives.
  CajaSobreVista(QWidget& caja, QAbstractItemView& vista);
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  // Whether the box, or a widget in it, is where its window's keyboard is,
  // the window active or not.
  bool TieneElTeclado() const;

  QWidget& caja_;
  QPointer<QAbstractItemView> vista_;
};

}  // namespace vw
