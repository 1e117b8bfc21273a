// The report window's month grid as the operator works it in the program:
// every key typed where the keyboard is. A box over the grid (the time box,
// the observation box) opens over the current cell and, however it closes,
// leaves the grid on that cell with the keyboard, so that the next arrow,
// Delete, Insert or Enter acts from the cell the operator typed in.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ui/tests/held_key.h"
#include "masterdata/legajo.h"
#include "platform/qt/qt_text.h"
#include "platform/text_file.h"
#include "program/tests/operator_keys.h"
#include "program/tests/real_program_fixture.h"
#include "reports/month_sheet.h"
#include "reports/tests/report_fixture.h"
#include "reports/ui/report_window.h"

namespace vw::prueba {
namespace {

// Characters typed one at a time where the keyboard is, as the operator
// types them: the first digit on the grid opens the time box, the rest go
// to the box.
void Teclear(const char* texto) {
  for (const char* c = texto; *c != '\0'; ++c) {
    QWidget* destino = ConTeclado();
    ASSERT_NE(destino, nullptr) << "no window has the keyboard";
    QTest::keyClicks(destino, QString(QLatin1Char(*c)));
  }
}

// PEREZ JUAN's month of March 2018 processed in the report window, today
// 25 March: on the 5th his four punches, the 7th without any.
struct GrillaDelMes : ::testing::Test {
  ProgramaReal p;
  VentanaListados* listados = nullptr;
  QTableWidget* grilla = nullptr;
  std::filesystem::path acu;

  void SetUp() override {
    p.tiempo.Detener(FechaHora{2018, 3, 25, 10, 0, 0});
    p.Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n");
    p.Escribir("Emples00.TXT", LineaLegajo({"PEREZ JUAN", "7", "12345", "H1"}) + "\r\n");
    p.Escribir("Horarios.Txt", TodosLosDias("0800120013001700").Registro() + "\r\n");
    acu = p.entorno.Archivo("ACU");
    std::filesystem::create_directories(acu);
    ASSERT_TRUE(EscribirLineas(acu / "MN180305.ACU",
                               {Linea("12345", "05/03/18", "08:00", "00900"), Linea("12345", "05/03/18", "12:00", "00900"),
                                Linea("12345", "05/03/18", "13:00", "00900"),
                                Linea("12345", "05/03/18", "17:00", "00900")}));
    p.aplicacion->menus().PuertaClave = [] { return true; };
    ASSERT_EQ(p.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
    auto& ajustes = p.aplicacion->programa().shell.ajustes;
    ajustes.DirectorioACU = "ACU\\";
    ajustes.TablaEmpresas.Fijar(1, "PLANTA\\Calle 1\\Emples00.dat");

    p.aplicacion->ventana().Accion(QStringLiteral("MenuProcesos"))->trigger();
    listados = Activar<VentanaListados>();
    ASSERT_NE(listados, nullptr);
    listados->ProcesarMesCompleto();
    ASSERT_EQ(listados->Emple()->count(), 1);
    listados->Emple()->item(0)->setCheckState(Qt::Checked);
    listados->ProceseFich();
    grilla = listados->GridFM();
    ASSERT_EQ(Celda(5, 1) + " " + Celda(5, 2) + " " + Celda(5, 3) + " " + Celda(5, 4), "08:00 12:00 13:00 17:00");
    grilla->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), grilla);
  }
  void TearDown() override {
    if (listados != nullptr) listados->Boton("AplicarFich")->click();  // nothing left to ask about
    BorrarVentanasDelPrograma(p.aplicacion->ventana());
  }

  // The grid's cell of day `dia`, column `columna`.
  std::string Celda(int dia, int columna) const {
    QTableWidgetItem* it = listados->GridFM()->item(dia - 1, columna);
    return it != nullptr ? Win1252DeQString(it->text()) : std::string();
  }
  void Ir(int dia, int columna) const { grilla->setCurrentCell(dia - 1, columna); }
  // The current cell as "day,column", and whether the grid has the keyboard.
  std::string Actual() const {
    return std::to_string(grilla->currentRow() + 1) + "," + std::to_string(grilla->currentColumn()) +
           (QApplication::focusWidget() == grilla ? "" : " (the keyboard is elsewhere)");
  }
  std::vector<std::string> Diario(const char* dia) const {
    return LeerLineas(acu / ("MN1803" + std::string(dia) + ".ACU")).value_or(std::vector<std::string>{});
  }
};

// The steps: "1300", Enter on the 7th's first entry, Right, "1700",
// Enter: one pair, entry and exit, in the grid and in the day file.
TEST_F(GrillaDelMes, a_time_typed_and_entered_leaves_the_grid_on_its_cell_and_right_reaches_its_exit) {
  Ir(7, 1);
  Teclear("1300");
  ASSERT_TRUE(listados->InputFichada()->isVisible());
  Tecla(Qt::Key_Return);
  EXPECT_FALSE(listados->InputFichada()->isVisible());
  EXPECT_EQ(Actual(), "7,1");
  Tecla(Qt::Key_Right);
  EXPECT_EQ(Actual(), "7,2");
  Teclear("1700");
  Tecla(Qt::Key_Return);
  EXPECT_EQ(Actual(), "7,2");
  EXPECT_EQ(Celda(7, 1) + "|" + Celda(7, 2) + "|" + Celda(7, 3), "13:00|17:00|");

  listados->Boton("AplicarFich")->click();
  EXPECT_EQ(Diario("07"), (std::vector<std::string>{"0000012345 07/03/18 13:00 AGREG 20",
                                                    "0000012345 07/03/18 17:00 AGREG 21"}));
}

// Delete right after a time is entered deletes that time; Left and
// Insert act from the cell typed in too.
TEST_F(GrillaDelMes, delete_left_and_insert_after_an_entry_act_from_the_cell_typed_in) {
  Ir(5, 2);
  Teclear("1210");
  Tecla(Qt::Key_Return);
  ASSERT_EQ(Celda(5, 2), "12:10");
  Tecla(Qt::Key_Delete);
  EXPECT_EQ(Celda(5, 1) + "|" + Celda(5, 2) + "|" + Celda(5, 3) + "|" + Celda(5, 4), "08:00||13:00|17:00");
  EXPECT_EQ(Actual(), "5,2");

  Teclear("1215");
  Tecla(Qt::Key_Return);
  Tecla(Qt::Key_Left);
  EXPECT_EQ(Actual(), "5,1");
  Tecla(Qt::Key_Insert);
  ASSERT_TRUE(listados->InputFichada()->isVisible());
  Teclear("0745");
  Tecla(Qt::Key_Return);
  EXPECT_EQ(Actual(), "5,1");
  EXPECT_EQ(Celda(5, 1) + " " + Celda(5, 2) + " " + Celda(5, 3) + " " + Celda(5, 4) + " " + Celda(5, 5),
            "07:45 08:00 12:15 13:00 17:00");
}

// Enter held on a time typed enters it once: its repeats neither open the
// box again on the cell nor step the grid, however the keyboard repeats
// it. Page Down then moves from that cell.
TEST_F(GrillaDelMes, enter_held_on_a_time_enters_it_once_and_page_down_moves_from_its_cell) {
  for (const FormaDeRepetir forma : kFormasDeRepetir) {
    SCOPED_TRACE(Nombre(forma));
    Ir(7, 1);
    Teclear("1300");
    TeclaSostenida(Qt::Key_Return, Qt::NoModifier, 60, forma);
    EXPECT_FALSE(listados->InputFichada()->isVisible());
    EXPECT_EQ(Actual(), "7,1");
    EXPECT_EQ(Celda(7, 1) + "|" + Celda(7, 2), "13:00|");
    Tecla(Qt::Key_Delete);
    ASSERT_EQ(Celda(7, 1), "");
  }
  Tecla(Qt::Key_PageDown);
  EXPECT_GT(grilla->currentRow() + 1, 7);
  EXPECT_EQ(grilla->currentColumn(), 1);
}

// Every way the time box closes without a time leaves the grid on the cell
// it was over, with the keyboard: Enter on an empty box, Esc, and Tab,
// which leaves the box as a click elsewhere does.
TEST_F(GrillaDelMes, the_time_box_closed_without_a_time_leaves_the_grid_on_its_cell) {
  struct Caso {
    const char* como;
    std::vector<Qt::Key> teclas;  // after Enter opened the box
  };
  const Caso casos[] = {
      {"an empty Enter", {Qt::Key_Return}},
      {"Esc", {Qt::Key_Escape}},
      {"a time typed, then Esc", {Qt::Key_1, Qt::Key_4, Qt::Key_Escape}},
      {"Tab", {Qt::Key_1, Qt::Key_4, Qt::Key_Tab}},
      {"Shift+Tab", {Qt::Key_Backtab}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    Ir(7, 3);
    Tecla(Qt::Key_Return);
    ASSERT_TRUE(listados->InputFichada()->isVisible());
    for (Qt::Key t : c.teclas) Tecla(t);
    EXPECT_FALSE(listados->InputFichada()->isVisible());
    EXPECT_EQ(Actual(), "7,3");
    EXPECT_EQ(Celda(7, 3) + Celda(7, 4), "");
  }
  EXPECT_FALSE(listados->Boton("AplicarFich")->isEnabled());
}

// The operator leaves the window while the box is open (another window is
// clicked) and comes back: the box is gone, the grid has the keyboard on
// the cell it was over.
TEST_F(GrillaDelMes, the_time_box_left_for_another_window_leaves_the_grid_on_its_cell) {
  Ir(7, 3);
  Teclear("14");
  ASSERT_TRUE(listados->InputFichada()->isVisible());
  QWidget& principal = p.aplicacion->ventana();
  principal.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
  EXPECT_FALSE(listados->InputFichada()->isVisible());
  listados->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(listados));
  EXPECT_EQ(Actual(), "7,3");
  Tecla(Qt::Key_Right);
  EXPECT_EQ(Actual(), "7,4");
}

// A time entered over a selection of several cells goes to each; the grid
// stays on the cell that was current (the last one reached).
TEST_F(GrillaDelMes, a_time_entered_over_a_selection_leaves_the_grid_on_the_current_cell) {
  Ir(7, 1);
  Tecla(Qt::Key_Down, Qt::ShiftModifier);
  Tecla(Qt::Key_Down, Qt::ShiftModifier);
  ASSERT_EQ(Actual(), "9,1");
  Teclear("0900");
  Tecla(Qt::Key_Return);
  EXPECT_EQ(Celda(7, 1) + " " + Celda(8, 1) + " " + Celda(9, 1), "09:00 09:00 09:00");
  EXPECT_EQ(Actual(), "9,1");
  Tecla(Qt::Key_Right);
  EXPECT_EQ(Actual(), "9,2");
}

// A key the time box does not take, typed in it (an arrow up or down, a
// page up or down, Insert), moves nothing and inserts nothing: the box
// stays open over its cell and the time typed around it goes to that cell
// alone. The neighbouring days keep their punches, in the grid and in the
// day files after Aplicar (the 5th's real 08:00 stays as the clock read it).
TEST_F(GrillaDelMes, a_key_the_time_box_does_not_take_leaves_its_cell_and_its_neighbours_alone) {
  struct Caso {
    const char* como;
    int dia;
    const char* antes;
    Qt::Key tecla;
    const char* despues;
    const char* hora;  // what the cell holds after Enter
  };
  const Caso casos[] = {
      {"Down over the 5th's real punches", 4, "0700", Qt::Key_Down, "0900", "07:00"},
      {"Up under them", 6, "08", Qt::Key_Up, "30", "08:30"},
      {"Down in the middle of a time", 7, "13", Qt::Key_Down, "00", "13:00"},
      {"Page Down", 8, "09", Qt::Key_PageDown, "15", "09:15"},
      {"Page Up", 9, "10", Qt::Key_PageUp, "45", "10:45"},
      {"Insert", 10, "11", Qt::Key_Insert, "20", "11:20"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    Ir(c.dia, 1);
    Teclear(c.antes);
    ASSERT_TRUE(listados->InputFichada()->isVisible());
    Tecla(c.tecla);
    EXPECT_TRUE(listados->InputFichada()->isVisible());
    EXPECT_EQ(grilla->currentRow() + 1, c.dia);
    Teclear(c.despues);
    Tecla(Qt::Key_Return);
    EXPECT_FALSE(listados->InputFichada()->isVisible());
    EXPECT_EQ(Actual(), std::to_string(c.dia) + ",1");
    EXPECT_EQ(Celda(c.dia, 1) + "|" + Celda(c.dia, 2), std::string(c.hora) + "|");
  }
  for (const int dia : {3, 11}) EXPECT_EQ(Celda(dia, 1), "") << dia;
  EXPECT_EQ(Celda(5, 1) + " " + Celda(5, 2) + " " + Celda(5, 3) + " " + Celda(5, 4), "08:00 12:00 13:00 17:00");

  listados->Boton("AplicarFich")->click();
  EXPECT_EQ(Diario("04"), (std::vector<std::string>{"0000012345 04/03/18 07:00 AGREG 20"}));
  EXPECT_EQ(Diario("05"), (std::vector<std::string>{Linea("12345", "05/03/18", "08:00", "00900"),
                                                    Linea("12345", "05/03/18", "12:00", "00900"),
                                                    Linea("12345", "05/03/18", "13:00", "00900"),
                                                    Linea("12345", "05/03/18", "17:00", "00900")}));
  EXPECT_EQ(Diario("06"), (std::vector<std::string>{"0000012345 06/03/18 08:30 AGREG 20"}));
  EXPECT_EQ(Diario("07"), (std::vector<std::string>{"0000012345 07/03/18 13:00 AGREG 20"}));
}

// The observation box, over the last column: Enter and Esc leave the grid
// on the day's observation cell (a step there would go to the next day).
TEST_F(GrillaDelMes, the_observation_box_leaves_the_grid_on_the_day_s_observation) {
  for (const Qt::Key cierre : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(cierre == Qt::Key_Return ? "Enter" : "Esc");
    Ir(5, kColumnaObservacion);
    Tecla(Qt::Key_Return);
    ASSERT_TRUE(listados->ObsText()->isVisible());
    Teclear("Tramite");
    Tecla(cierre);
    EXPECT_FALSE(listados->ObsText()->isVisible());
    EXPECT_EQ(Actual(), "5," + std::to_string(kColumnaObservacion));
  }
  EXPECT_EQ(Celda(5, kColumnaObservacion), "X");
}

}  // namespace
}  // namespace vw::prueba
