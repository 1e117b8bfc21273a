// The day panel: opening with the employees and yesterday, choosing a day,
// "Procesar" with the presence clocks and the report switch, the fixed
// employee columns, and Esc.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QFontMetrics>
#include <QStyle>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "reports/ui/day_panel.h"
#include "reports/ui/tests/lists_window_fixture.h"

namespace vw {
namespace {

// Puts the panel in a plain window of its own, without the report window around it. `ventana` is
// the panel's Qt parent and deletes it. As a member it is destroyed before the base, so the panel
// never outlives the contexts it was given.
struct PruebaPanel : PruebaListas {
  QWidget ventana;
  PanelXDia* panel = nullptr;
  std::string tlr;

  explicit PruebaPanel(int idioma = kIdiomaEspanol) : PruebaListas(idioma) {
    panel = new PanelXDia(contextos.maestros, &ventana);
    // The callback reads `tlr` at the moment it is called, so a test can change the switch after
    // the panel is built and see it at the next Procesar.
    panel->valorTLR = [this] { return tlr; };
    (new QVBoxLayout(&ventana))->addWidget(panel);
    ventana.resize(1000, 420);
    ventana.show();
    programa.shell.ajustes.RelojesPresentismo.Fijar(1, "00001");
  }
  // Rows count from 1 and columns from 0: Celda(1, 3) is the first punch of the first employee,
  // since columns 0 to 2 hold the employee's data.
  QString Celda(int fila, int columna) const {
    return panel->GridFD()->model()->index(fila - 1, columna).data().toString();
  }
};

TEST(DayPanel, opens_with_every_employee_and_yesterday) {
  PruebaPanel c;
  // The spy has to be in place before Abrir, which emits the signal while it runs.
  QSignalSpy armada(c.panel, &PanelXDia::ListaArmada);
  ASSERT_TRUE(c.panel->Abrir());
  EXPECT_EQ(armada.count(), 1);
  EXPECT_EQ(c.panel->BotonDia()->text(), QStringLiteral("16/05/2024"));
  EXPECT_EQ(c.panel->Calendario()->selectedDate(), QDate(2024, 5, 16));
  EXPECT_EQ(c.panel->GridFD()->model()->rowCount(), 3);
  EXPECT_EQ(c.panel->GridFD()->model()->columnCount(), 3);
  EXPECT_EQ(c.Celda(1, 0), QStringLiteral("ALVAREZ ANA"));
  EXPECT_EQ(c.panel->GridFD()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Legajo"));
  EXPECT_EQ(c.panel->ProcesarXDYV()->text(), QStringLiteral("&Procesar"));
}

TEST(DayPanel, no_employees_is_said_on_opening_and_on_procesar) {
  PruebaPanel c;
  // Empties the list in memory while the fixture's employee file stays on disk; the messages show
  // that the panel goes by the list in memory.
  c.programa.maestros.legajos.Vaciar();
  EXPECT_FALSE(c.panel->Abrir());
  c.panel->Procesar();
  EXPECT_EQ(c.Mensajes(), (std::vector<std::string>{"No existen legajos declarados", "No exiten legajos declarados"}));
}

TEST(DayPanel, a_day_after_today_becomes_today) {
  PruebaPanel c;
  c.panel->Abrir();
  c.panel->ElejirDia();
  EXPECT_TRUE(c.panel->Calendario()->isVisible());
  // 3 June lies after the fake clock's 17 May, so the button must show 17 May. Taking a day also
  // closes the calendar that ElejirDia opened.
  c.panel->TomarDia(QDate(2024, 6, 3));
  EXPECT_FALSE(c.panel->Calendario()->isVisible());
  EXPECT_EQ(c.panel->BotonDia()->text(), QStringLiteral("17/05/2024"));
  // Keyboard focus can be checked only if the window system made the window active, so an inactive
  // window passes.
  EXPECT_TRUE(c.panel->ProcesarXDYV()->hasFocus() || !c.ventana.isActiveWindow());
  // An earlier year is listed as chosen.
  c.panel->TomarDia(QDate(2021, 5, 17));
  EXPECT_EQ(c.panel->BotonDia()->text(), QStringLiteral("17/05/2021"));
}

TEST(DayPanel, procesar_lists_the_days_punches_of_the_presence_clocks) {
  PruebaPanel c;
  // Clock 00001 and the AGREG mark count, so 13:00 on clock 00002 is left out. ALVAREZ and PEREZ
  // keep two punches each and GOMEZ one, which gives 3 + 2 = 5 columns. The rows follow the names:
  // ALVAREZ, GOMEZ, PEREZ.
  c.Hoy({Punch("7", "08:00"), Punch("7", "12:02", "00001", "21"), Punch("7", "13:00", "00002", "20"),
         Punch("33", "09:10", "AGREG", "20"), Punch("12", "07:45"), Punch("12", "10:20", "00001", "21")});
  c.panel->Abrir();
  c.panel->TomarDia(QDate(2024, 5, 17));
  c.panel->Procesar();
  EXPECT_EQ(c.panel->title(), QStringLiteral(" Fichadas del día: 17/05/2024"));
  EXPECT_EQ(c.panel->GridFD()->model()->columnCount(), 5);
  EXPECT_EQ(c.Celda(1, 3), QStringLiteral("08:00"));
  EXPECT_EQ(c.Celda(1, 4), QStringLiteral("12:02"));
  EXPECT_EQ(c.Celda(2, 3), QStringLiteral("09:10"));
  EXPECT_EQ(c.Celda(3, 4), QStringLiteral("10:20"));
  EXPECT_EQ(c.panel->GridFD()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Entró"));
  EXPECT_EQ(c.panel->GridFD()->currentIndex(), c.panel->GridFD()->model()->index(0, 3));
  // The employee columns stand apart from the punch columns.
  EXPECT_TRUE(c.panel->GridFD()->isColumnHidden(0));
  EXPECT_FALSE(c.panel->GridFD()->isColumnHidden(3));
  EXPECT_FALSE(c.panel->Fijas()->isColumnHidden(0));
  EXPECT_TRUE(c.panel->Fijas()->isColumnHidden(3));
  Capturar(c.ventana, "panel_dia");

  // With the report switch every clock counts.
  c.tlr = "Yes";
  c.panel->Procesar();
  EXPECT_EQ(c.Celda(1, 5), QStringLiteral("13:00"));
  // ALVAREZ now has three punches: 3 + 3 makes six columns, and a seventh completes the last pair.
  EXPECT_EQ(c.panel->GridFD()->model()->columnCount(), 7);
  // With the code option, the first and last only.
  c.programa.shell.ajustes.ValeCodigoFichada = 1;
  // `tlr` is still "Yes", so 13:00 is in play, yet 12:02 is shown as the last. It is the latest
  // punch with code 21, while 13:00 carries code 20.
  c.programa.shell.ajustes.SoloPrimeraYUltima = 1;
  c.panel->Procesar();
  EXPECT_EQ(c.Celda(1, 3), QStringLiteral("08:00"));
  EXPECT_EQ(c.Celda(1, 4), QStringLiteral("12:02"));
  EXPECT_EQ(c.Celda(1, 5), QString());
}

// Every punch column is as wide as its title, also when the title is drawn
// in bold over the current cell: the Portuguese "Entrou" shows whole.
TEST(DayPanel, the_punch_titles_show_whole_in_bold_in_portuguese) {
  PruebaPanel c(kIdiomaPortugues);
  // All four punches have the default code 20, so the alternating titles checked below come from
  // the column's position and not from the code.
  c.Hoy({Punch("7", "08:00"), Punch("7", "12:02"), Punch("7", "13:00"), Punch("7", "17:00")});
  c.panel->Abrir();
  c.panel->TomarDia(QDate(2024, 5, 17));
  c.panel->Procesar();
  QTableView* grid = c.panel->GridFD();
  ASSERT_EQ(grid->model()->columnCount(), 7);
  // The current cell is in the first punch column, so that is the title the header may draw in
  // bold.
  EXPECT_EQ(grid->currentIndex().column(), 3);
  QHeaderView* encabezado = grid->horizontalHeader();
  // The same measure as AnchoTitulo without its extra 6 pixels: the least width at which a bold
  // title fits between the header's margins.
  QFont negrita = encabezado->font();
  negrita.setBold(true);
  const int margen = encabezado->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, encabezado);
  for (int col = 3; col < 7; ++col) {
    const QString titulo = grid->model()->headerData(col, Qt::Horizontal).toString();
    // Punch columns start at 3, so the odd ones, 3 and 5, are entries and the even ones, 4 and 6,
    // are exits.
    EXPECT_EQ(titulo, col % 2 == 1 ? QStringLiteral("Entrou") : QStringLiteral("Saiu"));
    EXPECT_GE(encabezado->sectionSize(col), QFontMetrics(negrita).horizontalAdvance(titulo) + 2 * margen) << col;
  }
  Capturar(c.ventana, "panel_dia_pt");
}

TEST(DayPanel, esc_on_the_grid_runs_the_windows_exit) {
  PruebaPanel c;
  int salidas = 0;
  // `escape` is a callback that the owner of the panel sets. A counter in its place shows that the
  // key pressed on the grid reaches it exactly once.
  c.panel->escape = [&] { ++salidas; };
  c.panel->Abrir();
  QTest::keyClick(c.panel->GridFD(), Qt::Key_Escape);
  EXPECT_EQ(salidas, 1);
}

}  // namespace
}  // namespace vw
