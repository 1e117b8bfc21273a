#pragma once
// Boxes that wait for their answer with a loop of their own, seen from a
// test that runs a session: each one comes up over the session's wait and
// holds the session until it is answered.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <string>
#include <vector>

#include "platform/qt/qt_text.h"
#include "program/tests/real_program_fixture.h"

namespace vw::prueba {

// Answers every box that waits (Esc), as an operator who is there would,
// and keeps the text of those that came while the session ran. A box that
// holds nobody (a notice, a question whose answer comes later) runs no loop
// of its own and is left on the screen.
class Contestador {
 public:
  Contestador() {
    AppQt();
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr || w->windowModality() != Qt::ApplicationModal) return;
      if (enSesion) {
        auto* caja = qobject_cast<QMessageBox*>(w);
        durante.push_back(caja ? Win1252DeQString(caja->text()) : w->metaObject()->className());
      }
      QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
    });
    timer_.start(10);
  }
  bool enSesion = false;
  std::vector<std::string> durante;

 private:
  QTimer timer_;
};

}  // namespace vw::prueba
