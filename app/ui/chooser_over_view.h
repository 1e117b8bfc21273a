#pragma once
// A chooser that a window opens over one cell of a grid (the finger of a
// template) changes what it stands for only on a pick the operator makes
// on its open list: a click on an item, Enter on it.
//
// A closed chooser takes the wheel and the arrows as picks of its own. One
// left over its cell (its list closed with Escape, or by a click on the
// grid) so rewrote a template's finger at one notch of the wheel that
// passed over it, or at an arrow meant for the grid; Alt+Up, which the
// toolkit takes on a closed chooser as the item before (only Alt+Down
// opens the list), did the same.
//
// Placed on the chooser, ElegidorSobreVista makes it a box over the grid
// (CajaSobreVista) that acts on the row it was opened for (FilaDeCaja) and
// leaves it the keys that open its list (Alt+Down, F4, Space) and Tab; the
// wheel and every other key choose nothing. What the chooser says it
// chose is taken only while its list was the last thing worked in: after
// anything typed or turned over the closed chooser, nothing is a pick until
// its list opens again. Escape, its list open or not, closes the chooser
// and leaves the cell as it was; a pick closes it and goes to its row.
#include <QObject>
#include <functional>

class QAbstractItemView;
class QComboBox;
class QModelIndex;
class QString;

namespace vw {

class FilaDeCaja;

class ElegidorSobreVista : public QObject {
 public:
  // `elegido` gets the row the chooser was opened for and the item picked.
  ElegidorSobreVista(QComboBox& elegidor, QAbstractItemView& vista, std::function<void(int fila, int item)> elegido);

  // Opens the chooser over `celda` of the grid, on the item that reads
  // `texto`, with its list open.
  void Abrir(const QModelIndex& celda, const QString& texto);

  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Cerrar();
  void Elegido(int item);

  QComboBox& elegidor_;
  QAbstractItemView& vista_;
  FilaDeCaja* fila_;
  std::function<void(int, int)> elegido_;
  // Its list was open, and nothing reached the closed chooser since.
  bool listaAbierta_ = false;
};

}  // namespace vw
