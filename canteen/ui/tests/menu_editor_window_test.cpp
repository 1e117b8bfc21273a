/*
 * Drives the menu editor window through its real grid, buttons and keys, and checks both what the
 * grid shows and what ends up in Comedor.dat. Each test builds its own PruebaComedor, opens the
 * window with MenuComedor and lets pending events run before looking at it. Answers must be queued
 * before the key or click that asks for them: textos feeds the typed prompts and respuestas the
 * questions.
 */
#include "canteen/ui/menu_editor_window.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "canteen/ui/tests/canteen_window_fixture.h"
#include "platform/qt/qt_text.h"

namespace vw {
namespace {

// Reads one grid row back as Windows-1252 strings, so it can be compared with plain literals.
// Every column of the row must hold an item, because item() returns null for an empty cell.
std::vector<std::string> Fila(QTableWidget* g, int f) {
  std::vector<std::string> r;
  for (int c = 0; c < g->columnCount(); ++c) r.push_back(Win1252DeQString(g->item(f, c)->text()));
  return r;
}

using Textos = std::vector<std::string>;

TEST(ComedorWindow, opens_with_the_menus_of_the_file_and_nothing_to_apply) {
  PruebaComedor c;
  VentanaComedor* v = MenuComedor(c.ctx);
  QCoreApplication::processEvents();
  EXPECT_EQ(v->windowTitle(), QStringLiteral("VornWin : Subsistema para comedor"));
  EXPECT_EQ(v->Grid()->horizontalHeaderItem(3)->text(), QStringLiteral("Descripción"));
  ASSERT_EQ(v->Grid()->rowCount(), 3);
  EXPECT_EQ(Fila(v->Grid(), 1),
            (Textos{"05", "12:00", "15:00", "MILANESA CON PURE$12,50\\$15,00\\$9,90\\$20"}));
  EXPECT_EQ(v->Grid()->currentRow(), 0);
  EXPECT_FALSE(v->BotonAplicar()->isEnabled());
  // Opening again brings the same window to the front.
  EXPECT_EQ(MenuComedor(c.ctx), v);
}

TEST(ComedorWindow, keys_on_the_grid_add_edit_and_delete_and_aceptar_writes) {
  PruebaComedor c;
  VentanaComedor* v = MenuComedor(c.ctx);
  QCoreApplication::processEvents();
  // The prompts take these in order: description, code, start and end. The grid shows them
  // normalized, so "3" becomes "03", "1600" becomes "16:00" and the description goes to capitals.
  c.p.dialogos.textos = {"merienda", "3", "1600", "1800"};
  QTest::keyClick(v->Grid(), Qt::Key_Insert);
  ASSERT_EQ(v->Grid()->rowCount(), 4);
  // The new menu lands at row 1, before "05", because the rows stay in code order.
  EXPECT_EQ(Fila(v->Grid(), 1), (Textos{"03", "16:00", "18:00", "MERIENDA"}));
  EXPECT_TRUE(v->BotonAplicar()->isEnabled());

  // Column 2 is the end time, so editing there asks for that one value and a single queued answer
  // is enough.
  v->Grid()->setCurrentCell(3, 2);
  c.p.dialogos.textos = {"2330"};
  QTest::keyClick(v->Grid(), Qt::Key_Return);
  EXPECT_EQ(Fila(v->Grid(), 3)[2], "23:30");
  EXPECT_TRUE(v->isVisible()) << "Enter on the grid must edit, not press Aceptar";

  v->Grid()->setCurrentCell(0, 0);
  c.p.dialogos.respuestas = {Respuesta::Yes};
  QTest::keyClick(v->Grid(), Qt::Key_Delete);
  ASSERT_EQ(v->Grid()->rowCount(), 3);

  QTest::mouseClick(v->BotonAceptar(), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(VentanaAbierta(QStringLiteral("Comedor")), nullptr);
  // The file holds the whole outcome at once: the added 03, the edited end of 07 and no trace of
  // the deleted first row.
  EXPECT_EQ(c.p.Leer("Comedor.dat"),
            "03  16:00  18:00  MERIENDA\r\n"
            "05  12:00  15:00  MILANESA CON PURE$12,50\\$15,00\\$9,90\\$20\r\n"
            "07  20:00  23:30  CENA$10\r\n");
}

TEST(ComedorWindow, esc_with_changes_asks_and_cancel_keeps_the_window) {
  PruebaComedor c;
  VentanaComedor* v = MenuComedor(c.ctx);
  QCoreApplication::processEvents();
  c.p.dialogos.textos = {"postre", "9", "1300", "1400"};
  QTest::mouseClick(v->BotonAgregar(), Qt::LeftButton);
  c.p.dialogos.respuestas = {Respuesta::Cancel};
  QTest::keyClick(v, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(c.Mensajes().back(), c.programa.shell.textos[1082]);
  c.p.dialogos.respuestas = {Respuesta::No};
  v->close();
  QCoreApplication::processEvents();
  // Answering No closes without writing, so the file still equals the menus the fixture started
  // with.
  EXPECT_EQ(c.p.Leer("Comedor.dat"), UnirLineas(MenusPrueba()));
}

// Closed inside a session's wait with a menu added: the question holds
// nobody and the editor stays with its menu; a second close meanwhile asks
// nothing more; Yes at last writes the file and the editor goes.
TEST(ComedorWindow, closed_inside_a_wait_it_asks_holding_nobody_and_goes_at_the_answer) {
  PruebaComedor c;
  QPointer<VentanaComedor> v = MenuComedor(c.ctx);
  QCoreApplication::processEvents();
  c.p.dialogos.textos = {"postre", "9", "1300", "1400"};
  QTest::mouseClick(v->BotonAgregar(), Qt::LeftButton);
  c.p.dialogos.FijarDentroDeEspera([] { return true; });
  c.p.dialogos.retener = true;
  v->close();
  v->close();
  ASSERT_EQ(c.p.dialogos.abiertas.size(), 1u);
  EXPECT_EQ(c.p.dialogos.abiertas[0].texto, c.programa.shell.textos[1082]);
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(c.p.Leer("Comedor.dat"), UnirLineas(MenusPrueba()));
  ASSERT_TRUE(c.p.dialogos.Responder(Respuesta::Yes));
  // processEvents does not handle a deleteLater posted at the same loop level, so the deferred
  // deletes are sent by hand; otherwise the QPointer would still point at the window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(v.isNull());
  EXPECT_NE(c.p.Leer("Comedor.dat").find("09  13:00  14:00  POSTRE"), std::string::npos) << c.p.Leer("Comedor.dat");
}

TEST(ComedorWindow, captions_in_every_language) {
  for (int idioma : {kIdiomaEspanol, kIdiomaPortugues, kIdiomaIngles}) {
    PruebaComedor c(LegajosPrueba(), idioma);
    VentanaComedor* v = MenuComedor(c.ctx);
    QCoreApplication::processEvents();
    ComprobarTitulos(*v);
    Capturar(*v, std::string("comedor_") + NombreIdioma(idioma));
    v->close();
  }
}

}  // namespace
}  // namespace vw
