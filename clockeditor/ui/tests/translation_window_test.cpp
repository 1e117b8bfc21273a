/*
 * Drives the code translation window over small clocks files, with scripted dialogs standing in
 * for the operator. An edit goes from the grid to the window's own cells and reaches the program's
 * TablaCambioCodigos when it is applied, by Aceptar or by answering Yes on closing; the tests
 * check both sides of that step. Answers are queued before the action that asks or, with retener
 * set, given afterwards through Responder. Grid column c is clock c, whose cells are at index c -
 * 1.
 */
#include "clockeditor/ui/translation_window.h"

#include <QHeaderView>
#include <QPointer>
#include <QAbstractButton>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/tests/dialog_test_context.h"
#include "config/clocks_file.h"
#include "platform/qt/qt_text.h"

namespace vw {
namespace {

struct Prueba : ContextoPrueba {
  Prueba() {
    programa.relojes.ArchivoConfiguracion = p.entorno.Archivo("VornW.cfg");
    p.Escribir("VornW.cfg",
               "00001^1^9600^^A.TXT^^^0^0^Casa central^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n"
               "00002^1^9600^^A.TXT^^^0^0^Deposito^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
    // Loads the program's own table too, so that a test can tell it from the copy the window reads
    // from the file.
    LeerConfiguraciones(programa.relojes);
  }
  ~Prueba() {
    std::vector<QPointer<QWidget>> v;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<VentanaTraduCod*>(w)) v.emplace_back(w);
    // Removes windows a test left open while the context they refer to still exists.
    for (auto& w : v) delete w.data();
  }
};

TEST(TraduCod, opening_on_a_clock_selects_its_column_and_enter_fills_it) {
  Prueba c;
  c.programa.relojes.ConfiguracionArchivo[1][campo::Ubicacion] = "Sin grabar";
  VentanaTraduCod* v = AbrirTraduCod(c.contextos.config, 2);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(c.programa.relojes.ConfiguracionArchivo[1][campo::Ubicacion], "Sin grabar")
      << "the file is read into the window's own table";
  EXPECT_EQ(v->Grid()->horizontalHeaderItem(2)->text(), QStringLiteral("Deposito"));
  EXPECT_EQ(v->Grid()->currentColumn(), 2);
  c.p.dialogos.textos = {std::string("01")};
  // Opening on clock 2 selected its whole column, so the one answer fills all 110 rows, down to
  // row 109.
  QTest::keyClick(v->Grid(), Qt::Key_Return);
  ASSERT_EQ(c.p.dialogos.preguntas.size(), 1u);
  EXPECT_EQ(c.p.dialogos.preguntas[0].texto, c.programa.shell.textos[180] + "F1");
  EXPECT_EQ(v->Grid()->item(109, 2)->text(), QStringLiteral("01"));
  EXPECT_EQ(v->Grid()->item(0, 1)->text(), QStringLiteral("F1"));
  Capturar(*v, "traducod");
  QTest::mouseClick(v->BotonAceptar(), Qt::LeftButton);
  const auto& tabla = c.programa.shell.ajustes.TablaCambioCodigos;
  // 110 rows were filled with 01 and the one whose code already is 01 needs no replacement, which
  // leaves 109 pairs. Entry 1, checked next, comes from row 0: code F1, then the clock's serial, a
  // colon and the replacement.
  ASSERT_EQ(tabla.Cantidad(), 109) << "the row of code 01 keeps its own code";
  EXPECT_EQ(tabla[1], (ParCambioCodigo{"F1", "00002:01"}));
}

TEST(TraduCod, closing_with_edits_asks_and_cancel_keeps_them) {
  Prueba c;
  VentanaTraduCod* v = AbrirTraduCod(c.contextos.config, 0);
  c.p.dialogos.textos = {std::string("X")};
  v->Grid()->setCurrentCell(7, 1);
  v->Editar();
  c.p.dialogos.respuestas = {Respuesta::Cancel};
  QTest::mouseClick(v->BotonCancelar(), Qt::LeftButton);
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(v->Grid()->item(7, 1)->text(), QStringLiteral("X"));
  c.p.dialogos.respuestas = {Respuesta::No};
  // Escape reaches the same close path as Cancelar. The window deletes itself once closed, so v is
  // not used after this.
  QTest::keyClick(v, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(c.programa.shell.ajustes.TablaCambioCodigos.Cantidad(), 0);
}

// While a session waits on the line under the window's events, nothing the
// window asks holds it: the replacement is asked in a box that holds nobody
// and fills the cells selected when it was asked, whatever is selected by
// the answer; closing with edits asks the same way and closes on the answer.
TEST(TraduCod, its_questions_hold_no_session) {
  Prueba c;
  // Reports a wait on the line, so that closing takes the Preguntar path rather than the blocking
  // MsgBox.
  c.p.dialogos.FijarDentroDeEspera([] { return true; });
  c.p.dialogos.retener = true;
  QPointer<VentanaTraduCod> v = AbrirTraduCod(c.contextos.config, 0);
  ASSERT_NE(v, nullptr);
  v->Grid()->setCurrentCell(7, 1);
  v->Editar();
  ASSERT_EQ(c.p.dialogos.abiertas.size(), 1u);
  EXPECT_EQ(c.p.dialogos.abiertas[0].tipo, "PedirTexto");
  // Moves the selection while the question is open; the answer below must still land in row 7 of
  // clock 1.
  v->Grid()->setCurrentCell(9, 2);
  ASSERT_TRUE(c.p.dialogos.Responder(std::optional<std::string>("X")));
  EXPECT_EQ(v->Grilla().celdas[7][0], "X");
  EXPECT_EQ(v->Grilla().celdas[9][1], v->Grilla().codigos[9]);

  QTest::keyClick(v, Qt::Key_Escape);
  ASSERT_EQ(c.p.dialogos.abiertas.size(), 1u);
  EXPECT_EQ(c.p.dialogos.abiertas[0].tipo, "Preguntar");
  EXPECT_TRUE(v->isVisible()) << "the window stays until the answer";
  ASSERT_TRUE(c.p.dialogos.Responder(Respuesta::Yes));
  QCoreApplication::processEvents();
  EXPECT_TRUE(v.isNull() || !v->isVisible());
  EXPECT_EQ(c.programa.shell.ajustes.TablaCambioCodigos[1], (ParCambioCodigo{"E1", "00001:X"}));
}

// The codes are a header column of their own: opened on the eighth clock,
// the grid scrolls its clock columns and the codes stay in sight.
TEST(TraduCod, opened_on_the_eighth_clock_the_codes_stay_in_sight) {
  Prueba c;
  std::string archivo;
  for (int i = 1; i <= 8; ++i)
    archivo += "0000" + std::to_string(i) + "^1^9600^^A.TXT^^^0^0^Reloj " + std::to_string(i) +
               "^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n";
  c.p.Escribir("VornW.cfg", archivo);
  VentanaTraduCod* v = AbrirTraduCod(c.contextos.config, 8);
  ASSERT_NE(v, nullptr);
  QCoreApplication::processEvents();
  QTableWidget* g = v->Grid();
  EXPECT_EQ(g->currentColumn(), 8);
  const int ancho = g->viewport()->width();
  const int x = g->columnViewportPosition(8);
  // The grid is made wide enough for five clock columns, so column 8 is in sight only because
  // showing the window scrolled to it.
  EXPECT_TRUE(x >= 0 && x + g->columnWidth(8) <= ancho) << "the eighth clock is in sight";
  ASSERT_TRUE(g->verticalHeader()->isVisible());
  EXPECT_GT(g->verticalHeader()->width(), 0);
  EXPECT_EQ(g->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("F1"));
  EXPECT_EQ(g->model()->headerData(109, Qt::Vertical).toString(), QStringLiteral("99"));
  ASSERT_NE(v->Esquina(), nullptr);
  EXPECT_EQ(v->Esquina()->text(), QStringLiteral("Código"));
  EXPECT_GT(v->Esquina()->width(), 0);
  Capturar(*v, "traducod_octavo");
  // Editing still reaches the clock's column.
  c.p.dialogos.textos = {std::string("07")};
  g->setCurrentCell(7, 8);
  v->Editar();
  EXPECT_EQ(v->Grilla().celdas[7][7], "07");
}

TEST(TraduCod, without_clocks_it_says_so) {
  ContextoPrueba c;
  c.programa.relojes.ArchivoConfiguracion = c.p.entorno.Archivo("VornW.cfg");
  // The window is built, found to have no clocks and deleted, so null comes back and the one
  // message is all that was asked.
  EXPECT_EQ(AbrirTraduCod(c.contextos.config, 0), nullptr);
  EXPECT_EQ(c.p.dialogos.preguntas.size(), 1u);
}

}  // namespace
}  // namespace vw
