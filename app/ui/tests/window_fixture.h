#pragma once
// The program with its main window over a test's services: a temporary
// program folder, a fake clock, scripted answers to the logic's dialogs,
// and an event pump that runs the Qt events, so waits keep the windows
// alive as in the program.
#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "program/application.h"
#include "app/ui/language_chooser.h"
#include "platform/testing/entorno_prueba.h"

namespace vw {

inline QApplication& AppQt() {
  static int argc = 1;
  static char nombre[] = "vornwin_app_ui_tests";
  static char* argv[] = {nombre, nullptr};
  // Never destroyed: a QApplication torn down among the static objects at
  // exit, after Qt's own, crashes the test program on its way out.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// The top-level window of that object name, of any kind; null when none is shown.
template <typename T = QWidget>
T* VentanaAbierta(const QString& nombre) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == nombre && w->isVisible())
      if (auto* t = qobject_cast<T*>(w)) return t;
  return nullptr;
}

// Presses a language button of the chooser as soon as it is up.
inline void ResponderIdioma(const char* boton) {
  QTimer::singleShot(0, [boton] {
    auto* idiomas = VentanaAbierta<VentanaIdiomas>(QStringLiteral("Idiomas"));
    ASSERT_NE(idiomas, nullptr) << "the language question was not asked";
    auto* b = idiomas->findChild<QPushButton*>(QString::fromLatin1(boton));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
  });
}

struct ProgramaPrueba {
  ProgramaPrueba() {
    AppQt();
    prueba = std::make_unique<EntornoPrueba>();
    prueba->bomba.Fijar([] { QCoreApplication::processEvents(); });
    aplicacion = std::make_unique<AplicacionVornWin>(prueba->entorno, [this] { ++terminaciones; });
  }
  ~ProgramaPrueba() {
    aplicacion.reset();
    QCoreApplication::processEvents();
  }
  // A program that uses the same folder as this one.
  std::unique_ptr<AplicacionVornWin> OtraCopia() {
    return std::make_unique<AplicacionVornWin>(prueba->entorno, [this] { ++terminaciones; });
  }

  EntornoPrueba& P() { return *prueba; }
  VentanaInstalar& Ventana() { return aplicacion->ventana(); }
  Programa& Prog() { return aplicacion->programa(); }

  std::unique_ptr<EntornoPrueba> prueba;
  std::unique_ptr<AplicacionVornWin> aplicacion;
  int terminaciones = 0;
};

}  // namespace vw
