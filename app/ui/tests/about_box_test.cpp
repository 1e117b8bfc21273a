/*
 * Opens the about box through MenuAcercaDe on a fresh ContextoPrueba and checks its captions, its
 * version and its lifetime. The tests take no window from that call: they look for it among the
 * application's top-level widgets and read its labels by object name. That search spans the whole
 * process, so a box left visible by one test could be found by the next; each test closes its box
 * or lets it go with its context.
 */
#include "app/ui/about_box.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "app/ui/captions.h"
#include "app/ui/main_window_background.h"
#include "app/ui/tests/dialog_test_context.h"

namespace vw {
namespace {

// Null when no about box is showing. A closed box may still exist as a hidden widget, so only a
// visible one counts.
VentanaAcerca* Acerca() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* a = qobject_cast<VentanaAcerca*>(w); a && a->isVisible()) return a;
  return nullptr;
}

// `nombre` must be the object name of a QLabel below `w`: the pointer found is used directly.
QString Texto(QWidget* w, const char* nombre) {
  return w->findChild<QLabel*>(QString::fromLatin1(nombre))->text();
}

TEST(Acerca, shows_title_notices_and_version_and_closes_with_accept) {
  ContextoPrueba c;
  MenuAcercaDe(c.ctx);
  VentanaAcerca* a = Acerca();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->windowTitle(), QStringLiteral("Acerca de VORNWIN.EXE"));
  const QString notas = Texto(a, "Label1");
  // Three line breaks, so the notice has four lines.
  EXPECT_EQ(notas.count(QLatin1Char('\n')), 3);
  EXPECT_TRUE(notas.startsWith(QStringLiteral("VornWin: sistema")));
  EXPECT_TRUE(Texto(a, "LbVersion").startsWith(QString::fromUtf8("Versión: ")));
  EXPECT_TRUE(Texto(a, "LbVersion").contains(QStringLiteral(" del ")));
  QTest::mouseClick(a->findChild<QPushButton*>(QStringLiteral("Aceptar")), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(Acerca(), nullptr);
}

// One version, from the build: the about box's name, its shadow and its
// version line say what the main window's title says.
TEST(Acerca, shows_the_version_the_main_window_shows) {
  ContextoPrueba c;
  MenuAcercaDe(c.ctx);
  VentanaAcerca* a = Acerca();
  ASSERT_NE(a, nullptr);
  // The expected text is built from the program's own version, so a new version needs no change
  // here: 3, 2 and 7 would give "VornWin 3.2" and "Versión: 3.2.7".
  const VersionPrograma v = VersionDelPrograma();
  const QString titulo = QStringLiteral("VornWin %1.%2").arg(v.mayor).arg(v.menor);
  EXPECT_EQ(TituloVersion(), titulo);
  EXPECT_EQ(Texto(a, "Label2"), titulo);
  EXPECT_EQ(Texto(a, "Label3"), titulo);
  EXPECT_TRUE(Texto(a, "LbVersion")
                  .startsWith(QString::fromUtf8("Versión: %1.%2.%3").arg(v.mayor).arg(v.menor).arg(v.revision)))
      << Texto(a, "LbVersion").toStdString();
  Capturar(*a, "acerca_version");
  a->close();
}

TEST(Acerca, follows_a_change_of_language) {
  ContextoPrueba c;
  MenuAcercaDe(c.ctx);
  VentanaAcerca* a = Acerca();
  ASSERT_NE(a, nullptr);
  // The box is already open. Texts and current language are both set before AplicarIdioma, which
  // has to rewrite its captions in place.
  CargarIdioma(c.programa.shell.textos, kIdiomaIngles);
  c.programa.shell.IdiomaActual = kIdiomaIngles;
  AplicarIdioma(c.ctx);
  EXPECT_EQ(a->windowTitle(), QStringLiteral("About VORNWIN.EXE"));
  EXPECT_TRUE(Texto(a, "LbVersion").startsWith(QStringLiteral("Version: ")));
  EXPECT_TRUE(Texto(a, "LbVersion").contains(QStringLiteral(" of ")));
  a->close();
}

TEST(Acerca, every_caption_shows_whole_in_each_language) {
  for (int idioma : {kIdiomaEspanol, kIdiomaPortugues, kIdiomaIngles}) {
    ContextoPrueba c(idioma);
    MenuAcercaDe(c.ctx);
    VentanaAcerca* a = Acerca();
    ASSERT_NE(a, nullptr);
    QCoreApplication::processEvents();
    ComprobarTitulos(*a, {QStringLiteral("Frame1")});
    Capturar(*a, std::string("Acerca_") + NombreIdioma(idioma));
    a->close();
    QCoreApplication::processEvents();
  }
}

// A test's about box goes with the test's program state, closed or not: a
// change of language the next test makes reaches no window left reading
// captions through a state that went.
TEST(Acerca, goes_with_the_test_state_it_was_built_on) {
  // A QPointer turns null when its widget is destroyed, so both can be checked after the block.
  QPointer<VentanaAcerca> cerrada;
  QPointer<VentanaAcerca> abierta;
  {
    ContextoPrueba c;
    MenuAcercaDe(c.ctx);
    cerrada = Acerca();
    ASSERT_NE(cerrada, nullptr);
    cerrada->close();
    QCoreApplication::processEvents();
    MenuAcercaDe(c.ctx);
    abierta = Acerca();
    ASSERT_NE(abierta, nullptr);
  }
  EXPECT_TRUE(cerrada.isNull());
  EXPECT_TRUE(abierta.isNull());
  ContextoPrueba siguiente;
  CargarIdioma(siguiente.programa.shell.textos, kIdiomaIngles);
  siguiente.programa.shell.IdiomaActual = kIdiomaIngles;
  // Nothing is expected after this: the test passes if the change of language runs without
  // reaching a destroyed box.
  AplicarIdioma(siguiente.ctx);
  QCoreApplication::processEvents();
}

}  // namespace
}  // namespace vw
