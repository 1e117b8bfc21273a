#pragma once
// The row a box opened over one cell of a grid or a list acts on (a
// chooser, a calendar, a list to pick from): what the operator picks in
// the box goes to that row, whatever row is current when the pick comes,
// and only while that row still holds what the box was opened for.
//
// A box left shown over its row outlived what it was opened for: the rows
// read again put another template under the finger chooser, a holiday
// clicked while the calendar was open took the date picked for a new one,
// and a list of schedules left shown came back over its row when its
// window was opened again. A pick in it then went to whatever the row
// held, or to the row current at the pick.
//
// Placed on the box, FilaDeCaja closes it (hides it) when its cell is
// written again (the rows read again), when a row comes or goes at or
// above it, when the rows are sorted or read anew, and when the box's
// window closes. Hidden with its grid or its window minimized, the box
// stays open on its row. Once the box is closed, however it closed, it has
// no row: a pick that still comes reaches none.
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

class QAbstractItemModel;
class QWidget;

namespace vw {

class FilaDeCaja : public QObject {
 public:
  // Acts for `caja` for as long as the box lives.
  explicit FilaDeCaja(QWidget& caja);

  // The box is being opened over `celda`: the row it acts on is that cell's.
  void Abrir(const QModelIndex& celda);
  // The row the box was opened for, while the box is open on it; -1 when
  // it is closed or was never opened.
  int Fila() const;

  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Vigilar(const QAbstractItemModel* modelo);
  // Closes the box when its row is at `primera` or below it, in the same
  // parent: a row or column came or went there.
  void CerrarSiDesde(const QModelIndex& padre, int primera, bool columnas);
  void Cerrar();

  QWidget& caja_;
  QPersistentModelIndex celda_;
  QPointer<const QAbstractItemModel> modelo_;
  QPointer<QWidget> ventana_;
};

}  // namespace vw
