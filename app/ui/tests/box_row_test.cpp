#include "app/ui/box_row.h"

#include <QApplication>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

#include "app/ui/tests/window_fixture.h"

namespace vw {
namespace {

// A window with a grid of 4 rows and a list over the cell of row 2,
// column 1, opened for that row.
struct CajaEnFila {
  QApplication& app = AppQt();
  QWidget ventana;
  QTableWidget* grilla = new QTableWidget(4, 2, &ventana);
  QListWidget* caja = new QListWidget(grilla->viewport());
  FilaDeCaja* fila = new FilaDeCaja(*caja);

  CajaEnFila() {
    (new QVBoxLayout(&ventana))->addWidget(grilla);
    for (int f = 0; f < 4; ++f)
      for (int c = 0; c < 2; ++c) grilla->setItem(f, c, new QTableWidgetItem(QString::number(f * 10 + c)));
    caja->hide();
    ventana.show();
    grilla->setCurrentCell(2, 1);
    fila->Abrir(grilla->model()->index(2, 1));
    caja->setGeometry(grilla->visualRect(grilla->model()->index(2, 1)));
    caja->show();
  }
};

// What the window does to the grid while the box is open, and whether the
// box is still open after it, on its row: what it was opened for still
// under it, or nothing.
TEST(FilaDeCaja, the_box_acts_on_its_row_while_the_row_holds_what_it_was_opened_for) {
  struct Caso {
    const char* que;
    std::function<void(CajaEnFila&)> hacer;
    bool abierta;
  };
  const Caso casos[] = {
      {"another row made current", [](CajaEnFila& c) { c.grilla->setCurrentCell(0, 0); }, true},
      {"a cell of another row written", [](CajaEnFila& c) { c.grilla->item(1, 1)->setText("x"); }, true},
      {"another cell of its row written", [](CajaEnFila& c) { c.grilla->item(2, 0)->setText("x"); }, true},
      {"a row added below it", [](CajaEnFila& c) { c.grilla->insertRow(3); }, true},
      {"a row deleted below it", [](CajaEnFila& c) { c.grilla->removeRow(3); }, true},
      {"its grid hidden and shown again (another tab)",
       [](CajaEnFila& c) {
         c.grilla->hide();
         c.grilla->show();
       },
       true},
      {"its cell written again", [](CajaEnFila& c) { c.grilla->setItem(2, 1, new QTableWidgetItem("21")); }, false},
      {"its cell's text changed", [](CajaEnFila& c) { c.grilla->item(2, 1)->setText("x"); }, false},
      {"the rows read again", [](CajaEnFila& c) { c.grilla->setRowCount(0); }, false},
      {"a row added above it", [](CajaEnFila& c) { c.grilla->insertRow(0); }, false},
      {"a row deleted above it", [](CajaEnFila& c) { c.grilla->removeRow(1); }, false},
      {"its row deleted", [](CajaEnFila& c) { c.grilla->removeRow(2); }, false},
      {"the rows sorted", [](CajaEnFila& c) { c.grilla->sortItems(0, Qt::DescendingOrder); }, false},
      {"its window closed and opened again",
       [](CajaEnFila& c) {
         c.ventana.hide();
         c.ventana.show();
       },
       false},
      {"the box closed", [](CajaEnFila& c) { c.caja->hide(); }, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    CajaEnFila v;
    ASSERT_EQ(v.fila->Fila(), 2);
    c.hacer(v);
    EXPECT_EQ(v.caja->isVisible(), c.abierta);
    EXPECT_EQ(v.fila->Fila(), c.abierta ? 2 : -1);
  }
}

// Opened again over another row, the box acts on that one; a box never
// opened has no row.
TEST(FilaDeCaja, opened_again_the_box_acts_on_its_new_row) {
  CajaEnFila v;
  v.fila->Abrir(v.grilla->model()->index(0, 1));
  EXPECT_EQ(v.fila->Fila(), 0);
  v.grilla->item(2, 1)->setText("x");
  EXPECT_TRUE(v.caja->isVisible());
  EXPECT_EQ(v.fila->Fila(), 0);

  auto* otra = new QListWidget(v.grilla->viewport());
  auto* sinAbrir = new FilaDeCaja(*otra);
  otra->show();
  EXPECT_EQ(sinAbrir->Fila(), -1);
}

}  // namespace
}  // namespace vw
