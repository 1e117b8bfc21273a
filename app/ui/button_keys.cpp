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

// The keys whose repeats move: along a field, a list, a grid, a menu, or
// from field to field. Moving again is what holding them is for.
bool TeclaQueMueve(int tecla) {
  switch (tecla) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return true;
    default:
      return false;
  }
}

// The keys held down beside another: they do nothing by themselves.
bool TeclaModificadora(int tecla) {
  switch (tecla) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
      return true;
    default:
      return false;
  }
}

// Whether `objeto` is a field one types into, and takes text now.
bool CampoDeTexto(const QObject* objeto) {
  if (const auto* t = qobject_cast<const QTextEdit*>(objeto)) return !t->isReadOnly();
  if (const auto* t = qobject_cast<const QPlainTextEdit*>(objeto)) return !t->isReadOnly();
  if (const auto* c = qobject_cast<const QLineEdit*>(objeto)) return !c->isReadOnly();
  if (const auto* n = qobject_cast<const QAbstractSpinBox*>(objeto)) return !n->isReadOnly();
  if (const auto* c = qobject_cast<const QComboBox*>(objeto)) return c->isEditable();
  return false;
}

// Whether `objeto` edits text with the key of `k`: a field one types into
// takes characters, Delete and Backspace at every press; Enter types a
// line in a text edit only (a one-line box takes it as done, as a grid
// does). Every other key, and every key anywhere else, acts.
bool EditaTextoCon(const QKeyEvent& k, const QObject* objeto) {
  if (!CampoDeTexto(objeto)) return false;
  switch (k.key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return qobject_cast<const QTextEdit*>(objeto) != nullptr || qobject_cast<const QPlainTextEdit*>(objeto) != nullptr;
    default:
      break;
  }
  const QString texto = k.text();
  if (texto.isEmpty() || !texto.at(0).isPrint() || TeclearConAlt(k)) return false;
  // Ctrl with a key is a command of the field's (undo, paste…), but as
  // AltGr's Ctrl+Alt.
  const Qt::KeyboardModifiers m = k.modifiers();
  return !(m & Qt::ControlModifier) || (m & Qt::AltModifier);
}

// An open menu, or the menu bar in its keyboard mode, picks its items by
// their letters, with or without Alt.
bool EsMenu(const QObject* objeto) {
  return qobject_cast<const QMenu*>(objeto) != nullptr || qobject_cast<const QMenuBar*>(objeto) != nullptr;
}

}  // namespace

namespace {

EventoDeTeclado Evento(const QKeyEvent& k) {
  return EventoDeTeclado{k.type() != QEvent::KeyRelease, k.key(), k.nativeScanCode(),
                         static_cast<std::uint64_t>(k.timestamp()), k.isAutoRepeat()};
}

}  // namespace

bool TeclasDeBotones::nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr*) {
  // Every event of an X server's connection is 32 bytes long at least.
  if (mensaje == nullptr || tipo != "xcb_generic_event_t") return false;
  const std::span<const unsigned char> bytes{static_cast<const unsigned char*>(mensaje), 32};
  if (const auto evento = EventoDelServidorX(bytes)) repeticiones_.EsRepeticion(*evento);
  if (extensionCruda_) {
    if (const auto crudo = EventoCrudoDelServidorX(bytes, *extensionCruda_)) {
      if (!crudo->presionada) repeticiones_.SueltaEnElServidor(crudo->codigo, crudo->instante);
      // Asked for here alone: the toolkit has no use for them.
      return true;
    }
  }
  return false;
}

bool TeclasDeBotones::eventFilter(QObject* objeto, QEvent* e) {
  switch (e->type()) {
    case QEvent::ShortcutOverride: {
      // A press, asked about before Qt matches it against the shortcuts.
      repeticion_ = repeticiones_.EsRepeticion(Evento(*static_cast<QKeyEvent*>(e)));
      // A new press: what takes its repeats is known once it went somewhere.
      if (!repeticion_) editor_ = nullptr;
      break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      // The press went past the shortcuts: what they were asked about is over.
      repeticion_ = false;
      const auto* k = static_cast<QKeyEvent*>(e);
      const bool repetida = repeticiones_.EsRepeticion(Evento(*k));
      // The window system's window hands the press on to the widget with
      // the keyboard, which is where it is judged.
      if (e->type() != QEvent::KeyPress || !objeto->isWidgetType()) break;
      if (!repetida) {
        // Alt with a letter is never text (an open menu takes it as its item's key).
        if (TeclearConAlt(*k) && !EsMenu(objeto)) {
          editor_ = nullptr;
          return true;
        }
        // Its repeats go on only into the field that took the press and
        // edits text with its key. A press a widget leaves goes on to its
        // parents, the last of which is the one that took it.
        editor_ = EditaTextoCon(*k, objeto) ? objeto : nullptr;
        teclaDelEditor_ = k->key();
        break;
      }
      // A held key acts once, at its press: its repeats do nothing (a row,
      // a button, a box or a window the press put up or uncovered, a menu
      // it opened, an editor it opened, a field that takes it as done get
      // none of them), but where they move, or type again into the field
      // that took the press.
      if (TeclaQueMueve(k->key()) || TeclaModificadora(k->key())) break;
      if (objeto == editor_ && k->key() == teclaDelEditor_ && EditaTextoCon(*k, objeto)) break;
      return true;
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
