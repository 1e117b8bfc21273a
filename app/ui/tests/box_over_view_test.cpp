#include "app/ui/box_over_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/ui/tests/window_fixture.h"

namespace vw {
namespace {

// A window with a grid of 3 by 3 cells that steps between them with Tab,
// a box of one line and one of several lines over its middle cell, and a
// button beside it.
// A window that notes the keys that reach it.
struct VentanaQueAnota : QWidget {
  std::vector<int> teclas;
  void keyPressEvent(QKeyEvent* e) override { teclas.push_back(e->key()); }
};

struct GrillaConCaja {
  QApplication& app = AppQt();
  VentanaQueAnota ventana;
  QTableWidget* grilla = new QTableWidget(3, 3, &ventana);
  QPushButton* boton = new QPushButton(QStringLiteral("Boton"), &ventana);
  QLineEdit* linea = new QLineEdit(grilla->viewport());
  QPlainTextEdit* texto = new QPlainTextEdit(grilla->viewport());

  GrillaConCaja() {
    auto* capa = new QVBoxLayout(&ventana);
    capa->addWidget(grilla);
    capa->addWidget(boton);
    for (QWidget* caja : {static_cast<QWidget*>(linea), static_cast<QWidget*>(texto)}) {
      new CajaSobreVista(*caja, *grilla);
      caja->hide();
    }
    ventana.show();
    ventana.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
  }
  // The box opened over the middle cell, with the keyboard.
  void Abrir(QWidget& caja) {
    grilla->setCurrentCell(1, 1);
    caja.setGeometry(grilla->visualRect(grilla->model()->index(1, 1)));
    caja.show();
    caja.setFocus();
    ASSERT_TRUE(caja.hasFocus());
  }
  bool EnLaCelda() const { return grilla->currentRow() == 1 && grilla->currentColumn() == 1; }
};

// However the box with the keyboard goes (hidden, Tab, Shift+Tab), the
// grid takes the keyboard on the cell the box was over.
TEST(CajaSobreVista, the_grid_takes_the_keyboard_on_its_cell_however_the_box_goes) {
  struct Caso {
    const char* como;
    std::function<void(GrillaConCaja&)> cerrar;
  };
  const Caso casos[] = {
      {"hidden", [](GrillaConCaja& g) { g.linea->hide(); }},
      {"Tab", [](GrillaConCaja& g) { QTest::keyClick(g.linea, Qt::Key_Tab); }},
      {"Shift+Tab", [](GrillaConCaja& g) { QTest::keyClick(g.linea, Qt::Key_Backtab, Qt::ShiftModifier); }},
      {"the text of several lines hidden", [](GrillaConCaja& g) {
         g.Abrir(*g.texto);
         g.texto->hide();
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    GrillaConCaja g;
    g.Abrir(*g.linea);
    c.cerrar(g);
    EXPECT_EQ(QApplication::focusWidget(), g.grilla);
    EXPECT_TRUE(g.EnLaCelda());
  }
}

// The box hidden without the keyboard leaves it where it is; a text of
// several lines types its Tab.
TEST(CajaSobreVista, the_box_takes_nothing_it_does_not_hold) {
  GrillaConCaja g;
  g.Abrir(*g.linea);
  g.boton->setFocus();
  g.linea->hide();
  EXPECT_EQ(QApplication::focusWidget(), g.boton);

  g.Abrir(*g.texto);
  QTest::keyClick(g.texto, Qt::Key_Tab);
  EXPECT_EQ(g.texto->toPlainText(), QStringLiteral("\t"));
  EXPECT_EQ(QApplication::focusWidget(), g.texto);
  EXPECT_TRUE(g.EnLaCelda());
}

// A key the box does not take (an arrow up or down, a page, Insert, an
// arrow past a list's end) passes the grid by, still open under the box:
// its current cell stays, and the window around it still has the key.
TEST(CajaSobreVista, a_key_the_box_does_not_take_passes_the_grid_by_to_its_window) {
  const std::vector<int> teclas = {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Insert, Qt::Key_Escape};
  GrillaConCaja g;
  g.Abrir(*g.linea);
  for (const int t : teclas) QTest::keyClick(g.linea, static_cast<Qt::Key>(t));
  EXPECT_TRUE(g.linea->isVisible());
  EXPECT_TRUE(g.EnLaCelda());
  EXPECT_EQ(g.ventana.teclas, teclas);

  // A list over the grid takes its arrows up to its ends.
  auto* lista = new QListWidget(g.grilla);
  lista->addItems({QStringLiteral("a"), QStringLiteral("b")});
  new CajaSobreVista(*lista, *g.grilla);
  g.ventana.teclas.clear();
  g.Abrir(*lista);
  lista->setCurrentRow(0);
  for (const Qt::Key t : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}) QTest::keyClick(lista, t);
  EXPECT_EQ(lista->currentRow(), 0);
  EXPECT_TRUE(g.EnLaCelda());
  EXPECT_EQ(g.ventana.teclas, (std::vector<int>{Qt::Key_Down, Qt::Key_Up}));

  // The box gone, the arrows move the grid again.
  lista->hide();
  QTest::keyClick(g.grilla, Qt::Key_Down);
  EXPECT_EQ(g.grilla->currentRow(), 2);
}

// The box hidden while its window is left for another: back in the
// window, the grid has the keyboard on its cell.
TEST(CajaSobreVista, the_grid_has_the_keyboard_when_its_window_comes_back) {
  GrillaConCaja g;
  g.Abrir(*g.linea);
  QWidget otra;
  otra.show();
  otra.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
  g.linea->hide();
  g.ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&g.ventana));
  EXPECT_EQ(QApplication::focusWidget(), g.grilla);
  EXPECT_TRUE(g.EnLaCelda());
}

}  // namespace
}  // namespace vw
