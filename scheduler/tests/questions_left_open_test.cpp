// The scheduler's editors ask without holding anybody: a command that asks
// returns at once, having done nothing yet; its boxes may stay on the
// screen (here: inside a session's wait, the script leaving them open as an
// operator who does not answer), and each answer, when it comes, takes the
// command on, on the row it named as that row is then.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/entorno_prueba.h"
#include "scheduler/capture_editor.h"
#include "scheduler/capture_schedule.h"
#include "scheduler/dependent_programs_editor.h"
#include "scheduler/seasonal_editor.h"
#include "scheduler/tests/planner_fixture.h"

namespace vw {
namespace {

// The three editors share one `shell` and one scripted dialog box. Member order matters: the
// editors take references to `ep` and `shell`, so both must be built before them and destroyed
// after them.
struct Editores {
  EntornoPrueba ep;
  EstadoShell shell;
  EditorCapturas capturas{shell, ep.dialogos};
  EditorCambioHorario cambio{shell, ep.entorno};
  EditorDependientes dependientes{shell, ep.entorno};
  // Empty until an editor's close decision arrives, which lets a case tell "not decided yet" from
  // `Quedarse`.
  std::optional<CierreEditor> cierre;
  // Wraps `hecho` for the commands that report how the editor closes: the decision is stored
  // first, so it can already be read when `hecho` runs. The callback holds `this`, so the
  // `Editores` must stay where it is while a box is open.
  AlDecidirCierre Decidir(std::function<void()> hecho) {
    return [this, hecho](CierreEditor c) {
      cierre = c;
      hecho();
    };
  }
  // The settings are filled before each `Cargar`, since the editors take their rows from them
  // there. Only then are the dialogs told to behave as inside a wait and to hold each box open
  // until `Responder` is called.
  Editores() {
    CargarTextosFijos(shell.textos);
    CargarEspanol(shell.textos);
    ep.tiempo.FijarFechaHora(FechaHora{2024, 10, 20, 9, 0, 0});
    shell.ajustes.ComunicacionesProgramadas.Fijar(0, "08:00 : 1");
    shell.ajustes.ComunicacionesProgramadas.Fijar(1, "10:00 : 2");
    shell.ajustes.ProgramasDependientes.Agregar("Previo a cada comunicaci\xF3n::C:\\A.EXE");
    capturas.Cargar();
    cambio.Cargar();
    dependientes.Cargar();
    ep.dialogos.FijarDentroDeEspera([] { return true; });
    ep.dialogos.retener = true;
  }
  // The capture editor's working rows as "08:00 1". `Tabla` gives the stored settings as "08:00 :
  // 1"; a row edited but not yet applied differs between the two.
  std::vector<std::string> Horas() const {
    std::vector<std::string> r;
    for (const auto& f : capturas.Filas()) r.push_back(f.hora + " " + f.grupo);
    return r;
  }
  std::vector<std::string> Tabla() const { return EntradasProgramadas(shell.ajustes.ComunicacionesProgramadas); }
};

// A box the command puts up and its answer: a question's `respuesta`, the
// others' `texto` (nothing: cancelled).
struct Contestacion {
  const char* tipo;
  Respuesta respuesta = Respuesta::Ok;
  std::optional<std::string> texto = std::nullopt;
};

// One row of the table test. `pedir` gives the command and passes it `hecho`, which must run only
// after the last entry of `contestaciones`, given in the order the boxes appear.
struct Caso {
  const char* nombre;
  std::function<void(Editores&, std::function<void()> hecho)> pedir;
  std::vector<Contestacion> contestaciones;
  // Holds while the first box is open, and once every box was answered.
  std::function<void(Editores&)> antes;
  std::function<void(Editores&)> despues;
};

const std::vector<std::string> kDosHoras = {"08:00 1", "10:00 2"};

const Caso kCasos[] = {
    {"a_capture_time_added_asked_again_until_valid",
     [](Editores& e, auto hecho) { e.capturas.Agregar(hecho); },
     {{"PedirTexto", Respuesta::Ok, "24:00"}, {"PedirTexto", Respuesta::Ok, "07:15"}},
     [](Editores& e) { EXPECT_EQ(e.Horas(), kDosHoras); },
     [](Editores& e) {
       // "24:00" is refused and the time asked for again; 07:15 then enters with group 1 and sorts
       // ahead of 08:00.
       EXPECT_EQ(e.Horas(), (std::vector<std::string>{"07:15 1", "08:00 1", "10:00 2"}));
       EXPECT_TRUE(e.capturas.AplicarHabilitado());
     }},
    {"a_capture_time_edited",
     [](Editores& e, auto hecho) {
       // Grid rows count from 1, so row 1 is 08:00 and row 2 is 10:00, while `Filas()` counts from
       // 0. Column 0 is the time and column 1 the group. The edited row keeps its group 1 and, at
       // 11:30, sorts after 10:00.
       e.capturas.FijarCelda(1, 0);
       e.capturas.Editar(hecho);
     },
     {{"PedirTexto", Respuesta::Ok, "11:30"}},
     [](Editores& e) { EXPECT_EQ(e.Horas(), kDosHoras); },
     [](Editores& e) { EXPECT_EQ(e.Horas(), (std::vector<std::string>{"10:00 2", "11:30 1"})); }},
    {"a_capture_deleted",
     [](Editores& e, auto hecho) {
       e.capturas.FijarCelda(2, 0);
       e.capturas.Eliminar(hecho);
     },
     {{"Preguntar", Respuesta::Yes}},
     [](Editores& e) { EXPECT_EQ(e.Horas(), kDosHoras); },
     [](Editores& e) { EXPECT_EQ(e.Horas(), std::vector<std::string>{"08:00 1"}); }},
    {"captures_every_twelve_hours",
     [](Editores& e, auto hecho) { e.capturas.GenerarCapturasPeriodicas(kCada12Horas, hecho); },
     {{"PedirTexto", Respuesta::Ok, "06:00"}, {"Preguntar", Respuesta::Yes}},
     [](Editores& e) { EXPECT_EQ(e.Horas(), kDosHoras); },
     [](Editores& e) { EXPECT_EQ(e.Horas(), (std::vector<std::string>{"06:00 1", "18:00 1"})); }},
    {"constant_mode",
     [](Editores& e, auto hecho) { e.capturas.Continuamente(hecho); },
     {{"Preguntar", Respuesta::Yes}},
     [](Editores& e) {
       EXPECT_FALSE(e.capturas.Constante());
       EXPECT_EQ(e.Tabla().size(), 2u);
     },
     [](Editores& e) {
       // The Yes goes straight to the settings, with no separate apply: `ConstComm` becomes 1 and
       // both scheduled entries are removed.
       EXPECT_TRUE(e.capturas.Constante());
       EXPECT_EQ(e.shell.ajustes.ConstComm, 1);
       EXPECT_TRUE(e.Tabla().empty());
     }},
    {"the_capture_editor_closed_saving_its_changes",
     [](Editores& e, auto hecho) {
       // In column 1 `Editar` steps the group from 1 to 2 in place. That leaves an unsaved change,
       // so `Cancelar` has something to ask about, and its question is the only box open.
       e.capturas.FijarCelda(1, 1);
       e.capturas.Editar();  // the group: no question
       e.capturas.Cancelar(e.Decidir(hecho));
     },
     {{"Preguntar", Respuesta::Yes}},
     [](Editores& e) { EXPECT_EQ(e.Tabla(), (std::vector<std::string>{"08:00 : 1", "10:00 : 2"})); },
     [](Editores& e) {
       EXPECT_EQ(e.cierre, CierreEditor::Cerrar);
       EXPECT_EQ(e.Tabla(), (std::vector<std::string>{"08:00 : 2", "10:00 : 2"}));
     }},
    {"the_seasonal_change_closed_saving_it",
     [](Editores& e, auto hecho) {
       e.cambio.ElegirFecha(FechaHora{2024, 10, 27, 0, 0, 0});
       // `false` is what puts the minus sign in front of the stored date, "-27/10/2024".
       e.cambio.ElegirAccion(false);
       e.cambio.Cancelar(e.Decidir(hecho));
     },
     {{"Preguntar", Respuesta::Yes}},
     [](Editores& e) { EXPECT_TRUE(e.shell.ajustes.UsoHorario.empty()); },
     [](Editores& e) {
       EXPECT_EQ(e.cierre, CierreEditor::Cerrar);
       EXPECT_EQ(e.shell.ajustes.UsoHorario, "-27/10/2024");
       // Saving on close also writes the file, not just the settings in memory.
       EXPECT_NE(e.ep.Leer("VornWin.ini").find("UsoHorari=-27/10/2024"), std::string::npos);
     }},
    {"the_seasonal_change_kept_open",
     [](Editores& e, auto hecho) {
       e.cambio.ElegirAjuste(true);
       e.cambio.Eliminar(e.Decidir(hecho));
     },
     {{"Preguntar", Respuesta::Cancel}},
     [](Editores& e) { EXPECT_FALSE(e.cierre); },
     [](Editores& e) {
       EXPECT_EQ(e.cierre, CierreEditor::Quedarse);
       // Cancel answers the closing question without dropping the change: it can still be applied.
       EXPECT_TRUE(e.cambio.AplicarHabilitado());
     }},
    {"a_dependent_program_chosen",
     [](Editores& e, auto hecho) { e.dependientes.ElegirPrograma(hecho); },
     {{"ElegirAbrir", Respuesta::Ok, "/opt/copia.sh"}},
     [](Editores& e) { EXPECT_EQ(e.dependientes.Filas()[0].programa, "C:\\A.EXE"); },
     [](Editores& e) {
       EXPECT_EQ(e.dependientes.Filas()[0].programa, "/opt/copia.sh");
       EXPECT_FALSE(e.dependientes.Filas()[0].modal);
     }},
    {"a_dependent_program_s_parameters",
     [](Editores& e, auto hecho) { e.dependientes.Parametros(hecho); },
     {{"PedirTexto", Respuesta::Ok, " /X "}},
     [](Editores& e) { EXPECT_FALSE(e.dependientes.AplicarHabilitado()); },
     [](Editores& e) { EXPECT_EQ(e.dependientes.Filas()[0].programa, "C:\\A.EXE /X"); }},
    {"the_dependent_programs_closed_dropping_the_changes",
     [](Editores& e, auto hecho) {
       // The toggle is the unsaved change that makes `Cancelar` ask. After No the editor closes
       // and the stored entry is as it was loaded.
       e.dependientes.AlternarModal();
       e.dependientes.Cancelar(e.Decidir(hecho));
     },
     {{"Preguntar", Respuesta::No}},
     [](Editores& e) { EXPECT_FALSE(e.cierre); },
     [](Editores& e) {
       EXPECT_EQ(e.cierre, CierreEditor::Cerrar);
       EXPECT_EQ(e.shell.ajustes.ProgramasDependientes.Entradas()[0],
                 "Previo a cada comunicaci\xF3n::C:\\A.EXE");
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of `Caso`.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class PreguntasAbiertas : public ::testing::TestWithParam<Caso> {};

TEST_P(PreguntasAbiertas, the_command_returns_at_once_and_each_answer_takes_it_on) {
  const Caso& c = GetParam();
  Editores e;
  bool hecho = false;
  c.pedir(e, [&hecho] { hecho = true; });
  // Checked before any answer is given: the command has returned and its box is open, yet nothing
  // has changed.
  c.antes(e);
  for (const Contestacion& r : c.contestaciones) {
    SCOPED_TRACE(r.tipo);
    ASSERT_FALSE(hecho) << "done before every box was answered";
    // Exactly one box at a time. In a case with two, such as 06:00 and then Yes, the second opens
    // only as a result of the first answer.
    ASSERT_EQ(e.ep.dialogos.abiertas.size(), 1u) << "no box left open: it was answered where it was asked";
    EXPECT_EQ(e.ep.dialogos.abiertas.front().tipo, r.tipo);
    // `Responder` has one form for questions and one for boxes that return text; `tipo` picks
    // between them. The `std::string` makes this a comparison of text and not of pointers.
    if (std::string(r.tipo) == "Preguntar") ASSERT_TRUE(e.ep.dialogos.Responder(r.respuesta));
    else ASSERT_TRUE(e.ep.dialogos.Responder(r.texto));
  }
  EXPECT_TRUE(e.ep.dialogos.abiertas.empty());
  EXPECT_TRUE(hecho);
  c.despues(e);
}

// `nombre` becomes part of the test's name, so each must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(SchedulerEditors, PreguntasAbiertas, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

// The answer goes to the row the question named, found again when it
// comes: a row changed meanwhile takes nothing, one moved is still found;
// an editor gone meanwhile gets nothing.
TEST(SchedulerEditorsAnswers, an_answer_acts_on_the_row_the_question_named_as_it_is_then) {
  Editores e;
  e.capturas.FijarCelda(2, 0);
  e.capturas.Eliminar();  // asks about 10:00
  e.capturas.FijarCelda(2, 1);
  e.capturas.Editar();  // 10:00 now has group 3: no longer the row asked about
  // The Yes was meant for 10:00 with group 2. That row now has group 3, so it is not deleted.
  ASSERT_TRUE(e.ep.dialogos.Responder(Respuesta::Yes));
  EXPECT_EQ(e.Horas(), (std::vector<std::string>{"08:00 1", "10:00 3"}));

  e.capturas.FijarCelda(1, 0);
  e.capturas.Editar();  // asks for 08:00's new time
  e.capturas.FijarCelda(1, 1);
  e.capturas.Editar();                                   // 08:00 takes group 2...
  e.capturas.Editar();                                   // ...and 3
  ASSERT_TRUE(e.ep.dialogos.Responder(std::optional<std::string>("12:00")));
  // The new time is dropped because the group went from 1 to 3 while the box was open; both rows
  // keep their times.
  EXPECT_EQ(e.Horas(), (std::vector<std::string>{"08:00 3", "10:00 3"}));

  e.dependientes.ElegirPrograma();
  e.dependientes.Eliminar();  // the only row emptied meanwhile
  ASSERT_TRUE(e.ep.dialogos.Responder(std::optional<std::string>("/opt/otro.sh")));
  // The emptied row is still there at index 0, but the chosen program is not put into it.
  EXPECT_EQ(e.dependientes.Filas()[0].programa, "");

  // Held by pointer so that the editor can be destroyed while its question is still open.
  auto capturas = std::make_unique<EditorCapturas>(e.shell, e.ep.dialogos);
  capturas->Cargar();
  bool hecho = false;
  capturas->Continuamente([&] { hecho = true; });
  capturas.reset();
  ASSERT_TRUE(e.ep.dialogos.Responder(Respuesta::Yes));
  // The box still accepts the answer, but neither the command nor its `hecho` runs. The table
  // keeps its two entries, as the earlier edits stayed in the rows of `e.capturas` and were not
  // applied.
  EXPECT_FALSE(hecho);
  EXPECT_EQ(e.shell.ajustes.ConstComm, 0);
  EXPECT_EQ(e.Tabla().size(), 2u);
}

// The exit timer's question is asked only outside every wait on the line:
// during a session, while its programs run, and while an exchange on the
// line waits (a window's command), the exit waits for a later minute and
// no capture starts meanwhile.
TEST(Planificador, the_exit_timer_asks_nothing_while_anything_waits_on_the_line) {
  struct Ocupacion {
    const char* nombre;
    std::function<void(prueba::PlanificadorPrueba&, bool)> fijar;
  };
  const Ocupacion casos[] = {
      {"session", [](prueba::PlanificadorPrueba& p, bool si) { p.vista.enCurso = si; }},
      {"dependent programs", [](prueba::PlanificadorPrueba& p, bool si) { p.dependientesEnCurso = si; }},
      {"exchange on the line", [](prueba::PlanificadorPrueba& p, bool si) { p.vista.lineaOcupada = si; }},
  };
  for (const Ocupacion& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A new planner for each case, so that a pending exit or a question counted in one does not
    // carry into the next.
    prueba::PlanificadorPrueba p(FechaHora{2024, 6, 10, 9, 0, 0});
    p.shell.ajustes.Terminacion = 1;
    p.Activar();
    c.fijar(p, true);
    // `TimerSalida` is called directly and the clock stands still, so no other timer can affect
    // the result. While busy it asks nothing and only leaves the exit pending.
    p.planificador.TimerSalida();
    EXPECT_EQ(p.vista.preguntasSalida, 0);
    EXPECT_TRUE(p.estado.salidaPendiente);
    c.fijar(p, false);
    // Once the line is free the next tick asks, and the view accepts by default, so one question
    // leads to one exit.
    p.planificador.TimerSalida();
    EXPECT_EQ(p.vista.preguntasSalida, 1);
    EXPECT_EQ(p.vista.salidas, 1);
  }
}

}  // namespace
}  // namespace vw
