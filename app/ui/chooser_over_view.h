#pragma once
// A chooser that a window opens over one cell of a grid (the finger of a
// template) changes what it stands for only on a pick the operator makes
// on its open list: a click on an item, Enter on it.
//
// A closed chooser takes the wheel and the arrows as picks of its own. One
// left over its cell (its list closed with Escape, or by a click on the
// grid) so rewrote a template's finger at one notch of the wheel that
// passed over it, or at an arrow meant for the grid.
//
// Placed on the chooser, ElegidorSobreVista makes it a box over the grid
// (CajaSobreVista) and leaves it the keys that open its list (Space, F4,
// Alt with an arrow) and Tab; the wheel and every other key choose
// nothing. Escape, its list open or not, closes the chooser and leaves
// the cell as it was.
#include <QObject>

class QAbstractItemView;
class QComboBox;

namespace vw {

class ElegidorSobreVista : public QObject {
 public:
  ElegidorSobreVista(QComboBox& elegidor, QAbstractItemView& vista);
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Cerrar();

  QComboBox& elegidor_;
};

}  // namespace vw
