// The canteen's windows as the program reaches them.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "app/ui/tests/window_fixture.h"
#include "canteen/ui/canteen_window.h"
#include "canteen/ui/menu_editor_window.h"
#include "config/clocks_file.h"

namespace vw {
namespace {

TEST(CanteenInProgram, archivos_opens_the_menus_editor_and_the_canteen_count) {
  ProgramaPrueba t;
  t.P().Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n[Firmware]\r\n00900=VORN\r\n\r\n");
  t.P().Escribir("VornW.cfg",
                 "00900^1^9600^^REGIS.TXT^^^0^0^Comedor^1^8195 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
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

  QAction* comedor = t.Ventana().Accion(QStringLiteral("Comedor"));
  ASSERT_TRUE(comedor->isEnabled());
  QMenu* datos = t.Ventana().findChild<QMenu*>(QStringLiteral("MenuDatosAsistencia"));
  ASSERT_NE(datos, nullptr);
  emit datos->aboutToShow();
  EXPECT_TRUE(comedor->isVisible());
  comedor->trigger();
  QCoreApplication::processEvents();
  auto* proceso = VentanaAbierta<VentanaComeProc>(QStringLiteral("ComeProc"));
  ASSERT_NE(proceso, nullptr);
  EXPECT_EQ(proceso->windowTitle(), QStringLiteral("VornWin : Listado de vales de comedor"));
  delete proceso;

  // Without a canteen clock the report window shows no "Comedor"; neither
  // does this menu.
  t.P().Escribir("VornW.cfg",
                 "00100^1^9600^^REGIS.TXT^^^0^0^Entrada^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
  LeerConfiguraciones(t.Prog().relojes);
  emit datos->aboutToShow();
  EXPECT_FALSE(comedor->isVisible());
}

}  // namespace
}  // namespace vw
