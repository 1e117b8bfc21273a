// The dependent-programs editor: rows shown in the current language
// whatever language they were made in, the program chooser refusing the
// program itself, parameters, and what "Aplicar" writes.
#include <gtest/gtest.h>

#include "platform/testing/entorno_prueba.h"
#include "scheduler/dependent_programs_editor.h"
#include "scheduler/tests/editor_decision.h"

namespace vw {
namespace {

// The language is set in the texts and in the shell alike, before a test calls Cargar. Tests pass
// another language to see entries made in Spanish shown in it.
struct Editor {
  EntornoPrueba ep;
  EstadoShell shell;
  EditorDependientes editor{shell, ep.entorno};
  explicit Editor(int idioma = kIdiomaEspanol) {
    CargarTextosFijos(shell.textos);
    CargarIdioma(shell.textos, idioma);
    shell.IdiomaActual = idioma;
  }
  // The stored entries in position order with the empty ones left out, so a test compares only
  // what was really written.
  std::vector<std::string> Tabla() const {
    std::vector<std::string> r;
    for (const auto& e : shell.ajustes.ProgramasDependientes.Entradas())
      if (!e.empty()) r.push_back(e);
    return r;
  }
};

TEST(SchedulePRG, rows_show_in_the_current_language_and_apply_writes_them_in_it) {
  Editor e(kIdiomaIngles);
  // A Spanish entry opened in English. The double colon marks a program that is waited for
  // (modal); a single one marks a program that is only started.
  e.shell.ajustes.ProgramasDependientes.Agregar("Previo a cada comunicaci\xF3n::copia.sh");
  e.shell.ajustes.ProgramasDependientes.Agregar("Cuando quiera:otro.sh");   // no language has it
  e.shell.ajustes.ProgramasDependientes.Agregar("sin dos puntos");          // hand-edited
  e.editor.Cargar();
  ASSERT_EQ(e.editor.Filas().size(), 3u);
  EXPECT_EQ(e.editor.TextoCuando(e.editor.Filas()[0]), "Before each communication");
  EXPECT_TRUE(e.editor.Filas()[0].modal);
  EXPECT_EQ(e.editor.Filas()[0].programa, "copia.sh");
  // A trigger that is not recognised is shown as it was stored, since there is no text number to
  // translate it from.
  EXPECT_EQ(e.editor.TextoCuando(e.editor.Filas()[1]), "Cuando quiera");
  EXPECT_EQ(e.editor.TextoCuando(e.editor.Filas()[2]), "sin dos puntos");
  EXPECT_EQ(e.editor.Aplicar(), "");
  // Only the recognised trigger is rewritten in English. The other two entries come back exactly
  // as they were, so applying does not lose what was edited by hand.
  EXPECT_EQ(e.Tabla(), (std::vector<std::string>{"Before each communication::copia.sh", "Cuando quiera:otro.sh",
                                                 "sin dos puntos"}));
  // Aplicar also writes the settings file: the entry must stand right under its section heading.
  EXPECT_NE(e.ep.Leer("VornWin.ini").find("[SchedulP]\r\nBefore each communication::copia.sh\r\n"),
            std::string::npos);
}

TEST(SchedulePRG, add_delete_trigger_modal_and_rows_lacking_a_part_dropped_at_apply) {
  Editor e;
  e.editor.Cargar();
  ASSERT_EQ(e.editor.Filas().size(), 1u);  // one empty row
  EXPECT_FALSE(e.editor.Agregar());        // the first row is filled by double-click
  // Triggers are chosen by the number of their text: 2011 is the start of the program and 2012,
  // used below, its end.
  e.editor.ElegirDisparador(2011);
  e.ep.dialogos.archivos = {std::string("/opt/copia/copia.sh")};
  e.editor.ElegirPrograma();
  e.editor.AlternarModal();
  EXPECT_TRUE(e.editor.Agregar());
  // Rows count from 1 and the added row becomes the current one, so the next choices go to it
  // without a call to FijarFila.
  EXPECT_EQ(e.editor.FilaActual(), 2);
  e.editor.ElegirDisparador(2016);  // no command: dropped
  EXPECT_TRUE(e.editor.Agregar());
  e.editor.ElegirDisparador(2012);
  e.ep.dialogos.archivos = {std::string("/opt/fin.sh")};
  e.editor.ElegirPrograma();
  // The blanks around the answer are trimmed and the parameters joined to the program with one
  // blank, giving "/opt/fin.sh /X" below.
  e.ep.dialogos.textos = {std::string(" /X ")};
  e.editor.Parametros();
  EXPECT_EQ(e.ep.dialogos.preguntas.back().texto, "Ingrese par\xE1metros para /opt/fin.sh");
  EXPECT_TRUE(e.editor.AplicarHabilitado());
  EXPECT_EQ(e.editor.Aplicar(), "");
  EXPECT_FALSE(e.editor.AplicarHabilitado());
  // Three rows make two entries: the middle one has a trigger but no program. The first has "::"
  // because AlternarModal was called on it.
  EXPECT_EQ(e.Tabla(), (std::vector<std::string>{"Al ejecutarse el VornWin::/opt/copia/copia.sh",
                                                 "Al salir del VornWin:/opt/fin.sh /X"}));

  e.editor.FijarFila(1);
  e.editor.Eliminar();
  // Dropping the incomplete row concerned the stored table only. The grid still had three rows
  // after "Aplicar", so two are left after this deletion.
  ASSERT_EQ(e.editor.Filas().size(), 2u);
  e.editor.Eliminar();
  e.editor.Eliminar();  // the only row left is emptied, never removed
  ASSERT_EQ(e.editor.Filas().size(), 1u);
  // The last row goes back to its default values, the same state as a fresh load with no entries.
  EXPECT_EQ(e.editor.Filas()[0], FilaDependiente{});
}

TEST(SchedulePRG, the_program_itself_is_refused_and_a_cancelled_chooser_changes_nothing) {
  Editor e;
  e.editor.Cargar();
  e.editor.ElegirDisparador(2013);
  // The program is recognised by its file name alone: folder, kind of slash, upper or lower case
  // and the .exe ending make no difference.
  for (const char* propio : {"/usr/local/bin/vornwin", "C:\\VORNWIN\\VORNWIN.EXE", "/opt/VornWin"}) {
    e.ep.dialogos.archivos = {std::string(propio)};
    e.editor.ElegirPrograma();
    EXPECT_EQ(e.editor.Filas()[0].programa, "") << propio;
    EXPECT_EQ(e.ep.dialogos.preguntas.back().texto, "No puede ejecutarse el programa a si mismo");
  }
  e.ep.dialogos.archivos = {std::nullopt};
  e.editor.ElegirPrograma();
  // A cancelled chooser leaves the row's program as it was, here still empty after the refusals.
  EXPECT_EQ(e.editor.Filas()[0].programa, "");
  // The whole name has to match; one that merely begins with the program's name is allowed.
  EXPECT_FALSE(EsProgramaPropio("/opt/vornwin-copia.sh"));
}

TEST(SchedulePRG, cancel_with_changes_asks_and_yes_applies) {
  Editor e;
  e.editor.Cargar();
  e.editor.ElegirDisparador(2014);
  e.ep.dialogos.archivos = {std::string("/opt/x.sh")};
  e.editor.ElegirPrograma();
  // Cancel first, to show that nothing is written and the changes stay pending; then Yes, which
  // applies them and closes.
  e.ep.dialogos.respuestas = {Respuesta::Cancel, Respuesta::Yes};
  EXPECT_EQ(prueba::Decision([&](auto d) { e.editor.Cancelar(d); }), CierreEditor::Quedarse);
  EXPECT_TRUE(e.Tabla().empty());
  EXPECT_EQ(prueba::Decision([&](auto d) { e.editor.Cancelar(d); }), CierreEditor::Cerrar);
  EXPECT_EQ(e.Tabla(), std::vector<std::string>{"Posterior a cada comunicaci\xF3n:/opt/x.sh"});
}

}  // namespace
}  // namespace vw
