/*
 * Drives the menu editor through scripted dialogs and a test environment that holds Comedor.dat. A
 * test queues typed entries or button answers first, then runs a command inside Fin, which gives
 * back what the command handed to its callback. Edits stay in the editor's rows, with Modificado
 * set, until Aplicar or a Yes at closing writes the file; loading again drops them. The boxes
 * shown are kept in order in preguntas, so their number and position tell whether an entry was
 * refused, asked again or cancelled.
 */
#include "canteen/menu_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/command_end.h"
#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

// The order of the members matters: editor is given p.entorno and textos, so both have to be
// declared, and so built, before it. The texts are loaded in the constructor body, before a test
// can call the editor.
struct Editor {
  EntornoPrueba p;
  TablaTextos textos;
  EditorMenus editor{p.entorno, textos, kIdiomaEspanol};

  Editor() {
    CargarTextosFijos(textos);
    CargarIdioma(textos, kIdiomaEspanol);
  }
  // The four prompts of Agregar, in their order.
  void Escribir(std::vector<std::optional<std::string>> entradas) {
    // Entries join the end of the script; nullopt stands for a cancelled box.
    for (auto& e : entradas) p.dialogos.textos.push_back(std::move(e));
  }
  std::vector<std::string> Codigos() const {
    std::vector<std::string> c;
    for (const auto& f : editor.Filas()) c.push_back(f.Codigo);
    return c;
  }
  // Messages, questions and prompts share one list, so the last may be any of them. At least one
  // box must have been shown, since back() on an empty list is undefined.
  std::string UltimoMensaje() const { return p.dialogos.preguntas.back().texto; }
};

TEST(MenuEditor, without_a_file_shows_one_empty_row_and_closes_without_asking_or_writing) {
  Editor e;
  e.editor.Cargar();
  ASSERT_EQ(e.editor.Filas().size(), 1u);
  // The empty row is only there to be shown: it is no change, so closing has nothing to ask or
  // write.
  EXPECT_EQ(e.editor.Filas()[0], LineaMenuComedor{});
  EXPECT_FALSE(e.editor.Modificado());
  // Cerrar hands over true when the window may close.
  EXPECT_EQ(true, Fin<bool>([&](auto h) { e.editor.Cerrar(h); }));
  EXPECT_TRUE(e.p.dialogos.preguntas.empty());
  EXPECT_FALSE(e.p.Existe("Comedor.dat"));
}

TEST(MenuEditor, added_menus_are_sorted_by_code_in_the_grid_and_the_file) {
  Editor e;
  e.editor.Cargar();
  e.Escribir({"  almuerzo$12,50", "12", "1200", "1500"});
  // Agregar hands over the row where the new menu landed after sorting, or nullopt when it was
  // given up. Here 12 lands at 0, then 03 goes before it at 0, and 07 between the two at 1.
  EXPECT_EQ(Fin<std::optional<int>>([&](auto h) { e.editor.Agregar(h); }).value(), 0);
  e.Escribir({"desayuno", "3", "700", "930"});
  EXPECT_EQ(Fin<std::optional<int>>([&](auto h) { e.editor.Agregar(h); }).value(), 0);
  e.Escribir({"merienda", "07", "16:00", "18:0"});
  EXPECT_EQ(Fin<std::optional<int>>([&](auto h) { e.editor.Agregar(h); }).value(), 1);
  EXPECT_EQ(e.Codigos(), (std::vector<std::string>{"03", "07", "12"}));
  EXPECT_TRUE(e.editor.Modificado());
  ASSERT_TRUE(e.editor.Aplicar());
  EXPECT_FALSE(e.editor.Modificado());
  EXPECT_EQ(e.p.Leer("Comedor.dat"),
            "03  07:00  09:30  DESAYUNO\r\n"
            "07  16:00  18:00  MERIENDA\r\n"
            "12  12:00  15:00  ALMUERZO$12,50\r\n");
  // What the editor wrote reads back into the same rows.
  EditorMenus otra(e.p.entorno, e.textos, kIdiomaEspanol);
  otra.Cargar();
  EXPECT_EQ(otra.Filas(), e.editor.Filas());
}

// A refused entry of a new menu is said and asked again with what was
// typed, the description typed before it kept; cancelling gives the new
// menu up, and the editor stays modified by the prompts that accepted.
TEST(MenuEditor, a_refused_prompt_is_asked_again_and_cancel_drops_the_new_row) {
  Editor e;
  e.p.Escribir("Comedor.dat", "01  12:00  14:00  ALMUERZO\r\n");
  e.editor.Cargar();
  // In order: description, refused code, code, refused start, start, end. These six prompts and
  // the two refusal messages make the 8 boxes below, with the messages at 2 and 5.
  e.Escribir({"cena", "100", "5", "2500", "2000", "2200"});
  EXPECT_EQ(Fin<std::optional<int>>([&](auto h) { e.editor.Agregar(h); }).value(), 1);
  EXPECT_EQ(e.editor.Filas()[1], (LineaMenuComedor{"05", "20:00", "22:00", "CENA"}));
  const auto& p = e.p.dialogos.preguntas;
  ASSERT_EQ(p.size(), 8u);
  // Each refusal says what the entry should have been.
  EXPECT_EQ(p[2].texto, "Ingreso incorrecto. Reintente\r\n"
                        "El c\xF3" "digo del men\xFA es un n\xFAmero entero del 1 al 99 (por ejemplo 7 o 07).");
  EXPECT_EQ(p[3].inicial, "100");  // the code prompt again, with what was typed
  EXPECT_EQ(p[3].texto, e.textos[403]);
  EXPECT_EQ(p[5].texto, "Ingreso incorrecto. Reintente\r\n"
                        "La hora se escribe hh:mm o hhmm, de 00:00 a 23:59 (por ejemplo 12:30 o 1230).");
  EXPECT_EQ(p[6].inicial, "2500");

  // Loading again throws away CENA, which was not applied, so the second part starts from one
  // menu.
  e.p.Escribir("Comedor.dat", "01  12:00  14:00  ALMUERZO\r\n");
  e.editor.Cargar();
  e.Escribir({"cena", "100", std::nullopt});
  EXPECT_EQ(Fin<std::optional<int>>([&](auto h) { e.editor.Agregar(h); }).value(), std::nullopt);
  // The last box is the code prompt asked again, the one that was cancelled, and not the refusal
  // before it.
  EXPECT_EQ(e.UltimoMensaje(), e.textos[403]);
  EXPECT_EQ(e.Codigos(), (std::vector<std::string>{"01"}));
  EXPECT_TRUE(e.editor.Modificado());
  // Closing asks; Cancel keeps the window, No closes without writing.
  e.p.dialogos.respuestas = {Respuesta::Cancel};
  EXPECT_EQ(false, Fin<bool>([&](auto h) { e.editor.Cerrar(h); }));
  EXPECT_EQ(e.UltimoMensaje(), e.textos[1082]);
  e.p.dialogos.respuestas = {Respuesta::No};
  EXPECT_EQ(true, Fin<bool>([&](auto h) { e.editor.Cerrar(h); }));
  EXPECT_EQ(e.p.Leer("Comedor.dat"), "01  12:00  14:00  ALMUERZO\r\n");
}

TEST(MenuEditor, a_code_another_menu_has_is_refused_on_add_and_on_edit) {
  Editor e;
  e.p.Escribir("Comedor.dat", "01  12:00  14:00  ALMUERZO\r\n02  20:00  22:00  CENA\r\n");
  e.editor.Cargar();
  // Only two entries are scripted, so the code prompt asked again finds none left and the menu is
  // given up. That makes four boxes: description, code, refusal and code again.
  e.Escribir({"postre", "1"});
  EXPECT_EQ(Fin<std::optional<int>>([&](auto h) { e.editor.Agregar(h); }).value(), std::nullopt);
  ASSERT_EQ(e.p.dialogos.preguntas.size(), 4u);
  EXPECT_EQ(e.p.dialogos.preguntas[2].texto,
            "Ya hay un men\xFA con el c\xF3"
            "digo 01");
  EXPECT_EQ(e.editor.Filas().size(), 2u);

  e.Escribir({"01"});
  // Unlike Agregar, Editar does not ask again: a refused entry ends the command with false and
  // leaves the cell as it was.
  EXPECT_EQ(false, Fin<bool>([&](auto h) { e.editor.Editar(1, kColCodigo, h); }));
  EXPECT_EQ(e.editor.Filas()[1].Codigo, "02");
  // Its own code again is no repetition.
  e.Escribir({"2"});
  EXPECT_EQ(true, Fin<bool>([&](auto h) { e.editor.Editar(1, kColCodigo, h); }));
}

TEST(MenuEditor, an_edit_in_place_changes_the_cell_and_keeps_the_row_where_it_is) {
  Editor e;
  e.p.Escribir("Comedor.dat", "03  12:00  14:00  ALMUERZO\r\n07  20:00  22:00  CENA\r\n");
  e.editor.Cargar();
  e.Escribir({"20"});
  EXPECT_EQ(true, Fin<bool>([&](auto h) { e.editor.Editar(0, kColCodigo, h); }));
  // An edit does not sort: 20 stays above 07, and Aplicar further down writes the rows in that
  // same order.
  EXPECT_EQ(e.Codigos(), (std::vector<std::string>{"20", "07"}));
  e.Escribir({"25:00"});
  EXPECT_EQ(false, Fin<bool>([&](auto h) { e.editor.Editar(0, kColHasta, h); }));
  EXPECT_EQ(e.UltimoMensaje(), e.textos[357] + "\r\n" + TextoFijo(TextoFijoComedor::HoraMenuInvalida, kIdiomaEspanol));
  EXPECT_EQ(e.editor.Filas()[0].Hasta, "14:00");
  // A refused code says what a code is; a cancelled box says nothing.
  e.Escribir({"abc"});
  EXPECT_EQ(false, Fin<bool>([&](auto h) { e.editor.Editar(0, kColCodigo, h); }));
  EXPECT_EQ(e.UltimoMensaje(),
            e.textos[357] + "\r\n" + TextoFijo(TextoFijoComedor::CodigoMenuInvalido, kIdiomaEspanol));
  e.Escribir({std::nullopt});
  // Taken before the command, so that the difference counts just the boxes of this edit.
  const size_t preguntas = e.p.dialogos.preguntas.size();
  EXPECT_EQ(false, Fin<bool>([&](auto h) { e.editor.Editar(0, kColDescripcion, h); }));
  EXPECT_EQ(e.p.dialogos.preguntas.size(), preguntas + 1);  // the prompt alone
  EXPECT_EQ(e.editor.Filas()[0].Descripcion, "ALMUERZO");
  ASSERT_TRUE(e.editor.Aplicar());
  EXPECT_EQ(e.p.Leer("Comedor.dat"), "20  12:00  14:00  ALMUERZO\r\n07  20:00  22:00  CENA\r\n");
}

TEST(MenuEditor, deleting_the_last_menu_after_yes_writes_an_empty_file) {
  Editor e;
  e.p.Escribir("Comedor.dat", "01  12:00  14:00  ALMUERZO\r\n");
  e.editor.Cargar();
  e.p.dialogos.respuestas = {Respuesta::No};
  EXPECT_EQ(false, Fin<bool>([&](auto h) { e.editor.Eliminar(0, h); }));
  EXPECT_EQ(e.UltimoMensaje(), e.textos[459] + "ALMUERZO");
  e.p.dialogos.respuestas = {Respuesta::Yes};
  EXPECT_EQ(true, Fin<bool>([&](auto h) { e.editor.Eliminar(0, h); }));
  EXPECT_TRUE(e.editor.Filas().empty());
  // Yes at the closing question writes first.
  e.p.dialogos.respuestas = {Respuesta::Yes};
  EXPECT_EQ(true, Fin<bool>([&](auto h) { e.editor.Cerrar(h); }));
  // Having no menus left is a change like any other and is written as a file of zero bytes; in the
  // first test, where nothing changed, no file appears.
  EXPECT_TRUE(e.p.Existe("Comedor.dat"));
  EXPECT_EQ(e.p.Leer("Comedor.dat"), "");
}

TEST(MenuEditor, sorting_keeps_the_cells_of_a_short_row_whole) {
  Editor e;
  // The first line has a code and nothing more. The cells it lacks stay empty, and its code is
  // kept as read, where a typed 9 would become 09.
  e.p.Escribir("Comedor.dat", "9\r\n05  12:00  14:00  ALMUERZO\r\n");
  e.editor.Cargar();
  e.Escribir({"cena", "1", "2000", "2200"});
  // This asks whether a row came back at all: an optional holding row 0 is true as well.
  ASSERT_TRUE(Fin<std::optional<int>>([&](auto h) { e.editor.Agregar(h); }).value());
  EXPECT_EQ(e.Codigos(), (std::vector<std::string>{"01", "05", "9"}));
  EXPECT_EQ(e.editor.Filas()[2], (LineaMenuComedor{"9", "", "", ""}));
}

TEST(MenuEditor, a_menus_file_it_could_not_read_is_never_replaced) {
  Editor e;
  // A directory under the file's name exists but cannot be read as a file, unlike a missing file,
  // which the editor takes for an empty list without a word.
  std::filesystem::create_directory(e.p.entorno.Archivo("Comedor.dat"));
  e.editor.Cargar();
  EXPECT_EQ(e.p.dialogos.preguntas.size(), 1u);
  e.Escribir({"cena", "1", "2000", "2200"});
  ASSERT_TRUE(Fin<std::optional<int>>([&](auto h) { e.editor.Agregar(h); }).value());
  // The menus on disk are unknown after the failed read, so writing the grid could destroy them.
  // Aplicar refuses, and the new menu stays pending in the editor.
  EXPECT_FALSE(e.editor.Aplicar());
  EXPECT_TRUE(e.editor.Modificado());
  EXPECT_TRUE(std::filesystem::is_directory(e.p.entorno.Archivo("Comedor.dat")));
}

}  // namespace
}  // namespace vw
