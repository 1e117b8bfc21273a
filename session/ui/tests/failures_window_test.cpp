/*
 * Tests the failures log window from the log file through the grid and back. The cases write
 * FaultLog.log, load the window hidden through the session service, then drive it by clicks or
 * direct calls and check the grid, the file or both. Marks and purges change the grid first and
 * reach the file when the window saves, while a failure added by a session is written at once.
 */
#include <QCalendarWidget>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include "session/ui/tests/session_ui_fixture.h"

namespace vw::prueba {
namespace {

// The character after the date is the seen mark: X here, a space in an unseen entry.
const char kVista[] = "02/01/2024X08:15 : No comunica con 00003: Caja";
const char kSinVer[] = "05/01/2024 17:45 : No comunica con 00001: Entrada";

// The newer entry is written first, so finding 02/01 in row 0 proves that loading sorts by date.
// The file must exist before CargarOculta reads it.
struct ConLog : ProgramaSesion {
  ConLog() : ProgramaSesion({}) {
    p.Escribir("FaultLog.log", std::string(kSinVer) + "\r\n" + kVista + "\r\n");
    servicio->CargarOculta();
  }
  VentanaFrmFallas& F() { return *servicio->FrmFallas(); }
  std::vector<std::string> Archivo() const {
    return LeerLineas(p.entorno.Archivo("FaultLog.log")).value_or(std::vector<std::string>{});
  }
};

TEST(FrmFallas, loads_hidden_sorted_with_seen_rows_hidden_and_its_captions) {
  ConLog c;
  VentanaFrmFallas& f = c.F();
  EXPECT_FALSE(f.isVisible());
  c.servicio->MostrarFallas();
  EXPECT_TRUE(f.isVisible());
  const QTableWidget* g = f.Grid();
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("02/01/2024"));
  EXPECT_TRUE(g->isRowHidden(0));
  EXPECT_FALSE(g->isRowHidden(1));
  EXPECT_TRUE(g->isColumnHidden(4));
  const QStringList encabezados{"Fecha", "Hora", "Motivo", "Visto"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g->horizontalHeaderItem(i)->text(), encabezados[i]);
  // The caption names what the next click will show, so it flips along with the hidden rows.
  EXPECT_EQ(f.BotonAnteriores()->text(), QStringLiteral("Todas"));
  QTest::mouseClick(f.BotonAnteriores(), Qt::LeftButton);
  EXPECT_FALSE(g->isRowHidden(0));
  EXPECT_EQ(f.BotonAnteriores()->text(), QStringLiteral("Solo sin ver"));
}

// A reason longer than its column is not cut: it goes on over more lines,
// its row grows to hold them, and "Visto" shows whole beside it.
TEST(FrmFallas, a_long_reason_shows_whole_with_visto_beside_it) {
  ProgramaSesion c({});
  const std::string largo =
      "05/01/2024 17:50 : No comunica con 00123: Reloj del dep\xF3sito central - no se pudo abrir la "
      "conexi\xF3n con 127.0.0.7:3001 (conexi\xF3n rechazada)";
  c.p.Escribir("FaultLog.log", std::string(kSinVer) + "\r\n" + largo + "\r\n");
  c.servicio->CargarOculta();
  c.servicio->MostrarFallas();
  VentanaFrmFallas& f = *c.servicio->FrmFallas();
  // Lets pending layout events run before the cells are measured.
  QCoreApplication::processEvents();
  const QTableWidget* g = f.Grid();
  ASSERT_EQ(g->rowCount(), 2);
  const QTableWidgetItem* corto = g->item(0, 2);
  const QTableWidgetItem* motivo = g->item(1, 2);
  ASSERT_TRUE(motivo->text().contains(QStringLiteral("rechazada")));
  const QRect celda = g->visualItemRect(motivo);
  // Qt insets item text by this margin on both sides, hence twice it off the cell's width below.
  // The height of 10000 is only ample room, so the width alone decides the wrapping.
  const int margen = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
  const QRect necesario = g->fontMetrics().boundingRect(QRect(0, 0, celda.width() - 2 * margen, 10000),
                                                        Qt::TextWordWrap, motivo->text());
  EXPECT_GE(celda.height(), necesario.height());
  EXPECT_GT(celda.height(), g->visualItemRect(corto).height());
  // The right edge of "Visto" lies inside the viewport, so no sideways scrolling is needed.
  EXPECT_LE(g->columnViewportPosition(3) + g->columnWidth(3), g->viewport()->width());
  if (const QByteArray carpeta = qgetenv("VORNWIN_CAPTURAS"); !carpeta.isEmpty())
    f.grab().save(QString::fromLocal8Bit(carpeta) + QStringLiteral("/FrmFallas_motivo_largo.png"));
}

TEST(FrmFallas, an_entry_added_by_a_session_is_saved_at_once_and_shown_at_the_bottom) {
  ConLog c;
  c.servicio->AgregarFalla("01/01/2024 07:00 : No comunica con 00009: Anexo");
  EXPECT_EQ(c.Archivo().size(), 3u);
  EXPECT_EQ(c.Archivo().back(), "01/01/2024 07:00 : No comunica con 00009: Anexo");
  const QTableWidget* g = c.F().Grid();
  ASSERT_EQ(g->rowCount(), 3);
  // 01/01 is older than both loaded entries yet lands in the last row: adding appends and does not
  // sort again.
  EXPECT_EQ(g->item(2, 0)->text(), QStringLiteral("01/01/2024"));
  EXPECT_FALSE(c.F().isVisible());  // adding does not show the window
}

TEST(FrmFallas, marks_reach_the_file_at_aceptar_not_at_cancelar) {
  ConLog c;
  c.servicio->MostrarFallas();
  VentanaFrmFallas& f = c.F();
  f.ClickGrid(1, 3);
  EXPECT_EQ(f.Grid()->item(1, 3)->text(), QStringLiteral("X"));
  QTest::mouseClick(f.BotonCancelar(), Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  // Cancelar leaves the file untouched, still in its original unsorted order, but the mark stays
  // in the grid for the next showing.
  EXPECT_EQ(c.Archivo()[0], kSinVer);
  c.servicio->MostrarFallas();
  QTest::mouseClick(f.BotonAceptar(), Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  // Saving writes the rows in grid order, so the older entry now comes first, and the mark kept
  // since before Cancelar turns the space into X.
  EXPECT_EQ(c.Archivo(), (std::vector<std::string>{kVista, "05/01/2024X17:45 : No comunica con 00001: Entrada"}));
}

TEST(FrmFallas, purge_asks_first_and_removes_entries_before_the_chosen_day) {
  ConLog c;
  c.p.tiempo.FijarFechaHora(FechaHora{2024, 1, 20, 10, 0, 0});
  c.servicio->MostrarFallas();
  VentanaFrmFallas& f = c.F();
  QTest::mouseClick(f.BotonDepurar(), Qt::LeftButton);
  EXPECT_TRUE(f.Almanaque()->isVisible());
  // The calendar proposes 30 days back: 20 January less 30 is 21 December.
  EXPECT_EQ(f.Almanaque()->selectedDate(), QDate(2023, 12, 21));

  f.FechaElegida(QDate(2024, 1, 21));  // a day after today: nothing, no question
  EXPECT_TRUE(c.p.dialogos.preguntas.empty());
  c.p.dialogos.respuestas = {Respuesta::Cancel};
  f.FechaElegida(QDate(2024, 1, 3));
  EXPECT_EQ(f.Grid()->rowCount(), 2);
  c.p.dialogos.respuestas = {Respuesta::Ok};
  // 02/01 falls before 03/01 and goes; 05/01 stays.
  f.FechaElegida(QDate(2024, 1, 3));
  EXPECT_FALSE(f.Almanaque()->isVisible());
  ASSERT_EQ(f.Grid()->rowCount(), 1);
  EXPECT_EQ(f.Grid()->item(0, 0)->text(), QStringLiteral("05/01/2024"));
  EXPECT_EQ(c.Archivo().size(), 2u);  // the file changes at Aceptar only
}

// The purge's question holds nobody (a session may be adding failures
// underneath): nothing goes while it is open, and an entry a session adds
// meanwhile stays when the answer purges the days before the chosen one.
TEST(FrmFallas, the_purge_question_holds_nobody_and_an_entry_added_meanwhile_stays) {
  ConLog c;
  c.p.tiempo.FijarFechaHora(FechaHora{2024, 1, 20, 10, 0, 0});
  c.servicio->MostrarFallas();
  VentanaFrmFallas& f = c.F();
  // Keeps the question open until Responder is called, so the case can act in between.
  c.p.dialogos.retener = true;
  f.FechaElegida(QDate(2024, 1, 3));
  ASSERT_EQ(c.p.dialogos.abiertas.size(), 1u);
  EXPECT_EQ(c.p.dialogos.abiertas.front().tipo, "Preguntar");
  c.servicio->AgregarFalla("19/01/2024 07:00 : No comunica con 00009: Anexo");
  ASSERT_EQ(f.Grid()->rowCount(), 3);
  ASSERT_TRUE(c.p.dialogos.Responder(Respuesta::Ok));
  // Three rows less 02/01: the rows are judged when the answer comes, and the later two move up
  // one.
  ASSERT_EQ(f.Grid()->rowCount(), 2);
  EXPECT_EQ(f.Grid()->item(0, 0)->text(), QStringLiteral("05/01/2024"));
  EXPECT_EQ(f.Grid()->item(1, 0)->text(), QStringLiteral("19/01/2024"));
}

TEST(FrmFallas, shown_while_the_program_runs_minimised_it_saves_and_stays_hidden) {
  ConLog c;
  c.F().ClickGrid(1, 3);
  c.programa.arranque.Minimizado = true;
  c.servicio->MostrarFallas();
  EXPECT_FALSE(c.F().isVisible());
  EXPECT_EQ(c.Archivo()[1], "05/01/2024X17:45 : No comunica con 00001: Entrada");
  EXPECT_TRUE(c.F().Grid()->isRowHidden(1));  // loaded again: seen rows hidden
}

}  // namespace
}  // namespace vw::prueba
