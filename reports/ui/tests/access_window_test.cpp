// The access-control listing window: its first activation, the "Todos"
// buttons, a listing with its colours, printing, and a new opening.
#include <gtest/gtest.h>

#include <QDateTimeEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <filesystem>

#include "platform/qt/qt_text.h"
#include "reports/ui/tests/lists_window_fixture.h"

namespace vw {
namespace {

// Goes through the model and not the view, so hidden columns count in `columna`: the code is
// column 4 although column 3 is hidden. Rows start at 0, with the titles apart.
QString Celda(VentanaCtrlList* v, int fila, int columna, int rol = Qt::DisplayRole) {
  return v->Grid()->model()->index(fila, columna).data(rol).toString();
}
// Asks column 0 because the listing colours only the person's cell. A row without a colour gives
// an invalid QColor, which equals none of the colours tested below.
QColor Fondo(VentanaCtrlList* v, int fila) {
  return v->Grid()->model()->index(fila, 0).data(Qt::BackgroundRole).value<QColor>();
}

// The expected values come from the fixture: its clock stands at 10:30 on 17/05/2024, so the
// period runs from midnight to that minute. ALVAREZ comes first because the employees are sorted
// by name, not kept in the order they were added.
TEST(CtrlListWindow, opens_with_the_employees_the_clocks_today_and_an_empty_grid) {
  PruebaListas c;
  VentanaCtrlList* v = AbrirCtrlList(c.contextos.listados, c.impresion);
  QCoreApplication::processEvents();
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Control de accesos"));
  ASSERT_EQ(v->PerList()->count(), 3);
  EXPECT_EQ(v->PerList()->item(0)->text(), QStringLiteral("ALVAREZ ANA"));
  ASSERT_EQ(v->Accesos()->count(), 3);
  EXPECT_EQ(v->Accesos()->item(1)->text(), QStringLiteral("Puerta sur"));
  EXPECT_TRUE(v->PerList()->selectedItems().isEmpty());
  EXPECT_EQ(v->Desde()->dateTime(), QDateTime(QDate(2024, 5, 17), QTime(0, 0)));
  EXPECT_EQ(v->Hasta()->dateTime(), QDateTime(QDate(2024, 5, 17), QTime(10, 30)));
  EXPECT_EQ(v->Desde()->displayFormat(), QStringLiteral("dd/MM/yyyy HH:mm"));
  EXPECT_EQ(v->BotonTodos(0)->text(), QStringLiteral("Todos"));
  EXPECT_EQ(v->Grid()->model()->rowCount(), 1);  // the empty row
  EXPECT_EQ(v->Grid()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Fecha y hora"));
  EXPECT_TRUE(v->Grid()->isColumnHidden(3));
  ComprobarTitulos(*v);
  // The same window comes to the front when asked again.
  EXPECT_EQ(AbrirCtrlList(c.contextos.listados, c.impresion), v);
}

// The button acts by its caption, not by counting the selection. After one is deselected by hand,
// two of the three are still picked and the caption stays "Ninguno", so the next click clears them
// instead of picking all three again.
TEST(CtrlListWindow, todos_selects_all_and_then_none_whatever_was_picked_by_hand) {
  PruebaListas c;
  VentanaCtrlList* v = AbrirCtrlList(c.contextos.listados, c.impresion);
  QTest::mouseClick(v->BotonTodos(0), Qt::LeftButton);
  EXPECT_EQ(v->PerList()->selectedItems().size(), 3);
  EXPECT_EQ(v->BotonTodos(0)->text(), QStringLiteral("Ninguno"));
  v->PerList()->item(1)->setSelected(false);
  EXPECT_EQ(v->BotonTodos(0)->text(), QStringLiteral("Ninguno"));
  QTest::mouseClick(v->BotonTodos(0), Qt::LeftButton);
  EXPECT_TRUE(v->PerList()->selectedItems().isEmpty());
  EXPECT_EQ(v->BotonTodos(0)->text(), QStringLiteral("Todos"));
  EXPECT_EQ(v->BotonTodos(1)->text(), QStringLiteral("Todos"));  // the other list's button is its own
}

TEST(CtrlListWindow, listar_shows_the_chosen_lines_in_time_order_coloured_by_code_and_prints_them) {
  PruebaListas c;
  // The lines are out of time order on purpose of the check: 09:15 is written before 08:00 and
  // must come out fourth. Card 0 belongs to none of the employees, yet its MV line is listed as an
  // event.
  c.Hoy({Punch("12", "09:15", "00002", "21"), Punch("7", "08:00", "00001", "20"), Punch("33", "08:30", "00001", "X1"),
         Punch("0", "09:00", "00002", "MV"), Punch("7", "09:40", "00001", "PA"), Punch("12", "10:45", "00001", "20"),
         Punch("7", "08:10", "00003", "20")});
  VentanaCtrlList* v = AbrirCtrlList(c.contextos.listados, c.impresion);
  QTest::mouseClick(v->BotonTodos(0), Qt::LeftButton);
  // Picks clocks 00001 and 00002 and leaves out "Comedor", 00003. Of the seven lines this leaves
  // 08:00, 08:30, 09:00, 09:15 and 09:40, and the grid adds its empty row at the end.
  v->Accesos()->item(0)->setSelected(true);
  v->Accesos()->item(1)->setSelected(true);
  v->resize(900, 600);
  QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("Listar")), Qt::LeftButton);

  // 10:45 is after To; clock 00003 is not chosen.
  ASSERT_EQ(v->Grid()->model()->rowCount(), 5 + 1);
  EXPECT_EQ(Celda(v, 0, 0), QStringLiteral("ALVAREZ ANA"));
  EXPECT_EQ(Celda(v, 0, 1), QStringLiteral("Puerta norte"));
  EXPECT_EQ(Celda(v, 0, 2), QStringLiteral("17/05/2024 08:00"));
  EXPECT_EQ(Celda(v, 0, 4), QStringLiteral("20"));
  EXPECT_EQ(Fondo(v, 0), QColor(0, 255, 255));  // entries and exits: cyan
  EXPECT_EQ(Celda(v, 1, 0), QStringLiteral("GOMEZ LUIS"));
  EXPECT_EQ(Fondo(v, 1), QColor(255, 0, 0));  // refused: red, white text
  EXPECT_EQ(v->Grid()->model()->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
  EXPECT_EQ(Celda(v, 2, 0), QStringLiteral("Movimiento detectado"));
  EXPECT_EQ(Fondo(v, 2), QColor(255, 255, 0));  // events: yellow
  EXPECT_EQ(Celda(v, 3, 2), QStringLiteral("17/05/2024 09:15"));
  EXPECT_EQ(Celda(v, 4, 0), QStringLiteral("ALVAREZ ANA"));
  // The row is the 09:15 punch; its clock cell must carry no background at all, not merely a white
  // one, hence the test for an invalid variant.
  EXPECT_FALSE(v->Grid()->model()->index(3, 1).data(Qt::BackgroundRole).isValid());  // only the person cell
  EXPECT_TRUE(Celda(v, 5, 0).isEmpty());
  Capturar(*v, "ctrllist_listado");

  QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("Imprimir")), Qt::LeftButton);
  ASSERT_EQ(c.impresion.documentos.size(), 1u);
  const auto& pagina = c.impresion.documentos[0].paginas.at(0);
  // One row of titles and five of punches, three cells each. The hidden column, the code and the
  // grid's empty last row are not printed. The cells lie in one flat list, so a cell is at row * 3
  // + column: index 5 is row 1, column 2, the time of the first punch.
  ASSERT_EQ(pagina.size(), 3u * 6);
  EXPECT_EQ(pagina[0].texto, "Persona");
  EXPECT_EQ(pagina[3].texto, "ALVAREZ ANA");
  EXPECT_EQ(pagina[5].texto, "17/05/2024 08:00");
  EXPECT_EQ(pagina[0].fuente.nombre, "Courier");

  // Inside a session's wait the preview holds nobody: listed again while it
  // is up (one access only), the paper is the list it was asked for.
  c.p.dialogos.FijarDentroDeEspera([] { return true; });
  // With `retener` set the recorder keeps the job in `abiertos` and adds no document until
  // Terminar, which gives the test room to list again in between.
  c.impresion.retener = true;
  v->Imprimir();
  ASSERT_EQ(c.impresion.abiertos.size(), 1u);
  EXPECT_EQ(c.impresion.documentos.size(), 1u);
  // Without "Puerta sur" the 09:00 and 09:15 lines drop out, so the new list has three punches and
  // four grid rows.
  v->Accesos()->item(1)->setSelected(false);
  QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("Listar")), Qt::LeftButton);
  ASSERT_NE(v->Grid()->model()->rowCount(), 5 + 1);
  ASSERT_TRUE(c.impresion.Terminar());
  ASSERT_EQ(c.impresion.documentos.size(), 2u);
  // This count tells the two lists apart: the old one gives 18 cells, the new one would give 3 * 4
  // = 12. The name checked next proves less, since GOMEZ is second in both.
  ASSERT_EQ(c.impresion.documentos[1].paginas.at(0).size(), 3u * 6);
  EXPECT_EQ(c.impresion.documentos[1].paginas.at(0)[6].texto, "GOMEZ LUIS");
}

TEST(CtrlListWindow, a_printer_that_fails_is_reported) {
  PruebaListas c;
  // The recorder hands this text back as the failure, and the window must put it after its own
  // words. Nothing has been listed, so an empty list reaches the printer too.
  c.impresion.fallar = "sin papel";
  VentanaCtrlList* v = AbrirCtrlList(c.contextos.listados, c.impresion);
  v->Imprimir();
  ASSERT_EQ(c.Mensajes().size(), 1u);
  EXPECT_EQ(c.Mensajes()[0], "No se pudo imprimir: sin papel");
}

TEST(CtrlListWindow, an_unreadable_daily_file_is_named) {
  PruebaListas c;
  // A directory with the daily file's name makes the read fail although the path exists. A file
  // that is simply absent would be a different case: a day without punches.
  std::filesystem::create_directories(c.p.temporal.Ruta() / "ACU" / "MN240517.ACU");
  VentanaCtrlList* v = AbrirCtrlList(c.contextos.listados, c.impresion);
  v->Listar();
  ASSERT_EQ(c.Mensajes().size(), 1u);
  EXPECT_NE(c.Mensajes()[0].find("MN240517.ACU"), std::string::npos);
}

TEST(CtrlListWindow, a_new_opening_starts_afresh_and_speaks_the_language) {
  PruebaListas c(kIdiomaIngles);
  c.Hoy({Punch("7", "08:00")});
  QPointer<VentanaCtrlList> v = AbrirCtrlList(c.contextos.listados, c.impresion);
  QTest::mouseClick(v->BotonTodos(0), Qt::LeftButton);
  QTest::mouseClick(v->BotonTodos(1), Qt::LeftButton);
  v->Listar();
  // One punch and the empty row, so the grid is visibly filled before the window is closed;
  // otherwise the single row checked after reopening would prove nothing.
  EXPECT_EQ(v->Grid()->model()->rowCount(), 2);
  QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("Salir")), Qt::LeftButton);
  // Closing only schedules the deletion, and deferred deletes have to be pushed through by hand
  // here. Without this the QPointer would still be set, and the next opening could find the old
  // window instead of building a new one.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(v.isNull());
  VentanaCtrlList* otra = AbrirCtrlList(c.contextos.listados, c.impresion);
  EXPECT_TRUE(otra->PerList()->selectedItems().isEmpty());
  EXPECT_EQ(otra->Grid()->model()->rowCount(), 1);
  // The text table holds Windows-1252 bytes, so the caption is converted back before comparing.
  EXPECT_EQ(Win1252DeQString(otra->BotonTodos(0)->text()), c.programa.shell.textos[1426]);
  // Only lengths are compared: the title is one character shorter than text 1428, and the added
  // "&" makes up for it.
  EXPECT_EQ(Win1252DeQString(otra->windowTitle() + QStringLiteral("&")).size(), c.programa.shell.textos[1428].size());
  ComprobarTitulos(*otra);
  Capturar(*otra, "ctrllist_en");
}

// Esc closes the window from whatever box has the focus.
TEST(CtrlListWindow, esc_closes_it) {
  PruebaListas c;
  QPointer<VentanaCtrlList> v = AbrirCtrlList(c.contextos.listados, c.impresion);
  // setFocus gives a widget the keyboard only in an active window, so the test activates the
  // window and waits for that before it moves the focus and sends the key.
  v->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(v));
  v->PerList()->setFocus();
  QTest::keyClick(v->PerList(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(v.isNull());
}

}  // namespace
}  // namespace vw
