// The main window's timers on a fake clock: every scheduled capture starts
// once, at its minute, whatever delay the timers fire with; constant mode;
// the countdown; the end of a session and the exit timer; the hourly
// on-screen clock.
#include <gtest/gtest.h>

#include <random>

#include "scheduler/capture_schedule.h"
#include "scheduler/tests/planner_fixture.h"

namespace vw {
namespace {

using prueba::PlanificadorPrueba;

std::vector<std::string> CadaQuinceMinutos() {
  std::vector<std::string> e;
  for (int m = 0; m < 1440; m += 15) e.push_back(Format(FechaHora{2024, 1, 1, m / 60, m % 60, 0}, "HH:nn") + " : 1");
  return e;
}

TEST(Planificador, a_day_of_captures_every_15_minutes_starts_each_once_at_its_minute) {
  PlanificadorPrueba p(FechaHora{2024, 6, 10, 0, 0, 30});
  p.Programar(CadaQuinceMinutos());
  p.Activar();
  p.Correr(24LL * 3600 * 1000);
  // 00:00 was the start minute; the 95 others, then 00:00 of the next day.
  ASSERT_EQ(p.vista.inicios.size(), 96u);
  for (size_t i = 0; i < p.vista.inicios.size(); ++i) {
    const auto& inicio = p.vista.inicios[i];
    const int minutos = static_cast<int>((i + 1) * 15 % 1440);
    EXPECT_EQ(inicio.momento.hora * 60 + inicio.momento.minuto, minutos) << i;
    EXPECT_LT(inicio.momento.segundo, 1) << i;
    EXPECT_EQ(inicio.grupo, 1);
    EXPECT_TRUE(inicio.maximizado);
  }
}

TEST(Planificador, timers_that_fire_late_by_seconds_neither_skip_nor_repeat_a_capture) {
  PlanificadorPrueba p(FechaHora{2024, 6, 10, 0, 0, 30});
  p.Programar(CadaQuinceMinutos());
  std::mt19937 azar(7);
  // A loaded machine: ticks late by up to 9 s, Timer2 sometimes before
  // Timer1, now and then a tick that straddles a whole minute.
  p.retraso = [&](int timer) -> int64_t {
    const int r = static_cast<int>(azar() % 100);
    if (r < 2) return 61000;
    if (r < 30) return static_cast<int64_t>(azar() % 9000);
    return timer == 2 ? static_cast<int64_t>(azar() % 700) : 0;
  };
  p.Activar();
  p.Correr(12LL * 3600 * 1000 + 5 * 60 * 1000);
  // Every entry of the twelve hours, once, in order; late by at most the
  // longest stall.
  ASSERT_EQ(p.vista.inicios.size(), 48u);
  for (size_t i = 0; i < p.vista.inicios.size(); ++i) {
    const int64_t minuto = SegundosDesdeOrigen(FechaHora{2024, 6, 10, 0, 0, 0}) + static_cast<int64_t>(i + 1) * 15 * 60;
    const int64_t demora = SegundosDesdeOrigen(p.vista.inicios[i].momento) - minuto;
    EXPECT_GE(demora, 0) << i;
    EXPECT_LE(demora, 71) << i;
  }
}

TEST(Planificador, a_tick_stalled_across_a_scheduled_minute_starts_that_capture_late_and_says_so) {
  PlanificadorPrueba p(FechaHora{2024, 6, 10, 7, 58, 0});
  p.Programar({"08:00 : 3"});
  p.Activar();
  p.Correr(110 * 1000);  // 07:59:50
  p.retraso = [](int) -> int64_t { return 75 * 1000; };
  p.Correr(2 * 60 * 1000);
  ASSERT_EQ(p.vista.inicios.size(), 1u);
  EXPECT_EQ(p.vista.inicios[0].grupo, 3);
  EXPECT_EQ(Format(p.vista.inicios[0].momento, "HH:nn"), "08:01");
  EXPECT_EQ(p.LineasTrace("Momento de comunicar programado"), 1);
  EXPECT_EQ(p.LineasTrace("Captura de las 08:00 iniciada con"), 1);
}

TEST(Planificador, a_capture_due_while_a_session_runs_is_not_started_and_the_next_moves_on) {
  PlanificadorPrueba p(FechaHora{2024, 6, 10, 7, 59, 0});
  p.Programar({"08:00 : 1", "08:30 : 2"});
  p.Activar();
  p.vista.enCurso = true;  // the operator's session, started from the menu
  p.Correr(90 * 1000);
  p.vista.enCurso = false;
  p.Correr(60 * 1000);
  EXPECT_TRUE(p.vista.inicios.empty());
  EXPECT_EQ(p.estado.ProximaComunicacion, "08:30");
  EXPECT_EQ(p.LineasTrace("Captura de las 08:00 no iniciada: hay una sesi\xF3n"), 1);
  p.Correr(30 * 60 * 1000);
  ASSERT_EQ(p.vista.inicios.size(), 1u);
  EXPECT_EQ(p.vista.inicios[0].grupo, 2);
}

TEST(Planificador, a_capture_due_while_an_exchange_waits_on_the_line_starts_once_the_line_is_free) {
  // A window reading a clock pumps the timers while its exchange waits:
  // the capture of 07:15 waits its turn instead of starting a second
  // exchange on the line, and is not lost. Meanwhile it is still the next
  // capture (not tomorrow's, counted down to), the main window says that
  // it waits and on what, and so does the trace, once and again when the
  // command comes to wait for the operator.
  PlanificadorPrueba p(FechaHora{2024, 6, 10, 7, 14, 0});
  p.Programar({"07:15 : 1"});
  p.Activar();
  p.vista.lineaOcupada = true;
  p.Correr(50 * 1000);
  EXPECT_FALSE(p.planificador.CapturaEnEsperaDesde());
  p.Correr(40 * 1000);
  EXPECT_TRUE(p.vista.inicios.empty());
  ASSERT_TRUE(p.planificador.CapturaEnEsperaDesde());
  EXPECT_GE(*p.planificador.CapturaEnEsperaDesde(), 60000) << "from the first tick of 07:15";
  EXPECT_LE(*p.planificador.CapturaEnEsperaDesde(), 60250) << "from the first tick of 07:15";
  EXPECT_EQ(p.planificador.HoraDeCapturaEnEspera(), "07:15");
  EXPECT_EQ(p.estado.ProximaComunicacion, "07:15");
  EXPECT_EQ(p.vista.restante, std::nullopt);
  EXPECT_EQ(p.vista.ayuda, "La captura de las 07:15 espera:\r\notra ventana tiene un comando en curso en la l\xEDnea");
  EXPECT_EQ(p.LineasTrace("La captura de las 07:15 espera: otra ventana tiene un comando en curso en la l\xEDnea"), 1);
  p.vista.esperaEnLinea = "la ventana espera al operador";
  p.Correr(30 * 1000);
  EXPECT_EQ(p.vista.ayuda, "La captura de las 07:15 espera:\r\nla ventana espera al operador");
  EXPECT_EQ(p.LineasTrace("La captura de las 07:15 espera: la ventana espera al operador"), 1);
  EXPECT_EQ(p.estado.ProximaComunicacion, "07:15");

  // Started at 07:16, as the capture of 07:15.
  p.vista.lineaOcupada = false;
  p.Correr(1000);
  EXPECT_EQ(p.vista.HorasIniciadas(), std::vector<std::string>{"07:16"});
  EXPECT_FALSE(p.planificador.CapturaEnEsperaDesde());
  EXPECT_EQ(p.planificador.HoraDeCapturaEnEspera(), "");
  EXPECT_EQ(p.LineasTrace("Captura de las 07:15 iniciada con 60 segundos de demora"), 1);
  p.TerminarSesion();
  p.Correr(1000);
  EXPECT_EQ(p.vista.ayuda.rfind("Esperando momento programado", 0), 0u) << p.vista.ayuda;
}

TEST(Planificador, of_two_entries_for_one_minute_the_one_that_sorts_first_starts) {
  PlanificadorPrueba p(FechaHora{2024, 6, 10, 7, 59, 50});
  p.Programar({"08:00 : 2", "08:00 : 1", "09:00"});
  p.Activar();
  p.Correr(3620 * 1000);
  ASSERT_EQ(p.vista.inicios.size(), 2u);
  EXPECT_EQ(p.vista.inicios[0].grupo, 1);
  // An entry without a group leaves the choice to the communicate command.
  EXPECT_EQ(p.vista.inicios[1].grupo, 0);
}

TEST(Planificador, constant_mode_starts_group_1_every_free_minute_without_maximizing) {
  PlanificadorPrueba p(FechaHora{2024, 6, 10, 9, 0, 10});
  p.shell.ajustes.ConstComm = 1;
  p.duracionSesion = 75 * 1000;  // each session runs into the next minute
  p.Activar();
  EXPECT_EQ(p.estado.ProximaComunicacion, "09:01");
  p.Correr(1000);
  EXPECT_EQ(p.vista.restante, std::optional<std::string>("00:00:49"));
  p.Correr(6 * 60 * 1000);
  // 09:01 runs to 09:02:15, so 09:02 is skipped; then 09:03, 09:05.
  EXPECT_EQ(p.vista.HorasIniciadas(), (std::vector<std::string>{"09:01", "09:03", "09:05"}));
  for (const auto& i : p.vista.inicios) {
    EXPECT_EQ(i.grupo, 1);
    EXPECT_FALSE(i.maximizado);
  }
  EXPECT_EQ(p.LineasTrace("Momento de comunicaci\xF3n constante"), 3);
}

TEST(Planificador, countdown_waiting_text_and_menus_follow_the_next_capture) {
  PlanificadorPrueba p(FechaHora{2024, 6, 10, 13, 0, 0});
  p.Programar({"12:00 : 1", "08:00 : 2"});
  p.Activar();
  EXPECT_EQ(p.estado.ProximaComunicacion, "08:00");
  EXPECT_TRUE(p.planificador.HayCapturasProgramadas());
  EXPECT_EQ(p.vista.ayuda, "Esperando momento programado de captura de fichadas\r\n08:00\r\nConfiguraci\xF3n 2");
  EXPECT_GE(p.vista.menusHabilitados, 1);
  p.planificador.Timer1();
  EXPECT_EQ(p.vista.restante, std::optional<std::string>("19:00:00"));

  // Nothing scheduled: no countdown and no waiting text.
  p.Programar({});
  p.Correr(1250);
  EXPECT_FALSE(p.planificador.HayCapturasProgramadas());
  EXPECT_EQ(p.vista.restante, std::nullopt);
  EXPECT_EQ(p.vista.ayuda, "");
}

TEST(Planificador, end_after_communication_exits_60_s_after_the_session_and_asks_again_if_declined) {
  PlanificadorPrueba p(FechaHora{2024, 6, 10, 7, 59, 0});
  p.shell.ajustes.Terminacion = 1;
  p.Programar({"08:00 : 1"});
  p.Activar();
  p.vista.aceptarSalida = false;
  p.Correr(60 * 1000 + 20 * 1000 + 500);  // the session ends at 08:00:20
  EXPECT_EQ(p.vista.timerSalidaIniciado, 1);
  EXPECT_TRUE(p.shell.OperacionActual.empty());
  EXPECT_EQ(p.vista.preguntasSalida, 0);
  p.Correr(60 * 1000);
  EXPECT_EQ(p.vista.preguntasSalida, 1);  // declined: asked again 60 s later
  EXPECT_EQ(p.vista.salidas, 0);
  p.vista.aceptarSalida = true;
  p.Correr(60 * 1000);
  EXPECT_EQ(p.vista.preguntasSalida, 2);
  EXPECT_EQ(p.vista.salidas, 1);
}

TEST(Planificador, the_exit_timer_never_ends_the_program_during_a_session) {
  PlanificadorPrueba p(FechaHora{2024, 6, 10, 9, 0, 30});
  p.shell.ajustes.ConstComm = 1;
  p.shell.ajustes.Terminacion = 1;
  p.duracionSesion = 70 * 1000;  // each session outlasts the 60-s exit timer
  p.Activar();
  p.Correr(30 * 1000 + 70 * 1000 + 500);  // the 09:01 session ended at 09:02:10
  EXPECT_EQ(p.vista.timerSalidaIniciado, 1);
  p.Correr(62 * 1000);  // 09:03:12: the exit timer came during the 09:03 session
  EXPECT_TRUE(p.vista.enCurso);
  EXPECT_EQ(p.vista.preguntasSalida, 0);
  EXPECT_TRUE(p.estado.salidaPendiente);
  // The session ends at 09:04:10 and the exit follows it; no capture
  // started in between.
  p.Correr(2 * 60 * 1000);
  EXPECT_EQ(p.vista.HorasIniciadas(), (std::vector<std::string>{"09:01", "09:03"}));
  EXPECT_EQ(p.vista.salidas, 1);
}

TEST(Planificador, in_constant_mode_the_exit_comes_a_minute_after_the_first_session_although_sessions_keep_ending) {
  PlanificadorPrueba p(FechaHora{2024, 6, 10, 9, 0, 30});
  p.shell.ajustes.ConstComm = 1;
  p.shell.ajustes.Terminacion = 1;
  p.duracionSesion = 15 * 1000;
  p.Activar();
  p.Correr(5 * 60 * 1000);
  EXPECT_EQ(p.vista.salidas, 1);
  EXPECT_EQ(p.vista.timerSalidaIniciado, 1);
  EXPECT_EQ(p.vista.HorasIniciadas(), (std::vector<std::string>{"09:01", "09:02"}));
}

TEST(Planificador, the_exit_waits_for_the_end_programs_of_a_session_and_for_a_capture_started_during_its_question) {
  PlanificadorPrueba p(FechaHora{2024, 6, 10, 9, 0, 0});
  p.shell.ajustes.Terminacion = 1;
  p.Activar();
  p.shell.OperacionActual = "SALECOMUNICA";
  p.dependientesEnCurso = true;  // the programs after the session still run
  p.Correr(61 * 1000);
  EXPECT_EQ(p.vista.preguntasSalida, 0);
  p.dependientesEnCurso = false;
  // While the question is open a scheduled capture starts.
  p.vista.alPreguntarSalida = [&] { p.vista.enCurso = true; };
  p.Correr(60 * 1000);
  EXPECT_EQ(p.vista.preguntasSalida, 1);
  EXPECT_EQ(p.vista.salidas, 0);
  EXPECT_TRUE(p.estado.salidaPendiente);
}

TEST(Planificador, the_on_screen_clock_shows_once_at_the_top_of_each_hour_when_asked) {
  PlanificadorPrueba p(FechaHora{2024, 6, 10, 9, 58, 0});
  p.Activar();
  p.Correr(5 * 60 * 1000);
  EXPECT_EQ(p.vista.relojesMostrados, 0);
  p.shell.ajustes.ConReloj = true;
  p.Correr(60 * 60 * 1000);
  EXPECT_EQ(p.vista.relojesMostrados, 1);
  p.Correr(60 * 60 * 1000);
  EXPECT_EQ(p.vista.relojesMostrados, 2);
}

TEST(Planificador, the_settings_file_changed_by_another_program_is_read_within_a_second) {
  PlanificadorPrueba p(FechaHora{2024, 6, 10, 7, 0, 0});
  p.ep.Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n");
  p.Activar();
  p.Correr(2000);
  p.ep.Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n[ComuProg]\r\n07:30 : 4\r\n\r\n");
  p.Correr(1100);
  EXPECT_EQ(p.shell.ajustes.ComunicacionesProgramadas[0], "07:30 : 4");
  EXPECT_GE(p.LineasTrace("Recargo INI porque cambi\xF3"), 1);
  p.Correr(1100);
  EXPECT_EQ(p.estado.ProximaComunicacion, "07:30");
  p.Correr(30 * 60 * 1000);
  ASSERT_EQ(p.vista.inicios.size(), 1u);
  EXPECT_EQ(p.vista.inicios[0].grupo, 4);
}

TEST(Planificador, after_the_schedule_editor_minutes_that_passed_while_it_was_open_are_not_caught_up) {
  PlanificadorPrueba p(FechaHora{2024, 6, 10, 7, 58, 0});
  p.Programar({"08:00 : 1", "08:05 : 1"});
  p.Activar();
  p.Correr(1000);
  // Timer1 stands still while the editor is open from 07:58 to 08:02.
  p.ep.tiempo.Avanzar(4 * 60 * 1000);
  p.planificador.EdicionTerminada();
  p.Correr(5 * 60 * 1000);
  EXPECT_EQ(p.vista.HorasIniciadas(), std::vector<std::string>{"08:05"});
}

}  // namespace
}  // namespace vw
