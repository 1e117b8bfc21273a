#pragma once
// An operator at the keyboard of the running program: each dialog is
// answered, as soon as it is up and has the keyboard, by keys typed where
// the keyboard is; keys meant for a window go to whatever has the keyboard
// then, not to a window the test picks.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/qt_own_window_modal.h"
#include "platform/qt/qt_text.h"

namespace vw::prueba {

// Where a key typed now goes: the focused widget, else the active window.
inline QWidget* ConTeclado() {
  if (QWidget* w = QApplication::focusWidget()) return w;
  return QApplication::activeWindow();
}

// A key where the keyboard is, as the operator presses it.
inline void Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
  QWidget* destino = ConTeclado();
  if (destino == nullptr) {
    ADD_FAILURE() << "no window has the keyboard";
    return;
  }
  QTest::keyClick(destino, tecla, modificadores);
}

// The dialog the operator faces now: one modal to the program, or the
// active window when it is a box that keeps its own window waiting; null
// when none is.
inline QWidget* DialogoArriba() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  QWidget* activa = QApplication::activeWindow();
  return RetieneSuVentana(activa) ? activa : nullptr;
}

// The window the window system made active once no dialog is up (it may
// take a moment to carry out the activation it was asked for; the bound is
// for one that never does).
inline QWidget* VentanaActivaTrasDialogos() {
  QElapsedTimer reloj;
  reloj.start();
  while ((DialogoArriba() != nullptr || QApplication::activeWindow() == nullptr) &&
         reloj.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return QApplication::activeWindow();
}

// The shown window of that type made the active one, as a click on it does.
template <typename V>
V* Activar() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<V*>(w); v && v->isVisible()) {
      v->activateWindow();
      return QTest::qWaitForWindowActive(v) ? v : nullptr;
    }
  return nullptr;
}

// With VORNWIN_CAPTURAS set to a folder, the screen as the operator sees
// it now (every window of the program, dialogs over their windows) saved
// there as a PNG.
inline void CapturarPantalla(const char* nombre) {
  const QByteArray carpeta = qgetenv("VORNWIN_CAPTURAS");
  if (carpeta.isEmpty() || QGuiApplication::primaryScreen() == nullptr) return;
  QDir().mkpath(QString::fromLocal8Bit(carpeta));
  QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(carpeta) + QLatin1Char('/') +
                                                       QString::fromLatin1(nombre) + QStringLiteral(".png"));
}

class Operador {
 public:
  // A dialog as it was answered: its text and the window it belonged to.
  struct Visto {
    std::string texto;  // Windows-1252
    QPointer<QWidget> duenio;
  };

  Operador() {
    reloj_.setInterval(5);
    QObject::connect(&reloj_, &QTimer::timeout, [this] { Mirar(); });
    reloj_.start();
  }

  // The next dialog: what it shows replaced by `texto`, then Enter.
  void Escribir(const std::string& texto) {
    pasos_.push_back([texto](QWidget& foco) {
      QTest::keyClick(&foco, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(&foco, QStringDeWin1252(texto));
      QTest::keyClick(&foco, Qt::Key_Return);
    });
  }
  // The next dialog: one key.
  void Pulsar(Qt::Key tecla) {
    pasos_.push_back([tecla](QWidget& foco) { QTest::keyClick(&foco, tecla); });
  }
  // The next dialog: `hacer` with it, where the keyboard is in it.
  void Hacer(std::function<void(QWidget& foco)> hacer) { pasos_.push_back(std::move(hacer)); }
  // The next dialog, a message box: a click on that button. The button
  // itself is clicked, not a place on the screen: a box the machine has
  // not laid out yet may have another button at that place.
  void Elegir(QMessageBox::StandardButton boton) {
    pasos_.push_back([boton](QWidget& foco) {
      auto* caja = qobject_cast<QMessageBox*>(foco.window());
      if (caja != nullptr && caja->button(boton) != nullptr) caja->button(boton)->click();
    });
  }

  bool Terminado() const { return pasos_.empty(); }
  const std::vector<Visto>& Vistos() const { return vistos_; }

 private:
  void Mirar() {
    if (pasos_.empty()) return;
    QWidget* dialogo = DialogoArriba();
    // A dialog already answered, or one that has not the keyboard yet.
    if (dialogo == nullptr || dialogo == ultimo_.data() || QApplication::activeWindow() != dialogo) return;
    QWidget* foco = QApplication::focusWidget();
    if (foco == nullptr || foco->window() != dialogo) foco = dialogo;
    ultimo_ = dialogo;
    std::string texto;
    if (auto* caja = qobject_cast<QMessageBox*>(dialogo)) texto = Win1252DeQString(caja->text());
    if (auto* entrada = qobject_cast<QInputDialog*>(dialogo)) texto = Win1252DeQString(entrada->labelText());
    vistos_.push_back({texto, dialogo->parentWidget()});
    auto paso = std::move(pasos_.front());
    pasos_.pop_front();
    paso(*foco);
  }

  QTimer reloj_;
  std::deque<std::function<void(QWidget&)>> pasos_;
  QPointer<QWidget> ultimo_;
  std::vector<Visto> vistos_;
};

}  // namespace vw::prueba
