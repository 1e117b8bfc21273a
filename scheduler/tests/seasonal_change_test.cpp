// The programmed seasonal time change: applied in the first minute of its
// date, once, to the PC (through the time source only: the machine's clock
// is never touched) and, when asked, to every clock after any session.
#include <gtest/gtest.h>

#include "core/settings_file.h"
#include "scheduler/seasonal_change.h"
#include "scheduler/seasonal_editor.h"
#include "scheduler/tests/planner_fixture.h"
#include "scheduler/tests/editor_decision.h"

namespace vw {
namespace {

using prueba::PlanificadorPrueba;

TEST(CambioHorario, the_clock_time_command_carries_date_weekday_and_time) {
  // Saturday 23:00:05 and Sunday 01:00:00.
  EXPECT_EQ(ComandoHoraReloj(FechaHora{2024, 10, 26, 23, 0, 5}), "12410266230005");
  // The same layout with a Sunday: after the leading 1 come 240331 for the date, 0 for the weekday
  // and 010000 for the time. The Saturday above has 6 in the weekday place, so the weekday counts
  // from Sunday as 0.
  EXPECT_EQ(ComandoHoraReloj(FechaHora{2024, 3, 31, 1, 0, 0}), "12403310010000");
}

// Checks the one-character prefix in both directions: + and x move forward, - and / move back, and
// x and / also adjust the clocks.
TEST(CambioHorario, values_read_back_as_programmed) {
  struct Caso {
    const char* valor;
    bool programado;
    bool adelantar;
    bool relojes;
  };
  // The last three must be refused: an empty value, a day that February does not have, and a date
  // whose day and month are written with one digit.
  const Caso casos[] = {
      {"+31/03/2024", true, true, false}, {"x31/03/2024", true, true, true},
      {"-27/10/2024", true, false, false}, {"/27/10/2024", true, false, true},
      {"", false, false, false},          {"+31/02/2024", false, false, false},
      {"+3/3/2024", false, false, false},
  };
  for (const Caso& c : casos) {
    const auto r = LeerUsoHorario(c.valor);
    ASSERT_EQ(r.has_value(), c.programado) << c.valor;
    // A refused value has nothing to compare, and reading r would be invalid.
    if (!r) continue;
    EXPECT_EQ(r->adelantar, c.adelantar) << c.valor;
    EXPECT_EQ(r->ajustarRelojes, c.relojes) << c.valor;
    // Writing the parts back must give the very text that was read, so a saved change survives a
    // reload.
    EXPECT_EQ(ArmarUsoHorario(r->adelantar, r->ajustarRelojes, r->fecha), c.valor);
  }
}

TEST(CambioHorario, forward_at_midnight_moves_the_pc_to_1_am_once_and_clears_the_change_in_the_file) {
  PlanificadorPrueba p(FechaHora{2024, 3, 30, 23, 59, 50});
  p.shell.ajustes.UsoHorario = "+31/03/2024";
  p.Activar();
  // Midnight comes 10 s into the 15 s run, so the PC jumps to 01:00 with 5 s left and the minute
  // still reads 00.
  p.Correr(15 * 1000);
  const FechaHora ahora = p.ep.tiempo.Ahora();
  EXPECT_EQ(Format(ahora, "dd/MM/yyyy HH:nn"), "31/03/2024 01:00");
  EXPECT_TRUE(p.shell.ajustes.UsoHorario.empty());
  EXPECT_EQ(p.LineasTrace("Momento de cambio de huso horario 1"), 1);
  EXPECT_EQ(p.LineasTrace("Momento de cambio de huso horario 2"), 1);
  EXPECT_EQ(p.ep.Leer("VornWin.ini").find("UsoHorari="), std::string::npos);
  EXPECT_EQ(p.pasadasRelojes, 0);  // "+": the clocks are not touched
}

TEST(CambioHorario, back_with_the_clocks_goes_to_23_and_never_repeats_in_the_repeated_hour) {
  PlanificadorPrueba p(FechaHora{2024, 10, 26, 23, 59, 58});
  p.shell.ajustes.UsoHorario = "/27/10/2024";
  // The change is written to the file first, so its absence further down shows that the run
  // removed it.
  ASSERT_TRUE(SaveParametrosIni(p.shell, p.ep.entorno).ok);
  p.Activar();
  p.Correr(5 * 1000);
  EXPECT_EQ(Format(p.ep.tiempo.Ahora(), "dd/MM/yyyy HH:nn"), "26/10/2024 23:00");
  EXPECT_EQ(p.pasadasRelojes, 1);
  // The file no longer holds the change: a restart, or a reading of the
  // file, in the repeated hour cannot bring it back.
  EXPECT_EQ(p.ep.Leer("VornWin.ini").find("UsoHorari="), std::string::npos);
  // From a few seconds past 23:00, 62 minutes carry the clock through midnight a second time and
  // beyond the first minute of the 27th, when the change would otherwise be due again.
  p.Correr(62 * 60 * 1000);
  EXPECT_EQ(p.LineasTrace("Momento de cambio de huso horario 1"), 1);
  EXPECT_EQ(p.pasadasRelojes, 1);

  // Even a file that still held it (the save failed) is not applied twice
  // in one run.
  PlanificadorPrueba q(FechaHora{2024, 10, 26, 23, 59, 58});
  q.shell.ajustes.UsoHorario = "/27/10/2024";
  q.Activar();
  q.Correr(5 * 1000);
  // With the setting filled in again, the second midnight can be passed over only if the planner
  // itself remembers having applied this change.
  q.shell.ajustes.UsoHorario = "/27/10/2024";  // read back from a file the save could not reach
  q.Correr(62 * 60 * 1000);
  EXPECT_EQ(q.pasadasRelojes, 1);
}

TEST(CambioHorario, a_late_tick_in_the_first_minute_still_applies_it_and_a_past_date_never) {
  PlanificadorPrueba p(FechaHora{2024, 3, 30, 23, 59, 59});
  p.shell.ajustes.UsoHorario = "x31/03/2024";
  p.Activar();
  // Timer 2 runs 20 s late and the other timers on time, so its tick falls well after 00:00:00 but
  // still inside the first minute.
  p.retraso = [](int timer) -> int64_t { return timer == 2 ? 20000 : 0; };
  // The run ends 39 s after midnight by the old time, so an hour of 1 can only come from a tick
  // within the first minute.
  p.Correr(40 * 1000);
  EXPECT_EQ(p.ep.tiempo.Ahora().hora, 1);
  EXPECT_EQ(p.pasadasRelojes, 1);

  // 00:01:00 is the first instant outside the minute in which the change may be applied.
  PlanificadorPrueba q(FechaHora{2024, 3, 31, 0, 1, 0});
  q.shell.ajustes.UsoHorario = "+31/03/2024";
  q.Activar();
  q.Correr(10 * 1000);
  EXPECT_EQ(q.ep.tiempo.Ahora().hora, 0);
  EXPECT_EQ(q.shell.ajustes.UsoHorario, "+31/03/2024");  // stays programmed, shown by the window
}

TEST(CambioHorario, a_refusal_to_set_the_pc_clock_is_reported_and_traced_and_the_clocks_still_get_the_time) {
  PlanificadorPrueba p(FechaHora{2024, 3, 30, 23, 59, 59});
  // Makes the test's time source refuse a new time, which stands for a system that denies the
  // permission.
  p.ep.tiempo.rechazarFijar = true;
  p.shell.ajustes.UsoHorario = "x31/03/2024";
  p.Activar();
  p.Correr(3000);
  // The hour stays 0 because the refused change left the PC time running on from midnight.
  EXPECT_EQ(p.ep.tiempo.Ahora().hora, 0);
  // An assertion that stops the test, because the next lines index the first message.
  ASSERT_EQ(p.vista.mensajes.size(), 1u);
  EXPECT_NE(p.vista.mensajes[0].find("No se pudo cambiar la hora de la PC a 31/03/2024 01:00:00"), std::string::npos);
  EXPECT_NE(p.vista.mensajes[0].find("Operation not permitted"), std::string::npos);
  EXPECT_EQ(p.LineasTrace("No se pudo cambiar la hora de la PC"), 1);
  EXPECT_EQ(p.pasadasRelojes, 1);
  // A refused change is used up like an applied one, so it is not tried again at the next tick.
  EXPECT_TRUE(p.shell.ajustes.UsoHorario.empty());
}

TEST(CambioHorario, the_pass_over_the_clocks_waits_for_a_running_session) {
  PlanificadorPrueba p(FechaHora{2024, 3, 30, 23, 59, 59});
  p.shell.ajustes.UsoHorario = "x31/03/2024";
  // A session is marked as running before midnight, so the change falls due in the middle of it.
  p.vista.enCurso = true;
  p.Activar();
  p.Correr(3000);
  EXPECT_EQ(p.ep.tiempo.Ahora().hora, 1);
  // The PC change does not wait for the session; only the pass over the clocks does.
  EXPECT_EQ(p.pasadasRelojes, 0);
  p.Correr(30 * 1000);
  EXPECT_EQ(p.pasadasRelojes, 0);
  // Once the session ends, 1.5 s is enough for the pending pass to run, and it runs once.
  p.TerminarSesion();
  p.Correr(1500);
  EXPECT_EQ(p.pasadasRelojes, 1);
}

TEST(EditorCambioHorario, nothing_programmed_proposes_forward_on_the_coming_sunday) {
  EntornoPrueba ep;
  EstadoShell shell;
  CargarTextosFijos(shell.textos);
  CargarEspanol(shell.textos);
  // Sunday 10/3/2024: a week ahead; Wednesday: the coming Sunday.
  for (const auto& [hoy, domingo] : {std::pair{FechaHora{2024, 3, 10, 9, 0, 0}, "17/03/2024"},
                                     std::pair{FechaHora{2024, 3, 13, 9, 0, 0}, "17/03/2024"}}) {
    ep.tiempo.FijarFechaHora(hoy);
    // A new editor for each date, so the proposal comes from that day's time and not from the
    // previous round.
    EditorCambioHorario e(shell, ep.entorno);
    e.Cargar();
    EXPECT_TRUE(e.Adelantar());
    EXPECT_FALSE(e.AjustarRelojes());
    EXPECT_EQ(Format(e.Fecha(), "dd/MM/yyyy"), domingo);
    // The proposed date and action do not count as an edit, so there is nothing to apply yet.
    EXPECT_FALSE(e.AplicarHabilitado());
    EXPECT_FALSE(e.Estado().programado);
    EXPECT_EQ(e.Estado().texto, "No hay fecha ni acci\xF3n programada");
  }
}

TEST(EditorCambioHorario, apply_programs_and_saves_at_once_and_remove_needs_no_question) {
  EntornoPrueba ep;
  EstadoShell shell;
  CargarTextosFijos(shell.textos);
  CargarEspanol(shell.textos);
  // This is a Sunday, so the proposal is a week later, 27/10/2024. The test picks no date itself
  // and relies on that proposal below.
  ep.tiempo.FijarFechaHora(FechaHora{2024, 10, 20, 9, 0, 0});
  EditorCambioHorario e(shell, ep.entorno);
  e.Cargar();
  e.ElegirAccion(false);
  e.ElegirAjuste(true);
  EXPECT_TRUE(e.AplicarHabilitado());
  // Aplicar returns the reason for a failure; an empty text means the change was saved.
  EXPECT_EQ(e.Aplicar(), "");
  EXPECT_EQ(shell.ajustes.UsoHorario, "/27/10/2024");
  EXPECT_NE(ep.Leer("VornWin.ini").find("UsoHorari=/27/10/2024"), std::string::npos);
  EXPECT_EQ(e.Estado().texto, "Fecha programada: 27/10/2024 - Acci\xF3n: Atrasar");

  // The window opened again shows it; Eliminar without changes closes at once.
  EditorCambioHorario otra(shell, ep.entorno);
  otra.Cargar();
  EXPECT_FALSE(otra.Adelantar());
  EXPECT_TRUE(otra.AjustarRelojes());
  EXPECT_EQ(prueba::Decision([&](auto d) { otra.Eliminar(d); }), CierreEditor::Cerrar);
  EXPECT_TRUE(ep.dialogos.preguntas.empty());
  EXPECT_TRUE(shell.ajustes.UsoHorario.empty());
}

TEST(EditorCambioHorario, cancel_with_changes_asks_and_cancel_keeps_the_window) {
  EntornoPrueba ep;
  EstadoShell shell;
  CargarTextosFijos(shell.textos);
  CargarEspanol(shell.textos);
  EditorCambioHorario e(shell, ep.entorno);
  e.Cargar();
  // Picking a date counts as a modification, which is what makes Cancelar ask.
  e.ElegirFecha(FechaHora{2024, 3, 31, 0, 0, 0});
  // One answer for each attempt: Cancel keeps the window open, then No closes it and drops the
  // edit.
  ep.dialogos.respuestas = {Respuesta::Cancel, Respuesta::No};
  EXPECT_EQ(prueba::Decision([&](auto d) { e.Cancelar(d); }), CierreEditor::Quedarse);
  EXPECT_EQ(prueba::Decision([&](auto d) { e.Cancelar(d); }), CierreEditor::Cerrar);
  EXPECT_TRUE(shell.ajustes.UsoHorario.empty());
  ASSERT_EQ(ep.dialogos.preguntas.size(), 2u);
  EXPECT_EQ(ep.dialogos.preguntas[0].texto, "Los datos fueron modificados. Desea salvarlos.");
}

}  // namespace
}  // namespace vw
