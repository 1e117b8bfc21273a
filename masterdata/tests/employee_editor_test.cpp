/*
 * Runs the employee editor against scripted dialog answers and checks the rows, the modified flag
 * and the file on disk. A test queues its answers with Textos or Respuestas first, then runs a
 * command through Fin, which yields what the command handed to its callback. The editor works on
 * the same datos that the tests read and alter directly, so a test can set up a state without
 * going through prompts. Rows are counted from 1.
 */
#include <gtest/gtest.h>

#include "masterdata/employee_editor.h"
#include "masterdata/tests/editor_fixture.h"

namespace vw {
namespace {

// Starts each test with two rows already in name order: ACOSTA with card 123 in row 1 and PEREZ
// with card 456 in row 2.
struct EdicionLegajos : Edicion {
  // Built from the base's e, which exists by then because a base is constructed before the
  // members.
  EditorLegajos editor{e};
  EdicionLegajos() {
    datos.actual.EmpresaArchivoLegajos = "Emples00.TXT";
    datos.legajos.Agregar(Legajo{"ACOSTA", "1", "123", "ADM"});
    datos.legajos.Agregar(Legajo{"PEREZ", "2", "456", "ADM"});
  }
  std::vector<std::string> Nombres() const {
    std::vector<std::string> n;
    for (const auto& l : datos.legajos.Filas()) n.push_back(l.Nombre);
    return n;
  }
};

// Card 00123 equals 123 by value, so it is refused. The five questions are name, card, refusal,
// card again and number; the refusal uses up none of the four queued texts.
TEST(EditorLegajos, an_insert_refuses_a_card_in_use_proposes_it_again_and_sorts_the_new_row_in) {
  EdicionLegajos c;
  // The description fills 30 columns and the code follows. The new row takes this first schedule's
  // code without its trailing blanks.
  c.datos.horarios.entradas[0] = std::string(30, 'd') + "TARDE     ";
  // Name, card 00123 (ACOSTA's), card 789, number proposed (the card).
  c.Textos({"molina", "00123", "789", "789"});
  // The callback gets the row's place after the sort, not the place where it was added.
  EXPECT_EQ(Fin<int>([&](auto h) { c.editor.Agregar(h); }), 2);
  EXPECT_EQ(c.Nombres(), (std::vector<std::string>{"ACOSTA", "MOLINA", "PEREZ"}));
  EXPECT_EQ(c.datos.legajos[2], (Legajo{"MOLINA", "789", "789", "TARDE"}));
  EXPECT_TRUE(c.editor.Modificado());
  ASSERT_EQ(c.p.dialogos.preguntas.size(), 5u);
  EXPECT_EQ(c.p.dialogos.preguntas[2].texto, "El n\xFAmero de tarjeta ingresado est\xE1 siendo usado por ACOSTA");
}

// The prompts come as name, card, number. Each pass cancels one of them, so nothing may be stored
// before the last answer; 0 stands for no row.
TEST(EditorLegajos, a_cancelled_prompt_adds_nothing) {
  for (int cancelada = 0; cancelada < 3; ++cancelada) {
    EdicionLegajos c;
    std::vector<std::optional<std::string>> t = {"LUNA", "999", "5"};
    t[static_cast<size_t>(cancelada)] = std::nullopt;
    c.Textos(t);
    EXPECT_EQ(Fin<int>([&](auto h) { c.editor.Agregar(h); }), 0);
    EXPECT_EQ(c.datos.legajos.CantLegajos(), 2) << cancelada;
  }
}

// A single blank row stands for an empty table. An insert overwrites it instead of adding a second
// row, and deleting the last employee puts it back, so the count is 1 throughout.
TEST(EditorLegajos, the_first_employee_fills_the_blank_row_and_deleting_the_only_one_leaves_it_blank) {
  EdicionLegajos c;
  c.datos.legajos.Vaciar();
  c.datos.legajos.Agregar(Legajo{});
  c.Textos({"UNO", "1", "1"});
  EXPECT_EQ(Fin<int>([&](auto h) { c.editor.Agregar(h); }), 1);
  EXPECT_EQ(c.datos.legajos.CantLegajos(), 1);
  EXPECT_EQ(c.datos.legajos[1].Horario, "");  // no schedule loaded

  c.Respuestas({Respuesta::Yes});
  c.editor.Eliminar(1, [](int) {});
  EXPECT_EQ(c.datos.legajos.CantLegajos(), 1);
  EXPECT_TRUE(c.datos.legajos[1].Vacio());
  // Delete on a blank row asks nothing.
  const size_t preguntas = c.p.dialogos.preguntas.size();
  c.editor.Eliminar(1, [](int) {});
  EXPECT_EQ(c.p.dialogos.preguntas.size(), preguntas);
  // Applying deletes the file.
  c.p.Escribir("Emples00.TXT", "x\r\n");
  // A lone blank row gives no line to write, so the file just created above has to go.
  EXPECT_TRUE(c.editor.Aplicar());
  EXPECT_FALSE(c.p.Existe("Emples00.TXT"));
  EXPECT_FALSE(c.editor.Modificado());
}

TEST(EditorLegajos, editing_a_card_refuses_another_employee_s_card_as_an_insert_does) {
  EdicionLegajos c;
  // PEREZ's card: 0123 is ACOSTA's, refused and proposed again; 777 taken.
  c.Textos({"0123", "777"});
  // Column 2 is the card and column 0 the name.
  EXPECT_EQ(true, Fin<bool>([&](auto h) { c.editor.EditarCelda(2, 2, h); }));
  EXPECT_EQ(c.datos.legajos[2].Tarjeta, "777");
  EXPECT_EQ(c.Preguntas()[1], "El n\xFAmero de tarjeta ingresado est\xE1 siendo usado por ACOSTA");
  // The employee's own card is no conflict.
  c.Textos({"00777"});
  EXPECT_EQ(true, Fin<bool>([&](auto h) { c.editor.EditarCelda(2, 2, h); }));
  // Name upper-cased; Cancel keeps the old name.
  c.Textos({"gomez"});
  EXPECT_EQ(true, Fin<bool>([&](auto h) { c.editor.EditarCelda(2, 0, h); }));
  EXPECT_EQ(c.datos.legajos[2].Nombre, "GOMEZ");
  c.Textos({std::nullopt});
  EXPECT_EQ(false, Fin<bool>([&](auto h) { c.editor.EditarCelda(2, 0, h); }));
  EXPECT_EQ(c.datos.legajos[2].Nombre, "GOMEZ");
}

// Schedules are indexed from 0, rows from 1. Both rows already have ADM, so assigning entry 0
// changes nothing and leaves the flag down.
TEST(EditorLegajos, a_schedule_goes_to_every_selected_row_and_only_a_real_change_marks_the_table) {
  EdicionLegajos c;
  c.datos.horarios.entradas[0] = std::string(30, 'd') + "ADM";
  c.datos.horarios.entradas[1] = std::string(30, 'd') + "NOCHE";
  EXPECT_FALSE(c.editor.AsignarHorario(1, 2, 0));
  EXPECT_FALSE(c.editor.Modificado());
  // The range is given last row first and still covers both rows.
  EXPECT_TRUE(c.editor.AsignarHorario(2, 1, 1));
  EXPECT_EQ(c.datos.legajos[1].Horario, "NOCHE");
  EXPECT_EQ(c.datos.legajos[2].Horario, "NOCHE");
  EXPECT_TRUE(c.editor.Modificado());
}

TEST(EditorLegajos, leaving_with_changes_asks_and_a_failed_write_keeps_them_and_the_window) {
  EdicionLegajos c;
  c.editor.FijarModificado(true);
  c.Respuestas({Respuesta::Cancel});
  // false tells the caller to keep the window open.
  EXPECT_EQ(false, Fin<bool>([&](auto h) { c.editor.Cerrar(h); }));
  EXPECT_EQ(c.datos.legajos.CantLegajos(), 2);

  // A file name from the settings that is not a bare name: nothing written.
  c.datos.actual.EmpresaArchivoLegajos = "../Emples00.TXT";
  c.Respuestas({Respuesta::Yes});
  EXPECT_EQ(false, Fin<bool>([&](auto h) { c.editor.Cerrar(h); }));
  // The flag must survive a failed write: it is what makes the next Cerrar ask.
  EXPECT_TRUE(c.editor.Modificado());
  EXPECT_EQ(c.datos.legajos.CantLegajos(), 2);

  c.datos.actual.EmpresaArchivoLegajos = "Emples00.TXT";
  EXPECT_TRUE(c.editor.Aceptar());
  EXPECT_EQ(c.p.Leer("Emples00.TXT"), LineaLegajo(c.datos.legajos[1]) + "\r\n" + LineaLegajo(c.datos.legajos[2]) + "\r\n");
}

// No drops what was not applied: the table is the employee file again, and
// leaving next time asks nothing.
TEST(EditorLegajos, no_to_the_leaving_question_reads_the_employee_file_again) {
  EdicionLegajos c;
  // The file holds only PEREZ while the table holds two rows, so a reread can be told apart from
  // merely undoing the rename.
  c.p.Escribir("Emples00.TXT", LineaLegajo({"PEREZ", "2", "456", "ADM"}) + "\r\n");
  c.Textos({"gomez"});
  ASSERT_EQ(true, Fin<bool>([&](auto h) { c.editor.EditarCelda(2, 0, h); }));
  ASSERT_TRUE(c.editor.Modificado());
  c.Respuestas({Respuesta::No});
  EXPECT_EQ(true, Fin<bool>([&](auto h) { c.editor.Cerrar(h); }));
  EXPECT_FALSE(c.editor.Modificado());
  EXPECT_EQ(c.Nombres(), std::vector<std::string>{"PEREZ"});
  EXPECT_EQ(c.datos.legajos[1], (Legajo{"PEREZ", "2", "456", "ADM"}));
  const size_t preguntas = c.p.dialogos.preguntas.size();
  EXPECT_EQ(true, Fin<bool>([&](auto h) { c.editor.Cerrar(h); }));
  EXPECT_EQ(c.p.dialogos.preguntas.size(), preguntas);
}

TEST(EditorLegajos, inserts_stop_at_the_editor_s_capacity_with_a_message_that_says_it) {
  EdicionLegajos c;
  c.datos.legajos.Vaciar();
  // Fills the table directly, so no prompt is recorded on the way to the limit.
  for (int i = 0; i < TablaLegajos::kCapacidadAltas; ++i)
    c.datos.legajos.Agregar(Legajo{"N" + std::to_string(i), "", std::to_string(i), ""});
  // The limit is checked before the first prompt: the message is the only question recorded.
  EXPECT_EQ(Fin<int>([&](auto h) { c.editor.Agregar(h); }), 0);
  EXPECT_EQ(c.Preguntas(), (std::vector<std::string>{"Este sistema no permite registrar m\xE1s de 2000 empleados"}));
}

}  // namespace
}  // namespace vw
