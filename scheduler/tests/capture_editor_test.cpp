// The capture-schedule editor: times checked before they enter, periodic
// generation, the group cycle, deleting, constant mode and what "Aplicar"
// writes into the table.
#include <gtest/gtest.h>

#include "platform/testing/entorno_prueba.h"
#include "scheduler/capture_editor.h"
#include "scheduler/capture_schedule.h"
#include "scheduler/tests/editor_decision.h"

namespace vw {
namespace {

// Members are built in the order declared, so the dialogs and the shell must stand before the
// editor that is constructed from them. The texts are loaded in the constructor body, before a
// test calls Cargar.
struct Editor {
  EntornoPrueba ep;
  EstadoShell shell;
  EditorCapturas editor{shell, ep.dialogos};
  Editor() {
    CargarTextosFijos(shell.textos);
    CargarEspanol(shell.textos);
  }
  // The grid as the editor holds it, each row as "hh:mm group", in the order shown.
  std::vector<std::string> Horas() const {
    std::vector<std::string> r;
    for (const auto& f : editor.Filas()) r.push_back(f.hora + " " + f.grupo);
    return r;
  }
  // The entries in the settings, not the grid: comparing this with Horas tells an edit still
  // pending from one that was applied.
  std::vector<std::string> Tabla() const { return EntradasProgramadas(shell.ajustes.ComunicacionesProgramadas); }
};

TEST(CapturasHora, the_time_check_wants_hh_colon_mm_within_a_day) {
  // Both parts need two digits, so "7:30" and "07:3" fail although they could be read as times;
  // 24:00 fails because the last minute of a day is 23:59.
  const std::pair<const char*, bool> casos[] = {
      {"23:59", true}, {"00:00", true}, {"24:00", false}, {"7:30", false}, {"07:60", false},
      {"07-30", false}, {"ab:cd", false}, {"07:3", false}, {"", false},
  };
  for (const auto& [t, valida] : casos) EXPECT_EQ(EsHoraValida(t), valida) << t;
}

TEST(Capturas, adding_asks_again_until_the_time_is_valid_and_an_empty_answer_adds_nothing) {
  Editor e;
  e.editor.Cargar();
  // Scripted answers are used up in order: the first two are refused and the third accepted, which
  // makes the three questions counted below.
  e.ep.dialogos.textos = {std::string("24:00"), std::string("7:30"), std::string("23:59")};
  e.editor.Agregar();
  // A row added by hand starts in group 1.
  EXPECT_EQ(e.Horas(), std::vector<std::string>{"23:59 1"});
  EXPECT_TRUE(e.editor.AplicarHabilitado());
  ASSERT_EQ(e.ep.dialogos.preguntas.size(), 3u);
  EXPECT_EQ(e.ep.dialogos.preguntas[0].texto, "Ingrese horario de captura de registraciones\r\nEjemplo: 06:30");
  // Asked again, it says why, with what was typed offered again.
  EXPECT_EQ(e.ep.dialogos.preguntas[1].texto,
            "Hora inv\xE1lida: 24:00. Escriba la hora como hh:mm, de 00:00 a 23:59.\r\n"
            "Ingrese horario de captura de registraciones\r\nEjemplo: 06:30");
  // The refused text comes back as the initial value, so the user corrects it instead of typing it
  // again.
  EXPECT_EQ(e.ep.dialogos.preguntas[2].inicial, "7:30");
  e.ep.dialogos.textos = {std::string("")};
  e.editor.Agregar();
  // An empty answer ends the asking at once. It is not treated as an invalid time, which would ask
  // again.
  EXPECT_EQ(e.Horas().size(), 1u);
  EXPECT_TRUE(e.Tabla().empty());  // nothing written before "Aplicar"
  e.editor.Aplicar();
  // The table stores time and group with " : " between them, unlike the single blank that Horas
  // puts there.
  EXPECT_EQ(e.Tabla(), std::vector<std::string>{"23:59 : 1"});
  EXPECT_FALSE(e.editor.AplicarHabilitado());
}

TEST(Capturas, periodic_times_replace_every_row) {
  struct Caso {
    int veces;
    const char* inicio;
    std::vector<std::string> horas;
  };
  // The times run round the clock from the start and are then sorted. From 12:00 every 12 hours
  // the second falls on 24:00, which becomes 00:00 and so is listed first.
  const Caso casos[] = {
      {kCada4Horas, "02:00", {"02:00 1", "06:00 1", "10:00 1", "14:00 1", "18:00 1", "22:00 1"}},
      {kCada12Horas, "12:00", {"00:00 1", "12:00 1"}},
      {kUnaVezAlDia, "00:00", {"00:00 1"}},
  };
  for (const Caso& c : casos) {
    Editor e;
    // An earlier row with another time and group, which must be gone after the generation; none of
    // the expected lists contains it.
    e.shell.ajustes.ComunicacionesProgramadas.Fijar(0, "08:15 : 3");
    e.editor.Cargar();
    e.ep.dialogos.textos = {std::string("25:00"), std::string(c.inicio)};
    e.ep.dialogos.respuestas = {Respuesta::Yes};
    e.editor.GenerarCapturasPeriodicas(c.veces);
    EXPECT_EQ(e.Horas(), c.horas) << c.veces;
    EXPECT_EQ(e.ep.dialogos.preguntas.size(), 3u);  // asked again after 25:00, then confirmed
  }
  Editor e;
  e.editor.Cargar();
  e.ep.dialogos.textos = {std::string("08:00")};
  e.ep.dialogos.respuestas = {Respuesta::Yes};
  e.editor.GenerarCapturasPeriodicas(kCada15Minutos);
  // One capture each 15 minutes makes 4 an hour, 4 x 24 = 96 rows, whatever the start.
  EXPECT_EQ(e.editor.Filas().size(), 96u);
}

TEST(Capturas, the_proposed_start_is_one_period_after_midnight_and_no_keeps_the_rows) {
  // Once a day has a period of 24 hours, so one period after midnight is 00:00 again.
  const std::pair<int, const char*> casos[] = {
      {kCada15Minutos, "00:15"}, {kCada30Minutos, "00:30"}, {kCadaHora, "01:00"},
      {kCada4Horas, "04:00"},    {kCada12Horas, "12:00"},   {kUnaVezAlDia, "00:00"},
  };
  for (const auto& [veces, propuesta] : casos) {
    Editor e;
    e.shell.ajustes.ComunicacionesProgramadas.Fijar(0, "08:15 : 3");
    e.editor.Cargar();
    e.ep.dialogos.textos = {std::string(propuesta)};
    // The start time is accepted and only the confirmation is refused, so the rows must survive up
    // to that last question.
    e.ep.dialogos.respuestas = {Respuesta::No};
    e.editor.GenerarCapturasPeriodicas(veces);
    ASSERT_FALSE(e.ep.dialogos.preguntas.empty());
    // The first question's initial value is what the editor proposed; the scripted answer merely
    // repeats it.
    EXPECT_EQ(e.ep.dialogos.preguntas[0].inicial, propuesta) << veces;
    EXPECT_EQ(e.Horas(), std::vector<std::string>{"08:15 3"});
  }
  Editor e;
  e.editor.Cargar();
  e.ep.dialogos.textos = {std::nullopt};  // cancelled: nothing changes
  e.editor.GenerarCapturasPeriodicas(kCadaHora);
  EXPECT_FALSE(e.editor.AplicarHabilitado());
}

TEST(Capturas, the_group_cycles_1_to_8_and_the_header_or_an_empty_grid_does_nothing) {
  Editor e;
  // Slot 0 holds the later time on purpose: the rows are sorted by time on loading, so 08:00
  // becomes row 1 and 09:00 row 2.
  e.shell.ajustes.ComunicacionesProgramadas.Fijar(0, "09:00 : 8");
  e.shell.ajustes.ComunicacionesProgramadas.Fijar(1, "08:00 : 3");
  e.editor.Cargar();
  EXPECT_EQ(e.Horas(), (std::vector<std::string>{"08:00 3", "09:00 8"}));
  // Row 0 is the header, so data rows count from 1; column 0 is the time and column 1 the group.
  // Editing the group column asks nothing and moves on by one: 8 wraps to 1 here, and 3 becomes 4
  // in the row edited next.
  e.editor.FijarCelda(2, 1);
  e.editor.Editar();
  e.editor.FijarCelda(1, 1);
  e.editor.Editar();
  EXPECT_EQ(e.Horas(), (std::vector<std::string>{"08:00 4", "09:00 1"}));

  // A group the settings file gives as a number no int64 holds is read as
  // one with no number: the next is 1.
  for (const char* grupo : {"-1e300", "1e300", "-99999999999999999999"}) {
    // A fresh editor for each value, so that one group's result cannot carry over to the next.
    Editor raro;
    raro.shell.ajustes.ComunicacionesProgramadas.Fijar(0, std::string("07:00 : ") + grupo);
    raro.editor.Cargar();
    raro.editor.FijarCelda(1, 1);
    raro.editor.Editar();
    EXPECT_EQ(raro.Horas(), std::vector<std::string>{"07:00 1"}) << grupo;
  }

  Editor vacio;
  vacio.editor.Cargar();
  // With no rows there is nothing to edit or delete, so neither command may ask a question or
  // enable "Aplicar".
  vacio.editor.Editar();
  vacio.editor.Eliminar();
  EXPECT_TRUE(vacio.ep.dialogos.preguntas.empty());
  EXPECT_FALSE(vacio.editor.AplicarHabilitado());
}

TEST(Capturas, editing_a_time_keeps_it_on_an_empty_answer_and_resorts) {
  Editor e;
  e.shell.ajustes.ComunicacionesProgramadas.Fijar(0, "08:00 : 1");
  e.shell.ajustes.ComunicacionesProgramadas.Fijar(1, "10:00 : 2");
  e.editor.Cargar();
  // Column 0 makes Editar ask for a time instead of cycling the group.
  e.editor.FijarCelda(1, 0);
  e.ep.dialogos.textos = {std::string("")};
  e.editor.Editar();
  EXPECT_EQ(e.Horas(), (std::vector<std::string>{"08:00 1", "10:00 2"}));
  e.ep.dialogos.textos = {std::string("11:00")};
  e.editor.Editar();
  // The edited row moves below 10:00 and takes its group 1 along; a sort of the times alone would
  // mix up the groups.
  EXPECT_EQ(e.Horas(), (std::vector<std::string>{"10:00 2", "11:00 1"}));
}

TEST(Capturas, delete_asks_with_the_time_and_removes_on_yes) {
  Editor e;
  e.shell.ajustes.ComunicacionesProgramadas.Fijar(0, "08:00 : 1");
  e.shell.ajustes.ComunicacionesProgramadas.Fijar(1, "10:00 : 2");
  e.editor.Cargar();
  // Row 2 is the 10:00 capture, which the question must name.
  e.editor.FijarCelda(2, 0);
  // After the No the same row is still the current one, so the second Eliminar asks about 10:00
  // again without a new FijarCelda.
  e.ep.dialogos.respuestas = {Respuesta::No, Respuesta::Yes};
  e.editor.Eliminar();
  EXPECT_EQ(e.Horas().size(), 2u);
  e.editor.Eliminar();
  EXPECT_EQ(e.Horas(), std::vector<std::string>{"08:00 1"});
  EXPECT_EQ(e.ep.dialogos.preguntas[0].texto, "Desea eliminar la captura de las 10:00");
}

TEST(Capturas, constant_mode_empties_the_table_at_once_and_cancel_does_not_bring_it_back) {
  Editor e;
  e.shell.ajustes.ComunicacionesProgramadas.Fijar(0, "08:00 : 1");
  e.editor.Cargar();
  // Refusing leaves both the mode and the stored table as they were.
  e.ep.dialogos.respuestas = {Respuesta::No};
  e.editor.Continuamente();
  EXPECT_FALSE(e.editor.Constante());
  EXPECT_EQ(e.Tabla().size(), 1u);
  e.ep.dialogos.respuestas = {Respuesta::Yes};
  e.editor.Continuamente();
  EXPECT_TRUE(e.editor.Constante());
  // The mode and the emptied table reach the settings without "Aplicar", unlike the edits of
  // single rows.
  EXPECT_EQ(e.shell.ajustes.ConstComm, 1);
  EXPECT_TRUE(e.Tabla().empty());
  EXPECT_EQ(prueba::Decision([&](auto d) { e.editor.Cancelar(d); }), CierreEditor::Cerrar);
  EXPECT_TRUE(e.Tabla().empty());
  // In constant mode the editing commands do nothing, keys included.
  e.editor.Agregar();
  EXPECT_TRUE(e.Horas().empty());

  Editor otra;
  otra.shell.ajustes.ConstComm = 1;
  otra.editor.Cargar();
  EXPECT_TRUE(otra.editor.Constante());
  otra.editor.Continuamente();  // off, without a question
  EXPECT_EQ(otra.shell.ajustes.ConstComm, 0);
}

TEST(Capturas, cancel_with_unapplied_changes_asks_yes_no_cancel) {
  Editor e;
  e.editor.Cargar();
  e.ep.dialogos.textos = {std::string("06:30")};
  e.editor.Agregar();
  // The first Cancelar gets Cancel: the window stays and nothing is written. The change is
  // therefore still pending, and the second one asks again; its Yes applies the row and closes.
  e.ep.dialogos.respuestas = {Respuesta::Cancel, Respuesta::Yes};
  EXPECT_EQ(prueba::Decision([&](auto d) { e.editor.Cancelar(d); }), CierreEditor::Quedarse);
  EXPECT_TRUE(e.Tabla().empty());
  EXPECT_EQ(prueba::Decision([&](auto d) { e.editor.Cancelar(d); }), CierreEditor::Cerrar);
  EXPECT_EQ(e.Tabla(), std::vector<std::string>{"06:30 : 1"});
}

}  // namespace
}  // namespace vw
