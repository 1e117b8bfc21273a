// The scheduler in the program: its menu items open their windows, the
// main window's ticks start a scheduled capture with a 1-second countdown
// and show the countdown and the waiting text, and an outside edit of the
// settings file survives a running program and its exit.
#include <QAction>
#include <QLabel>
#include <QTimer>

#include "app/ui/tests/dialog_test_context.h"
#include "app/ui/tests/window_fixture.h"
#include "platform/qt/qt_text.h"
#include "scheduler/ui/capture_schedule_window.h"
#include "scheduler/ui/dependent_programs_window.h"
#include "scheduler/ui/seasonal_change_window.h"

namespace vw {
namespace {

constexpr const char* kAjustesEspanol = "[Idioma]\r\nSP\r\n\r\n";

struct Programa : ::testing::Test {
  ProgramaPrueba t;
  void Iniciar(const std::string& ajustes = kAjustesEspanol) {
    t.P().Escribir("VornWin.ini", ajustes);
    ASSERT_EQ(t.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
    t.aplicacion->menus().PuertaClave = [] { return true; };
    t.Ventana().ActualizarHabilitados();
  }
  QAction* A(const char* n) { return t.Ventana().Accion(QString::fromLatin1(n)); }
  QLabel* Panel(int n) { return t.Ventana().findChild<QLabel*>(QStringLiteral("SBInstalar_%1").arg(n)); }
};

TEST_F(Programa, the_scheduler_is_the_real_one_behind_start_up_sessions_and_exit) {
  Iniciar();
  auto& s = t.aplicacion->subsistemas();
  auto& servicio = t.aplicacion->planificador();
  EXPECT_EQ(s.planificador, &servicio.Planificador());
  EXPECT_EQ(s.dependientes, &servicio.Dependientes());
  EXPECT_EQ(s.relojPantalla, &servicio.Reloj());
}

TEST_F(Programa, its_menu_items_are_enabled_and_open_their_windows) {
  Iniciar();
  for (const char* n : {"MenuProgMome", "ScheduleProg", "CambioHorarioEstacional", "menuScreenTime"})
    EXPECT_TRUE(A(n)->isEnabled()) << n;

  // The editors over the main window: each is open once its menu command
  // returned (no loop of its own runs under the command).
  A("MenuProgMome")->trigger();
  auto* capturas = VentanaAbierta<VentanaCapturas>(QStringLiteral("Capturas"));
  ASSERT_NE(capturas, nullptr);
  EXPECT_EQ(capturas->windowModality(), Qt::WindowModal);
  capturas->Cancelar();
  A("CambioHorarioEstacional")->trigger();
  auto* cambio = VentanaAbierta<VentanaChHorEst>(QStringLiteral("ChHorEst"));
  ASSERT_NE(cambio, nullptr);
  cambio->Cancelar();

  A("ScheduleProg")->trigger();
  auto* prg = VentanaAbierta<VentanaSchedulePRG>(QStringLiteral("SchedulePRG"));
  ASSERT_NE(prg, nullptr);
  A("ScheduleProg")->trigger();  // the same window again, not a second one
  int abiertas = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<VentanaSchedulePRG*>(w) && w->isVisible()) ++abiertas;
  EXPECT_EQ(abiertas, 1);
  prg->Cancelar();

  A("menuScreenTime")->trigger();
  EXPECT_NE(VentanaAbierta(QStringLiteral("MuestraReloj")), nullptr);
}

TEST_F(Programa, the_timers_start_a_scheduled_capture_with_a_one_second_countdown) {
  t.P().tiempo.FijarFechaHora(FechaHora{2024, 1, 1, 7, 59, 40});
  Iniciar(std::string(kAjustesEspanol) + "[ComuProg]\r\n08:00 : 1\r\n\r\n");
  auto& m = t.aplicacion->menus();
  m.Timer2();
  m.Timer1();
  // The waiting text and the countdown in panel 4.
  auto* ayuda = t.Ventana().findChild<QLabel*>(QStringLiteral("Ayuda"));
  EXPECT_TRUE(ayuda->isVisible());
  EXPECT_EQ(ayuda->text(), QStringLiteral("Esperando momento programado de captura de fichadas\n08:00\nConfiguraci\u00f3n 1"));
  EXPECT_TRUE(Panel(4)->isVisible());
  EXPECT_EQ(Panel(4)->text(), QStringLiteral(" 00:00:20 "));
  t.Ventana().showNormal();
  t.Ventana().resize(900, 560);
  QCoreApplication::processEvents();
  Capturar(t.Ventana(), "principal_esperando");

  t.P().tiempo.Avanzar(20 * 1000);
  m.Timer1();
  auto& comunicaciones = t.aplicacion->comunicaciones();
  EXPECT_TRUE(comunicaciones.ComunicacionEnCurso());
  ASSERT_NE(comunicaciones.Comunica(), nullptr);
  EXPECT_EQ(comunicaciones.Comunica()->Corrida().SegundosParaComenzar(), 1);
  EXPECT_EQ(t.Prog().arranque.ConfiguracionElegida, 1);
  EXPECT_NE(t.P().Leer("Trace.Txt").find("Momento de comunicar programado"), std::string::npos);
  comunicaciones.Comunica()->Corrida().Cancelar();
}

TEST_F(Programa, an_outside_edit_of_the_settings_survives_the_running_program_and_its_exit) {
  Iniciar(std::string(kAjustesEspanol) + "[Autom\xE1tico]\r\nIntentos= 3\r\n\r\n");
  // Another program edits the file while VornWin runs.
  t.P().Escribir("VornWin.ini", std::string(kAjustesEspanol) + "[Autom\xE1tico]\r\nIntentos= 5\r\n\r\n"
                                "[ComuProg]\r\n06:15 : 2\r\n\r\n");
  t.aplicacion->menus().Timer2();
  EXPECT_EQ(t.Prog().shell.ajustes.MaxIntentos, 5);
  EXPECT_NE(t.P().Leer("Trace.Txt").find("Recargo INI porque cambi\xF3"), std::string::npos);
  // And once more just before the exit, after the last one-second check.
  t.P().Escribir("VornWin.ini", std::string(kAjustesEspanol) + "[Autom\xE1tico]\r\nIntentos= 6\r\n\r\n"
                                "[ComuProg]\r\n06:15 : 2\r\n\r\n");
  t.P().dialogos.respuestas = {Respuesta::Yes};  // end although a capture is scheduled
  t.Ventana().Elegir(QStringLiteral("MenuSalida"));
  EXPECT_EQ(t.terminaciones, 1);
  const std::string ini = t.P().Leer("VornWin.ini");
  EXPECT_NE(ini.find("Intentos= 6\r\n"), std::string::npos);
  EXPECT_NE(ini.find("[ComuProg]\r\n06:15 : 2\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vw
