// A scheduled capture on a real X server with a window manager, while the
// operator types in another program, or in the program itself: the main
// window is restored and the session window (and a modem line's dial
// window) shown without taking the keyboard, every key typed goes where it
// was typed, the capture saves its punches, and the failures notice of a
// clock that failed stays up until the operator comes to it and answers
// it.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <QInputDialog>
#include <QPushButton>
#include <QTableWidget>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/ui/raw_keys_x.h"
#include "app/ui/tests/on_x/toolkit_on_x.h"
#include "link/ui/modem_window.h"
#include "masterdata/legajo.h"
#include "masterdata/ui/employees_window.h"
#include "platform/cp1252.h"
#include "platform/text_file.h"
#include "program/tests/clocks_in_program.h"
#include "program/tests/on_x/program_on_x.h"
#include "program/tests/on_x/typing_operator.h"
#include "reports/ui/report_window.h"
#include "session/ui/failures_window.h"

namespace vw::prueba {
namespace {

constexpr std::size_t kFichadas = 5;

// The whole program on a server of the test's own with its window manager,
// and the operator's other program there.
struct CapturaEnX : ProgramaEnX, ::testing::Test {
  void TearDown() override { Cerrar(); }
  // The program's clock stands at 10:00:58, a capture of group 1 at 10:01,
  // one pass, `extra` more settings; the program started with `equipos`,
  // the first of which holds kFichadas punches; and the main window
  // minimised, as captures awaited have it.
  void CapturaALas1001(Via via, const std::string& anfitrion, const std::vector<Equipo>& equipos,
                       const std::string& extra = "") {
    const FechaHora hoy = TiempoReal().Ahora();
    horaDetenida = FechaHora{hoy.anio, hoy.mes, hoy.dia, 10, 0, 58};
    ajustesExtra = "[ComuProg]\r\n10:01 : 1\r\n\r\n[Autom\xE1tico]\r\nIntentos= 1\r\n\r\n" + extra;
    dialogosDelPrograma = true;
    ASSERT_NO_FATAL_FAILURE(Iniciar(via, anfitrion, equipos));
    ASSERT_NO_FATAL_FAILURE(AgregarFichadas(equipos.front().serie, kFichadas, 4000));
    ASSERT_TRUE(p->Esperar([&] { return otro->EstadoWm(Id(&p->aplicacion->ventana())) == 3; }, 60000));
  }
  // The operator works in another program, and the program has heard of it
  // (as it has once the operator has been typing there for a while).
  void TecladoEnOtro() {
    otro->TomarTeclado();
    ASSERT_TRUE(p->Esperar([&] { return otro->Foco() == otro->Ventana(); }, 60000));
    ASSERT_TRUE(AlDiaX().Esperar(p->aplicacion->ventana()));
    ASSERT_TRUE(p->Esperar([] { return QGuiApplication::focusWindow() == nullptr; }, 60000));
  }
  // Keys typed into the other program every 40 ms from now, as the program's
  // timers run: `enviadas` counts them.
  void TeclearEnOtro(QTimer& escribe, const std::vector<std::uint32_t>& tecleo) {
    QObject::connect(&escribe, &QTimer::timeout, [this, tecleo] {
      otro->Teclear(tecleo[static_cast<std::size_t>(enviadas) % tecleo.size()]);
      otro->Sincronizar();
      ++enviadas;
    });
    escribe.start(40);
  }
  int enviadas = 0;

  // 00852's punches were saved and erased, none abandoned, 00853's failure
  // is in the failures log, and its notice still waits for the operator:
  // once he switches to it, it takes the keyboard, and Return accepts it.
  void CapturaGuardadaYAvisoEsperando(const QPointer<VentanaFrmFallas>& fallas) {
    ASSERT_NO_FATAL_FAILURE(LeidasYBorradas("00852", kFichadas));
    EXPECT_EQ(p->Leer("Reportes.his").find("abandonad"), std::string::npos) << p->Leer("Reportes.his");
    EXPECT_NE(p->Leer("FaultLog.log").find("No comunica con 00853"), std::string::npos) << p->Leer("FaultLog.log");
    ASSERT_TRUE(fallas && fallas->isVisible()) << "the failures notice went unanswered";
    otro->Activar(Id(fallas));
    ASSERT_TRUE(p->Esperar([&] { return otro->Foco() == Id(fallas); }, 60000));
    otro->Teclear(kReturnX);
    otro->Sincronizar();
    ASSERT_TRUE(p->Esperar([&] { return !fallas->isVisible(); }, 60000));
  }

};

TEST_F(CapturaEnX, a_scheduled_capture_leaves_the_keyboard_with_the_program_the_operator_types_in) {
  if (!Listo()) GTEST_SKIP() << "no X server with a window manager to start here (Xvfb, openbox)";
  // 00852 holds punches, 00853 refuses every command.
  ASSERT_NO_FATAL_FAILURE(CapturaALas1001(Via::Separadas, "127.47.21.",
                                          {{sim::Modelo::Kora, "00852", "1"}, {sim::Modelo::Kora, "00853", "1"}}));
  ASSERT_TRUE(simulador.CambiarFallas("00853", [](sim::FallasReloj& f) { f.nak = 1000000; }));
  VentanaInstalar& principal = p->aplicacion->ventana();

  // The operator works in another program, typing all along.
  ASSERT_NO_FATAL_FAILURE(TecladoEnOtro());
  QTimer escribe;
  TeclearEnOtro(escribe, {kEscapeX, 'a', kReturnX, ' ', kTabX, '7', kEscapeX, kReturnX});

  // 10:01 comes: the main window is restored and the session window shown,
  // both asking for attention; the keyboard stays where it is.
  p->tiempo.Seguir();
  QPointer<VentanaComunica> sesion;
  ASSERT_TRUE(p->Esperar(
      [&] {
        sesion = Abierta<VentanaComunica>();
        return sesion && otro->Visible(Id(sesion)) && otro->PideAtencion(Id(sesion));
      },
      120000))
      << "no session window on the screen asking for attention; " << teclas.teclas
      << " keys reached the program; the reports: " << p->Leer("Reportes.his");
  EXPECT_EQ(otro->Foco(), otro->Ventana()) << "the session window took the keyboard";
  EXPECT_FALSE(principal.isMinimized());
  EXPECT_TRUE(otro->Visible(Id(&principal)));
  EXPECT_EQ(teclas.teclas, 0);

  // The session runs to its end, whatever is typed meanwhile; 00853's
  // failure brings the failures notice, which asks for attention too.
  ASSERT_TRUE(p->Esperar([&] { return sesion.isNull() || sesion->Terminada(); }, 240000));
  QPointer<VentanaFrmFallas> fallas = p->aplicacion->comunicaciones().FrmFallas();
  ASSERT_TRUE(fallas);
  ASSERT_TRUE(p->Esperar(
      [&] { return fallas->isVisible() && otro->Visible(Id(fallas)) && otro->PideAtencion(Id(fallas)); }, 60000));
  EXPECT_EQ(otro->Foco(), otro->Ventana()) << "the failures notice took the keyboard";

  // Every key typed reached the other program, and none this one.
  escribe.stop();
  ASSERT_TRUE(p->Esperar([&] { return otro->TeclasRecibidas() == enviadas; }, 60000))
      << otro->TeclasRecibidas() << " of " << enviadas;
  EXPECT_GT(enviadas, 0);
  EXPECT_EQ(teclas.teclas, 0) << "keys typed into the other program reached the program";
  ASSERT_NO_FATAL_FAILURE(CapturaGuardadaYAvisoEsperando(fallas));
  EXPECT_GT(teclas.teclas, 0);
}

// A scheduled capture of a clock reached through a modem (the simulator's,
// answering the dial after 8 s on a pseudo-terminal) while the operator
// types into another program, Escape among the keys: the dial window comes
// without the keyboard and asks for attention, every key reaches the other
// program, none cancels the dial, and the punches are saved and erased.
TEST_F(CapturaEnX, a_scheduled_capture_over_a_modem_leaves_the_keyboard_with_the_program_the_operator_types_in) {
  if (!Listo()) GTEST_SKIP() << "no X server with a window manager to start here (Xvfb, openbox)";
  ASSERT_NO_FATAL_FAILURE(CapturaALas1001(Via::PorModem, "", {{sim::Modelo::Kora, "00852", "1"}}));
  ASSERT_NO_FATAL_FAILURE(TecladoEnOtro());
  QTimer escribe;
  TeclearEnOtro(escribe, {kEscapeX, 'a', kReturnX, ' ', kEscapeX, '7', kTabX, kEscapeX});

  // The dial comes and goes inside the session's dialogue with the clock:
  // looked at from a timer, which runs inside the dialogue's waits.
  bool marcadoVisto = false;
  bool marcadoConTeclado = false;
  QTimer mira;
  QObject::connect(&mira, &QTimer::timeout, [&] {
    VentanaPorModem* marcado = Abierta<VentanaPorModem>();
    if (marcado == nullptr || !otro->Visible(Id(marcado)) || !otro->PideAtencion(Id(marcado))) return;
    marcadoVisto = true;
    marcadoConTeclado = marcadoConTeclado || otro->Foco() == Id(marcado);
  });
  mira.start(20);
  p->tiempo.Seguir();
  QPointer<VentanaComunica> sesion;
  ASSERT_TRUE(p->Esperar([&] { return (sesion = Abierta<VentanaComunica>()) != nullptr; }, 120000))
      << "no session window; the trace: " << p->Leer("Trace.Txt");
  ASSERT_TRUE(p->Esperar([&] { return sesion.isNull() || sesion->Terminada(); }, 240000));
  mira.stop();
  EXPECT_TRUE(marcadoVisto) << "no dial window on the screen asking for attention; the trace: "
                            << p->Leer("Trace.Txt");
  EXPECT_FALSE(marcadoConTeclado) << "the dial window took the keyboard";

  escribe.stop();
  ASSERT_TRUE(p->Esperar([&] { return otro->TeclasRecibidas() == enviadas; }, 60000))
      << otro->TeclasRecibidas() << " of " << enviadas;
  EXPECT_GT(enviadas, 0);
  EXPECT_EQ(otro->Foco(), otro->Ventana());
  EXPECT_EQ(teclas.teclas, 0) << "keys typed into the other program reached the program";
  ASSERT_NO_FATAL_FAILURE(LeidasYBorradas("00852", kFichadas));
  EXPECT_EQ(p->Leer("FaultLog.log").find("abandonad"), std::string::npos) << p->Leer("FaultLog.log");
  EXPECT_EQ(p->Leer("Reportes.his").find("abandonad"), std::string::npos) << p->Leer("Reportes.his");
}

// An employee added in the employee editor: Insert, its name, Return, its
// card, Return, its number, Return.
std::string Nombre(int n) { return "emp" + std::to_string(100 + n); }
std::string Tarjeta(int n) { return std::to_string(80000 + n); }
std::string Numero(int n) { return std::to_string(7000 + n); }
std::vector<std::uint32_t> Alta(int n) {
  std::vector<std::uint32_t> teclas{kInsertX};
  for (const std::string& campo : {Nombre(n), Tarjeta(n), Numero(n)}) {
    for (std::uint32_t t : TeclasDe(campo)) teclas.push_back(t);
    teclas.push_back(kReturnX);
  }
  return teclas;
}

// How fast the operator types, and where the test's clocks listen.
struct Ritmo {
  const char* nombre;
  int msPorTecla;
  const char* anfitrion;
};
void PrintTo(const Ritmo& r, std::ostream* os) { *os << r.nombre; }

struct CapturaMientrasTeclea : CapturaEnX, ::testing::WithParamInterface<Ritmo> {};

// A scheduled capture falls due while the operator adds employees in the
// employee editor, at a person's pace or a fast typist's, on a PC kept
// busy: the session window and the main window restored for it come
// without the keyboard, every key he types reaches the prompt it was typed
// for (each employee is saved whole), the capture saves its punches, and
// the failures notice of the clock that failed stays up, asking for
// attention, until he comes to it.
TEST_P(CapturaMientrasTeclea, a_capture_falling_due_while_the_operator_types_in_the_employee_editor_leaves_him_every_key) {
  if (!Listo()) GTEST_SKIP() << "no X server with a window manager to start here (Xvfb, openbox)";
  ASSERT_NO_FATAL_FAILURE(CapturaALas1001(Via::Separadas, GetParam().anfitrion,
                                          {{sim::Modelo::Kora, "00852", "1"}, {sim::Modelo::Kora, "00853", "1"}},
                                          "[Empresas]\r\nPlanta\\Calle 1\\Emples00.dat\r\n\r\n"));
  ASSERT_TRUE(simulador.CambiarFallas("00853", [](sim::FallasReloj& f) { f.nak = 1000000; }));
  p->Escribir("Emples00.TXT", LineaLegajo({"PEREZ JUAN", "7", "12345", ""}) + "\r\n");
  VentanaInstalar& principal = p->aplicacion->ventana();

  // The operator opens the employee editor and works in it.
  principal.Accion(QStringLiteral("MenuProcesos"))->trigger();
  QPointer<VentanaListados> listados;
  ASSERT_TRUE(p->Esperar([&] { return (listados = Abierta<VentanaListados>()) != nullptr; }, 60000));
  listados->Accion("MenuLegajos")->trigger();
  QPointer<VentanaLegajos1> legajos;
  ASSERT_TRUE(p->Esperar(
      [&] {
        legajos = Abierta<VentanaLegajos1>();
        return legajos && otro->Foco() == Id(legajos) && QGuiApplication::focusWindow() == legajos->windowHandle();
      },
      60000));
  legajos->Grilla()->setFocus();
  const PcOcupada ocupada(8);
  OperadorQueTeclea operador(servidor.Pantalla(), GetParam().msPorTecla, Alta);
  operador.Empezar();
  ASSERT_TRUE(p->Esperar([&] { return operador.Hechas() >= 1; }, 120000));

  // 10:01 comes while he types. The session runs inside the loop of the
  // prompt he types in: what the screen shows is looked at from a timer,
  // which runs there too.
  QPointer<VentanaComunica> sesion;
  bool sesionVista = false;
  bool sesionConTeclado = false;
  bool principalConTeclado = false;
  QTimer mira;
  QObject::connect(&mira, &QTimer::timeout, [&] {
    const std::uint32_t foco = otro->Foco();
    principalConTeclado = principalConTeclado || foco == Id(&principal);
    VentanaComunica* v = Abierta<VentanaComunica>();
    if (v == nullptr || !otro->Visible(Id(v))) return;
    sesion = v;
    sesionVista = sesionVista || otro->PideAtencion(Id(v));
    sesionConTeclado = sesionConTeclado || foco == Id(v);
  });
  mira.start(20);
  p->tiempo.Seguir();
  ASSERT_TRUE(p->Esperar([&] { return !sesion.isNull(); }, 120000))
      << "no session window; the trace: " << p->Leer("Trace.Txt") << "; the windows up: " << VentanasArriba(*otro);
  ASSERT_TRUE(p->Esperar([&] { return sesion.isNull() || sesion->Terminada(); }, 240000));
  mira.stop();
  EXPECT_TRUE(sesionVista) << "the session window never asked for attention";
  EXPECT_FALSE(sesionConTeclado) << "the session window took the keyboard";
  EXPECT_FALSE(principalConTeclado) << "the main window took the keyboard";
  QPointer<VentanaFrmFallas> fallas = p->aplicacion->comunicaciones().FrmFallas();
  ASSERT_TRUE(fallas);
  ASSERT_TRUE(p->Esperar(
      [&] { return fallas->isVisible() && otro->Visible(Id(fallas)) && otro->PideAtencion(Id(fallas)); }, 60000));
  EXPECT_NE(otro->Foco(), Id(fallas)) << "the failures notice took the keyboard";

  // One employee more after the notice, then he stops.
  const int alFinal = operador.Hechas();
  ASSERT_TRUE(p->Esperar([&] { return operador.Hechas() > alFinal; }, 120000));
  operador.Parar();
  const int hechos = operador.Hechas();
  const auto filas = [&] {
    int n = 0;
    for (int f = 0; f < legajos->Grilla()->rowCount(); ++f)
      if (legajos->Grilla()->item(f, 0) != nullptr && !legajos->Grilla()->item(f, 0)->text().trimmed().isEmpty()) ++n;
    return n;
  };
  const auto grilla = [&] {
    std::string texto;
    for (int f = 0; f < legajos->Grilla()->rowCount(); ++f) {
      for (int c = 0; c < legajos->Grilla()->columnCount(); ++c)
        texto += (legajos->Grilla()->item(f, c) != nullptr ? legajos->Grilla()->item(f, c)->text().toStdString() : "") +
                 "|";
      texto += "\n";
    }
    return texto;
  };
  ASSERT_TRUE(p->Esperar([&] { return filas() == 1 + hechos && !Abierta<QInputDialog>(); }, 60000))
      << filas() << " rows for " << hechos << " employees typed:\n"
      << grilla() << "the windows up: " << VentanasArriba(*otro);
  legajos->BotonAplicar()->click();
  const auto escritos = LeerLegajos(p->entorno.Archivo("Emples00.TXT"));
  ASSERT_TRUE(escritos.has_value());
  for (int n = 1; n <= hechos; ++n) {
    const Legajo esperado{UCase(Nombre(n)), Numero(n), Tarjeta(n), ""};
    bool esta = false;
    for (const Legajo& l : *escritos)
      esta = esta || (l.Nombre == esperado.Nombre && l.NumeroLegajo == esperado.NumeroLegajo &&
                      l.Tarjeta == esperado.Tarjeta);
    EXPECT_TRUE(esta) << "employee " << n << " not saved whole: " << p->Leer("Emples00.TXT");
  }
  EXPECT_EQ(static_cast<int>(escritos->size()), 1 + hechos) << p->Leer("Emples00.TXT");

  ASSERT_NO_FATAL_FAILURE(CapturaGuardadaYAvisoEsperando(fallas));
}

INSTANTIATE_TEST_SUITE_P(Ritmos, CapturaMientrasTeclea,
                         ::testing::Values(Ritmo{"a_persons_pace", 150, "127.47.23."},
                                           Ritmo{"a_fast_typists", 55, "127.47.24."}),
                         [](const ::testing::TestParamInfo<Ritmo>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace vw::prueba
