// What a window says at the end of its command on a clock's line, when a
// session was asked for while the command held the line, with the
// program's own dialogs as main() gives them. The session waits for the
// command; the command ends and says its end in a notice over its own
// window, which holds nobody; the session that waited then opens, and runs
// to its end with the notice still on the screen. A box that waited for
// its Ok there would let the line go to the session, which would run under
// the box, its window held by it until somebody answered.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "link/link_support.h"
#include "link/link_texts.h"
#include "parameters/parameter_texts.h"
#include "platform/qt/qt_text.h"
#include "program/tests/clocks_in_program.h"
#include "program/tests/waiting_boxes.h"
#include "program/tests/window_during_session.h"

namespace vw::prueba {
namespace {

struct FinConSesionEnEspera;

// A window on record 1's clock, open and ready: the press of its command,
// and how its end's message begins.
struct Comando {
  QPointer<QWidget> ventana;
  std::function<void()> pulsar;
  std::string fin;
};

struct Caso {
  const char* nombre;
  const char* anfitrion;  // the TCP addresses of the test, their last number aside
  Equipo reloj;           // record 1: the window's clock, 00851
  // Its clock answers each command late, so that a short command waits on
  // its line long enough for the operator's request to land in the wait.
  bool lento;
  Comando (*abrir)(FinConSesionEnEspera&);
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

// The first line of what a box says.
std::string PrimeraLinea(const QMessageBox& caja) {
  const std::string texto = Win1252DeQString(caja.text());
  return texto.substr(0, texto.find('\n'));
}

struct FinConSesionEnEspera : RelojesEnPrograma, ::testing::TestWithParam<Caso> {
  // Answers the boxes that wait (Esc) as an operator who is there would:
  // those of the window's opening, and any the command puts up, which it
  // keeps once the session is asked for.
  Contestador contestador;
  void SetUp() override { dialogosDelPrograma = true; }
  void TearDown() override {
    CerrarCajas();
    Terminar();
  }
};

// The technician's console on VORN 00851 writes a dump of its memory
// ("DUMP", the choice box answered as closed: a dump is written).
Comando DumpDeLaConsola(FinConSesionEnEspera& t) {
  VentanaParame* v = t.Consola(0);
  if (!v || !v->ModoTecnico()) return {};
  return {v, [v] { v->Boton(QStringLiteral("GetDump"))->click(); }, "El archivo 00851001.DMP fue generado"};
}

// "Inicializar" of the technician's console: the clock identified again,
// its status shown.
Comando EstadoDeLaConsola(FinConSesionEnEspera& t) {
  VentanaParame* v = t.Consola(0);
  if (!v || !v->ModoTecnico()) return {};
  return {v, [v] { v->Boton(QStringLiteral("Inicializar"))->click(); }, t.T()[texto_param::FechaHoraEquipo]};
}

// PARAMETRIZAR: the clock chosen in the list, its parameters read.
Comando LecturaDeParametrizar(FinConSesionEnEspera& t) {
  VentanaParame* v = t.Parame();
  if (!v) return {};
  return {v, [v] { v->Seleccionar(0); }, t.T()[texto_enlace::ConexionLograda]};
}

// "Inicializar" of the 24-bit console of R57 00851.
Comando EstadoDeLaConsola24(FinConSesionEnEspera& t) {
  t.p->Escribir("ParametrosMNWR.txt", "020 Primero\r\n021-386 Resto\r\n387 Fin\r\n388 corte\r\n");
  VentanaParamePX* px = t.Consola24(0);
  if (!px) return {};
  return {px, [px] { px->Boton(QStringLiteral("Inicializar"))->click(); }, t.T()[texto_param::FechaHoraEquipo]};
}

// "Poner en hora" of the clocks editor on 00851.
Comando PonerEnHoraDelEditor(FinConSesionEnEspera& t) {
  VentanaConfig* v = t.Editor(0);
  if (!v) return {};
  return {v, [v] { QTest::mouseClick(v->Boton("PonerEnHora"), Qt::LeftButton); }, t.T()[896]};
}

// The session of group 1 (KORA 00852) asked for from the menu while the
// command waits on 00851's line.
TEST_P(FinConSesionEnEspera, the_end_is_a_notice_over_the_window_and_the_session_runs_to_its_end_under_it) {
  ASSERT_NO_FATAL_FAILURE(IniciarConSesionAparte(*this, GetParam().anfitrion, GetParam().reloj));
  const Comando comando = GetParam().abrir(*this);
  ASSERT_TRUE(comando.pulsar) << "the window did not open ready";
  ASSERT_NO_FATAL_FAILURE(FichadasLentas("00852", kFichadasDeLaSesion));
  if (GetParam().lento) {
    ASSERT_TRUE(simulador.CambiarFallas("00851", [](sim::FallasReloj& f) { f.demoraRespuestaMs = 60; }));
  }

  bool pedida = false;
  bool abiertaEnSeguida = false;
  QTimer operador;
  QObject::connect(&operador, &QTimer::timeout, [&] {
    if (pedida || !LineaOcupada(p->aplicacion->programa().enlace)) return;
    pedida = true;
    contestador.enSesion = true;
    p->aplicacion->menus().SelCFG(0);
    abiertaEnSeguida = Abierta<VentanaComunica>() != nullptr;
  });
  operador.start(5);
  comando.pulsar();
  operador.stop();
  ASSERT_TRUE(pedida) << "the command ended before the session was asked for";
  EXPECT_FALSE(abiertaEnSeguida) << "the session window opened inside the command";

  ASSERT_FALSE(comando.ventana.isNull());
  QPointer<QMessageBox> fin = AvisoDe(comando.ventana);
  EXPECT_FALSE(fin.isNull()) << "no notice over the window at the command's end";
  const bool avisado = !fin.isNull();
  if (avisado) {
    EXPECT_EQ(PrimeraLinea(*fin).rfind(comando.fin, 0), 0u) << PrimeraLinea(*fin);
  }

  ASSERT_TRUE(p->Esperar([] { return Abierta<VentanaComunica>() != nullptr; }, 30000)) << "no session after the command";
  ASSERT_NO_FATAL_FAILURE(Comenzar(Abierta<VentanaComunica>()));
  contestador.enSesion = false;
  EXPECT_EQ(contestador.durante, std::vector<std::string>{}) << "a box held the session until answered";
  if (avisado) {
    EXPECT_FALSE(fin.isNull()) << "the end's notice went during the session";
  }
  SesionEntera(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Ventanas, FinConSesionEnEspera,
    ::testing::Values(Caso{"dump_de_la_consola", "127.0.121.", {sim::Modelo::Vorn, "00851"}, false, &DumpDeLaConsola},
                      Caso{"estado_de_la_consola", "127.0.122.", {sim::Modelo::Vorn, "00851"}, true,
                           &EstadoDeLaConsola},
                      Caso{"lectura_de_parametrizar", "127.0.123.", {sim::Modelo::Kora, "00851"}, true,
                           &LecturaDeParametrizar},
                      Caso{"estado_de_la_consola_24", "127.0.124.", {sim::Modelo::R57, "00851"}, true,
                           &EstadoDeLaConsola24},
                      Caso{"poner_en_hora_del_editor", "127.0.125.", {sim::Modelo::Kora, "00851"}, true,
                           &PonerEnHoraDelEditor}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace vw::prueba
