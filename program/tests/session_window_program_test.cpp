// The session window as the program opens it: from the command line, and
// closed by the operator during a pass against the clock simulator.
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/qt/qt_text.h"
#include "program/tests/real_program_fixture.h"
#include "session/ui/session_service.h"
#include "tools/clocksim/simulator.h"

namespace vw::prueba {
namespace {

constexpr const char* kAjustes = "[Idioma]\r\nSP\r\n\r\n";

VentanaComunica* Comunica() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<VentanaComunica*>(w); v && v->isVisible() && !v->Terminada()) return v;
  return nullptr;
}

// A simulated line on a loopback address of the test's own, port 3001 (TCP
// for VornWin): the clocks-file line of its first clock, or "" when no
// address could be had.
std::string SimularEnRed(sim::SimuladorRelojes& simulador, int velocidad, std::vector<sim::ConfiguracionReloj> relojes) {
  sim::ConfiguracionLinea linea = sim::LineaTcp("");
  linea.velocidad = velocidad;
  linea.relojes = std::move(relojes);
  if (!simulador.AgregarLineaPropia(linea).ok) return {};
  return linea.relojes.front().serie + "^IP^9600^" + linea.anfitrion +
         ":3001^REGIS.TXT^^^0^0^Planta^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n";
}

sim::ConfiguracionReloj Kora(const std::string& serie, int fichadas) {
  sim::ConfiguracionReloj reloj;
  reloj.modelo = sim::Modelo::Kora;
  reloj.serie = serie;
  reloj.fichadas.cantidad = fichadas;
  return reloj;
}

std::string ExplainDe(VentanaComunica& v) {
  auto* etiqueta = v.findChild<QLabel*>(QStringLiteral("ExplainTexto"));
  return etiqueta ? Win1252DeQString(etiqueta->text()) : std::string();
}

// Started with /SOLOHACER=, the program opens the session window during its
// first activation, before the main window has its place: the window is
// centred on the screen all the same.
TEST(ProgramaComunica, the_session_window_of_the_command_line_is_centred) {
  ProgramaReal p;
  p.Escribir("VornWin.ini", kAjustes);
  ASSERT_EQ(p.aplicacion->Iniciar({"/SOLOHACER=6"}).fin, FinArranque::Iniciado);
  VentanaComunica* v = Comunica();
  ASSERT_NE(v, nullptr);
  QCoreApplication::processEvents();
  const QPoint centro = v->screen()->availableGeometry().center();
  const QPoint diferencia = v->frameGeometry().center() - centro;
  EXPECT_LE(std::abs(diferencia.x()), 2) << v->frameGeometry().x();
  EXPECT_LE(std::abs(diferencia.y()), 2) << v->frameGeometry().y();
  v->BotonCancelar()->click();  // the countdown: the session ends at once
  EXPECT_EQ(Comunica(), nullptr);
}

// The close box in the middle of a download takes the road of Cancelar:
// the session ends without waiting the download out, and the clock keeps
// every punch that is not safe in the history file.
TEST(ProgramaComunica, closing_the_session_window_during_a_download_ends_it_within_seconds) {
  sim::SimuladorRelojes simulador;
  // At 9600 bps the download takes about 20 seconds.
  constexpr std::size_t kFichadas = 1200;
  const std::string relojes = SimularEnRed(simulador, 9600, {Kora("00123", kFichadas)});
  ASSERT_FALSE(relojes.empty());
  std::atomic<bool> bajando{false};
  simulador.FijarBitacora([&](const std::string& t) {
    if (t.find("00123 <- 0 :") != std::string::npos) bajando = true;
  });
  simulador.Iniciar();

  ProgramaReal p;
  p.Escribir("VornWin.ini", kAjustes);
  p.Escribir("VornW.cfg", relojes);
  ASSERT_EQ(p.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  p.aplicacion->menus().MenuComunicar();
  QPointer<VentanaComunica> ventana = Comunica();
  ASSERT_FALSE(ventana.isNull());
  ventana->BotonAccionar()->click();  // "Comenzar": the pass starts a second later

  // The clock streams its punch records after the command "0"; a second
  // into the stream the operator closes the window. The session works inside
  // its timer's tick, so the close comes from a timer too, as a click would.
  QElapsedTimer desdeBajada;
  QElapsedTimer cierre;
  QTimer operador;
  QObject::connect(&operador, &QTimer::timeout, [&] {
    if (!bajando || cierre.isValid() || ventana.isNull()) return;
    if (!desdeBajada.isValid()) desdeBajada.start();
    if (desdeBajada.elapsed() < 1000) return;
    cierre.start();
    ventana->close();
  });
  operador.start(20);
  EXPECT_TRUE(p.Esperar([&] { return ventana.isNull() || ventana->Terminada(); }, 120000));
  ASSERT_TRUE(cierre.isValid()) << "the session ended before the close";
  EXPECT_FALSE(p.aplicacion->programa().arranque.terminado);
  const auto historico = [&] {
    return LeerLineas(p.entorno.Archivo("ACU/Historic.txt")).value_or(std::vector<std::string>{}).size();
  };

  simulador.Detener();
  const sim::DatosReloj d = *simulador.Datos("00123");
  // A download cut short erases nothing: the clock keeps every punch, and
  // the history holds only those read before the close: the session did
  // not wait the download out, however long the machine took to close it.
  EXPECT_EQ(d.borrados, 0);
  EXPECT_EQ(d.fichadas.size(), kFichadas);
  EXPECT_LT(historico(), kFichadas);
}

// A termination signal once the punches are saved: the session ends as
// closing its window ends it, before the erase, and the program after it.
// The clock keeps its punches, and the record of those saved stays for the
// next session, which does not save them again.
TEST(ProgramaComunica, a_termination_signal_after_the_punches_are_saved_ends_the_program_before_the_erase) {
  sim::SimuladorRelojes simulador;
  // Its first record comes two seconds late: the line is watched twice as
  // long after the last before the erase, time enough for the signal
  // however busy the machine is.
  sim::ConfiguracionReloj reloj = Kora("00123", 30);
  reloj.fallasIniciales.demorasDesde = "0";
  reloj.fallasIniciales.demoras = {2000};
  const std::string relojes = SimularEnRed(simulador, 0, {reloj});
  ASSERT_FALSE(relojes.empty());
  simulador.Iniciar();

  ProgramaReal p;
  p.Escribir("VornWin.ini", kAjustes);
  p.Escribir("VornW.cfg", relojes);
  const auto historico = [&] {
    return LeerLineas(p.entorno.Archivo("ACU/Historic.txt")).value_or(std::vector<std::string>{}).size();
  };
  ASSERT_EQ(p.aplicacion->Iniciar({"/SOLOHACER=6"}).fin, FinArranque::Iniciado);
  bool senal = false;
  QTimer sistema;
  QObject::connect(&sistema, &QTimer::timeout, [&] {
    if (senal || historico() < 30) return;
    senal = true;
    p.aplicacion->Senal();
  });
  sistema.start(5);
  EXPECT_TRUE(p.Esperar([&] { return p.terminaciones > 0; }, 60000));
  EXPECT_TRUE(senal);
  EXPECT_TRUE(p.aplicacion->programa().arranque.terminado);

  simulador.Detener();
  const sim::DatosReloj d = *simulador.Datos("00123");
  EXPECT_EQ(d.borrados, 0);
  EXPECT_EQ(d.fichadas.size(), 30u);
  EXPECT_EQ(historico(), 30u);
  EXPECT_TRUE(std::filesystem::exists(p.entorno.Archivo("SinBorrar/00123.dat")));
  EXPECT_NE(p.Leer("Trace.Txt").find("Fin VornWin"), std::string::npos);
}

// A slow clock (every reply 600 ms late): Esc in the session window (its
// Cancelar) once its punches are read and saved, as the erase is about to
// go. The program keeps running and the session abandons the clock:
// nothing is erased, and the report and the failures log say that the
// punches were read and saved and the clock was not erased. (Esc on the
// main window leaves a session alone.)
TEST(ProgramaComunica, esc_before_the_erase_of_a_slow_clock_leaves_it_unerased_and_says_so) {
  sim::SimuladorRelojes simulador;
  sim::ConfiguracionReloj lento = Kora("00123", 5);
  lento.fallasIniciales.demoraRespuestaMs = 600;
  const std::string relojes = SimularEnRed(simulador, 0, {lento});
  ASSERT_FALSE(relojes.empty());
  simulador.Iniciar();

  ProgramaReal p;
  p.Escribir("VornWin.ini", kAjustes);
  p.Escribir("VornW.cfg", relojes);
  const auto lineas = [&](const char* nombre) {
    return LeerLineas(p.entorno.Archivo(nombre)).value_or(std::vector<std::string>{});
  };
  ASSERT_EQ(p.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  p.aplicacion->menus().MenuComunicar();
  QPointer<VentanaComunica> ventana = Comunica();
  ASSERT_FALSE(ventana.isNull());
  ventana->BotonAccionar()->click();

  // The operator looks on as the session works, and presses Esc in its
  // window once the history holds the punches.
  bool esc = false;
  QTimer operador;
  QObject::connect(&operador, &QTimer::timeout, [&] {
    if (esc || lineas("ACU/Historic.txt").size() < 5) return;
    esc = true;
    QTest::keyClick(ventana.data(), Qt::Key_Escape);
  });
  operador.start(5);
  EXPECT_TRUE(p.Esperar([&] { return ventana.isNull() || ventana->Terminada(); }, 60000));
  operador.stop();
  EXPECT_TRUE(esc);
  EXPECT_FALSE(p.aplicacion->programa().arranque.terminado);
  EXPECT_EQ(simulador.Datos("00123")->borrados, 0);
  EXPECT_EQ(simulador.Datos("00123")->fichadas.size(), 5u);
  EXPECT_EQ(lineas("ACU/Historic.txt").size(), 5u);
  EXPECT_FALSE(lineas("REGIS.TXT").empty());

  const std::string dicho =
      "abandonado por el operador tras guardar las fichadas le\xED" "das: el reloj no se borr\xF3 y las conserva; "
      "no se hicieron los pasos siguientes";
  const std::string historia = p.Leer("Reportes.his");
  EXPECT_EQ(historia.find("No se realiz"), std::string::npos) << historia;
  EXPECT_NE(historia.find("Cantidad de registraciones leidas        : 5"), std::string::npos) << historia;
  EXPECT_NE(historia.find(" Aviso: " + dicho), std::string::npos) << historia;
  const std::vector<std::string> fallas = lineas("FaultLog.log");
  ASSERT_EQ(fallas.size(), 1u);
  EXPECT_NE(fallas[0].find(" : 00123: Planta - " + dicho), std::string::npos) << fallas[0];

  // The record of the punches saved stays for the next session, which
  // saves none of them again.
  EXPECT_TRUE(std::filesystem::exists(p.entorno.Archivo("SinBorrar/00123.dat")));
  simulador.Detener();
}

// SimpleEXE=0: two copies on one folder, a session in each; they take
// turns, the one that asked second saying so while it waits, and every
// punch is read once and reaches the daily file in ACU, whichever copy
// reads it.
TEST(ProgramaComunica, two_copies_communicate_one_after_the_other) {
  sim::SimuladorRelojes simulador;
  // The clock answers slowly (within the program's waits) until the first
  // copy has said that it waits, so the second copy is still at it then
  // however long the machine takes to start the first.
  sim::ConfiguracionReloj reloj = Kora("00201", 60);
  reloj.fallasIniciales.demoraRespuestaMs = 300;
  const std::string relojes = SimularEnRed(simulador, 19200, {reloj});
  ASSERT_FALSE(relojes.empty());
  std::atomic<bool> atendido{false};
  simulador.FijarBitacora([&](const std::string& t) {
    if (t.find(" <- ") != std::string::npos) atendido = true;
  });
  simulador.Iniciar();

  ProgramaReal a;
  a.Escribir("VornWin.ini", "[Autom\xE1tico]\r\nSimpleEXE: 0\r\n\r\n[Idioma]\r\nSP\r\n\r\n");
  a.Escribir("VornW.cfg", relojes);
  ASSERT_EQ(a.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  ProgramaReal b(a.carpeta.Ruta());
  ASSERT_EQ(b.aplicacion->Iniciar({}).fin, FinArranque::Iniciado);

  a.aplicacion->menus().MenuComunicar();
  QPointer<VentanaComunica> ventanaA = Comunica();
  ASSERT_FALSE(ventanaA.isNull());
  b.aplicacion->menus().MenuComunicar();
  QPointer<VentanaComunica> ventanaB;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<VentanaComunica*>(w); v && v != ventanaA && v->isVisible()) ventanaB = v;
  ASSERT_FALSE(ventanaB.isNull());

  // The first copy's window, looked at while the second one (started
  // first) communicates.
  std::string esperaA;
  QTimer mirar;
  QObject::connect(&mirar, &QTimer::timeout, [&] {
    if (!ventanaA.isNull() && !ventanaA->Terminada() && esperaA.empty() &&
        ExplainDe(*ventanaA).find("Otra copia") != std::string::npos) {
      esperaA = ExplainDe(*ventanaA);
      simulador.CambiarFallas("00201", [](sim::FallasReloj& f) { f.demoraRespuestaMs = 0; });
    }
  });
  mirar.start(20);
  // The first copy starts once the second one talks to the clock.
  ventanaB->BotonAccionar()->click();
  ASSERT_TRUE(a.Esperar([&] { return atendido.load(); }, 60000));
  ventanaA->BotonAccionar()->click();
  EXPECT_TRUE(a.Esperar([&] { return (ventanaA.isNull() || ventanaA->Terminada()) &&
                                     (ventanaB.isNull() || ventanaB->Terminada()); },
                        90000));
  EXPECT_EQ(esperaA, "Otra copia de VornWin est\xE1 comunicando en esta carpeta; se espera que termine.");

  simulador.Detener();
  const sim::DatosReloj d = *simulador.Datos("00201");
  EXPECT_TRUE(d.fichadas.empty());
  EXPECT_EQ(d.borrados, 1);
  EXPECT_EQ(LeerLineas(a.entorno.Archivo("ACU/Historic.txt")).value_or(std::vector<std::string>{}).size(), 60u);
  size_t enDiarios = 0;
  for (const auto& f : std::filesystem::directory_iterator(a.entorno.Archivo("ACU")))
    if (f.path().extension() == ".ACU") enDiarios += LeerLineas(f.path()).value_or(std::vector<std::string>{}).size();
  EXPECT_EQ(enDiarios, 60u);
  for (const auto& f : std::filesystem::directory_iterator(a.carpeta.Ruta()))
    EXPECT_NE(f.path().extension(), ".ACU") << f.path();
  // Both sessions are in the report history, one after the other.
  const std::string historia = a.Leer("Reportes.his");
  EXPECT_EQ(historia.find("Registrador: 00201") != historia.rfind("Registrador: 00201"), true) << historia;
}

}  // namespace
}  // namespace vw::prueba
