#include "app/ui/button_keys.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcutEvent>
#include <QTextEdit>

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

// The keys that act on what has the keyboard: on a list's or a grid's row
// (Delete removes it, Insert makes room, Enter opens or takes it), on a
// button (Enter clicks it) or on a dialog (Enter is its default button).
bool TeclaQueActua(int tecla) {
  return tecla == Qt::Key_Delete || tecla == Qt::Key_Insert || tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

// Whether `objeto` edits text with `tecla`, one of those: Delete deletes
// characters in every field one types into (a cell's open editor is one),
// Enter types a line in a text edit only (a one-line box takes it as done,
// as a grid does), Insert edits nothing.
bool EditaTextoCon(int tecla, const QObject* objeto) {
  if (tecla == Qt::Key_Insert) return false;
  if (const auto* t = qobject_cast<const QTextEdit*>(objeto)) return !t->isReadOnly();
  if (const auto* t = qobject_cast<const QPlainTextEdit*>(objeto)) return !t->isReadOnly();
  if (tecla != Qt::Key_Delete) return false;
  if (const auto* c = qobject_cast<const QLineEdit*>(objeto)) return !c->isReadOnly();
  if (const auto* n = qobject_cast<const QAbstractSpinBox*>(objeto)) return !n->isReadOnly();
  if (const auto* c = qobject_cast<const QComboBox*>(objeto)) return c->isEditable();
  return false;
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
      if (!TeclaQueActua(k->key())) break;
      // A held key that acts does so once, at its press. Its repeats go on
      // only into the field that took the press and edits text with it;
      // anywhere else (a row, a button, a box the press put up, an editor
      // it opened, a field that takes it as done) they do nothing. A press
      // a field leaves goes on to its parents, the last of which is the
      // one that took it.
      if (!k->isAutoRepeat()) {
        editor_ = EditaTextoCon(k->key(), objeto) ? objeto : nullptr;
        teclaDelEditor_ = k->key();
      } else if (objeto != editor_ || k->key() != teclaDelEditor_) {
        return true;
      }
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
