#include "app/ui/button_keys.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>

#include <utility>

namespace vw {

namespace {

// A press that would type a character with Alt held as Alt: not AltGr,
// which some window systems send as Ctrl+Alt or with the group switch.
bool TeclearConAlt(const QKeyEvent& k) {
  const Qt::KeyboardModifiers m = k.modifiers();
  if (!(m & Qt::AltModifier) || (m & (Qt::ControlModifier | Qt::GroupSwitchModifier))) return false;
  const QString texto = k.text();
  return !texto.isEmpty() && texto.at(0).isPrint();
}

// Enter pressed on a button clicks it, and on a dialog whose focused field
// does not take it, its default button.
bool EnterEnBoton(const QKeyEvent& k, const QObject* objeto) {
  return (k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter) &&
         (qobject_cast<const QAbstractButton*>(objeto) != nullptr || qobject_cast<const QDialog*>(objeto) != nullptr);
}

// An open menu, or the menu bar in its keyboard mode, picks its items by
// their letters, with or without Alt.
bool EsMenu(const QObject* objeto) {
  return qobject_cast<const QMenu*>(objeto) != nullptr || qobject_cast<const QMenuBar*>(objeto) != nullptr;
}

}  // namespace

bool TeclasDeBotones::eventFilter(QObject* objeto, QEvent* e) {
  switch (e->type()) {
    case QEvent::ShortcutOverride:
      repeticion_ = static_cast<QKeyEvent*>(e)->isAutoRepeat();
      break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      // The press went past the shortcuts: what they were asked about is over.
      repeticion_ = false;
      // The window system's window hands the press on to the widget with
      // the keyboard, which is where it is judged.
      if (e->type() != QEvent::KeyPress || !objeto->isWidgetType()) break;
      const auto* k = static_cast<QKeyEvent*>(e);
      if (TeclearConAlt(*k) && (k->isAutoRepeat() || !EsMenu(objeto))) return true;
      if (k->isAutoRepeat() && EnterEnBoton(*k, objeto)) return true;
      break;
    }
    case QEvent::Shortcut: {
      // The first press did what the key does; its repeats do nothing, and
      // go nowhere else either (Qt counts them as the shortcut's).
      if (std::exchange(repeticion_, false)) return true;
      auto* boton = qobject_cast<QAbstractButton*>(objeto);
      const auto* atajo = static_cast<QShortcutEvent*>(e);
      // A key two buttons of the window share only moves the focus between
      // them (Qt's way), and a button's key is its own caption's.
      if (boton == nullptr || atajo->isAmbiguous() || atajo->key() != boton->shortcut() || !boton->isEnabled())
        break;
      if (boton->isCheckable() && (boton->focusPolicy() & Qt::ClickFocus)) boton->setFocus(Qt::ShortcutFocusReason);
      boton->click();
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(objeto, e);
}

}  // namespace vw
