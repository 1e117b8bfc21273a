/*
 * Drives the clock-groups window with simulated clicks and keys against a small clocks file, then
 * checks the grid, the file and the messages shown. The fixture writes and loads that file before
 * the window opens, because the marks come from the loaded records. Groups are stored as a bit
 * mask, where group n adds 2^(n-1), so most expectations compare a toggled cell with the number
 * written back. The last tests cover starting a session: a group may have to be chosen first, and
 * a session in progress blocks the choice.
 */
#include "app/ui/configuraciones_window.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/tests/dialog_test_context.h"
#include "app/ui/main_window.h"
#include "config/clocks_file.h"

namespace vw {
namespace {

// Builds one caret-separated record ending in CR LF. Location is the 10th field and the group mask
// the 11th; the doubled backslash puts a literal backslash in the file, not a tab.
std::string Linea(const std::string& serie, const std::string& ubicacion, const std::string& grupos) {
  return serie + "^1^9600^^VORN.TXT^^^0^0^" + ubicacion + "^" + grupos + "^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n";
}

// Two clocks share serial 12345; the second is in group 4 already.
const std::string kRelojes = Linea("12345", "Entrada", "1") + Linea("12345", "Planta", " 8") +
                             Linea("77777", "Dep\xF3sito", "1");

// An empty archivo writes no file at all, yet the path is still set and read, which gives the case
// without clocks.
struct Prueba : ContextoPrueba {
  explicit Prueba(const std::string& archivo = kRelojes, int idioma = kIdiomaEspanol)
      : ContextoPrueba(idioma) {
    if (!archivo.empty()) p.Escribir("VornW.cfg", archivo);
    programa.relojes.ArchivoConfiguracion = p.entorno.Archivo("VornW.cfg");
    LeerConfiguraciones(programa.relojes);
  }
  // The window is a top-level widget found by searching the application, so one left behind would
  // turn up in the next test. This body runs before the members and the base are destroyed, so the
  // window goes while its context still exists.
  ~Prueba() {
    if (VentanaConfiguraciones* v = Ventana()) delete v;
  }
  VentanaConfiguraciones* Abrir() {
    MenuConfiguraciones(contextos.shell);
    QCoreApplication::processEvents();
    return Ventana();
  }
  // Hidden top-level widgets are listed too, so a window that was closed but not deleted is still
  // found here.
  static VentanaConfiguraciones* Ventana() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* v = qobject_cast<VentanaConfiguraciones*>(w)) return v;
    return nullptr;
  }
};

// Column 0 holds the location, so a group's number is also its column. Return flips the current
// cell: a second call with the same arguments takes the mark off again.
void Alternar(VentanaConfiguraciones& v, int fila, int grupo) {
  v.Grilla()->setCurrentCell(fila, grupo);
  QTest::keyClick(v.Grilla(), Qt::Key_Return);
}

// The cell must exist, since item() gives null outside the grid and the result is used directly.
bool Rojo(VentanaConfiguraciones& v, int fila, int grupo) {
  return v.Grilla()->item(fila, grupo)->background().color() == QColor(255, 0, 0);
}

TEST(Configuraciones, shows_the_saved_clocks_by_groups) {
  Prueba c;
  VentanaConfiguraciones* v = c.Abrir();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(c.programa.shell.OperacionActual, "ECFG");
  QTableWidget* g = v->Grilla();
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(g->horizontalHeaderItem(0)->text(), QStringLiteral("Configuraciones -> "));
  // The file holds the accented letter as the single byte F3; the grid must show it decoded.
  EXPECT_EQ(g->item(2, 0)->text(), QString::fromUtf8("Depósito"));
  EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("X"));
  // The second clock's mask is " 8", which is 2^3, so its mark falls in column 4 and column 1
  // stays blank. The leading space does not disturb the reading.
  EXPECT_EQ(g->item(1, 4)->text(), QStringLiteral("X"));
  EXPECT_EQ(g->item(1, 1)->text(), QString());
  EXPECT_EQ(g->currentRow(), 0);
  EXPECT_EQ(g->currentColumn(), 1);
  EXPECT_FALSE(v->PanelInvalido()->isVisibleTo(v));
  EXPECT_FALSE(v->BotonAplicar()->isEnabled());
}

TEST(Configuraciones, the_same_serial_twice_in_a_group_is_red_and_refused) {
  Prueba c;
  VentanaConfiguraciones* v = c.Abrir();
  ASSERT_NE(v, nullptr);
  Alternar(*v, 0, 4);
  EXPECT_TRUE(Rojo(*v, 0, 4));
  EXPECT_TRUE(Rojo(*v, 1, 4));
  // Red belongs to the cell, not the row. In group 1 the first clock shares the column with 77777,
  // a different serial, so there is no conflict.
  EXPECT_FALSE(Rojo(*v, 0, 1));
  EXPECT_TRUE(v->PanelInvalido()->isVisibleTo(v));
  // A conflict leaves the button enabled; the refusal comes when it is clicked.
  EXPECT_TRUE(v->BotonAplicar()->isEnabled());

  QTest::mouseClick(v->BotonAplicar(), Qt::LeftButton);
  EXPECT_EQ(c.Mensajes(), std::vector<std::string>{"Hay un error de configuraci\xF3n.\r\nNo se puede guardar la informaci\xF3n"});
  // A write would have turned the masks "1" into " 1", so an identical file shows that nothing was
  // saved.
  EXPECT_EQ(c.p.Leer("VornW.cfg"), kRelojes);

  // Removing one mark clears the red and the panel.
  Alternar(*v, 1, 4);
  EXPECT_FALSE(Rojo(*v, 0, 4));
  EXPECT_FALSE(v->PanelInvalido()->isVisibleTo(v));
}

TEST(Configuraciones, applying_marks_in_groups_1_and_3_writes_5_into_the_clocks_file) {
  Prueba c;
  VentanaConfiguraciones* v = c.Abrir();
  ASSERT_NE(v, nullptr);
  Alternar(*v, 0, 3);
  QTest::mouseClick(v->BotonAplicar(), Qt::LeftButton);
  EXPECT_TRUE(c.Mensajes().empty());
  EXPECT_FALSE(v->BotonAplicar()->isEnabled());
  // The first clock had group 1 and gains group 3: 1 + 4 = 5. All the records are rewritten, and a
  // mask gets a leading space, so the untouched third clock changes from "1" to " 1".
  EXPECT_EQ(c.p.Leer("VornW.cfg"),
            Linea("12345", "Entrada", " 5") + Linea("12345", "Planta", " 8") + Linea("77777", "Dep\xF3sito", " 1"));
  // The loaded records are updated along with the file. They count from 1 here, so grid row 0 is
  // record 1.
  EXPECT_EQ(c.programa.relojes.ConfiguracionArchivo[1][campo::GruposConfiguracion], " 5");
}

TEST(Configuraciones, closing_with_unapplied_marks_asks_cancel_keeps_no_drops) {
  Prueba c;
  VentanaConfiguraciones* v = c.Abrir();
  ASSERT_NE(v, nullptr);
  Alternar(*v, 2, 8);

  // The answer has to be in place before the key is sent, because the question is raised while the
  // close is being handled.
  c.p.dialogos.respuestas = {Respuesta::Cancel};
  QTest::keyClick(v, Qt::Key_Escape);
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(v->Grilla()->item(2, 8)->text(), QStringLiteral("X"));
  EXPECT_EQ(c.Mensajes(), std::vector<std::string>{"Los datos fueron modificados. Desea salvarlos."});

  c.p.dialogos.respuestas = {Respuesta::No};
  v->close();
  EXPECT_FALSE(v->isVisible());
  EXPECT_EQ(c.p.Leer("VornW.cfg"), kRelojes);

  // The next showing displays the saved groups.
  ASSERT_EQ(c.Abrir(), v);
  EXPECT_EQ(v->Grilla()->item(2, 8)->text(), QString());
  EXPECT_FALSE(v->BotonAplicar()->isEnabled());
}

TEST(Configuraciones, yes_with_a_conflict_keeps_the_window_and_its_marks) {
  Prueba c;
  VentanaConfiguraciones* v = c.Abrir();
  ASSERT_NE(v, nullptr);
  Alternar(*v, 0, 4);
  // Yes asks to save, but serial 12345 is now twice in group 4, so the save is refused and the
  // close with it.
  c.p.dialogos.respuestas = {Respuesta::Yes};
  QTest::mouseClick(v->BotonCancelar(), Qt::LeftButton);
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(v->Grilla()->item(0, 4)->text(), QStringLiteral("X"));
  EXPECT_EQ(c.p.Leer("VornW.cfg"), kRelojes);

  // "Aceptar" with the conflict: refused, the window stays.
  QTest::mouseClick(v->BotonAceptar(), Qt::LeftButton);
  EXPECT_TRUE(v->isVisible());
  // Without it, "Aceptar" writes and hides.
  Alternar(*v, 0, 4);
  QTest::mouseClick(v->BotonAceptar(), Qt::LeftButton);
  EXPECT_FALSE(v->isVisible());
  EXPECT_EQ(c.p.Leer("VornW.cfg"),
            Linea("12345", "Entrada", " 1") + Linea("12345", "Planta", " 8") + Linea("77777", "Dep\xF3sito", " 1"));
}

// Closed inside a session's wait (a click runs there), the window asks
// without holding it: the question stays up with the window and its marks,
// and the answer, when given, saves and hides it.
TEST(Configuraciones, the_close_question_left_open_keeps_the_window_until_answered) {
  Prueba c;
  VentanaConfiguraciones* v = c.Abrir();
  ASSERT_NE(v, nullptr);
  Alternar(*v, 2, 8);
  c.p.dialogos.FijarDentroDeEspera([] { return true; });
  c.p.dialogos.retener = true;
  v->close();
  v->close();  // a second close asks nothing more
  ASSERT_EQ(c.p.dialogos.abiertas.size(), 1u);
  EXPECT_EQ(c.p.dialogos.abiertas.front().tipo, "Preguntar");
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(c.p.Leer("VornW.cfg"), kRelojes);
  ASSERT_TRUE(c.p.dialogos.Responder(Respuesta::Yes));
  EXPECT_FALSE(v->isVisible());
  // The third clock had group 1 and gained group 8: 1 + 128 = 129.
  EXPECT_EQ(c.p.Leer("VornW.cfg"),
            Linea("12345", "Entrada", " 1") + Linea("12345", "Planta", " 8") + Linea("77777", "Dep\xF3sito", " 129"));
}

TEST(Configuraciones, a_group_button_sets_the_active_group_and_tells_it) {
  Prueba c;
  VentanaConfiguraciones* v = c.Abrir();
  ASSERT_NE(v, nullptr);
  // Buttons count from 0 and groups from 1, so index 2 selects group 3.
  QTest::mouseClick(v->BotonGrupo(2), Qt::LeftButton);
  EXPECT_EQ(c.programa.arranque.ConfiguracionElegida, 3);
  EXPECT_EQ(c.Mensajes(), std::vector<std::string>{"Configuraci\xF3n activa: 3"});
}

TEST(Configuraciones, without_clocks_only_the_heading_shows) {
  Prueba c("");
  VentanaConfiguraciones* v = c.Abrir();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Grilla()->rowCount(), 0);
  QTest::keyClick(v->Grilla(), Qt::Key_Return);  // nothing to mark
  EXPECT_FALSE(v->BotonAplicar()->isEnabled());
}

TEST(Comunicar, asks_for_a_group_only_when_needed_and_never_during_a_session) {
  Prueba c;  // a clock in group 4: the question is needed
  bool enCurso = false;
  std::vector<int> sesiones;
  // enCurso is captured by reference, so changing it below alters what this same object reports.
  const InicioSesion sesion{[&] { return enCurso; }, [&](int s) { sesiones.push_back(s); }};

  ComunicarUi(c.contextos.shell, sesion);
  EXPECT_TRUE(sesiones.empty());
  EXPECT_EQ(c.programa.arranque.ConfiguracionElegida, 0);

  // While a session runs, the choice is ignored completely: neither the active group nor the
  // session list changes.
  enCurso = true;
  SelCFGUi(c.contextos.shell, 3, sesion);
  EXPECT_EQ(c.programa.arranque.ConfiguracionElegida, 0);
  EXPECT_TRUE(sesiones.empty());

  enCurso = false;
  SelCFGUi(c.contextos.shell, 3, sesion);
  EXPECT_EQ(c.programa.arranque.ConfiguracionElegida, 4);
  EXPECT_EQ(sesiones, std::vector<int>{11});
  // Group 4 is now chosen, so the same call that started nothing before goes straight to a
  // session.
  ComunicarUi(c.contextos.shell, sesion);
  EXPECT_EQ(sesiones, (std::vector<int>{11, 11}));
}

// Through the main window: the group question shows there, and a button
// starts the session for its group.
TEST(Comunicar, the_group_question_of_the_main_window_starts_the_chosen_group) {
  ProgramaPrueba prog;
  Programa& programa = prog.Prog();
  prog.P().Escribir("VornW.cfg", kRelojes);
  programa.relojes.ArchivoConfiguracion = prog.P().entorno.Archivo("VornW.cfg");
  LeerConfiguraciones(programa.relojes);
  ContextoShellUi& ctx = prog.aplicacion->contextos().shell;
  std::vector<int> sesiones;
  const InicioSesion sesion{[] { return false; }, [&](int s) { sesiones.push_back(s); }};
  // Routes the window's group buttons to SelCFGUi with the recording session, so the click below
  // travels the real path from button to handler. Index 1 arrives and group 2 is stored.
  prog.aplicacion->menus().SelCFG = [&](int i) { SelCFGUi(ctx, i, sesion); };

  VentanaInstalar& ventana = prog.Ventana();
  ComunicarUi(ctx, sesion);
  auto* pregunta = ventana.findChild<QWidget*>(QStringLiteral("FrameCFG"));
  ASSERT_NE(pregunta, nullptr);
  EXPECT_TRUE(pregunta->isVisibleTo(&ventana));
  EXPECT_TRUE(sesiones.empty());
  QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("SelCFG_1")), Qt::LeftButton);
  EXPECT_FALSE(pregunta->isVisibleTo(&ventana));
  EXPECT_EQ(programa.arranque.ConfiguracionElegida, 2);
  EXPECT_EQ(sesiones, std::vector<int>{11});
}

TEST(Configuraciones, every_caption_shows_whole_in_each_language) {
  for (int idioma : {kIdiomaEspanol, kIdiomaPortugues, kIdiomaIngles}) {
    // The language is fixed at construction, so each pass needs its own fixture; its destructor
    // removes the window before the next pass opens one.
    Prueba c(kRelojes, idioma);
    VentanaConfiguraciones* v = c.Abrir();
    ASSERT_NE(v, nullptr);
    Alternar(*v, 0, 4);  // the invalid-configuration panel too
    QCoreApplication::processEvents();
    ComprobarTitulos(*v, {QStringLiteral("CruzCFGInv")});
    for (int i = 0; i < kCantidadGrupos; ++i)
      EXPECT_EQ(v->BotonGrupo(i)->text(), QString::number(i + 1));
    const QString cabecera = v->Grilla()->horizontalHeaderItem(0)->text();
    EXPECT_FALSE(cabecera.trimmed().isEmpty());
    // The first column must hold its heading in full, with at least 6 pixels to spare, whatever
    // the length of the translation.
    EXPECT_GE(v->Grilla()->columnWidth(0),
              v->Grilla()->fontMetrics().horizontalAdvance(cabecera) + 6);
    Capturar(*v, std::string("Configuraciones_") + NombreIdioma(idioma));
  }
}

}  // namespace
}  // namespace vw
