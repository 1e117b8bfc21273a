// The whole program's main window: once sessions have met a VORN and a
// KORAXL clock, every command of its menus can be reached.
#include <gtest/gtest.h>

#include <QAction>

#include "program/tests/real_program_fixture.h"

namespace vw::prueba {
namespace {

TEST(ProgramaMenus, every_command_of_the_main_window_is_enabled) {
  ProgramaReal p;
  p.Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n[Firmware]\r\n00123=VORN\r\n00125=KORAXL\r\n\r\n");
  p.Escribir("VornW.cfg",
             "00123^1^9600^^VORN.TXT^^^0^0^Planta^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n"
             "00124^IP^9600^127.0.44.1:3001^MH.TXT^^^0^1027^Huella^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
  ASSERT_EQ(p.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  for (const char* nombre :
       {"MenuRegistradores", "MenuConfiguraciones", "MenuEventos", "MenuSuspendidos", "MenuHabilitados",
        "menuSinHuella", "MenuABMHuellas", "MenuComedor", "MenuMensajes", "MenuHorarios", "MenuChangeCodes",
        "MenuComunicar", "MenuProgMome", "MenuProcesos", "MenuRecuperar", "MenuParametros", "ScheduleProg",
        "CambioHorarioEstacional", "menuScreenTime", "MenuLenguaje", "MenuManual", "MenuOpcionesVornwin",
        "MenuAcercaDe"}) {
    QAction* a = p.aplicacion->ventana().Accion(QString::fromLatin1(nombre));
    ASSERT_NE(a, nullptr) << nombre;
    EXPECT_TRUE(a->isEnabled()) << nombre;
  }
}

}  // namespace
}  // namespace vw::prueba
