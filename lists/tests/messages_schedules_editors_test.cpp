/*
 * Drives the messages and schedules editors through scripted dialogs: textos answers the text
 * prompts in order, with nullopt as an empty answer, and respuestas answers the buttons. Edits
 * stay in the editor until Aplicar or Aceptar writes them out, and closing with changes asks
 * first. A test must therefore queue its answers before the call that uses them, in the order the
 * prompts appear.
 */
#include <gtest/gtest.h>

#include "lists/messages_editor.h"
#include "lists/schedules_editor.h"
#include "lists/tests/lists_fixture.h"

namespace vw {
namespace {

using prueba::Dado;
using prueba::ListasPrueba;

// The base is built first, so e can take shell and p.entorno from it. The constructor body runs
// after e exists, which means today becomes 15/06/2024 only then, before any test calls Cargar.
struct Mensajes : ListasPrueba {
  Mensajes() { p.tiempo.FijarFechaHora(FechaHora{2024, 6, 15, 10, 0, 0}); }
  EditorMensajes e{shell, p.entorno};
};

TEST(MessagesEditor, texts_rows_and_dates_then_apply) {
  Mensajes f;
  f.shell.ajustes.MensajesReloj.Fijar(1, "A");
  f.shell.ajustes.MensajesReloj.Fijar(2, "B");
  f.shell.ajustes.MensajesReloj.Fijar(3, "C");
  f.p.Escribir("Mensajes.txt", "        2215/06/202430/06/2024 2\r\n");
  f.e.Cargar();
  ASSERT_EQ(f.e.Filas(2).size(), 2u);  // the row and the trailing empty one
  EXPECT_FALSE(f.e.Modificado());
  // Insert followed by a card adds a new empty row at the end.
  f.p.dialogos.textos.push_back("33");
  f.e.EditarTarjeta(3, 0);
  EXPECT_EQ(f.e.Filas(3).size(), 2u);
  // Picking yesterday puts today; a from date after the to date moves both.
  f.e.ElegirFecha(3, 0, 2, FechaHora{2024, 6, 20, 0, 0, 0});
  // Column 1 is the from date and column 2 the to date. The 14th lies before today, the 15th, so
  // today is stored instead.
  f.e.ElegirFecha(3, 0, 1, FechaHora{2024, 6, 14, 0, 0, 0});
  EXPECT_EQ(f.e.Filas(3)[0].desde, "15/06/2024");
  f.e.ElegirFecha(3, 0, 1, FechaHora{2024, 6, 25, 0, 0, 0});
  EXPECT_EQ(f.e.Filas(3)[0].hasta, "25/06/2024");
  // The ninety days count from today, not from the row's from date: 15 June plus 90 is 13
  // September, whereas 25 June would give 23 September.
  f.e.ElegirFechaNoventaDias(3, 0, 2);
  EXPECT_EQ(f.e.Filas(3)[0].hasta, "13/09/2024");
  // Delete on the trailing empty row does nothing.
  f.e.EliminarFila(3, 1);
  EXPECT_EQ(f.e.Filas(3).size(), 2u);
  // Blanking message 2 with a card in its first row asks; OK empties it.
  f.p.dialogos.respuestas.push_back(Respuesta::Ok);
  f.e.ConfirmarTexto(2, "   ");
  EXPECT_FALSE(f.e.FilasHabilitadas(2));
  EXPECT_EQ(f.e.Filas(2).size(), 1u);
  EXPECT_EQ(f.e.Texto(2), std::string(20, ' '));
  ASSERT_TRUE(f.e.Aplicar());
  // Message 2 is blank by now, so C moves down from 3 to 2 and its row for card 33 is written with
  // number 2. Card 22 went with the blanked message.
  EXPECT_EQ(f.shell.ajustes.MensajesReloj[2], "C");
  EXPECT_EQ(f.p.Leer("Mensajes.txt"), "        3325/06/202413/09/2024 2\r\n");
  // No button answer is queued here: after Aplicar nothing is left to save, and closing goes
  // straight through.
  EXPECT_EQ(Dado<bool>([&](auto d) { f.e.Cerrar(d); }), true);
}

TEST(MessagesEditor, cancelling_the_blanking_question_keeps_the_rows_and_closing_asks) {
  Mensajes f;
  f.shell.ajustes.MensajesReloj.Fijar(1, "A");
  f.p.Escribir("Mensajes.txt", "        2215/06/202430/06/2024 1\r\n");
  f.e.Cargar();
  f.p.dialogos.respuestas.push_back(Respuesta::Cancel);
  f.e.ConfirmarTexto(1, "");
  EXPECT_EQ(f.e.Filas(1).size(), 2u);
  f.e.ConfirmarTexto(1, "OTRA VEZ");
  EXPECT_TRUE(f.e.FilasHabilitadas(1));
  // Cancel keeps the editor open and hands on false. No, queued next, closes it and drops the
  // edit, so the setting is still "A".
  f.p.dialogos.respuestas.push_back(Respuesta::Cancel);
  EXPECT_EQ(Dado<bool>([&](auto d) { f.e.Cerrar(d); }), false);
  f.p.dialogos.respuestas.push_back(Respuesta::No);
  EXPECT_EQ(Dado<bool>([&](auto d) { f.e.Cerrar(d); }), true);
  EXPECT_EQ(f.shell.ajustes.MensajesReloj[1], "A");
}

struct Horarios : ListasPrueba {
  EditorHorarios e{p.entorno, t(), kIdiomaEspanol};
};

TEST(SchedulesEditor, editing_monday_walks_through_the_week) {
  Horarios f;
  f.e.Cargar();
  EXPECT_EQ(f.e.Mostrado(), 1);
  EXPECT_FALSE(f.e.ListaHabilitada());
  auto& d = f.p.dialogos;
  // The first answer is the title, then come Monday to Wednesday, and the nullopt falls on
  // Thursday. The walk hands on the day it ended on, hence 4. Hours typed as "8:00" are stored as
  // "08:00".
  d.textos = {std::string("Admin"), std::string("8:00 12:00 14:00 18:00"), std::string("8:00 12:00 14:00 18:00"),
              std::string("08:00 12:00 14:00 18:00"), std::nullopt};
  EXPECT_EQ(Dado<int>([&](auto fin) { f.e.EditarDia(1, 1, fin); }), 4);
  EXPECT_EQ(f.e.Horario(1).titulo, "Horario 1: Admin");
  EXPECT_EQ(f.e.Horario(1).dias[0], "08:00 12:00 14:00 18:00");
  EXPECT_EQ(f.e.Horario(1).dias[2], "08:00 12:00 14:00 18:00");
  EXPECT_TRUE(f.e.Horario(1).dias[3].empty());  // an empty answer on Thursday stops the walk
  // Tuesday offered Monday's text.
  ASSERT_GE(d.preguntas.size(), 3u);
  EXPECT_EQ(d.preguntas[2].inicial, "08:00 12:00 14:00 18:00");
  EXPECT_TRUE(f.e.Modificados());
}

TEST(SchedulesEditor, refused_entries_ask_again_and_no_stops) {
  Horarios f;
  f.e.Cargar();
  auto& d = f.p.dialogos;
  // After the title, two marks instead of four are refused and Yes asks again; then 24:00 is
  // refused and No ends the walk. The title alone does not count as a change.
  d.textos = {std::string("x"), std::string("08:00 12:00"), std::string("24:00 12:00 14:00 18:00")};
  d.respuestas = {Respuesta::Yes, Respuesta::No};
  f.e.EditarDia(1, 1);
  EXPECT_TRUE(f.e.Horario(1).dias[0].empty());
  EXPECT_FALSE(f.e.Modificados());
}

TEST(SchedulesEditor, minutes_no_whole_number_holds_are_a_wrong_time_to_type_again) {
  Horarios f;
  f.e.Cargar();
  auto& d = f.p.dialogos;
  d.textos = {std::string("x"), std::string("08:1e99 12:00 14:00 18:00"), std::string("08:15 12:00 14:00 18:00"),
              std::nullopt};
  d.respuestas = {Respuesta::Yes};
  f.e.EditarDia(1, 1);
  ASSERT_GE(d.preguntas.size(), 4u);
  EXPECT_EQ(d.preguntas[2].tipo, "Preguntar");
  // preguntas records text prompts and boxes in one sequence: 0 is the title, 1 Monday, 2 the
  // error box and 3 Monday again, which offers the refused text for correction.
  EXPECT_EQ(d.preguntas[2].texto, f.t()[1278]);  // the time is wrong
  EXPECT_EQ(d.preguntas[3].inicial, "08:1e99 12:00 14:00 18:00");
  EXPECT_EQ(f.e.Horario(1).dias[0], "08:15 12:00 14:00 18:00");
}

TEST(SchedulesEditor, cards_move_between_schedules_when_asked_and_the_files_are_written) {
  Horarios f;
  // Each schedule takes a title line and seven day lines, so the six blank lines after Monday are
  // needed for "Horario 2" to be read as a title.
  f.p.Escribir("Horarios.dat", "Horario 1\r\n08:00 12:00 14:00 18:00\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
                               "Horario 2\r\n09:00 12:00 14:00 18:00\r\n");
  f.p.Escribir("HorXCard.dat", "        123 1\r\n");
  f.e.Cargar();
  EXPECT_TRUE(f.e.ListaHabilitada());
  EXPECT_EQ(f.e.TarjetasMostradas(), (std::vector<int>{123}));
  f.e.Mostrar(2);
  auto& d = f.p.dialogos;
  d.textos = {std::string("0"), std::string("4001"), std::string("123")};
  // The No answers the question about taking card 123 from schedule 1; 0 and 4001 only bring the
  // text prompt back.
  d.respuestas = {Respuesta::No};
  f.e.InsertarTarjeta();  // asked again twice, then No: nothing added
  EXPECT_TRUE(f.e.TarjetasMostradas().empty());
  d.textos = {std::string("123")};
  d.respuestas = {Respuesta::Yes};
  f.e.InsertarTarjeta();
  EXPECT_EQ(f.e.TarjetasMostradas(), (std::vector<int>{123}));
  ASSERT_TRUE(f.e.Aceptar());
  EXPECT_EQ(f.p.Leer("HorXCard.dat"), "        123 2\r\n");
  // Enter on a card with an empty answer removes it.
  d.textos = {std::nullopt};
  f.e.EditarTarjeta(123);
  EXPECT_TRUE(f.e.TarjetasMostradas().empty());
  // The removal was never accepted, so leaving with No discards it and the file still holds card
  // 123 under schedule 2.
  d.respuestas = {Respuesta::No};
  EXPECT_EQ(Dado<bool>([&](auto decidir) { f.e.ConfirmarSalida(decidir); }), true);
  EXPECT_EQ(f.p.Leer("HorXCard.dat"), "        123 2\r\n");
}

TEST(SchedulesEditor, insert_takes_the_first_free_schedule_and_delete_frees_one) {
  Horarios f;
  f.e.Cargar();
  auto& d = f.p.dialogos;
  d.textos = {std::string("  Turno  "), std::string("06:00 10:00 11:00 14:00"), std::nullopt};
  // The outer optional from Dado tells whether the command answered at all, the inner one whether
  // a schedule was added; comparing with 1 checks both.
  EXPECT_EQ(Dado<std::optional<int>>([&](auto agregado) { f.e.Agregar(agregado); }), 1);
  EXPECT_EQ(f.e.Horario(1).titulo, "Horario 1: Turno");
  d.respuestas = {Respuesta::No};
  f.e.EliminarHorario(1);
  EXPECT_TRUE(f.e.Horario(1).EnUso());
  d.respuestas = {Respuesta::Yes};
  f.e.EliminarHorario(1);
  EXPECT_FALSE(f.e.Horario(1).EnUso());
  EXPECT_EQ(f.e.Horario(1).titulo, "Horario 1");
}

}  // namespace
}  // namespace vw
