#include "app/ui/progress_bar.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/ui/tests/window_fixture.h"

namespace vw {
namespace {

// The bar drawn at `valor` of [minimo, maximo], on a plain white palette
// with a pure blue highlight, so each pixel tells what was drawn there.
QImage Dibujada(int minimo, int maximo, int valor, bool conTexto) {
  AppQt();
  BarraProgreso b;
  QPalette p = b.palette();
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::Highlight, Qt::blue);
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Text, Qt::black);
  b.setPalette(p);
  b.resize(204, 24);
  b.setRange(minimo, maximo);
  b.setValue(valor);
  b.setTextVisible(conTexto);
  if (const char* ruta = std::getenv("VW_PNG_BARRA")) b.grab().save(QString::fromLocal8Bit(ruta));
  return b.grab().toImage();
}

// How far from the left the highlight reaches on a row of the bar, in
// pixels within its 200-pixel inside.
int AnchoLleno(const QImage& img) {
  int ancho = 0;
  for (int x = 2; x < img.width() - 2; ++x)
    if (img.pixelColor(x, 4) == QColor(Qt::blue)) ++ancho;
  return ancho;
}

TEST(BarraProgreso, fills_its_inside_in_proportion_to_the_value_within_the_range) {
  struct Caso {
    int minimo, maximo, valor, lleno;
  };
  for (const Caso& c : {Caso{0, 100, 0, 0}, Caso{0, 100, 50, 100}, Caso{0, 100, 100, 200}, Caso{2048, 4096, 3072, 100},
                        Caso{0, 3, 1, 66}, Caso{0, 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.valor << " of " << c.minimo << "-" << c.maximo);
    EXPECT_EQ(AnchoLleno(Dibujada(c.minimo, c.maximo, c.valor, false)), c.lleno);
  }
}

TEST(BarraProgreso, shows_the_percentage_in_a_colour_that_stands_out_on_either_part) {
  const QImage sinTexto = Dibujada(0, 100, 50, false);
  const QImage conTexto = Dibujada(0, 100, 50, true);
  int sobreLleno = 0, sobreVacio = 0;
  for (int y = 2; y < conTexto.height() - 2; ++y) {
    for (int x = 2; x < conTexto.width() - 2; ++x) {
      if (conTexto.pixel(x, y) == sinTexto.pixel(x, y)) continue;
      (x < 102 ? sobreLleno : sobreVacio)++;
    }
  }
  // "50%" straddles the middle of the bar.
  EXPECT_GT(sobreLleno, 0);
  EXPECT_GT(sobreVacio, 0);
}

}  // namespace
}  // namespace vw
