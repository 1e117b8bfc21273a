// The older fingerprint window's enrolment prompt, "Coloque el dedo en el
// sensor", up while a capture is asked for: from the main window's menu, or
// due on the schedule. The capture waits for the enrolment, which keeps its
// line through its own read of the person it stored; the capture then runs
// and reads its clock. A prompt nobody answers keeps the clock relaying
// (its keep-alive goes on), and the capture says what it waits on; two
// minutes into its wait the prompt goes as its Cancelar, the window says
// why, and the capture runs.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fingerprint/ui/abm_huellas_window.h"
#include "program/tests/clocks_in_program.h"
#include "program/tests/older_enrolment.h"
#include "program/tests/operator_keys.h"

namespace vw::prueba {
namespace {

enum class Origen { Menu, Programada };

struct Caso {
  const char* nombre;
  Origen origen;
  // The TCP addresses of the answered prompt's test, of the unanswered
  // one's and of the one whose person is not read back, their last number
  // aside.
  const char* respondida;
  const char* sinRespuesta;
  const char* sinLectura;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

constexpr const char* kColoque = "Coloque el dedo en el sensor";
constexpr int kFichadas = 3;

struct DedoYCaptura : RelojesEnPrograma, ::testing::TestWithParam<Caso> {
  void SetUp() override {
    dialogosDelPrograma = true;
    // The program's clock stands at 07:58 until the test brings 08:00,
    // when a capture of group 1 is scheduled.
    if (GetParam().origen == Origen::Programada) {
      const FechaHora hoy = TiempoReal().Ahora();
      horaDetenida = FechaHora{hoy.anio, hoy.mes, hoy.dia, 7, 58, 0};
      ajustesExtra = "[ComuProg]\r\n08:00 : 1\r\n\r\n";
    }
  }
  void TearDown() override {
    CerrarCajas();
    Terminar();
  }

  // VORN 00881 with an older module holding five persons, three punches
  // to capture; the older fingerprint window on it, person 9's finger 6
  // ready to be enrolled, and the module's two placements scripted.
  VentanaABMHuellasOld* Preparar(const char* anfitrion) {
    Iniciar(Via::Separadas, anfitrion, {RelojConModuloAnterior()});
    if (HasFatalFailure()) return nullptr;
    for (int i = 0; i < kFichadas; ++i) {
      sim::Fichada f;
      f.tarjeta = 2000 + static_cast<uint64_t>(i);
      f.mes = 6;
      f.dia = 14;
      f.hora = 7;
      f.minuto = i;
      if (!simulador.AgregarFichada("00881", f)) return nullptr;
    }
    VentanaABMHuellasOld* v = AnteriorParaEnrolar(*this);
    if (v == nullptr) return nullptr;
    v->PerData(0)->setText(QStringLiteral("NUEVE"));
    // How far the program got, seen from outside: the scheduler's ticks
    // (each looks at the minute), and the prompt's looks at its answer
    // (each asks whether a session waits for the line).
    auto& menus = p->aplicacion->menus();
    menus.Timer1 = [this, tick = menus.Timer1] {
      tick();
      ++ticks;
    };
    auto& enlace = p->aplicacion->programa().enlace;
    enlace.SesionEnEspera = [this, espera = enlace.SesionEnEspera] {
      ++miradas;
      return espera();
    };
    return v;
  }
  int ticks = 0;
  int miradas = 0;

  // The capture asked for: Comunicaci\xF3n > Comunicar, or 08:00 come.
  void PedirCaptura() {
    pedidaEnTick = ticks;
    if (GetParam().origen == Origen::Menu) {
      p->aplicacion->menus().MenuComunicar();
    } else {
      const FechaHora ahora = p->tiempo.Ahora();
      p->tiempo.Detener(FechaHora{ahora.anio, ahora.mes, ahora.dia, 8, 0, 5});
    }
  }
  int pedidaEnTick = 0;
  // The capture asked for has been looked at: the menu's at once, the
  // schedule's at the scheduler's first tick since.
  bool CapturaVista() const { return GetParam().origen == Origen::Menu || ticks > pedidaEnTick; }
  // The capture asked for waits for the line.
  bool CapturaEnEspera() {
    if (GetParam().origen == Origen::Menu) return p->aplicacion->comunicaciones().EnEsperaDesde().has_value();
    return p->aplicacion->planificador().Planificador().CapturaEnEsperaDesde().has_value();
  }
  // The capture that waited runs to its end (the menu's started as the
  // operator starts it, the schedule's by itself) and reads 00881.
  void CapturaCorrida() {
    ASSERT_TRUE(p->Esperar([] { return Abierta<VentanaComunica>() != nullptr; }, 60000)) << "no capture came";
    QPointer<VentanaComunica> sesion = Abierta<VentanaComunica>();
    if (GetParam().origen == Origen::Menu) sesion->BotonAccionar()->click();
    ASSERT_TRUE(p->Esperar([&] { return sesion.isNull() || sesion->Terminada(); }, 120000));
    const auto d = simulador.Datos("00881");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->fichadas.empty()) << p->Leer("Reportes.his");
    EXPECT_EQ(LeerLineas(p->entorno.Archivo("ACU/Historic.txt")).value_or(std::vector<std::string>{}).size(),
              static_cast<std::size_t>(kFichadas));
  }
  // The opcodes the module was sent, in order.
  std::vector<uint16_t> Paquetes() {
    std::vector<uint16_t> r;
    simulador.ConModuloAnterior("00881", 0, [&](sim::ModuloAnteriorSimulado& m) {
      for (const auto& k : m.Datos().paquetes) r.push_back(k.opcode);
    });
    return r;
  }
  bool Enrolada(uint16_t id) {
    bool si = false;
    simulador.ConModuloAnterior("00881", 0, [&](sim::ModuloAnteriorSimulado& m) { si = m.Datos().personas.count(id) == 1; });
    return si;
  }
  std::string Ayuda() {
    auto* ayuda = p->aplicacion->ventana().findChild<QLabel*>(QStringLiteral("Ayuda"));
    return ayuda ? Win1252DeQString(ayuda->text()) : std::string();
  }
};

// The prompt open across the capture's request, then Ok to both
// placements: the person is stored, and read back (1412) before the
// enrolment says anything, the line still the window's; the row holds what
// the module holds, and nothing says the read was refused. The capture
// waiting, the end is said in a notice over the fingerprint window, which
// holds nobody. Then the capture runs and reads its clock.
TEST_P(DedoYCaptura, an_enrolment_answered_while_a_capture_waits_reads_its_person_before_the_capture_runs) {
  VentanaABMHuellasOld* v = Preparar(GetParam().respondida);
  ASSERT_NE(v, nullptr);

  int etapa = 0;
  int prompts = 0;
  bool sesionDurante = false;
  bool esperaba = false;
  std::vector<std::string> fin;
  bool enAviso = false;
  std::vector<uint16_t> alDecirlo;
  QTimer operador;
  QObject::connect(&operador, &QTimer::timeout, [&] {
    if (QMessageBox* prompt = CajaVisible(kColoque)) {
      sesionDurante = sesionDurante || Abierta<VentanaComunica>() != nullptr;
      if (etapa == 0) {
        PedirCaptura();
        etapa = 1;
        return;
      }
      if (etapa == 1 && !CapturaVista()) return;
      if (etapa == 1) esperaba = CapturaEnEspera();
      etapa = 2;
      ++prompts;
      prompt->button(QMessageBox::Ok)->click();
      return;
    }
    if (!fin.empty()) return;
    const bool aviso = AvisoDe(v) != nullptr;
    if (QApplication::activeModalWidget() != nullptr || aviso) alDecirlo = Paquetes();
    if (TomarFinDeEnrolamiento(v, fin)) enAviso = aviso;
  });
  operador.start(10);
  v->Boton("Enrolar")->click();
  ASSERT_TRUE(p->Esperar([&] { return !fin.empty(); }, 60000));
  operador.stop();

  EXPECT_EQ(prompts, 2);
  EXPECT_TRUE(esperaba) << "the capture did not wait for the enrolment";
  EXPECT_FALSE(sesionDurante) << "a capture began under the enrolment";
  EXPECT_EQ(fin, std::vector<std::string>{"Enrolamiento exitoso"});
  EXPECT_TRUE(enAviso) << "the end was said in a box that waits, with a capture waiting";
  EXPECT_TRUE(Enrolada(9));
  // The person's data (1403) stored it; its read (1412) followed before
  // the message.
  const auto datos = std::find(alDecirlo.begin(), alDecirlo.end(), uint16_t{0x1403});
  ASSERT_NE(datos, alDecirlo.end());
  EXPECT_NE(std::find(datos, alDecirlo.end(), uint16_t{0x1412}), alDecirlo.end()) << "the person was not read back";
  const auto fila = v->Administracion().sensor.Buscar("9");
  ASSERT_TRUE(fila);
  const huella::anterior::FilaPersona& f = v->Administracion().sensor.Fila(*fila);
  EXPECT_FALSE(f.sinLeer);
  EXPECT_FALSE(f.registro.empty());

  ASSERT_NO_FATAL_FAILURE(CapturaCorrida());
  for (const std::string& a : AvisosEnPantalla())
    EXPECT_EQ(a.find("no se envi\xF3 nada al equipo"), std::string::npos) << a;
  v->Cerrar();
}

// The prompt left open. A minute on, the clock gets its keep-alive; the
// capture asked then waits, the trace says on what (and, for the
// schedule's, the main window too, whose next capture stays 08:00); a
// minute later another keep-alive, the prompt still up. Two minutes into
// the capture's wait the prompt goes as its Cancelar: a notice over the
// fingerprint window says why, the module stores nobody, and the capture
// runs.
TEST_P(DedoYCaptura, a_prompt_nobody_answers_keeps_the_clock_alive_and_gives_way_to_the_capture_after_two_minutes) {
  VentanaABMHuellasOld* v = Preparar(GetParam().sinRespuesta);
  ASSERT_NE(v, nullptr);

  int etapa = 0;
  std::size_t marca = 0;
  int saltoEnMirada = 0;
  std::vector<int> vivos;  // keep-alives after each minute skipped
  bool sesionDurante = false;
  bool esperaba = false;
  bool esperaDicha = false;
  bool seguia = false;  // the prompt outlived the capture's two minutes
  std::vector<std::string> cajas;
  std::string ayuda;
  std::string proxima;
  const auto mantenidos = [&] {
    const auto c = Desde("00881", marca);
    return static_cast<int>(std::count(c.begin(), c.end(), "W000000"));
  };
  // A minute skipped while the prompt stands; whatever it brings comes at
  // the prompt's next look at its answer.
  const auto saltar = [&] {
    marca = Marca("00881");
    saltoEnMirada = miradas;
    p->tiempo.Saltar(61);
  };
  const auto mirada = [&] { return miradas > saltoEnMirada; };
  QTimer operador;
  QObject::connect(&operador, &QTimer::timeout, [&] {
    // A box that waits, which the enrolment should not have put up, is
    // closed, so that the test goes on.
    if (AceptarCajaQueEspera(cajas)) return;
    QMessageBox* prompt = CajaVisible(kColoque);
    if (prompt == nullptr) return;
    sesionDurante = sesionDurante || Abierta<VentanaComunica>() != nullptr;
    switch (etapa) {
      case 0:
        saltar();
        etapa = 1;
        break;
      case 1:
        if (!mirada()) return;
        vivos.push_back(mantenidos());
        PedirCaptura();
        etapa = 2;
        break;
      case 2:
        if (!CapturaVista()) return;
        esperaba = CapturaEnEspera();
        esperaDicha = p->Leer("Trace.Txt").find("espera: el enrolamiento del Administrador de huellas dactilares "
                                                "espera que se responda \"Coloque el dedo en el sensor\"") !=
                      std::string::npos;
        if (GetParam().origen == Origen::Programada) {
          ayuda = Ayuda();
          proxima = p->aplicacion->planificador().Estado().ProximaComunicacion;
        }
        saltar();
        etapa = 3;
        break;
      case 3:
        if (!mirada()) return;
        vivos.push_back(mantenidos());
        saltar();
        etapa = 4;
        break;
      case 4:
        // The prompt's next look takes it down; still up past it, it is
        // answered Cancelar so that the test goes on.
        if (!mirada()) return;
        seguia = true;
        prompt->button(QMessageBox::Cancel)->click();
        etapa = 5;
        break;
    }
  });
  operador.start(10);
  v->Boton("Enrolar")->click();
  operador.stop();

  EXPECT_EQ(etapa, 4);
  EXPECT_FALSE(seguia) << "the prompt outlived the capture's two minutes";
  EXPECT_EQ(cajas, std::vector<std::string>{}) << "a box waited for somebody";
  EXPECT_EQ(vivos, (std::vector<int>{1, 1})) << "a keep-alive each minute the prompt stood";
  EXPECT_TRUE(esperaba) << "the capture did not wait for the enrolment";
  EXPECT_FALSE(sesionDurante) << "a capture began under the enrolment";
  EXPECT_TRUE(esperaDicha) << p->Leer("Trace.Txt");
  if (GetParam().origen == Origen::Programada) {
    EXPECT_EQ(ayuda,
              "La captura de las 08:00 espera:\nel enrolamiento del Administrador de huellas dactilares espera que "
              "se responda \"Coloque el dedo en el sensor\" (si nadie responde en 2 minutos, se cancela)");
    EXPECT_EQ(proxima, "08:00");
  }
  EXPECT_EQ(CajaVisible(kColoque), nullptr) << "the prompt is still up";
  const std::string dicho =
      "Enrolamiento cancelado: \"Coloque el dedo en el sensor\" qued\xF3 sin respuesta 2 minutos mientras una "
      "comunicaci\xF3n esperaba la l\xEDnea";
  QMessageBox* aviso = CajaVisible(dicho);
  ASSERT_NE(aviso, nullptr) << "the window did not say why the enrolment ended";
  EXPECT_EQ(aviso->parentWidget(), v);
  EXPECT_NE(p->Leer("Trace.Txt").find(dicho), std::string::npos);
  EXPECT_FALSE(Enrolada(9));
  EXPECT_EQ(v->Administracion().sensor.Buscar("9"), std::nullopt);

  ASSERT_NO_FATAL_FAILURE(CapturaCorrida());
  v->Cerrar();
}

// The capture comes to wait while the prompt stands, and the operator,
// who clicked the main window meanwhile, answers it; the module is silent
// when the enrolment reads back the person it stored. The prompt itself
// says, whole, what waits for its answer and for how long (the main
// window's note of it may lie under the fingerprint window). The
// enrolment's end says in one message that the person was enrolled and
// that the sensor did not give its record back, and why: over the
// fingerprint window, whatever window the operator clicked, holding
// nobody. The session window then comes with no box over it and nothing
// holding it, and the capture runs.
TEST_P(DedoYCaptura, the_prompt_says_the_capture_waiting_and_the_enrolment_s_end_stays_over_its_window) {
  VentanaABMHuellasOld* v = Preparar(GetParam().sinLectura);
  ASSERT_NE(v, nullptr);
  // The module's silence costs a few seconds here, not minutes.
  v->Administracion().Modulo().Conversacion().esperaMs = 2000;
  ASSERT_TRUE(simulador.ConModuloAnterior("00881", 0, [](sim::ModuloAnteriorSimulado& m) {
    m.Fallas().silencioPersona = 9;
    m.Fallas().silencioPersonaVeces = 1000;
  }));

  int etapa = 0;
  int miradasAlVerla = 0;
  std::string dichoEnLaPregunta;
  std::vector<std::string> cajas;
  QTimer operador;
  QObject::connect(&operador, &QTimer::timeout, [&] {
    // A box that waits, which the enrolment should not have put up with a
    // capture waiting, is answered, so that the test goes on.
    if (AceptarCajaQueEspera(cajas)) return;
    QMessageBox* prompt = CajaVisible(kColoque);
    if (prompt == nullptr) return;
    switch (etapa) {
      case 0:
        PedirCaptura();
        etapa = 1;
        return;
      case 1:
        if (!CapturaVista()) return;
        miradasAlVerla = miradas;
        etapa = 2;
        return;
      case 2:
        // Two looks of the prompt's at its answer since the capture was
        // seen waiting: the first said it.
        if (miradas < miradasAlVerla + 2) return;
        dichoEnLaPregunta = Win1252DeQString(prompt->text());
        CapturarPantalla((std::string("pregunta_con_captura_en_espera_") + GetParam().nombre).c_str());
        etapa = 3;
        break;
      default:
        // The operator clicked the main window before the second Ok.
        p->aplicacion->ventana().activateWindow();
        QCoreApplication::processEvents();
        etapa = 4;
        break;
    }
    prompt->button(QMessageBox::Ok)->click();
  });
  operador.start(10);
  v->Boton("Enrolar")->click();
  operador.stop();

  EXPECT_EQ(etapa, 4);
  const std::string espera = GetParam().origen == Origen::Programada ? "La captura de las 08:00 espera"
                                                                     : "Una comunicaci\xF3n espera";
  const std::string pregunta = std::string(kColoque) + "\n\n" + espera + " esta respuesta: si nadie responde en ";
  EXPECT_EQ(dichoEnLaPregunta.substr(0, pregunta.size()), pregunta) << dichoEnLaPregunta;
  const std::string cierre = ", se cancela el enrolamiento del Administrador de huellas dactilares.";
  EXPECT_TRUE(dichoEnLaPregunta.size() > cierre.size() &&
              dichoEnLaPregunta.compare(dichoEnLaPregunta.size() - cierre.size(), cierre.size(), cierre) == 0)
      << dichoEnLaPregunta;

  EXPECT_EQ(cajas, std::vector<std::string>{}) << "a box waited for its answer";
  const std::string fin = "Enrolamiento exitoso\nEl sensor no entreg\xF3 las huellas de la persona 9 tras su "
                          "enrolamiento (el sensor no responde)";
  QPointer<QMessageBox> aviso = CajaVisible(fin);
  ASSERT_FALSE(aviso.isNull()) << "the enrolment's end is not on the screen";
  EXPECT_EQ(aviso->parentWidget(), v) << "the end stood over another window";
  EXPECT_EQ(Win1252DeQString(aviso->windowTitle()), "Resultado del enrolamiento");
  EXPECT_FALSE(aviso->isModal());
  EXPECT_FALSE(RetieneSuVentana(aviso));
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  CapturarPantalla((std::string("fin_del_enrolamiento_") + GetParam().nombre).c_str());

  ASSERT_TRUE(p->Esperar([] { return Abierta<VentanaComunica>() != nullptr; }, 60000)) << "no capture came";
  QPointer<VentanaComunica> sesion = Abierta<VentanaComunica>();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  CapturarPantalla((std::string("fin_del_enrolamiento_y_sesion_") + GetParam().nombre).c_str());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a box holds the session window";
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<QMessageBox*>(w); c && c->isVisible() && c->parentWidget() == sesion.data())
      ADD_FAILURE() << "over the session window: " << Win1252DeQString(c->text());
  EXPECT_EQ(CajaVisible("El sensor no responde"), nullptr);
  ASSERT_FALSE(aviso.isNull());
  EXPECT_TRUE(aviso->isVisible());
  EXPECT_EQ(aviso->parentWidget(), v);

  ASSERT_NO_FATAL_FAILURE(CapturaCorrida());
  aviso->close();
  v->Cerrar();
}

// The current generation's window: the question whether to keep the
// template just scanned ("Calidad de enrolamiento") up while Comunicar is
// asked. The module holds the scan until it is kept: the session waits,
// the template goes to the module and the person's file, nothing says the
// line was taken, and then the session communicates.
struct CalidadYCaptura : RelojesEnPrograma, ::testing::Test {
  void SetUp() override { dialogosDelPrograma = true; }
  void TearDown() override {
    CerrarCajas();
    Terminar();
  }
};

TEST_F(CalidadYCaptura, a_session_asked_for_while_the_quality_question_is_up_waits_for_the_template_to_be_kept) {
  Equipo actual{sim::Modelo::Vorn, "00891"};
  actual.sensores = 1;
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, "127.0.185.", {actual}));
  p->aplicacion->ventana().Accion(QStringLiteral("MenuABMHuellas"))->trigger();
  QCoreApplication::processEvents();
  auto* v = Abierta<VentanaABMHuellas>();
  ASSERT_NE(v, nullptr);
  v->CBEquipos()->setCurrentIndex(0);
  v->ElegirEquipo(0);
  ASSERT_TRUE(v->Sensor(1)->isEnabled());
  v->SSTab1()->setCurrentIndex(0);
  v->PerId()->setText(QStringLiteral("10"));
  v->PerData0()->setText(QStringLiteral("DIEZ"));

  const std::string calidad = "Calidad de enrolamiento =  90";
  bool pedida = false;
  bool sesionDurante = false;
  std::vector<std::string> cajas;
  QTimer operador;
  QObject::connect(&operador, &QTimer::timeout, [&] {
    if (QMessageBox* pregunta = CajaVisible(calidad)) {
      if (!pedida) {
        pedida = true;
        p->aplicacion->menus().MenuComunicar();
        sesionDurante = Abierta<VentanaComunica>() != nullptr;
      }
      pregunta->button(QMessageBox::Ok)->click();
      return;
    }
    AceptarCajaQueEspera(cajas);
  });
  operador.start(10);
  v->Boton("Enrolar")->click();
  operador.stop();

  ASSERT_TRUE(pedida) << "no quality question";
  EXPECT_FALSE(sesionDurante) << "the session began under the enrolment";
  EXPECT_EQ(cajas, std::vector<std::string>{});
  EXPECT_TRUE(std::filesystem::exists(p->entorno.Archivo("HUELLAS/H0000000010.hul"))) << "the template was not kept";
  const auto modulo = simulador.DatosDeModulo("00891", 0);
  ASSERT_TRUE(modulo);
  EXPECT_EQ(modulo->usuarios.count(10), 1u);
  ASSERT_TRUE(p->Esperar([] { return Abierta<VentanaComunica>() != nullptr; }, 60000)) << "no session came";
  QPointer<VentanaComunica> sesion = Abierta<VentanaComunica>();
  sesion->BotonAccionar()->click();
  ASSERT_TRUE(p->Esperar([&] { return sesion.isNull() || sesion->Terminada(); }, 120000));
  for (const std::string& a : AvisosEnPantalla())
    EXPECT_EQ(a.find("no se envi\xF3 nada al equipo"), std::string::npos) << a;
  v->Cerrar();
}

INSTANTIATE_TEST_SUITE_P(Casos, DedoYCaptura,
                         ::testing::Values(Caso{"menu", Origen::Menu, "127.0.180.", "127.0.181.", "127.0.196."},
                                           Caso{"programada", Origen::Programada, "127.0.182.", "127.0.183.",
                                                "127.0.197."}),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace vw::prueba
