// The list editors' questions, prompts and file dialogs hold nobody. A
// command that asks returns at once, having done nothing yet; its boxes
// may stay on the screen (here: inside a session's wait, the script leaving
// them open as an operator who does not answer), and each answer, when it
// comes, takes the command on, acting on what the question named.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lists/employee_list_editor.h"
#include "lists/events_editor.h"
#include "lists/messages_editor.h"
#include "lists/multi_list_editor.h"
#include "lists/schedules_editor.h"
#include "lists/single_list_editor.h"
#include "lists/tests/lists_fixture.h"

namespace vw {
namespace {

using prueba::ListasPrueba;

// Runs the commands of six list editors with every box held open, and checks that nothing has
// happened before the answers come. Each row of kCasos sets up an editor, gives a command and
// names the boxes it must put up in order; the parameterized test answers them one at a time,
// checking the state before the first answer and after the last. The closing test changes or
// destroys what a question named while its box is still up. Every test body builds its own Listas,
// so files, boxes and the recorded decision are not shared between cases.
struct Listas : ListasPrueba {
  EditorTablaUnica unica{p.entorno, t(), kIdiomaEspanol, TipoLista::Suspendidos};
  EditorTablasMultiples multiple{p.entorno, t(), kIdiomaEspanol, TipoLista::Habilitados, DisenoLista::CuatroTablas};
  EditorListaLegajos legajos{p.entorno, t(), kIdiomaEspanol};
  EditorEventos eventos{p.entorno, t(), kIdiomaEspanol};
  EditorMensajes mensajes{shell, p.entorno};
  EditorHorarios horarios{p.entorno, t(), kIdiomaEspanol};
  // What a command that decides (closing) decided.
  std::optional<bool> decidido;
  std::function<void(bool)> Decidir() {
    return [this](bool d) { decidido = d; };
  }
  Listas() {
    p.tiempo.FijarFechaHora(FechaHora{2024, 6, 15, 10, 0, 0});
    // The editors' commands run inside a session's wait; the boxes stay.
    p.dialogos.FijarDentroDeEspera([] { return true; });
    p.dialogos.retener = true;
  }
};

// One box the command puts up, and how the operator answers it: a question
// with `respuesta`, the others with `texto` ("@name": that file of the
// program folder; nothing: cancelled).
struct Contestacion {
  // Compared with the kind of box actually open, so a command that asks in another order fails; it
  // also picks which form of answer is given.
  const char* tipo;
  Respuesta respuesta = Respuesta::Ok;
  std::optional<std::string> texto = std::nullopt;
};

struct Caso {
  const char* nombre;
  std::function<void(Listas&)> preparar;
  // The command, `hecho` handed on to it.
  std::function<void(Listas&, std::function<void()> hecho)> pedir;
  std::vector<Contestacion> contestaciones;
  // Holds while the first box is open (nothing done yet), and once all
  // are answered.
  std::function<void(Listas&)> antes;
  std::function<void(Listas&)> despues;
};

// Schedule 1 has its first day filled and six blank lines for the rest, so day 2 starts empty;
// schedule 2 follows with its own first day.
const std::string kHorarios = "Horario 1\r\n08:00 12:00 14:00 18:00\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
                              "Horario 2\r\n09:00 12:00 14:00 18:00\r\n";

// Each row gives the name, the preparation, the command, the answers in the order the boxes
// appear, the check before the first answer and the check after the last.
const Caso kCasos[] = {
    {"closing_a_single_list_saves_it_under_the_name_chosen",
     [](Listas& f) {
       f.unica.Iniciar("");
       // The unsaved card is what makes the close ask; it is written to the file padded to twelve
       // digits.
       f.unica.Agregar("42");
     },
     [](Listas& f, auto hecho) {
       // The decision is stored before `hecho` is called, so it is already there when the test
       // sees the command finished.
       f.unica.Cerrar([&f, hecho](bool d) {
         f.decidido = d;
         hecho();
       });
     },
     {{"Preguntar", Respuesta::Yes}, {"ElegirGuardar", Respuesta::Ok, "@nueva.sus"}},
     [](Listas& f) {
       EXPECT_FALSE(f.p.Existe("nueva.sus"));
       EXPECT_TRUE(f.unica.Modificada());
     },
     [](Listas& f) {
       EXPECT_EQ(f.p.Leer("nueva.sus"), "000000000042\r\n");
       EXPECT_EQ(f.decidido, true);
     }},
    {"opening_another_multi_table_list_after_dropping_the_changes",
     [](Listas& f) {
       f.p.Escribir("otra.hab", "T0\r\n0000000005\r\n");
       f.multiple.Iniciar("");
       f.multiple.Nuevo();
       // Left unsaved on purpose: 7 must still be in table 0 while the question is up, and give
       // way to the file's 5 after No and the choice of otra.hab.
       f.multiple.Agregar("7");
     },
     [](Listas& f, auto hecho) { f.multiple.Abrir(hecho); },
     {{"Preguntar", Respuesta::No}, {"ElegirAbrir", Respuesta::Ok, "@otra.hab"}},
     [](Listas& f) { EXPECT_EQ(f.multiple.Tabla(0).Valores(), std::vector<uint64_t>{7}); },
     [](Listas& f) {
       EXPECT_EQ(f.multiple.Tabla(0).Valores(), std::vector<uint64_t>{5});
       EXPECT_FALSE(f.multiple.Modificada());
     }},
    {"closing_the_employee_list_cancelled_keeps_it",
     [](Listas& f) {
       f.p.Escribir("Emples00.TXT", "       123Perez\r\n");
       f.legajos.Iniciar("");
       f.legajos.Marcar(0);
     },
     [](Listas& f, auto hecho) {
       f.legajos.Cerrar([&f, hecho](bool d) {
         f.decidido = d;
         hecho();
       });
     },
     {{"Preguntar", Respuesta::Cancel}},
     [](Listas& f) { EXPECT_FALSE(f.decidido); },
     [](Listas& f) {
       // Cancel still calls back, with false. Being optional, `decidido` tells that apart from the
       // empty state checked while the box was open.
       EXPECT_EQ(f.decidido, false);
       EXPECT_TRUE(f.legajos.Modificada());
     }},
    {"new_events_after_saving_the_ones_typed",
     [](Listas& f) {
       f.eventos.Iniciar("");
       f.eventos.ElegirEvento(0, 6);
       f.eventos.ElegirDia(0, 1);
       f.eventos.ConfirmarHora(0, "12:30");
     },
     [](Listas& f, auto hecho) { f.eventos.Nuevo(hecho); },
     {{"Preguntar", Respuesta::Yes}, {"ElegirGuardar", Respuesta::Ok, "@uno.evn"}},
     [](Listas& f) { EXPECT_EQ(f.eventos.CantEventos(), 1); },
     [](Listas& f) {
       // Event choice 6, day choice 1 and 12:30 come out as this one line. The save must come
       // before the clearing, or the file would lack the event.
       EXPECT_EQ(f.p.Leer("uno.evn"), "7L123002\r\n");
       EXPECT_EQ(f.eventos.CantEventos(), 0);
       EXPECT_FALSE(f.eventos.Modificado());
     }},
    {"a_card_typed_for_a_message",
     [](Listas& f) {
       f.shell.ajustes.MensajesReloj.Fijar(1, "A");
       f.mensajes.Cargar();
     },
     [](Listas& f, auto hecho) { f.mensajes.EditarTarjeta(1, 0, hecho); },
     {{"PedirTexto", Respuesta::Ok, "555"}},
     [](Listas& f) {
       EXPECT_EQ(f.mensajes.Filas(1)[0].tarjeta, "");
       EXPECT_FALSE(f.mensajes.Modificado());
     },
     [](Listas& f) {
       EXPECT_EQ(f.mensajes.Filas(1)[0].tarjeta, "555");
       // Filling the blank row adds a new blank one below it, so one card makes two rows.
       EXPECT_EQ(f.mensajes.Filas(1).size(), 2u);
     }},
    {"a_blanked_message_loses_its_cards_on_ok",
     [](Listas& f) {
       f.shell.ajustes.MensajesReloj.Fijar(1, "A");
       // Card 22 with its two dates, for message 1. Loaded, it shows as two rows, the card and the
       // blank one, and drops to one when the cards go.
       f.p.Escribir("Mensajes.txt", "        2215/06/202430/06/2024 1\r\n");
       f.mensajes.Cargar();
     },
     [](Listas& f, auto hecho) { f.mensajes.ConfirmarTexto(1, "", hecho); },
     {{"Preguntar", Respuesta::Ok}},
     [](Listas& f) { EXPECT_EQ(f.mensajes.Filas(1).size(), 2u); },
     [](Listas& f) { EXPECT_EQ(f.mensajes.Filas(1).size(), 1u); }},
    {"a_schedule_deleted",
     [](Listas& f) {
       f.p.Escribir("Horarios.dat", kHorarios);
       f.horarios.Cargar();
     },
     [](Listas& f, auto hecho) { f.horarios.EliminarHorario(1, hecho); },
     {{"Preguntar", Respuesta::Yes}},
     [](Listas& f) { EXPECT_TRUE(f.horarios.Horario(1).EnUso()); },
     [](Listas& f) {
       EXPECT_FALSE(f.horarios.Horario(1).EnUso());
       // Deleting schedule 1 empties its place without moving the others up: schedule 2 keeps its
       // number.
       EXPECT_TRUE(f.horarios.Horario(2).EnUso());
     }},
    {"a_card_taken_from_another_schedule",
     [](Listas& f) {
       f.p.Escribir("Horarios.dat", kHorarios);
       // Card 123 starts out in schedule 1, while schedule 2 is the one shown, so inserting it
       // there has to ask before taking it over.
       f.p.Escribir("HorXCard.dat", "        123 1\r\n");
       f.horarios.Cargar();
       f.horarios.Mostrar(2);
     },
     [](Listas& f, auto hecho) { f.horarios.InsertarTarjeta(hecho); },
     {{"PedirTexto", Respuesta::Ok, "123"}, {"Preguntar", Respuesta::Yes}},
     [](Listas& f) { EXPECT_TRUE(f.horarios.TarjetasMostradas().empty()); },
     [](Listas& f) {
       EXPECT_EQ(f.horarios.TarjetasMostradas(), std::vector<int>{123});
       // Showing schedule 1 again proves the card was moved, not copied.
       f.horarios.Mostrar(1);
       EXPECT_TRUE(f.horarios.TarjetasMostradas().empty());
     }},
    {"a_day_typed_walks_to_the_next_day",
     [](Listas& f) {
       f.p.Escribir("Horarios.dat", kHorarios);
       f.horarios.Cargar();
     },
     [](Listas& f, auto hecho) { f.horarios.EditarDia(1, 2, [hecho](int) { hecho(); }); },
     {{"PedirTexto", Respuesta::Ok, "25:00 12:00 14:00 18:00"},
      {"Preguntar", Respuesta::Yes},
      {"PedirTexto", Respuesta::Ok, "07:00 12:00 14:00 18:00"},
      {"PedirTexto", Respuesta::Ok, std::nullopt}},
     [](Listas& f) { EXPECT_TRUE(f.horarios.Horario(1).dias[1].empty()); },
     [](Listas& f) {
       // Day 2 is dias[1]. The 25:00 entry is refused with a question, Yes brings the prompt back,
       // and the 07:00 entry is taken; the walk then prompts for day 3, where the cancel ends it
       // and leaves dias[2] empty.
       EXPECT_EQ(f.horarios.Horario(1).dias[1], "07:00 12:00 14:00 18:00");
       EXPECT_TRUE(f.horarios.Horario(1).dias[2].empty());
     }},
    {"leaving_the_schedules_saves_them",
     [](Listas& f) {
       f.p.Escribir("Horarios.dat", kHorarios);
       f.horarios.Cargar();
       f.horarios.LimpiarDia(2, 1);
     },
     [](Listas& f, auto hecho) {
       f.horarios.ConfirmarSalida([&f, hecho](bool d) {
         f.decidido = d;
         hecho();
       });
     },
     {{"Preguntar", Respuesta::Yes}},
     [](Listas& f) { EXPECT_EQ(f.p.Leer("Horarios.dat"), kHorarios); },
     [](Listas& f) {
       EXPECT_EQ(f.decidido, true);
       // Read back from the file, not from the editor, to show the save took place. Schedule 2,
       // day 1 in the editor's count is [1].dias[0] here.
       EXPECT_TRUE(LeerHorarios(f.p.entorno, f.t())[1].dias[0].empty());
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Caso;
// without it a failing case would be printed as raw bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class PreguntasAbiertas : public ::testing::TestWithParam<Caso> {};

TEST_P(PreguntasAbiertas, the_command_returns_at_once_and_each_answer_takes_it_on) {
  const Caso& c = GetParam();
  Listas f;
  c.preparar(f);
  f.p.dialogos.preguntas.clear();
  bool hecho = false;
  c.pedir(f, [&hecho] { hecho = true; });
  // Runs with the first box still unanswered; a command that acted before asking, or while its box
  // was up, fails here.
  c.antes(f);
  for (const Contestacion& r : c.contestaciones) {
    SCOPED_TRACE(r.tipo);
    ASSERT_FALSE(hecho) << "done before every box was answered";
    // Exactly one box each time round: the next must be up as soon as the previous answer is
    // given, and two must never be open together.
    ASSERT_EQ(f.p.dialogos.abiertas.size(), 1u) << "no box left open: it was answered where it was asked";
    EXPECT_EQ(f.p.dialogos.abiertas.front().tipo, r.tipo);
    if (std::string(r.tipo) == "Preguntar") {
      ASSERT_TRUE(f.p.dialogos.Responder(r.respuesta));
    } else {
      std::optional<std::string> texto = r.texto;
      // The folder belongs to this case's environment, which does not exist when the table is
      // built, so "@otra.hab" becomes a full path here. An empty optional passes through unchanged
      // as a cancel.
      if (texto && !texto->empty() && texto->front() == '@') texto = f.p.entorno.Archivo(texto->substr(1)).string();
      ASSERT_TRUE(f.p.dialogos.Responder(texto));
    }
  }
  EXPECT_TRUE(f.p.dialogos.abiertas.empty());
  EXPECT_TRUE(hecho);
  c.despues(f);
}

// The case names become test names, so they must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(ListEditors, PreguntasAbiertas, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

// The answer goes to what the question named, taken again when it comes:
// a row that changed meanwhile takes nothing; a message written again
// keeps its cards; an editor gone meanwhile gets nothing.
TEST(ListEditorsAnswers, an_answer_acts_on_what_the_question_named_as_it_is_then) {
  Listas f;
  f.shell.ajustes.MensajesReloj.Fijar(1, "A");
  f.p.Escribir("Mensajes.txt", "        2215/06/202430/06/2024 1\r\n");
  f.mensajes.Cargar();
  f.mensajes.EditarTarjeta(1, 0);
  // The blank row moves up to index 0, so an answer applied by index alone would write 99 into it.
  f.mensajes.EliminarFila(1, 0);  // the row asked about goes meanwhile
  ASSERT_TRUE(f.p.dialogos.Responder(std::optional<std::string>("99")));
  EXPECT_EQ(f.mensajes.Filas(1).size(), 1u);
  EXPECT_EQ(f.mensajes.Filas(1)[0].tarjeta, "");

  // Puts card 22 back for the second part, which needs a message that has a card to lose.
  f.p.Escribir("Mensajes.txt", "        2215/06/202430/06/2024 1\r\n");
  f.mensajes.Cargar();
  f.mensajes.ConfirmarTexto(1, "");
  // The OK would remove the cards of a blank message; by the time it comes the message has text
  // again, so both rows stay.
  f.mensajes.ConfirmarTexto(1, "OTRA");  // written again before the OK
  ASSERT_TRUE(f.p.dialogos.Responder(Respuesta::Ok));
  EXPECT_EQ(f.mensajes.Filas(1).size(), 2u);
  EXPECT_TRUE(f.p.dialogos.abiertas.empty());

  // Held by pointer so that it can be destroyed while its question is still up.
  auto unica = std::make_unique<EditorTablaUnica>(f.p.entorno, f.t(), kIdiomaEspanol, TipoLista::Suspendidos);
  unica->Iniciar("");
  unica->Agregar("42");
  bool decidido = false;
  unica->Cerrar([&](bool) { decidido = true; });
  unica.reset();
  // The box outlives its editor and can still be answered. With the editor alive, this Yes would
  // go on to the save dialog, as in the first case of the table.
  ASSERT_TRUE(f.p.dialogos.Responder(Respuesta::Yes));
  EXPECT_FALSE(decidido);
  EXPECT_TRUE(f.p.dialogos.abiertas.empty());  // no save dialog for a list that is gone
}

}  // namespace
}  // namespace vw
