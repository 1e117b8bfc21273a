// VistaEnlaceQt: what the link shows reaches the shell's windows.
#include "link/ui/link_view_qt.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

#include "app/ui/banner_window.h"
#include "link/link_support.h"
#include "link_ui_fixture.h"

namespace vw {
namespace {

// With fabrica.fallar set, AbrirLinea fails before any dialling. The step then runs inside the
// banner's own wait, the one time its window can be read.
TEST(VistaEnlaceQt, a_line_that_cannot_be_opened_gives_the_failure_its_window_shows_ten_seconds) {
  EnlaceQtPrueba t;
  t.fabrica.fallar = true;
  QString cartel;
  t.paso = [&] {
    if (auto* v = VentanaAbierta<VentanaCartelon>(QString::fromLatin1(kVentanaCartelon))) {
      cartel = v->Texto();
      EXPECT_EQ(v->windowTitle(), t.Texto(1302));
    }
  };
  const ResultadoEnlace r = AbrirLinea(t.e, 1, t.cancelar);
  EXPECT_FALSE(r);
  // The link shows nothing; its caller shows the failure in the banner.
  MostrarCartel(t.c.ctx, TextoFalloEnlace(t.e, r), 10);
  EXPECT_TRUE(cartel.startsWith(t.Texto(1030))) << cartel.toStdString();
  EXPECT_TRUE(cartel.contains(QStringLiteral("Apertura fallida"))) << cartel.toStdString();
  // The fixture's clock has moved on by the full ten seconds, so the banner was held for its time
  // and not just flashed.
  EXPECT_GE(t.Ms(), 10000);
  QCoreApplication::processEvents();
  EXPECT_EQ(VentanaAbierta(QString::fromLatin1(kVentanaCartelon)), nullptr);
}

TEST(VistaEnlaceQt, the_waiting_box_shows_once_and_closes) {
  EnlaceQtPrueba t;
  const QString nombre = QString::fromLatin1(kVentanaEsperand);
  auto abiertas = [&] {
    int n = 0;
    // Adds one for each visible top-level window of that name. VentanaAbierta hands back a single
    // window and could not tell one box from two.
    for (QWidget* w : QApplication::topLevelWidgets()) n += w->objectName() == nombre && w->isVisible();
    return n;
  };
  t.vista.MostrarEspera();
  t.vista.MostrarEspera();
  EXPECT_EQ(abiertas(), 1);
  QWidget* caja = VentanaAbierta(nombre);
  ASSERT_NE(caja, nullptr);
  EXPECT_EQ(caja->findChild<QLabel*>(QStringLiteral("Label1"))->text(), t.Texto(1301));
  t.vista.CerrarEspera();
  // A second close with no box left must be harmless, as the second MostrarEspera was.
  t.vista.CerrarEspera();
  QCoreApplication::processEvents();
  EXPECT_EQ(abiertas(), 0);
}

TEST(VistaEnlaceQt, console_lines_reach_the_console_label_only_while_it_is_given) {
  EnlaceQtPrueba t;
  t.vista.TextoConsola("antes");  // no console open: nothing to write
  auto etiqueta = std::make_unique<QLabel>();
  t.vista.UsarConsola(etiqueta.get());
  t.vista.TextoConsola("comunicandose  FFF030");
  EXPECT_EQ(etiqueta->text(), QStringLiteral("comunicandose  FFF030"));
  // The label dies without the view being told. The write that follows has no expectation: it
  // passes by not touching the destroyed label.
  etiqueta.reset();  // the console closed
  t.vista.TextoConsola("Comunicacion lograda");
}

}  // namespace
}  // namespace vw
