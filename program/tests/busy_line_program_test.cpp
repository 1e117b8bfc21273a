// A window's command pressed while another window's command holds the
// line: it is refused with the reason, sends nothing to its clock, and the
// command under way goes on to its end, on its own clock's line. A session
// asked for meanwhile waits for the command to end, then communicates.
#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fingerprint/ui/abm_huellas_window.h"
#include "link/link_support.h"
#include "platform/text_file.h"
#include "program/tests/clocks_in_program.h"
#include "program/tests/person_files.h"

namespace vw::prueba {
namespace {

struct LineaTomada : RelojesEnPrograma, ::testing::Test {
  void TearDown() override { Terminar(); }

  // The session window on the screen, or null.
  static VentanaComunica* SesionAbierta() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* v = qobject_cast<VentanaComunica*>(w); v && v->isVisible() && !v->Terminada()) return v;
    return nullptr;
  }
  // A session asked for while a window's command runs: when its window
  // opens at once, the operator starts it at once too.
  bool abiertaEnSeguida = false;
  void ComenzarSiAbre() {
    if (VentanaComunica* c = SesionAbierta()) {
      abiertaEnSeguida = true;
      c->BotonAccionar()->click();
    }
  }
  // What the program told the operator without a box that waits.
  std::vector<std::string> Avisos() const {
    std::vector<std::string> r;
    for (const auto& q : p->dialogos.preguntas)
      if (q.tipo == "Aviso") r.push_back(q.texto);
    return r;
  }
  // The session that waited opens once the command is over, and runs.
  void SesionTrasElComando() {
    ASSERT_TRUE(p->Esperar([] { return SesionAbierta() != nullptr; }, 30000)) << "no session after the command";
    ASSERT_NO_FATAL_FAILURE(Comenzar(SesionAbierta()));
  }
  std::vector<std::string> Lineas(const char* nombre) const {
    return LeerLineas(p->entorno.Archivo(nombre)).value_or(std::vector<std::string>{});
  }
};

const std::string kEsperaLaSesion =
    "Otra ventana tiene un comando en curso en la l\xEDnea: la comunicaci\xF3n comenzar\xE1 cuando termine.";

// The technician console dumps VORN 00851's memory; "Poner en hora" of the
// clocks editor, on KORA 00852, is pressed while the dump waits for a
// block. 00852 is sent nothing and the editor says why; the dump reads
// every block on the line it began on (00851 is not identified again) and
// writes a whole file.
TEST_F(LineaTomada, a_quick_action_pressed_during_a_console_dump_is_refused_and_the_dump_goes_on) {
  ASSERT_NO_FATAL_FAILURE(
      Iniciar(Via::Separadas, "127.0.178.", {{sim::Modelo::Vorn, "00851"}, {sim::Modelo::Kora, "00852"}}));
  VentanaParame* consola = Consola(0);
  ASSERT_NE(consola, nullptr);
  ASSERT_TRUE(consola->ModoTecnico());
  VentanaConfig* editor = Editor(1);
  ASSERT_NE(editor, nullptr);
  auto* barra = consola->findChild<QProgressBar*>(QStringLiteral("PcProc"));
  ASSERT_NE(barra, nullptr);

  // From the event loop once the dump is under way: the click lands in the
  // wait for its next block.
  std::size_t preguntasAntes = 0, preguntasTras = 0;
  bool pulsado = false;
  QObject::connect(barra, &QProgressBar::valueChanged, consola, [&](int n) {
    if (pulsado || n < 5) return;
    pulsado = true;
    QTimer::singleShot(0, consola, [&] {
      preguntasAntes = p->dialogos.preguntas.size();
      QTest::mouseClick(editor->Boton("PonerEnHora"), Qt::LeftButton);
      preguntasTras = p->dialogos.preguntas.size();
    });
  });
  const std::size_t antes1 = Marca("00851"), antes2 = Marca("00852");
  p->dialogos.textos = {std::string("1")};
  consola->Boton(QStringLiteral("GetDump"))->click();

  ASSERT_TRUE(pulsado);
  ASSERT_EQ(preguntasTras, preguntasAntes + 1);
  const std::string negativa = p->dialogos.preguntas[preguntasAntes].texto;
  EXPECT_EQ(negativa.rfind("Otra ventana tiene un comando en curso", 0), 0u) << negativa;
  EXPECT_EQ(Desde("00852", antes2), std::vector<std::string>{});

  const std::string fin = Mensajes().back();
  EXPECT_EQ(fin.rfind("El archivo ", 0), 0u) << fin;
  EXPECT_EQ(fin.find("incompleto"), std::string::npos) << fin;
  const std::vector<std::string> a851 = Desde("00851", antes1);
  EXPECT_EQ(std::count(a851.begin(), a851.end(), "A"), 0) << "the dump's line was never taken";
  editor->close();
}

// Comunicación > Comunicar while the technician console dumps VORN
// 00851's memory, the session being of 00851's group: the session waits
// for the dump, which reads every block and writes a whole file, and says
// so over the console in a notice that holds nobody (a box that waited
// would hold the session window that comes next); then the session
// communicates 00851, which it does not blame for anything.
TEST_F(LineaTomada, comunicar_during_a_console_dump_waits_for_the_dump_and_blames_no_clock) {
  ASSERT_NO_FATAL_FAILURE(
      Iniciar(Via::Separadas, "127.0.168.", {{sim::Modelo::Vorn, "00851"}, {sim::Modelo::Kora, "00852", "2"}}));
  VentanaParame* consola = Consola(0);
  ASSERT_NE(consola, nullptr);
  ASSERT_TRUE(consola->ModoTecnico());
  auto* barra = consola->findChild<QProgressBar*>(QStringLiteral("PcProc"));
  ASSERT_NE(barra, nullptr);
  p->aplicacion->programa().arranque.ConfiguracionElegida = 1;

  bool pedida = false;
  QObject::connect(barra, &QProgressBar::valueChanged, consola, [&](int n) {
    if (pedida || n < 5) return;
    pedida = true;
    QTimer::singleShot(0, consola, [&] {
      ASSERT_TRUE(LineaOcupada(p->aplicacion->programa().enlace));
      p->aplicacion->menus().MenuComunicar();
      ComenzarSiAbre();
    });
  });
  const std::size_t antes = Marca("00851");
  const std::vector<std::string> mensajesAntes = Mensajes();
  p->dialogos.textos = {std::string("1")};
  consola->Boton(QStringLiteral("GetDump"))->click();

  ASSERT_TRUE(pedida);
  EXPECT_FALSE(abiertaEnSeguida) << "the session window opened inside the dump";
  EXPECT_EQ(Mensajes(), mensajesAntes) << "a box waited for its Ok";
  const std::vector<std::string> enElDump = Desde("00851", antes);
  EXPECT_EQ(std::count(enElDump.begin(), enElDump.end(), "A"), 0) << "the dump's line was taken";
  EXPECT_EQ(Avisos(), (std::vector<std::string>{kEsperaLaSesion, "El archivo 00851001.DMP fue generado"}));
  EXPECT_EQ(p->dialogos.preguntas.back().ventana, consola) << "the end stood over another window";

  const std::size_t trasElDump = Marca("00851");
  ASSERT_NO_FATAL_FAILURE(SesionTrasElComando());
  const std::vector<std::string> enLaSesion = Desde("00851", trasElDump);
  EXPECT_NE(std::find(enLaSesion.begin(), enLaSesion.end(), "A"), enLaSesion.end());
  EXPECT_EQ(Lineas("FaultLog.log"), std::vector<std::string>{});
  EXPECT_EQ(p->Leer("Reportes.his").find("rechaz"), std::string::npos) << p->Leer("Reportes.his");
}

// The group button "1" (00851's group) pressed while the fingerprint
// window sends eight persons to 00851's module: the send goes on to the
// last person and says all were added, over the fingerprint window in a
// notice that holds nobody (a box that waited would hold the session
// window that comes next); the session waits for it, says so, and then
// communicates 00851 without a failure.
TEST_F(LineaTomada, a_session_asked_for_during_a_fingerprint_send_waits_for_the_send) {
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, "127.0.169.",
                                  {{sim::Modelo::Vorn, "00851", "1", "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc", "", "", 1},
                                   {sim::Modelo::Kora, "00852", "2"}}));
  p->aplicacion->programa().relojes.RelojActual = 1;
  p->aplicacion->ventana().Accion(QStringLiteral("MenuABMHuellas"))->trigger();
  QCoreApplication::processEvents();
  QPointer<VentanaABMHuellas> v = Abierta<VentanaABMHuellas>();
  ASSERT_FALSE(v.isNull());
  v->CBEquipos()->setCurrentIndex(0);
  v->ElegirEquipo(0);
  ASSERT_TRUE(v->Sensor(1)->isEnabled());
  const auto personas = Personas(p->carpeta.Ruta(), 8);
  ASSERT_EQ(personas.size(), 8u);
  v->SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  v->Boton("SelAllDisco")->click();

  // The module answers each packet late, so that the send waits on the
  // line, running window events meanwhile.
  ASSERT_TRUE(simulador.ConModulo("00851", 0, [](sim::ModuloSimulado& m) { m.Fallas().demoraRespuestaMs = 60; }));
  const std::size_t paquetes = simulador.DatosDeModulo("00851", 0)->paquetes.size();
  bool pedida = false;
  QTimer operador;
  QObject::connect(&operador, &QTimer::timeout, [&] {
    if (pedida || simulador.DatosDeModulo("00851", 0)->paquetes.size() <= paquetes ||
        !LineaOcupada(p->aplicacion->programa().enlace))
      return;
    pedida = true;
    p->aplicacion->menus().SelCFG(0);
    ComenzarSiAbre();
  });
  operador.start(5);
  p->dialogos.preguntas.clear();
  v->Boton("HuellasSelec")->click();
  operador.stop();

  ASSERT_TRUE(pedida) << "the send ended before the session was asked for";
  EXPECT_FALSE(abiertaEnSeguida) << "the session window opened inside the send";
  EXPECT_EQ(Mensajes(), std::vector<std::string>{});
  EXPECT_EQ(simulador.DatosDeModulo("00851", 0)->usuarios, personas);
  EXPECT_EQ(Avisos(), (std::vector<std::string>{kEsperaLaSesion, "Se agregaron 8 personas con sus huellas"}));
  EXPECT_EQ(p->dialogos.preguntas.back().ventana, v.data()) << "the end stood over another window";

  ASSERT_NO_FATAL_FAILURE(SesionTrasElComando());
  EXPECT_EQ(Lineas("FaultLog.log"), std::vector<std::string>{});
  v->Cerrar();
}

}  // namespace
}  // namespace vw::prueba
