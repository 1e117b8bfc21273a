#pragma once
// A key held down as the keyboard sends it: one press, then the keyboard's
// own repeats (each a release and a press marked as repeated), then the
// release, with the modifier keys pressed before and released after. Each
// event comes from the window system to the window that has the keyboard
// at that moment (an open menu has it to itself), and goes through Qt's
// shortcuts before any widget sees it, as a real keyboard's does.
#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <iterator>
#include <utility>

namespace vw::prueba {

// The text the window system sends with a letter, a digit, Enter, Delete
// or Backspace: Shift makes a letter a capital, Alt changes nothing in it.
inline QString TextoDeTecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores) {
  if (tecla >= Qt::Key_A && tecla <= Qt::Key_Z) {
    const QChar letra(static_cast<char16_t>(u'a' + (tecla - Qt::Key_A)));
    return (modificadores & Qt::ShiftModifier) ? QString(letra.toUpper()) : QString(letra);
  }
  if (tecla >= Qt::Key_0 && tecla <= Qt::Key_9) return QString(QChar(static_cast<char16_t>(u'0' + (tecla - Qt::Key_0))));
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) return QStringLiteral("\r");
  if (tecla == Qt::Key_Delete) return QStringLiteral("\x7f");
  if (tecla == Qt::Key_Backspace) return QStringLiteral("\b");
  return QString();
}

// One key event to the window with the keyboard; false when none has it.
inline bool EventoDeTecla(bool presionada, int tecla, Qt::KeyboardModifiers modificadores, const QString& texto,
                          bool repetida) {
  // An open menu has the keyboard to itself.
  QWidget* menu = QApplication::activePopupWidget();
  QWindow* destino = menu != nullptr ? menu->windowHandle() : QGuiApplication::focusWindow();
  if (destino == nullptr) return false;
  QTest::simulateEvent(destino, presionada, tecla, modificadores, texto, repetida);
  return true;
}

// `tecla` with `modificadores` held down long enough for `repeticiones`
// repeats. `texto`, when given, is what the key types (a key of AltGr).
inline void TeclaSostenida(Qt::Key tecla, Qt::KeyboardModifiers modificadores, int repeticiones,
                           QString texto = QString()) {
  if (texto.isNull()) texto = TextoDeTecla(tecla, modificadores);
  // The modifier keys go down one by one, as fingers press them, and come
  // up the other way round; each press carries the modifiers already down,
  // each release its own key's too.
  const std::pair<Qt::KeyboardModifier, Qt::Key> teclasModificadoras[] = {
      {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};
  Qt::KeyboardModifiers abajo;
  for (const auto& [modificador, suya] : teclasModificadoras)
    if (modificadores & modificador) {
      EventoDeTecla(true, suya, abajo, QString(), false);
      abajo |= modificador;
    }
  EventoDeTecla(true, tecla, modificadores, texto, false);
  for (int i = 0; i < repeticiones; ++i) {
    EventoDeTecla(false, tecla, modificadores, texto, true);
    EventoDeTecla(true, tecla, modificadores, texto, true);
    QCoreApplication::processEvents();
  }
  EventoDeTecla(false, tecla, modificadores, texto, false);
  for (auto it = std::rbegin(teclasModificadoras); it != std::rend(teclasModificadoras); ++it)
    if (modificadores & it->first) {
      EventoDeTecla(false, it->second, abajo, QString(), false);
      abajo &= ~it->first;
    }
  QCoreApplication::processEvents();
}

}  // namespace vw::prueba
