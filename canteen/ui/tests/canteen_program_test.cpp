// The canteen's windows as the program reaches them.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "app/ui/tests/window_fixture.h"
#include "canteen/ui/canteen_window.h"
#include "canteen/ui/menu_editor_window.h"
#include "reports/ui/report_window.h"

namespace vw {
namespace {

// Goes through the program's own menu actions instead of building the windows directly, so the
// wiring from the main window to the editor, and from the report window to the count, is tested
// too.
TEST(CanteenInProgram, the_menus_editor_and_the_report_window_s_canteen_count_open) {
  ProgramaPrueba t;
  t.P().Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n[Firmware]\r\n00900=VORN\r\n\r\n");
  t.P().Escribir("VornW.cfg",
                 "00900^1^9600^^REGIS.TXT^^^0^0^Comedor^1^8195 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
  // The menu entry stands behind the operator's password; this gate lets it through without a
  // dialog that would wait for an answer.
  t.aplicacion->menus().PuertaClave = [] { return true; };
  ASSERT_EQ(t.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  QAction* menu = t.Ventana().Accion(QStringLiteral("MenuComedor"));
  ASSERT_TRUE(menu->isEnabled());
  menu->trigger();
  QCoreApplication::processEvents();
  auto* editor = VentanaAbierta<VentanaComedor>(QStringLiteral("Comedor"));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->windowTitle(), QStringLiteral("VornWin : Subsistema para comedor"));
  editor->close();

  // The canteen count is the report window's "Comedor".
  t.Ventana().ActualizarHabilitados();
  t.Ventana().Accion(QStringLiteral("MenuProcesos"))->trigger();
  QCoreApplication::processEvents();
  auto* listados = VentanaAbierta<VentanaListados>(QStringLiteral("Listados"));
  ASSERT_NE(listados, nullptr);
  QAction* comedor = listados->Accion("Comedor");
  ASSERT_NE(comedor, nullptr);
  EXPECT_TRUE(comedor->isVisible());
  ASSERT_TRUE(comedor->isEnabled());
  comedor->trigger();
  QCoreApplication::processEvents();
  auto* proceso = VentanaAbierta<VentanaComeProc>(QStringLiteral("ComeProc"));
  ASSERT_NE(proceso, nullptr);
  EXPECT_EQ(proceso->windowTitle(), QStringLiteral("VornWin : Listado de vales de comedor"));
  // Both windows are deleted before the second half, so that the next search by object name finds
  // a new report window and not this one.
  delete proceso;
  delete listados;

  // Without a canteen clock the report window shows no "Comedor".
  t.P().Escribir("VornW.cfg",
                 "00100^1^9600^^REGIS.TXT^^^0^0^Entrada^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
  // The clocks file has just been written with options 3 in place of 8195, which is 8192 + 3. The
  // test asks for no reading of its own, so opening the report window has to take up the change.
  t.Ventana().Accion(QStringLiteral("MenuProcesos"))->trigger();
  QCoreApplication::processEvents();
  listados = VentanaAbierta<VentanaListados>(QStringLiteral("Listados"));
  ASSERT_NE(listados, nullptr);
  // The action still exists and is only hidden, which is why it can be asked for without a null
  // check.
  EXPECT_FALSE(listados->Accion("Comedor")->isVisible());
  delete listados;
}

}  // namespace
}  // namespace vw
