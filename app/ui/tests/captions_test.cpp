// Captions in the three languages, and pictures of the windows for a person
// to look at (written to the temporary folder, never to the sources).
#include <QDir>
#include <QTemporaryDir>
#include <QMenu>
#include <QMenuBar>

#include "app/ui/banner_window.h"
#include "app/ui/main_window_captions.h"
#include "app/ui/tests/window_fixture.h"
#include "app/ui/waiting_box.h"
#include "platform/qt/qt_text.h"

namespace vw {
namespace {

struct Idioma {
  int numero;
  const char* codigo;
};
constexpr Idioma kIdiomas[] = {{kIdiomaEspanol, "SP"}, {kIdiomaPortugues, "PT"}, {kIdiomaIngles, "EN"}};

TEST(TitulosShell, every_caption_of_the_shell_windows_has_text_in_every_language) {
  RegistroTitulos registro;
  RegistrarTitulosShell(registro);
  for (const auto& idioma : kIdiomas) {
    TablaTextos textos;
    CargarTextosFijos(textos);
    ASSERT_TRUE(CargarIdioma(textos, idioma.numero));
    for (const auto& ventana : registro.Ventanas())
      for (const auto& fila : ventana.filas)
        EXPECT_FALSE(TextoFila(fila, textos, idioma.numero).empty())
            << ventana.nombre << "." << fila.objeto << " in " << idioma.codigo;
  }
}

TEST(TitulosShell, rows_reach_only_controls_the_windows_have) {
  ProgramaPrueba t;
  RegistroTitulos registro;
  RegistrarTitulosShell(registro);
  VentanaCartelon cartel(t.aplicacion->contexto());
  VentanaEsperand espera(t.aplicacion->contexto());
  const std::pair<const char*, QWidget*> ventanas[] = {
      {kVentanaInstalar, &t.Ventana()}, {kVentanaCartelon, &cartel}, {kVentanaEsperand, &espera}};
  for (const auto& [nombre, ventana] : ventanas)
    for (const auto& fila : registro.Filas(nombre)) {
      if (fila.objeto.empty()) continue;
      EXPECT_NE(ventana->findChild<QObject*>(QString::fromStdString(fila.objeto)), nullptr)
          << nombre << "." << fila.objeto;
    }
}

TEST(TitulosShell, the_main_window_in_each_language_is_drawn_for_inspection) {
  // The pictures go where VORNWIN_CAPTURAS says, for a person to look at;
  // otherwise to a folder of this test's own, so runs side by side never
  // write over each other.
  QTemporaryDir propia;
  ASSERT_TRUE(propia.isValid());
  const QByteArray elegida = qgetenv("VORNWIN_CAPTURAS");
  const QString carpeta = elegida.isEmpty() ? propia.path() : QString::fromLocal8Bit(elegida);
  QDir().mkpath(carpeta);
  for (const auto& idioma : kIdiomas) {
    ProgramaPrueba t;
    t.P().Escribir("VornWin.ini", std::string("[Idioma]\r\n") + idioma.codigo + "\r\n\r\n");
    t.P().Escribir("S12345001.DMP", "01/01/2024\r\nVORN\r\nFalla de memoria\r\n");
    t.P().Escribir("VornWErr.dat", "54321\r\n");
    ASSERT_EQ(t.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
    const QString sufijo = QString::fromLatin1(idioma.codigo).toLower();
    auto& ventana = t.Ventana();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ventana.grab().save(carpeta + "/instalar-" + sufijo + ".png"));

    // Every menu, with all its items shown.
    for (auto* menu : ventana.menuBar()->findChildren<QMenu*>()) {
      for (QAction* a : menu->actions()) a->setVisible(true);
      menu->adjustSize();
      EXPECT_TRUE(menu->grab().save(carpeta + "/menu-" + menu->objectName() + "-" + sufijo + ".png"));
      for (QAction* a : menu->actions()) EXPECT_TRUE(a->isSeparator() || !a->text().isEmpty()) << a->objectName().toStdString();
    }

    // The hidden panels, shown.
    ventana.MostrarPreguntaConfiguracion();
    ventana.FijarAyuda(t.Prog().shell.textos[1301]);
    // The dump hint is the second message: it shows from the fifth second.
    t.P().tiempo.Avanzar(5000);
    ventana.RefrescarPaneles();
    QTest::mouseClick(ventana.findChild<QLabel*>("SBInstalar_1"), Qt::LeftButton);
    EXPECT_TRUE(ventana.findChild<QWidget*>("DmpList")->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(ventana.grab().save(carpeta + "/instalar-paneles-" + sufijo + ".png"));

    VentanaCartelon cartel(t.aplicacion->contexto());
    cartel.Mostrar(t.Prog().shell.textos[131]);
    EXPECT_TRUE(cartel.grab().save(carpeta + "/cartelon-" + sufijo + ".png"));
    cartel.hide();
    VentanaEsperand espera(t.aplicacion->contexto());
    espera.Mostrar();
    EXPECT_TRUE(espera.grab().save(carpeta + "/esperand-" + sufijo + ".png"));
    espera.hide();
    VentanaIdiomas idiomas(t.aplicacion->contexto(), VentanaIdiomas::Modo::Cambio);
    idiomas.show();
    EXPECT_TRUE(idiomas.grab().save(carpeta + "/idiomas-" + sufijo + ".png"));
    idiomas.hide();
  }
}

}  // namespace
}  // namespace vw
