#include "app/ui/button_keys.h"

#include <QAbstractButton>
#include <QShortcutEvent>

namespace vw {

bool ClicPorTecla::eventFilter(QObject* objeto, QEvent* e) {
  if (e->type() != QEvent::Shortcut) return QObject::eventFilter(objeto, e);
  auto* boton = qobject_cast<QAbstractButton*>(objeto);
  const auto* atajo = static_cast<QShortcutEvent*>(e);
  // A key two buttons of the window share only moves the focus between
  // them (Qt's way), and a button's key is its own caption's.
  if (boton == nullptr || atajo->isAmbiguous() || atajo->key() != boton->shortcut() || !boton->isEnabled())
    return QObject::eventFilter(objeto, e);
  if (boton->isCheckable() && (boton->focusPolicy() & Qt::ClickFocus)) boton->setFocus(Qt::ShortcutFocusReason);
  boton->click();
  return true;
}

}  // namespace vw
