// A window's command pressed while a session streams another clock, with
// the program's own dialogs as main() gives them. The click runs inside
// the session's wait for the line: the command is refused before it asks
// anything, and the refusal is said where nobody has to answer it (a notice
// box, or the window's status line). Left open, the notice does not hold
// the session, which reads and erases its clock to the end; the window's
// clock is sent nothing.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fingerprint/ui/abm_huellas_old_window.h"
#include "fingerprint/ui/abm_huellas_window.h"
#include "platform/qt/qt_own_window_modal.h"
#include "platform/qt/qt_text.h"
#include "platform/text_file.h"
#include "program/tests/clocks_in_program.h"
#include "program/tests/person_files.h"
#include "program/tests/waiting_boxes.h"
#include "program/tests/window_during_session.h"

namespace vw::prueba {
namespace {

constexpr const char* kCampo12 = "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc";
constexpr const char* kSesionEnCurso = "Hay una sesi\xF3n de comunicaciones en curso";

// The texts of the message boxes on the screen that wait for nobody.
std::vector<std::string> Avisos() {
  std::vector<std::string> r;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* caja = qobject_cast<QMessageBox*>(w); caja && caja->isVisible() && !caja->isModal() &&
        !RetieneSuVentana(caja))
      r.push_back(Win1252DeQString(caja->text()));
  return r;
}

struct NegativaEnSesion;

// A window on record 1's clock, open and ready: the press of its command,
// and where it says a refusal when not in a notice box.
struct VentanaLista {
  std::function<void()> pulsar;
  std::function<std::string()> rotulo;
};

struct Caso {
  const char* nombre;
  const char* anfitrion;  // the TCP addresses of the test, their last number aside
  Equipo reloj;           // record 1: the window's clock, 00851
  VentanaLista (*abrir)(NegativaEnSesion&);
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

struct NegativaEnSesion : RelojesEnPrograma, ::testing::TestWithParam<Caso> {
  Contestador contestador;
  void SetUp() override { dialogosDelPrograma = true; }
  void TearDown() override {
    CerrarCajas();
    Terminar();
  }
};

// "Administrar huellas" with record 1 in hand: the window of its clock's
// generation, with the clock chosen.
template <typename V>
V* Huellas(NegativaEnSesion& t) {
  t.p->aplicacion->programa().relojes.RelojActual = 1;
  t.p->aplicacion->ventana().Accion(QStringLiteral("MenuABMHuellas"))->trigger();
  QCoreApplication::processEvents();
  auto* v = Abierta<V>();
  if (!v) return nullptr;
  v->CBEquipos()->setCurrentIndex(0);
  v->ElegirEquipo(0);
  return v;
}

VentanaLista HuellasActual(NegativaEnSesion& t) {
  auto* v = Huellas<VentanaABMHuellas>(t);
  if (!v || !v->Sensor(1)->isEnabled() || Personas(t.p->carpeta.Ruta(), 1).empty()) return {};
  v->SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  v->Boton("SelAllDisco")->click();
  return {[v] { v->Boton("HuellasSelec")->click(); }, {}};
}

VentanaLista HuellasAlCerrar(NegativaEnSesion& t) {
  auto* v = Huellas<VentanaABMHuellas>(t);
  if (!v || !v->Sensor(1)->isEnabled()) return {};
  // Closing the window gives its clock back its line: not on another's.
  return {[v] { v->Cerrar(); }, {}};
}

VentanaLista HuellasAnterior(NegativaEnSesion& t) {
  auto* v = Huellas<VentanaABMHuellasOld>(t);
  if (!v) return {};
  v->SSTab1()->setCurrentIndex(1);
  // "Borrar todas las huellas del sensor" asks first.
  return {[v] { v->Boton("BorrarTodas")->click(); }, {}};
}

VentanaLista ConsolaTecnica(NegativaEnSesion& t) {
  VentanaParame* c = t.Consola(0);
  if (!c || !c->ModoTecnico()) return {};
  // "Fech y hora" asks the date and time first.
  return {[c] { c->Boton(QStringLiteral("FecHor"))->click(); }, {}};
}

VentanaLista EditorDeMemoria(NegativaEnSesion& t) {
  VentanaParame* c = t.Consola(0);
  if (!c || !c->ModoTecnico()) return {};
  auto* grilla = c->findChild<QTableWidget*>(QStringLiteral("Grid1"));
  grilla->setFocus();
  grilla->setCurrentCell(1, 1);
  QTest::keyClick(grilla, Qt::Key_5);
  if (!c->Boton(QStringLiteral("SaveChanges"))->isVisible()) return {};
  return {[c] { c->Boton(QStringLiteral("SaveChanges"))->click(); }, {}};
}

VentanaLista Consola24(NegativaEnSesion& t) {
  VentanaParame* parame = t.Parame();
  if (!parame) return {};
  parame->Seleccionar(0);
  t.Codigo(*parame);
  VentanaParamePX* px = Abierta<VentanaParamePX>();
  if (!px) return {};
  if (!t.p->Esperar([&] { return px->Estado()->text() == QStringLiteral("Comunicacion lograda"); }, 60000)) return {};
  // "Enviar Configuracion desde Disco" asks for the file first.
  QPointer<VentanaParamePX> ventana(px);
  return {[px] { px->Boton(QStringLiteral("CBObtener"))->click(); },
          [ventana] { return ventana ? Win1252DeQString(ventana->Estado()->text()) : std::string(); }};
}

VentanaLista EnviarAhora(NegativaEnSesion& t) {
  t.p->Escribir("A.HAB", "123\r\n");
  VentanaConfig* editor = t.Editor(0);
  if (!editor) return {};
  return {[editor] { editor->Boton("ExcepcionesAhora")->click(); }, {}};
}

VentanaLista Parametrizar(NegativaEnSesion& t) {
  VentanaParame* v = t.Parame();
  if (!v) return {};
  // Choosing the clock in "Equipo" reads its parameters.
  return {[v] { v->Seleccionar(0); }, {}};
}

TEST_P(NegativaEnSesion, the_refusal_holds_nobody_and_the_session_reads_and_erases_its_clock) {
  ASSERT_NO_FATAL_FAILURE(IniciarConSesionAparte(*this, GetParam().anfitrion, GetParam().reloj));
  const VentanaLista ventana = GetParam().abrir(*this);
  ASSERT_TRUE(ventana.pulsar) << "the window did not open ready";
  const std::size_t antes1 = Marca("00851");
  ASSERT_TRUE(PulsarDuranteLaSesion(*this, contestador, {}, ventana.pulsar));
  if (ventana.rotulo) {
    const std::string dicho = ventana.rotulo();
    EXPECT_EQ(dicho.rfind(kSesionEnCurso, 0), 0u) << dicho;
  } else {
    // Still on the screen: the session went on to its end without it.
    const std::vector<std::string> avisos = Avisos();
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].rfind(kSesionEnCurso, 0), 0u) << avisos[0];
  }
  SesionEntera(*this);
  EXPECT_EQ(Desde("00851", antes1), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Ventanas, NegativaEnSesion,
    ::testing::Values(
        Caso{"huellas", "127.0.161.", {sim::Modelo::Vorn, "00851", "2", kCampo12, "", "", 1}, &HuellasActual},
        Caso{"huellas_al_cerrar", "127.0.160.", {sim::Modelo::Vorn, "00851", "2", kCampo12, "", "", 1},
             &HuellasAlCerrar},
        Caso{"huellas_generacion_anterior", "127.0.162.",
             [] {
               Equipo e{sim::Modelo::Vorn, "00851", "2", "131075 0\\ttttt dd/mm/yy hh:mm rrrrr cc"};
               e.anteriores = 1;
               return e;
             }(),
             &HuellasAnterior},
        Caso{"consola_tecnica", "127.0.163.", {sim::Modelo::Kora, "00851"}, &ConsolaTecnica},
        Caso{"editor_de_memoria", "127.0.164.", {sim::Modelo::Kora, "00851"}, &EditorDeMemoria},
        Caso{"consola_24_bits", "127.0.165.", {sim::Modelo::Px, "00851", "2", "3 1\\ttttt dd/mm/yy hh:mm rrrrr cc"},
             &Consola24},
        Caso{"enviar_ahora", "127.0.166.", {sim::Modelo::Kora, "00851", "2", kCampo12, "", "A.HAB"}, &EnviarAhora},
        Caso{"parametrizar", "127.0.167.", {sim::Modelo::Kora, "00851"}, &Parametrizar}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace vw::prueba
