#include "app/ui/window_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "app/ui/tests/window_fixture.h"

namespace vw {
namespace {

// A window is at least as big as its content, never bigger than the
// available area, centred on its owner and wholly on the screen.
TEST(UbicacionVentanas, the_first_geometry_fits_the_content_the_screen_and_the_owner) {
  const QRect pantalla(0, 30, 1000, 700);  // a panel takes the top 30 pixels
  struct Caso {
    const char* que;
    QSize actual, contenido;
    QRect padre;
    bool maximizada, colocada;
    QPoint lugar;
    QRect esperado;
  };
  const Caso casos[] = {
      {"Qt's guess grows to the content, centred on the screen", {200, 100}, {600, 400}, {}, false, false, {},
       {200, 180, 600, 400}},
      {"centred on its owner", {300, 200}, {100, 100}, {100, 130, 500, 400}, false, false, {}, {200, 230, 300, 200}},
      {"content wider than the screen is cut to it", {200, 100}, {1400, 900}, {}, false, false, {},
       {0, 30, 1000, 700}},
      {"an owner near the edge keeps the window on the screen", {400, 300}, {}, {800, 600, 200, 130}, false, false,
       {}, {600, 430, 400, 300}},
      {"never over the panel at the top", {400, 300}, {}, {0, 0, 100, 100}, false, false, {}, {0, 30, 400, 300}},
      {"a maximized window covers the available area", {200, 100}, {300, 200}, {}, true, false, {},
       {0, 30, 1000, 700}},
      {"a window the program placed keeps its place", {300, 200}, {}, {}, false, true, {50, 60},
       {50, 60, 300, 200}},
      {"... moved back onto the screen when it would leave it", {300, 200}, {}, {}, false, true, {900, 0},
       {700, 30, 300, 200}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    PedidoUbicacion p;
    p.actual = c.actual;
    p.contenido = c.contenido;
    p.maximizada = c.maximizada;
    p.colocada = c.colocada;
    p.lugar = c.lugar;
    p.disponible = pantalla;
    p.padre = c.padre;
    EXPECT_EQ(GeometriaInicial(p), c.esperado);
  }
}

// A window whose content asks for `contenido`.
class Contenido : public QWidget {
 public:
  Contenido(QSize contenido, QWidget* duenio) : QWidget(duenio, Qt::Window), contenido_(contenido) {}
  QSize sizeHint() const override { return contenido_; }
  QSize minimumSizeHint() const override { return {50, 50}; }

 private:
  QSize contenido_;
};

// The program's windows get their first geometry when first shown: a
// maximized one covers the screen, a window of a window stands centred on
// it with its content whole, one wider than the screen is cut to it; once
// the operator moved a window, showing it again leaves it where it is.
TEST(UbicacionVentanas, the_program_places_each_window_on_its_first_show) {
  AppQt();
  UbicadorVentanas ubicador;
  qApp->installEventFilter(&ubicador);
  const QRect disponible = QGuiApplication::primaryScreen()->availableGeometry();

  QMainWindow principal;
  principal.resize(200, 100);
  principal.showMaximized();
  // (This platform then maximizes the window itself, frame outside.)
  EXPECT_GE(principal.width(), disponible.width() - 10);
  EXPECT_GE(principal.height(), disponible.height() - 10);

  Contenido hija({500, 300}, &principal);
  hija.resize(200, 100);  // Qt's guess
  hija.show();
  EXPECT_EQ(hija.size(), QSize(500, 300));
  // (within the frame the platform adds once the window is shown)
  EXPECT_LE((hija.geometry().center() - principal.geometry().center()).manhattanLength(), 8);

  hija.hide();
  hija.move(disponible.topLeft() + QPoint(5, 5));
  hija.show();
  EXPECT_EQ(hija.pos(), disponible.topLeft() + QPoint(5, 5));

  Contenido ancha({disponible.width() + 400, 300}, &principal);
  ancha.show();
  EXPECT_LE(ancha.frameGeometry().width(), disponible.width() + 4);
  EXPECT_GE(ancha.x(), disponible.x());
}

}  // namespace
}  // namespace vw
