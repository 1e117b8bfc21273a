#include "app/ui/box_over_view.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace vw {

CajaSobreVista::CajaSobreVista(QWidget& caja, QAbstractItemView& vista) : QObject(&caja), caja_(caja), vista_(&vista) {
  caja.installEventFilter(this);
  // Every widget a key the box leaves goes through on its way to the grid
  // and past it: the grid's viewport, the grid. Placed after the window's
  // own filters on them, so it is asked first.
  for (QWidget* w = caja.parentWidget(); w != nullptr && (w == &vista || vista.isAncestorOf(w)); w = w->parentWidget()) {
    w->installEventFilter(this);
    if (w == &vista) break;
  }
}

bool CajaSobreVista::TieneElTeclado() const {
  QWidget* foco = caja_.window()->focusWidget();
  return foco == &caja_ || caja_.isAncestorOf(foco);
}

bool CajaSobreVista::eventFilter(QObject* objeto, QEvent* e) {
  if (vista_.isNull()) return false;
  if (objeto != &caja_) {
    // A key the box left, on its way up: the grid under the box never
    // sees it, its parents still do.
    if (e->type() != QEvent::KeyPress || !caja_.isVisible() || !TieneElTeclado()) return false;
    e->ignore();
    return true;
  }
  if (e->type() == QEvent::Hide) {
    // The box's own hiding only: hidden with its grid or its window, the
    // box takes the keyboard nowhere, nor when its window is minimized. In
    // a window left for another, the grid is where the keyboard comes back.
    if (!e->spontaneous() && vista_->isVisible() && TieneElTeclado()) vista_->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
    if (!tab || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    if (!vista_->tabKeyNavigation()) return false;  // Tab goes on to the window's next control
    const QVariant tabCambiaFoco = caja_.property("tabChangesFocus");
    if (tabCambiaFoco.isValid() && !tabCambiaFoco.toBool()) return false;  // typed in the box
    vista_->setFocus(Qt::TabFocusReason);
    return true;
  }
  return false;
}

}  // namespace vw
