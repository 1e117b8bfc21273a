#include "app/ui/chooser_over_view.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <utility>

#include "app/ui/box_over_view.h"
#include "app/ui/box_row.h"

namespace vw {
namespace {

// The keys a closed chooser opens its list with, and Tab, which leaves it.
// The toolkit takes Alt+Up, and F4 or Space with Ctrl or Alt, as a move of
// its own.
bool AbreOSale(const QKeyEvent& k) {
  const Qt::KeyboardModifiers m = k.modifiers() & ~Qt::KeypadModifier;
  switch (k.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return true;
    case Qt::Key_F4: return m == Qt::NoModifier;
    case Qt::Key_Space: return (m & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    case Qt::Key_Down: return (m & Qt::AltModifier) != 0;
    default: return false;
  }
}

}  // namespace

ElegidorSobreVista::ElegidorSobreVista(QComboBox& elegidor, QAbstractItemView& vista,
                                       std::function<void(int, int)> elegido)
    : QObject(&elegidor),
      elegidor_(elegidor),
      vista_(vista),
      fila_(new FilaDeCaja(elegidor)),
      elegido_(std::move(elegido)) {
  new CajaSobreVista(elegidor, vista);
  elegidor.view()->installEventFilter(this);  // makes the list before the chooser is watched
  elegidor.installEventFilter(this);
  connect(&elegidor, &QComboBox::activated, this, &ElegidorSobreVista::Elegido);
}

void ElegidorSobreVista::Abrir(const QModelIndex& celda, const QString& texto) {
  fila_->Abrir(celda);
  QRect r = vista_.visualRect(celda);
  r.moveTopLeft(elegidor_.parentWidget()->mapFromGlobal(vista_.viewport()->mapToGlobal(r.topLeft())));
  elegidor_.setGeometry(r);
  elegidor_.setCurrentText(texto);
  elegidor_.show();
  elegidor_.showPopup();
}

void ElegidorSobreVista::Cerrar() {
  elegidor_.hidePopup();
  elegidor_.hide();
}

void ElegidorSobreVista::Elegido(int item) {
  if (!std::exchange(listaAbierta_, false)) return;
  const int fila = fila_->Fila();
  Cerrar();
  if (fila >= 0) elegido_(fila, item);
}

bool ElegidorSobreVista::eventFilter(QObject* objeto, QEvent* e) {
  switch (e->type()) {
    case QEvent::Show:
      if (objeto == elegidor_.view()) listaAbierta_ = true;
      return false;
    case QEvent::Hide:
      if (objeto == &elegidor_ && elegidor_.isHidden()) listaAbierta_ = false;
      return false;
    case QEvent::Wheel:
      if (objeto != &elegidor_) return false;
      listaAbierta_ = false;
      e->accept();
      return true;
    case QEvent::KeyPress: break;
    default: return false;
  }
  const auto& k = *static_cast<QKeyEvent*>(e);
  if (k.key() == Qt::Key_Escape) {
    Cerrar();
    return true;
  }
  if (objeto != &elegidor_ || elegidor_.view()->isVisible()) return false;
  listaAbierta_ = false;
  if (AbreOSale(k)) return false;
  // Chooses nothing; it goes on past the grid as any key the box leaves.
  e->ignore();
  return true;
}

}  // namespace vw
