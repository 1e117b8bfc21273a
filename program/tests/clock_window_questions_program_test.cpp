// A question a window asks while a session streams another clock, with the
// program's own dialogs as main() gives them. The click runs inside the
// session's wait for the line, and the question is asked there in a box
// that runs no loop of its own: left open, it holds nobody, and the
// session reads and erases its clock to the end. Answered afterwards, the
// box's action is done on what it named when it was asked.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QComboBox>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fingerprint/template_file.h"
#include "fingerprint/ui/abm_huellas_window.h"
#include "parameters/console24.h"
#include "platform/qt/qt_own_window_modal.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "program/tests/clocks_in_program.h"
#include "program/tests/person_files.h"
#include "program/tests/window_during_session.h"

namespace vw::prueba {
namespace {

// The box of that type on the screen that holds nobody, or null.
template <typename D>
D* CajaAbierta() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<D*>(w); d && d->isVisible() && RetieneSuVentana(d)) return d;
  return nullptr;
}

void Correr() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

struct PreguntaDeVentanaDeRelojEnSesion;

// A window on record 1's clock, open and ready: the window the operator
// clicks in, the press that asks there, the answer given to the box left
// open, and what the answer did.
struct Pregunta {
  QPointer<QWidget> ventana;
  std::function<void()> pulsar;
  std::function<bool()> abierta;
  std::function<void()> responder;
  std::function<void()> comprobar;
};

struct Caso {
  const char* nombre;
  const char* anfitrion;  // the TCP addresses of the test, their last number aside
  Equipo reloj;           // record 1: the window's clock, 00851
  Pregunta (*abrir)(PreguntaDeVentanaDeRelojEnSesion&);
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

struct PreguntaDeVentanaDeRelojEnSesion : RelojesEnPrograma, ::testing::TestWithParam<Caso> {
  Contestador contestador;
  void SetUp() override { dialogosDelPrograma = true; }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && RetieneSuVentana(d))
        d->reject();
    Correr();
    Terminar();
  }
};

// "Borrar huellas seleccionadas del disco" in the fingerprint window: the
// persons marked in the disk list are deleted from the disk on Yes.
Pregunta BorrarHuellasDelDisco(PreguntaDeVentanaDeRelojEnSesion& t) {
  const std::filesystem::path carpeta = t.p->carpeta.Ruta();
  if (Personas(carpeta, 2).empty()) return {};
  t.p->aplicacion->ventana().Accion(QStringLiteral("MenuABMHuellas"))->trigger();
  QCoreApplication::processEvents();
  auto* v = Abierta<VentanaABMHuellas>();
  if (!v) return {};
  v->CBEquipos()->setCurrentIndex(0);
  v->ElegirEquipo(0);
  if (!v->Sensor(1)->isEnabled()) return {};
  v->SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  if (v->Grid(1)->rowCount() != 2) return {};
  v->Boton("SelAllDisco")->click();
  QPointer<VentanaABMHuellas> ventana(v);
  auto caja = [] {
    QMessageBox* c = CajaAbierta<QMessageBox>();
    return c && Win1252DeQString(c->text()) == "Est\xE1 seguro de eliminar estas huellas del disco" ? c : nullptr;
  };
  return {v, [v] { v->Boton("BorrarHuellasDisco")->click(); }, [caja] { return caja() != nullptr; },
          [caja] { caja()->button(QMessageBox::Yes)->click(); },
          [carpeta, ventana] {
            const huella::ArchivosHuella archivos(carpeta);
            EXPECT_FALSE(archivos.Existe(10));
            EXPECT_FALSE(archivos.Existe(11));
            ASSERT_FALSE(ventana.isNull());
            EXPECT_EQ(ventana->Grid(1)->rowCount(), 0);
          }};
}

// "Display" of PARAMETRIZAR: the text typed is the menus' display text.
Pregunta DisplayDeParametrizar(PreguntaDeVentanaDeRelojEnSesion& t) {
  VentanaParame* v = t.Parame();
  if (!v) return {};
  v->Seleccionar(0);
  if (!v->Accion(QStringLiteral("Display"))->isEnabled()) return {};
  QPointer<VentanaParame> ventana(v);
  return {v, [v] { v->Accion(QStringLiteral("Display"))->trigger(); },
          [] { return CajaAbierta<QInputDialog>() != nullptr; },
          [] {
            QInputDialog* d = CajaAbierta<QInputDialog>();
            d->setTextValue(QStringLiteral("hola"));
            d->accept();
          },
          [ventana] {
            ASSERT_FALSE(ventana.isNull());
            EXPECT_EQ(Trim(ventana->Variables().TextoDisplay), "HOLA");
          }};
}

// "Salvar Configuracion en Disco" of the 24-bit console: the listing as
// the button found it, a value edited in it, goes to the file chosen and
// confirmed.
Pregunta SalvarConsola24(PreguntaDeVentanaDeRelojEnSesion& t) {
  t.p->Escribir("ParametrosMNWR.txt", "020 Primero\r\n021-386 Resto\r\n387 Fin\r\n388 corte\r\n");
  VentanaParamePX* px = t.Consola24(0);
  if (!px) return {};
  QStringList lineas = px->Listado()->toPlainText().split(QLatin1Char('\n'));
  if (lineas.size() != 4 || !lineas[0].startsWith(QStringLiteral("020    =  "))) return {};
  lineas[0].replace(10, 2, QStringLiteral("5A"));
  px->Listado()->setPlainText(lineas.join(QLatin1Char('\n')));
  std::vector<std::string> listado;
  for (const QString& l : lineas) listado.push_back(Win1252DeQString(l));
  const Imagen24 esperada = ArmarConfiguracion24(listado, px->EnMano().bloque.size());
  if (!esperada.hex) return {};
  const std::filesystem::path archivo = t.p->carpeta.Ruta() / "guardada.mcf";
  return {px, [px] { px->Boton(QStringLiteral("CBSalvar"))->click(); },
          [] {
            QFileDialog* d = CajaAbierta<QFileDialog>();
            return d && d->acceptMode() == QFileDialog::AcceptSave;
          },
          [archivo] {
            QFileDialog* d = CajaAbierta<QFileDialog>();
            auto* nombre = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nombre, nullptr);
            nombre->setText(QStringDeWin1252(archivo.string()));
            QMetaObject::invokeMethod(d, "accept");
            Correr();
            // The name is confirmed in a box of its own.
            QMessageBox* confirmar = CajaAbierta<QMessageBox>();
            ASSERT_NE(confirmar, nullptr);
            EXPECT_TRUE(confirmar->text().startsWith(QStringLiteral("La configuracion se salvara en:")));
            confirmar->button(QMessageBox::Ok)->click();
          },
          [archivo, hex = *esperada.hex] {
            const auto guardado = LeerLineas(archivo);
            ASSERT_TRUE(guardado.has_value());
            ASSERT_EQ(guardado->size(), 1u);
            EXPECT_EQ(guardado->front(), hex);
            EXPECT_EQ(guardado->front().substr(0, 2), "5A");
          }};
}

TEST_P(PreguntaDeVentanaDeRelojEnSesion, the_box_left_open_holds_nobody_and_its_answer_is_acted_on_afterwards) {
  ASSERT_NO_FATAL_FAILURE(IniciarConSesionAparte(*this, GetParam().anfitrion, GetParam().reloj));
  const Pregunta pregunta = GetParam().abrir(*this);
  ASSERT_TRUE(pregunta.pulsar) << "the window did not open ready";
  const std::size_t antes = Marca("00851");
  // The operator clicks in the window before pressing: the box belongs to
  // the window clicked in.
  const bool pulsado = PulsarDuranteLaSesion(
      *this, contestador,
      [&] {
        if (pregunta.ventana.isNull() || QApplication::activeWindow() == pregunta.ventana) return true;
        pregunta.ventana->activateWindow();
        return false;
      },
      pregunta.pulsar);
  ASSERT_TRUE(pulsado);
  // The session went to its end with the question still on the screen.
  EXPECT_TRUE(pregunta.abierta()) << "the question is not on the screen";
  SesionEntera(*this);
  EXPECT_EQ(Desde("00851", antes), std::vector<std::string>{});

  if (!pregunta.abierta()) return;
  ASSERT_NO_FATAL_FAILURE(pregunta.responder());
  Correr();
  pregunta.comprobar();
}

// Eliminar of the clocks editor on record 1's clock: on Yes the editor no
// longer holds it, and Aplicar writes the other clock alone.
Pregunta EliminarDelEditor(PreguntaDeVentanaDeRelojEnSesion& t) {
  VentanaConfig* v = t.Editor(0);
  if (!v) return {};
  QPointer<VentanaConfig> ventana(v);
  const std::string texto = t.T()[428];
  auto caja = [texto] {
    QMessageBox* c = CajaAbierta<QMessageBox>();
    return c && Win1252DeQString(c->text()) == texto ? c : nullptr;
  };
  return {v, [v] { QTest::mouseClick(v->Boton("Eliminar"), Qt::LeftButton); }, [caja] { return caja() != nullptr; },
          [caja] { caja()->button(QMessageBox::Yes)->click(); },
          [&t, ventana] {
            ASSERT_FALSE(ventana.isNull());
            ASSERT_EQ(ventana->ComboRel()->count(), 1);
            EXPECT_EQ(Win1252DeQString(ventana->ComboRel()->itemText(0)), "00852 : Reloj 00852");
            QTest::mouseClick(ventana->Boton("Aplicar"), Qt::LeftButton);
            const std::string cfg = t.p->Leer("VornW.cfg");
            EXPECT_EQ(cfg.find("00851"), std::string::npos) << cfg;
            EXPECT_NE(cfg.find("00852^"), std::string::npos) << cfg;
          }};
}

// The same boxes put up before a session begins (the press outside any
// wait), left open while the session reads and erases another clock to its
// end, and answered afterwards: the answer does what it asked, on what it
// named, whatever the session read and wrote meanwhile.
using PreguntaAntesDeUnaSesion = PreguntaDeVentanaDeRelojEnSesion;

TEST_P(PreguntaAntesDeUnaSesion, the_answer_given_after_the_session_is_acted_on) {
  ASSERT_NO_FATAL_FAILURE(IniciarConSesionAparte(*this, GetParam().anfitrion, GetParam().reloj));
  const Pregunta pregunta = GetParam().abrir(*this);
  ASSERT_TRUE(pregunta.pulsar) << "the window did not open ready";
  QApplication::setActiveWindow(pregunta.ventana);
  pregunta.pulsar();
  Correr();
  ASSERT_TRUE(pregunta.abierta()) << "the question is not on the screen";
  const std::size_t antes = Marca("00851");
  ASSERT_NO_FATAL_FAILURE(FichadasLentas("00852", kFichadasDeLaSesion));
  ASSERT_NO_FATAL_FAILURE(Sesion());
  SesionEntera(*this);
  EXPECT_EQ(Desde("00851", antes), std::vector<std::string>{});
  ASSERT_TRUE(pregunta.abierta()) << "the question went during the session";
  ASSERT_NO_FATAL_FAILURE(pregunta.responder());
  Correr();
  pregunta.comprobar();
}

INSTANTIATE_TEST_SUITE_P(
    Ventanas, PreguntaAntesDeUnaSesion,
    ::testing::Values(
        Caso{"huellas_borrar_del_disco", "127.0.67.",
             {sim::Modelo::Vorn, "00851", "2", "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc", "", "", 1},
             &BorrarHuellasDelDisco},
        Caso{"parametrizar_display", "127.0.68.", {sim::Modelo::Kora, "00851"}, &DisplayDeParametrizar},
        Caso{"consola_24_salvar", "127.0.69.", {sim::Modelo::R57, "00851"}, &SalvarConsola24},
        Caso{"eliminar_del_editor", "127.0.70.", {sim::Modelo::Kora, "00851"}, &EliminarDelEditor}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

INSTANTIATE_TEST_SUITE_P(
    Ventanas, PreguntaDeVentanaDeRelojEnSesion,
    ::testing::Values(
        Caso{"huellas_borrar_del_disco", "127.0.204.",
             {sim::Modelo::Vorn, "00851", "2", "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc", "", "", 1},
             &BorrarHuellasDelDisco},
        Caso{"parametrizar_display", "127.0.205.", {sim::Modelo::Kora, "00851"}, &DisplayDeParametrizar},
        Caso{"consola_24_salvar", "127.0.206.", {sim::Modelo::R57, "00851"}, &SalvarConsola24}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace vw::prueba
