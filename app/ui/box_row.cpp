#include "app/ui/box_row.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QWidget>

namespace vw {

FilaDeCaja::FilaDeCaja(QWidget& caja) : QObject(&caja), caja_(caja) { caja.installEventFilter(this); }

void FilaDeCaja::Abrir(const QModelIndex& celda) {
  celda_ = celda;
  Vigilar(celda.model());
  // The window is known once the box is in it: a page of tabs may be built
  // before it is placed in its window.
  QWidget* ventana = caja_.window();
  if (ventana != ventana_) {
    if (!ventana_.isNull()) ventana_->removeEventFilter(this);
    ventana_ = ventana;
    ventana->installEventFilter(this);
  }
}

int FilaDeCaja::Fila() const { return caja_.isHidden() || !celda_.isValid() ? -1 : celda_.row(); }

void FilaDeCaja::Vigilar(const QAbstractItemModel* modelo) {
  if (modelo == modelo_) return;
  if (!modelo_.isNull()) disconnect(modelo_, nullptr, this, nullptr);
  modelo_ = modelo;
  if (modelo == nullptr) return;
  connect(modelo, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& desde, const QModelIndex& hasta) {
            if (celda_.isValid() && celda_.parent() == desde.parent() && celda_.row() >= desde.row() &&
                celda_.row() <= hasta.row() && celda_.column() >= desde.column() && celda_.column() <= hasta.column())
              Cerrar();
          });
  connect(modelo, &QAbstractItemModel::rowsAboutToBeInserted, this,
          [this](const QModelIndex& padre, int primera) { CerrarSiDesde(padre, primera, false); });
  connect(modelo, &QAbstractItemModel::rowsAboutToBeRemoved, this,
          [this](const QModelIndex& padre, int primera) { CerrarSiDesde(padre, primera, false); });
  connect(modelo, &QAbstractItemModel::columnsAboutToBeInserted, this,
          [this](const QModelIndex& padre, int primera) { CerrarSiDesde(padre, primera, true); });
  connect(modelo, &QAbstractItemModel::columnsAboutToBeRemoved, this,
          [this](const QModelIndex& padre, int primera) { CerrarSiDesde(padre, primera, true); });
  connect(modelo, &QAbstractItemModel::rowsAboutToBeMoved, this, &FilaDeCaja::Cerrar);
  connect(modelo, &QAbstractItemModel::columnsAboutToBeMoved, this, &FilaDeCaja::Cerrar);
  connect(modelo, &QAbstractItemModel::layoutAboutToBeChanged, this, &FilaDeCaja::Cerrar);
  connect(modelo, &QAbstractItemModel::modelAboutToBeReset, this, &FilaDeCaja::Cerrar);
}

void FilaDeCaja::CerrarSiDesde(const QModelIndex& padre, int primera, bool columnas) {
  if (celda_.isValid() && celda_.parent() == padre && (columnas ? celda_.column() : celda_.row()) >= primera)
    Cerrar();
}

void FilaDeCaja::Cerrar() {
  if (!celda_.isValid()) return;
  celda_ = QPersistentModelIndex();
  caja_.hide();
}

bool FilaDeCaja::eventFilter(QObject* objeto, QEvent* e) {
  if (e->type() != QEvent::Hide || e->spontaneous()) return false;
  if (objeto == &caja_) {
    // Hidden by itself, the box is closed; hidden with its grid (another
    // tab shown) it comes back with it, still on its row.
    if (caja_.isHidden()) celda_ = QPersistentModelIndex();
  } else if (objeto == ventana_ && ventana_->isHidden()) {
    // Its window closes (a minimized window is not hidden): the box goes
    // first, so it does not come back when the window is opened again.
    Cerrar();
  }
  return false;
}

}  // namespace vw
