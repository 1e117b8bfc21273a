/*
 * Tests the processing window from the outside: each test makes a program state with the clock
 * fixed at 10 June 2024, opens the window and reads back its grid, buttons, files, messages or
 * recorded paper. Most of them write May's punches first and call Procesar, since the report
 * actions stay disabled until a count is made. The tests that depend on focus or activation wait
 * for the window to become active. The later ones work on the panel of price titles and on the
 * report as a PDF file.
 */
#include "canteen/ui/canteen_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCalendarWidget>
#include <QDialog>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <functional>
#include <optional>

#include "canteen/tests/canteen_fixture.h"
#include "canteen/ui/tests/canteen_window_fixture.h"
#include "canteen/ui/titles_panel.h"
#include "canteen/voucher_paper.h"
#include "canteen/voucher_text.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"

namespace vw {
namespace {

using Textos = std::vector<std::string>;

// Takes the row as the sheet numbers it, from 1 for the first row under the header, and the model
// is one less. The text goes back to Windows-1252 so that it compares with the byte strings of the
// tests.
std::string Celda(VentanaComeProc* v, int fila, int columna) {
  return Win1252DeQString(v->Grid()->model()->index(fila - 1, columna).data().toString());
}
std::string Encabezado(VentanaComeProc* v, int columna) {
  return Win1252DeQString(v->Grid()->model()->headerData(columna, Qt::Horizontal).toString());
}
std::string Texto(const QLabel* l) { return Win1252DeQString(l->text()); }

// May's daily file: two lines of employees, one of somebody else, one of
// an unknown menu.
void DiariosDeMayo(PruebaComedor& c) {
  // The fourth argument is the quantity, and a line without it counts one: 2 of menu 05, 3 of menu
  // 01, 1 of menu 07 and 1 of menu 44, seven in all. Everything falls on the 16th, which the test
  // of the calendars relies on.
  c.p.Escribir("ACU/MC240516.ACU",
               UnirLineas({LineaComedor("12345", "00900", "05", "02"), LineaComedor("777", "00901", "01", "03"),
                           LineaComedor("999", "00900", "07"), LineaComedor("777", "00900", "44")}));
}

// From 10 June the default period is the whole month before, 1 to 31 May. Nothing is counted yet,
// so the report actions must be disabled.
TEST(ComeProcWindow, opens_with_the_sheet_per_employee_for_last_month) {
  PruebaComedor c;
  VentanaComeProc* v = c.Abrir();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->windowTitle(), QStringLiteral("VornWin : Listado de vales de comedor"));
  EXPECT_EQ(v->Planilla().disposicion, DisposicionComedor::PorEmpleado);
  EXPECT_EQ(v->Grid()->model()->rowCount(), 5);
  // Three leading columns, one for each of the three menus and one for the single price title.
  EXPECT_EQ(v->Grid()->model()->columnCount(), 3 + 3 + 1);
  EXPECT_EQ(Encabezado(v, 4), "05");
  EXPECT_EQ(Encabezado(v, 6), "Precio 1");
  // Opening the window with no titles set also puts the default title in the settings, not just in
  // the heading.
  EXPECT_EQ(c.programa.shell.ajustes.TitulosComedor[1], "Precio 1");
  EXPECT_EQ(Celda(v, 2, 3), "0");
  EXPECT_EQ(v->DesdeDia()->text(), QStringLiteral("01/05/2024"));
  EXPECT_EQ(v->HastaDia()->text(), QStringLiteral("31/05/2024"));
  EXPECT_FALSE(v->AccionImprimir()->isEnabled());
  EXPECT_FALSE(v->AccionGenerarTexto()->isEnabled());
  EXPECT_FALSE(v->Barra()->isVisible());
  // The current cell starts on the first employee's first menu, model row 0 and column 3, and the
  // status text below describes that cell.
  EXPECT_EQ(v->Grid()->currentIndex().row(), 0);
  EXPECT_EQ(v->Grid()->currentIndex().column(), 3);
  EXPECT_EQ(Texto(v->QTCelda()), "DESAYUNO$2,50 consumidos por GOMEZ ANA");
  Capturar(*v, "comeproc_abierta");
}

// Every heading shows whole, the price titles of the settings included
// ("[ComedorValues]"), in both layouts of the sheet; so do the dates of
// the period.
TEST(ComeProcWindow, every_heading_shows_whole_whatever_its_title) {
  for (const bool conLegajos : {true, false}) {
    SCOPED_TRACE(conLegajos);
    // An empty list of employees gives the sheet per menu, so the loop covers both layouts.
    PruebaComedor c(conLegajos ? LegajosPrueba() : std::vector<Legajo>{});
    auto& a = c.programa.shell.ajustes;
    a.TitulosComedor.Fijar(1, "EMPLEADO");
    a.TitulosComedor.Fijar(2, "CONTRATADO EXTERNO");
    a.CantTitulosComedor = 2;
    VentanaComeProc* v = c.Abrir();
    ASSERT_NE(v, nullptr);
    const QHeaderView* h = v->Grid()->horizontalHeader();
    const int margen = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    // With two titles the last two columns are theirs, so the first title stands at the column
    // count less 2.
    ASSERT_EQ(Encabezado(v, v->Grid()->model()->columnCount() - 2), "EMPLEADO");
    for (int col = 0; col < v->Grid()->model()->columnCount(); ++col) {
      const QString texto = v->Grid()->model()->headerData(col, Qt::Horizontal).toString();
      // The header style leaves a margin on both sides of the text, so the column must hold the
      // text and twice that margin.
      EXPECT_LE(h->fontMetrics().horizontalAdvance(texto) + 2 * margen, v->Grid()->columnWidth(col))
          << texto.toStdString();
    }
    // The period's dates show whole on their buttons too.
    for (QPushButton* b : {v->DesdeDia(), v->HastaDia()})
      EXPECT_LT(b->fontMetrics().horizontalAdvance(b->text()), b->width()) << b->text().toStdString();
    if (conLegajos) Capturar(*v, "comeproc_titulos_largos");
  }
}

TEST(ComeProcWindow, procesar_counts_the_period_logs_the_strangers_and_enables_the_report) {
  PruebaComedor c;
  DiariosDeMayo(c);
  VentanaComeProc* v = c.Abrir();
  v->Procesar();
  EXPECT_TRUE(v->Barra()->isVisible());
  // The bar moves one step a day, and May has 31.
  EXPECT_EQ(v->Barra()->value(), 31);
  EXPECT_EQ(Celda(v, 1, 4), " 2");
  // Two of menu 05 at 12,50 each.
  EXPECT_EQ(Celda(v, 1, 6), "$25,00");
  EXPECT_EQ(Celda(v, 2, 3), " 3");
  EXPECT_EQ(Celda(v, 4, 5), " 1");
  // The total takes in the voucher of the unknown employee: 25,00 for the first employee, 7,50 for
  // three at 2,50, and the remaining 10,00 for the one of menu 07.
  EXPECT_EQ(Celda(v, 5, 6), "$42,50");
  EXPECT_TRUE(v->AccionImprimir()->isEnabled());
  EXPECT_TRUE(v->AccionGenerarTexto()->isEnabled());
  // The punch of an employee who is not in the company and the punch of an unknown menu go whole
  // to separate files. Neither brings up a message.
  EXPECT_EQ(c.p.Leer("UnkComen.txt"), LineaComedor("999", "00900", "07") + "\r\n");
  EXPECT_EQ(c.p.Leer("UnkMenu.txt"), LineaComedor("777", "00900", "44") + "\r\n");
  EXPECT_TRUE(c.Mensajes().empty());
  Capturar(*v, "comeproc_procesada");
  // Where the system writes decimals with a point, so does the grid.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // The separator is read at each count, so a change of locale shows after Procesar without
  // opening the window again.
  v->Procesar();
  EXPECT_EQ(Celda(v, 1, 6), "$25.00");
}

TEST(ComeProcWindow, the_calendars_choose_the_period_that_is_counted) {
  PruebaComedor c;
  DiariosDeMayo(c);
  VentanaComeProc* v = c.Abrir();
  v->DesdeDia_Click();
  EXPECT_TRUE(v->CalenDesde()->isVisible());
  EXPECT_EQ(v->CalenDesde()->selectedDate(), QDate(2024, 5, 1));
  v->TomarDesde(QDate(2024, 5, 17));
  EXPECT_FALSE(v->CalenDesde()->isVisible());
  EXPECT_EQ(v->DesdeDia()->text(), QStringLiteral("17/05/2024"));
  v->HastaDia_Click();
  v->TomarHasta(QDate(2024, 12, 1));  // after today: today
  EXPECT_EQ(v->HastaDia()->text(), QStringLiteral("10/06/2024"));
  v->Procesar();
  // 17 to 31 May are 15 days and 1 to 10 June are 10, both ends included.
  EXPECT_EQ(v->Barra()->maximum(), 25);
  // The only punches are of the 16th, a day before the period starts, so the cell that held a 2
  // for the whole month is blank.
  EXPECT_EQ(Celda(v, 1, 4), "");
}

TEST(ComeProcWindow, the_text_report_is_written_to_the_file_chosen) {
  PruebaComedor c;
  DiariosDeMayo(c);
  VentanaComeProc* v = c.Abrir();
  v->Procesar();
  // An empty optional is the file dialog cancelled: no file may be written.
  c.p.dialogos.archivos = {std::optional<std::string>{}};
  v->AccionGenerarTexto()->trigger();
  EXPECT_FALSE(c.p.Existe("vales.txt"));
  const std::string archivo = (c.p.temporal.Ruta() / "vales.txt").string();
  c.p.dialogos.archivos = {archivo};
  v->AccionGenerarTexto()->trigger();
  // The expected lines are made from the window's own sheet and period, so this compares the file
  // with the report functions. The literal title further down ties the result to a known text.
  const auto esperado =
      LineasTextoVales(ArmarInformeVales(v->Planilla(), v->Periodo()), c.programa.shell.textos, ',');
  EXPECT_EQ(c.p.Leer("vales.txt"), UnirLineas(esperado));
  EXPECT_EQ(esperado[0], "    Vales de comedor del 01/05/2024 al 31/05/2024");
  // A folder that does not exist: told, not taken for done.
  c.p.dialogos.archivos = {(c.p.temporal.Ruta() / "no" / "vales.txt").string()};
  v->AccionGenerarTexto()->trigger();
  // Only the first 29 characters are compared, the fixed part of the message.
  EXPECT_EQ(c.Mensajes().back().substr(0, 29), "No se pudo grabar el archivo ");
}

TEST(ComeProcWindow, imprimir_draws_the_pages_and_tells_a_failed_print) {
  PruebaComedor c;
  DiariosDeMayo(c);
  VentanaComeProc* v = c.Abrir();
  v->Procesar();
  // A print cancelled by the operator leaves no document.
  c.impresion.cancelar = true;
  v->AccionImprimir()->trigger();
  EXPECT_TRUE(c.impresion.documentos.empty());
  c.impresion.cancelar = false;
  v->AccionImprimir()->trigger();
  ASSERT_EQ(c.impresion.documentos.size(), 1u);
  EXPECT_EQ(c.impresion.titulos.back(), "Vales de comedor del 01/05/2024 al 31/05/2024");
  const auto& paginas = c.impresion.documentos[0].paginas;
  // One page for the table and one for the summary.
  ASSERT_EQ(paginas.size(), 2u);
  EXPECT_EQ(paginas[0][0].texto, "Vales de comedor del 01/05/2024 al 31/05/2024");
  EXPECT_EQ(paginas[0][0].fuente, (FuenteImpresion{"Courier", 8, true}));
  // A failure of the printer must reach the operator with its reason, unlike a cancelled print.
  c.impresion.fallar = "impresora apagada";
  v->AccionImprimir()->trigger();
  EXPECT_EQ(c.Mensajes().back(), "No se pudo imprimir: impresora apagada");
}

// Inside a session's wait the report's paper and its text file are asked
// for without holding anybody: the preview (or the file dialog) stays up
// while the window counts another period, and what is printed or written
// when the operator ends it is the report it was asked for.
TEST(ComeProcWindow, inside_a_wait_the_report_is_asked_for_holding_nobody_and_made_as_it_was_then) {
  // Each case says how the report is asked for, how the operator ends the open question and how to
  // read the first line of what was made. Paper and text then go through the same steps.
  struct Caso {
    const char* nombre;
    std::function<void(PruebaComedor&, VentanaComeProc*)> pedir;
    std::function<void(PruebaComedor&)> terminar;
    std::function<std::string(PruebaComedor&)> hecho;  // the first line made
  };
  const std::string archivo = "vales.txt";
  const Caso casos[] = {
      {"papel", [](PruebaComedor&, VentanaComeProc* v) { v->AccionImprimir()->trigger(); },
       [](PruebaComedor& c) { ASSERT_TRUE(c.impresion.Terminar()); },
       [](PruebaComedor& c) {
         return c.impresion.documentos.empty() ? std::string() : c.impresion.documentos[0].paginas[0][0].texto;
       }},
      {"texto", [](PruebaComedor&, VentanaComeProc* v) { v->AccionGenerarTexto()->trigger(); },
       [&archivo](PruebaComedor& c) {
         ASSERT_TRUE(c.p.dialogos.Responder(std::optional<std::string>((c.p.temporal.Ruta() / archivo).string())));
       },
       [&archivo](PruebaComedor& c) {
         const std::string t = c.p.Leer(archivo);
         // The title line of the text report is indented by four spaces, so it is cut at the first
         // line end and trimmed to compare equal with the printed title.
         return t.empty() ? t : Trim(t.substr(0, t.find('\r')));
       }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    PruebaComedor c;
    DiariosDeMayo(c);
    VentanaComeProc* v = c.Abrir();
    v->Procesar();
    // From here the dialogs take the program to be inside a wait, and the two lines below keep the
    // file dialog and the print open until the case ends them. The count comes before this, so it
    // runs as usual.
    c.p.dialogos.FijarDentroDeEspera([] { return true; });
    c.p.dialogos.retener = true;
    c.impresion.retener = true;
    caso.pedir(c, v);
    // The sum serves both cases: either the file dialog or the print is open, and not both.
    EXPECT_EQ(c.p.dialogos.abiertas.size() + c.impresion.abiertos.size(), 1u);
    EXPECT_EQ(caso.hecho(c), "");
    // Meanwhile the window counts from the 17th.
    v->TomarDesde(QDate(2024, 5, 17));
    v->Procesar();
    caso.terminar(c);
    // The window is now on a period that starts on the 17th. The title with the 1st shows that the
    // report was fixed when it was asked for, not when the answer came.
    EXPECT_EQ(caso.hecho(c), "Vales de comedor del 01/05/2024 al 31/05/2024");
  }
}

TEST(ComeProcWindow, a_company_without_employees_gets_the_sheet_per_menu) {
  PruebaComedor c(std::vector<Legajo>{});
  DiariosDeMayo(c);
  VentanaComeProc* v = c.Abrir();
  ASSERT_EQ(v->Planilla().disposicion, DisposicionComedor::PorMenu);
  v->Procesar();
  // Here the menus are the rows: 3 of menu 01, then 1 in the fourth row for the unknown menu 44,
  // and 7 in the last row for all the vouchers.
  EXPECT_EQ(Celda(v, 1, 2), " 3");
  EXPECT_EQ(Celda(v, 4, 2), " 1");
  EXPECT_EQ(Celda(v, 5, 2), " 7");
  // Without employees there is nobody to check a punch against, so no punch is put down as a
  // stranger's.
  EXPECT_FALSE(c.p.Existe("UnkComen.txt"));
  // Model row 1 is row 2 of the sheet, the menu at 12,50, and column 3 is its price title.
  v->Grid()->setCurrentIndex(v->Grid()->model()->index(1, 3));
  EXPECT_EQ(Texto(v->QTCelda()), "Valor de MILANESA CON PURE$12,50 consumidos al precio Precio 1");
  Capturar(*v, "comeproc_por_menu");
}

TEST(ComeProcWindow, no_canteen_clock_no_sheet_and_procesar_does_nothing) {
  PruebaComedor c;
  c.p.Escribir("VornW.cfg", LineaReloj("00100", 3));
  // The fixture already read a file with two canteen clocks. The new file counts only once it is
  // read again, and that has to happen before the window opens and builds its sheet.
  LeerConfiguraciones(c.programa.relojes);
  VentanaComeProc* v = c.Abrir();
  EXPECT_EQ(v->Planilla().disposicion, DisposicionComedor::Ninguna);
  // Even without a layout the sheet keeps two rows, the header and one more.
  EXPECT_EQ(v->Grid()->model()->rowCount(), 1);
  v->Procesar();
  EXPECT_FALSE(v->AccionImprimir()->isEnabled());
  EXPECT_TRUE(c.Mensajes().empty());
}

TEST(ComeProcWindow, a_company_too_large_says_so_in_the_status_bar) {
  // One employee over the limit. They are all alike, because only their number matters here.
  PruebaComedor c(std::vector<Legajo>(kMaxLegajosPlanilla + 1, {"A", "1", "1", ""}));
  VentanaComeProc* v = c.Abrir();
  EXPECT_EQ(v->Planilla().motivo, SinPlanilla::DemasiadosLegajos);
  EXPECT_EQ(Texto(v->QTCelda()), "La empresa tiene demasiados empleados para esta ventana. M\xE1ximo: 2000");
}

TEST(ComeProcWindow, a_dialog_of_its_own_keeps_the_count_another_window_of_the_program_rebuilds_it) {
  PruebaComedor c;
  DiariosDeMayo(c);
  VentanaComeProc* v = c.AbrirActiva();
  ASSERT_NE(v, nullptr);
  v->Procesar();
  ASSERT_TRUE(v->Planilla().procesada);

  // A child dialog of the window takes the activation and gives it back. The count must survive
  // that, or each message box would wipe it.
  QDialog modal(v);
  modal.setModal(true);
  modal.show();
  modal.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&modal));
  modal.close();
  v->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(v));
  EXPECT_TRUE(v->Planilla().procesada);
  EXPECT_TRUE(v->AccionImprimir()->isEnabled());

  // The menu editor opened from the window: a menu added there shows on return.
  v->Menues();
  QWidget* editor = VentanaAbierta(QStringLiteral("Comedor"));
  ASSERT_NE(editor, nullptr);
  editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
  // The file changes while the editor is the active window, so the new menu can only appear if the
  // sheet is built again on the return.
  c.p.Escribir("Comedor.dat", UnirLineas(MenusPrueba()) + "09  21:00  23:00  POSTRE$1\r\n");
  editor->close();
  v->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(v));
  EXPECT_FALSE(v->Planilla().procesada);
  // The three menus of the fixture and the one just added. The rebuilt sheet is not counted, so
  // printing is disabled again.
  EXPECT_EQ(v->Planilla().M(), 4);
  EXPECT_FALSE(v->AccionImprimir()->isEnabled());
}

TEST(ComeProcWindow, titles_applied_in_the_panel_revalue_the_count) {
  PruebaComedor c;
  DiariosDeMayo(c);
  VentanaComeProc* v = c.Abrir();
  v->Procesar();
  v->Parametros();
  PanelParametros* panel = v->Panel();
  ASSERT_TRUE(panel->isVisible());
  QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("AgregarTitulo")), Qt::LeftButton);
  ASSERT_TRUE(panel->TituloText()->isVisible());
  panel->TituloText()->setText(QStringLiteral("Visitas"));
  QTest::keyClick(panel->TituloText(), Qt::Key_Return);
  // The new title takes the second level. Applying is possible only once a title has changed.
  EXPECT_EQ(panel->GridTPC()->item(1, 0)->text(), QStringLiteral("Precio 2"));
  EXPECT_TRUE(panel->BotonAplicar()->isEnabled());
  QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("AceptarTitulo")), Qt::LeftButton);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(c.programa.shell.ajustes.CantTitulosComedor, 2);
  EXPECT_EQ(Encabezado(v, 7), "Visitas");
  // No second Procesar is called: the two vouchers already counted are valued at the second price,
  // 15,00 each, and the report stays available.
  EXPECT_EQ(Celda(v, 1, 7), "$30,00");
  EXPECT_TRUE(v->AccionImprimir()->isEnabled());
  // Esc: the panel first, then the window.
  v->Parametros();
  QTest::keyClick(v, Qt::Key_Escape);
  EXPECT_FALSE(panel->isVisible());
}

// May's days processed in the active window, and its panel of price
// titles opened; null when the window did not become active.
PanelParametros* PanelDeTitulos(PruebaComedor& c) {
  // The window has to be really active here, because the tests that use this look at the keyboard
  // focus, which an inactive window does not give.
  DiariosDeMayo(c);
  VentanaComeProc* v = c.AbrirActiva();
  if (v == nullptr) return nullptr;
  v->Procesar();
  v->Parametros();
  return v->Panel();
}

// The title box left from the keyboard (Enter, Esc, Tab) leaves the
// panel's grid on the level it was opened for, with the keyboard: the
// title is the grid's last column, and a step from it goes to the next
// level, whose title the next Enter would edit and Delete remove.
TEST(ComeProcWindow, the_title_box_leaves_the_panel_s_grid_on_its_level) {
  PruebaComedor c;
  PanelParametros* panel = PanelDeTitulos(c);
  ASSERT_NE(panel, nullptr);
  QTableWidget* g = panel->GridTPC();
  // Each key that leaves the box gets its own pass, which starts again from the title cell of the
  // first level.
  for (const Qt::Key cierre : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab}) {
    SCOPED_TRACE(cierre);
    g->setFocus();
    g->setCurrentCell(0, 1);
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_TRUE(panel->TituloText()->hasFocus());
    QTest::keyClick(panel->TituloText(), cierre);
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(g->currentColumn(), 1);
  }
}

// A key the open title box does not take (an arrow up or down, a page up
// or down) moves the grid nowhere under it: the title typed goes to the
// level the box was opened for, the grid stays on it, the levels beside it
// keep theirs.
TEST(ComeProcWindow, a_key_the_title_box_does_not_take_leaves_the_panel_s_grid_on_its_level) {
  PruebaComedor c;
  PanelParametros* panel = PanelDeTitulos(c);
  ASSERT_NE(panel, nullptr);
  QTableWidget* g = panel->GridTPC();
  auto titulo = [g](int fila) { return g->item(fila, 1) ? g->item(fila, 1)->text() : QString(); };
  // The neighbours' titles are kept before any key is sent. A level without an item reads as an
  // empty string, so the comparison also works for levels not in use.
  const QString primero = titulo(0), tercero = titulo(2);
  for (const Qt::Key tecla : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) {
    SCOPED_TRACE(tecla);
    g->setFocus();
    g->setCurrentCell(1, 1);
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_TRUE(panel->TituloText()->hasFocus());
    // From the second pass on the box opens with the title of the pass before, so it is emptied
    // before typing.
    panel->TituloText()->clear();
    // The title is typed in two halves with the key between them. If the key moved the grid or
    // closed the box, the second half or the whole title would end up elsewhere.
    QTest::keyClicks(panel->TituloText(), QStringLiteral("Visi"));
    QTest::keyClick(panel->TituloText(), tecla);
    EXPECT_TRUE(panel->TituloText()->isVisible());
    EXPECT_EQ(g->currentRow(), 1);
    QTest::keyClicks(panel->TituloText(), QStringLiteral("tas"));
    QTest::keyClick(panel->TituloText(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(titulo(1).trimmed(), QStringLiteral("Visitas"));
    EXPECT_EQ(titulo(0), primero);
    EXPECT_EQ(titulo(2), tercero);
  }
}

// Three titles, the title box opened over the second (DOS) with "NUEVO"
// typed in it, then the titles shown again under the box: a level deleted
// moves the titles below it up a row, and a panel opened again holds the
// titles afresh. The box closes, and an Enter that still reaches it
// changes no title.
TEST(ComeProcWindow, the_title_box_closes_when_the_titles_are_shown_again) {
  auto clic = [](PanelParametros& p, const char* boton) {
    QTest::mouseClick(p.findChild<QPushButton*>(QString::fromLatin1(boton)), Qt::LeftButton);
  };
  struct Caso {
    const char* que;
    std::function<void(PanelParametros&)> hacer;
    // What the first three levels must hold afterwards, an empty string standing for a level with
    // no title.
    Textos titulos;
  };
  const Caso casos[] = {
      {"the title above it deleted",
       [&](PanelParametros& p) {
         QTableWidget* g = p.GridTPC();
         // A real click on the first title, at coordinates of the viewport, moves the grid's
         // current row away from the level the box was opened for. The deletion then removes UNO,
         // and DOS and TRES move up one row.
         QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, 1)).center());
         clic(p, "EliminarTitulo");
       },
       {"DOS", "TRES", ""}},
      {"its own title deleted", [&](PanelParametros& p) { clic(p, "EliminarTitulo"); }, {"UNO", "TRES", ""}},
      {"the panel closed and opened again",
       [&](PanelParametros& p) {
         clic(p, "CancelarTitulo");
         ASSERT_FALSE(p.isVisible());
         // The panel lies inside the processing window, so its window() is the one whose
         // Parametros opens it again.
         qobject_cast<VentanaComeProc*>(p.window())->Parametros();
       },
       {"UNO", "DOS", "TRES"}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.que);
    PruebaComedor c;
    auto& a = c.programa.shell.ajustes;
    a.TitulosComedor.Fijar(1, "UNO");
    a.TitulosComedor.Fijar(2, "DOS");
    a.TitulosComedor.Fijar(3, "TRES");
    a.CantTitulosComedor = 3;
    PanelParametros* panel = PanelDeTitulos(c);
    ASSERT_NE(panel, nullptr);
    QTableWidget* g = panel->GridTPC();
    g->setFocus();
    g->setCurrentCell(1, 1);
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_TRUE(panel->TituloText()->isVisible());
    panel->TituloText()->setText(QStringLiteral("NUEVO"));
    k.hacer(*panel);
    EXPECT_FALSE(panel->TituloText()->isVisible());
    // Sent straight to the hidden box: if it still wrote to its old row, NUEVO would replace a
    // title there.
    QTest::keyClick(panel->TituloText(), Qt::Key_Return);
    Textos titulos;
    for (int f = 0; f < 3; ++f) titulos.push_back(g->item(f, 1) ? Win1252DeQString(g->item(f, 1)->text()) : "");
    EXPECT_EQ(titulos, k.titulos);
  }
}

TEST(ComeProcWindow, the_printed_report_as_a_pdf_file_has_the_table_and_the_summary_pages) {
  PruebaComedor c;
  DiariosDeMayo(c);
  VentanaComeProc* v = c.Abrir();
  v->Procesar();
  const auto paginas =
      PaginasVales(ArmarInformeVales(v->Planilla(), v->Periodo()), c.programa.shell.textos, ',');
  // With the variable set the PDF is kept in that folder to be looked at; otherwise it goes to the
  // temporary folder of the test.
  const QByteArray capturas = qgetenv("VORNWIN_CAPTURAS");
  const std::filesystem::path archivo =
      (capturas.isEmpty() ? c.p.temporal.Ruta() : std::filesystem::path(capturas.toStdString())) /
      "vales.pdf";
  const auto r = ImprimirEnPdf(archivo, "Vales", [&](Impresora& i) { DibujarVales(paginas, "Courier", i); });
  ASSERT_EQ(r.fin, FinImpresion::Impresa);
  const std::string pdf = LeerArchivo(archivo).value_or("");
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  // The page tree of a PDF states its number of pages as /Count, so two pages can be checked
  // without a PDF reader.
  EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
}

TEST(ComeProcWindow, captions_in_every_language) {
  for (int idioma : {kIdiomaEspanol, kIdiomaPortugues, kIdiomaIngles}) {
    // The language belongs to the program state, so each one gets a state and a window of its own.
    PruebaComedor c(LegajosPrueba(), idioma);
    VentanaComeProc* v = c.Abrir();
    EXPECT_FALSE(v->findChild<QAction*>(QStringLiteral("Procesar"))->text().isEmpty());
    // The panel is opened before the captions are checked and the window is captured, so that it
    // is on view for both.
    v->Parametros();
    ComprobarTitulos(*v, {QStringLiteral("QTCelda")});
    Capturar(*v, std::string("comeproc_") + NombreIdioma(idioma));
    v->close();
  }
}

}  // namespace
}  // namespace vw
