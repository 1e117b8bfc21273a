#include "app/ui/chooser_over_view.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

#include "app/ui/box_over_view.h"

namespace vw {
namespace {

// The keys a closed chooser opens its list with, and Tab, which leaves it.
bool AbreOSale(const QKeyEvent& k) {
  switch (k.key()) {
    case Qt::Key_Space:
    case Qt::Key_F4:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return true;
    case Qt::Key_Down:
    case Qt::Key_Up: return (k.modifiers() & Qt::AltModifier) != 0;
    default: return false;
  }
}

}  // namespace

ElegidorSobreVista::ElegidorSobreVista(QComboBox& elegidor, QAbstractItemView& vista)
    : QObject(&elegidor), elegidor_(elegidor) {
  new CajaSobreVista(elegidor, vista);
  elegidor.installEventFilter(this);
  elegidor.view()->installEventFilter(this);
}

void ElegidorSobreVista::Cerrar() {
  elegidor_.hidePopup();
  elegidor_.hide();
}

bool ElegidorSobreVista::eventFilter(QObject* objeto, QEvent* e) {
  if (e->type() == QEvent::Wheel && objeto == &elegidor_) {
    e->accept();
    return true;
  }
  if (e->type() != QEvent::KeyPress) return false;
  const auto& k = *static_cast<QKeyEvent*>(e);
  if (k.key() == Qt::Key_Escape) {
    Cerrar();
    return true;
  }
  if (objeto != &elegidor_ || elegidor_.view()->isVisible() || AbreOSale(k)) return false;
  // Chooses nothing; it goes on past the grid as any key the box leaves.
  e->ignore();
  return true;
}

}  // namespace vw
