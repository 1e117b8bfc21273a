// The configuration windows as the main window's menus open them.
#include <QAction>
#include <QPointer>
#include <gtest/gtest.h>

#include "app/ui/tests/window_fixture.h"
#include "clockeditor/ui/clock_editor_window.h"

namespace vw {
namespace {

struct Menus : ::testing::Test {
  ProgramaPrueba t;
  void SetUp() override {
    t.P().Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n");
    ASSERT_EQ(t.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
    // The gate is replaced by one that answers true, so what the menu entries do here does not
    // hang on its answer.
    t.aplicacion->menus().PuertaClave = [] { return true; };
    t.Ventana().Activacion();
  }
  void TearDown() override {
    // Dialogs are only hidden, not deleted, so a test that opens one has to free it itself.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog*>(w)) w->hide();
    QCoreApplication::processEvents();
  }
  QAction* A(const char* n) { return t.Ventana().Accion(QString::fromLatin1(n)); }
};

TEST_F(Menus, registradores_opens_the_clocks_editor_on_the_clocks_file) {
  ASSERT_TRUE(A("MenuRegistradores")->isEnabled());
  A("MenuRegistradores")->trigger();
  QCoreApplication::processEvents();
  auto* v = VentanaAbierta<VentanaConfig>(QString::fromLatin1(kVentanaConfig));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(t.Prog().shell.OperacionActual, "ECFG");
  EXPECT_EQ(v->Editor().Texto(Caja::Serie), "_____") << "the default clocks file's clock";
  A("MenuRegistradores")->trigger();
  int abiertas = 0;
  // Each visible editor adds 1 to the sum, so a second window from the second trigger would make
  // it 2.
  for (QWidget* w : QApplication::topLevelWidgets()) abiertas += qobject_cast<VentanaConfig*>(w) && w->isVisible();
  EXPECT_EQ(abiertas, 1) << "the open editor is brought to the front";
  // Freed while the fixture's program still exists, since TearDown would only hide it.
  delete v;
}

}  // namespace
}  // namespace vw
