// A clock moved to another port in the clocks editor takes with it what the
// program kept for it under its old line: two KORA report 00888, each on a
// serial port of its own; at their first session neither punch file can be
// written (the punches go to Perdidas.txt, each clock's under its line) and
// the first clock's card list is cut short: it refuses every card after
// its third. The operator
// then moves that clock from port 1 to port 3 (the same cable) in
// Archivos > Registradores. At the next session the moved clock gets its
// list whole and its lost punches in its punch file, each once; the other
// clock's stay its own.
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "clockeditor/ui/clock_editor_window.h"
#include "platform/text_file.h"
#include "program/tests/real_program_fixture.h"
#include "session/ui/session_service.h"
#include "tools/clocksim/simulator.h"

namespace vw::prueba {
namespace {

using V = std::vector<std::string>;

constexpr const char* kCampo12 = "259 0\\ttttt dd/mm/yy hh:mm rrrrr cc";

sim::Fichada Fichada(uint64_t tarjeta, int hora, int minuto) {
  sim::Fichada f;
  f.tarjeta = tarjeta;
  f.anio = 2024;
  f.mes = 6;
  f.dia = 14;
  f.hora = hora;
  f.minuto = minuto;
  f.codigo = "20";
  return f;
}

std::map<uint64_t, int> PorTarjeta(const V& lineas) {
  std::map<uint64_t, int> n;
  for (const std::string& l : lineas) ++n[std::stoull(l.substr(0, l.find(' ')))];
  return n;
}

struct RelojMovidoEnPrograma : ::testing::Test {
  sim::SimuladorRelojes simulador;
  int linea[3] = {-1, -1, -1};  // the simulator's, of clocks 1 and 2
  std::unique_ptr<ProgramaReal> p;

  void TearDown() override {
    p.reset();
    simulador.Detener();
  }

  void Iniciar() {
    std::string puertos;
    for (int k : {1, 2}) {
      sim::ConfiguracionLinea l;
      l.transporte = sim::Transporte::Pty;
      sim::ConfiguracionReloj r;
      r.modelo = sim::Modelo::Kora;
      r.serie = "00888";
      l.relojes = {r};
      const sim::LineaAbierta abierta = simulador.AgregarLinea(l);
      ASSERT_TRUE(abierta.ok) << abierta.error;
      linea[k] = abierta.indice;
      for (int i = 0; i < 5; ++i)
        Con(k, [&](sim::RelojSimulado& c) { c.AgregarFichada(Fichada(static_cast<uint64_t>(k * 1000 + i), 7, i)); });
    }
    ASSERT_TRUE(simulador.Iniciar());
    p = std::make_unique<ProgramaReal>();
    // Port 3 is the first clock's cable too, where it is moved to.
    p->Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n[Autom\xE1tico]\r\nIntentos= 1\r\nPuerto1=" +
                                   simulador.RutaPty(linea[1]) + "\r\nPuerto2=" + simulador.RutaPty(linea[2]) +
                                   "\r\nPuerto3=" + simulador.RutaPty(linea[1]) + "\r\n\r\n");
    p->Escribir("VornW.cfg", std::string("00888^1^9600^^RA.TXT^L8.HAB^^0^0^Reloj A^1^") + kCampo12 +
                                 "^\r\n00888^2^9600^^RB.TXT^L8.HAB^^0^0^Reloj B^1^" + kCampo12 + "^\r\n");
    std::string lista;
    for (int c = 1; c <= 8; ++c) lista += std::to_string(10000 + c) + "\r\n";
    p->Escribir("L8.HAB", lista);
    ASSERT_EQ(p->aplicacion->Iniciar({}).fin, FinArranque::Iniciado);
  }

  sim::DatosReloj Datos(int k) {
    sim::DatosReloj d;
    EXPECT_TRUE(simulador.ConRelojEnLinea(linea[k], "00888", [&](sim::RelojSimulado& r) { d = r.Datos(); }));
    return d;
  }
  void Con(int k, const std::function<void(sim::RelojSimulado&)>& accion) {
    ASSERT_TRUE(simulador.ConRelojEnLinea(linea[k], "00888", accion));
  }

  // "Comunicar" and "Comenzar", as the operator does, until the session ends.
  void Comunicar() {
    p->aplicacion->menus().MenuComunicar();
    QPointer<VentanaComunica> ventana = Abierta<VentanaComunica>();
    ASSERT_FALSE(ventana.isNull());
    ventana->BotonAccionar()->click();
    ASSERT_TRUE(p->Esperar([&] { return ventana.isNull() || ventana->Terminada(); }, 240000));
  }

  V Lineas(const std::string& nombre) { return LeerLineas(p->entorno.Archivo(nombre)).value_or(V{}); }
};

TEST_F(RelojMovidoEnPrograma, what_was_kept_for_a_clock_follows_it_to_the_port_the_clocks_editor_gives_it) {
  ASSERT_NO_FATAL_FAILURE(Iniciar());
  for (const char* f : {"RA.TXT", "RB.TXT"}) std::filesystem::create_directory(p->entorno.Archivo(f));
  Con(1, [](sim::RelojSimulado& r) {
    r.Fallas().nakDesde = "510003";
    r.Fallas().nak = 1000;
  });
  ASSERT_NO_FATAL_FAILURE(Comunicar());
  ASSERT_EQ(Datos(1).tarjetas["HAB"], (V{"10001", "10002", "10003"}));
  ASSERT_EQ(Datos(2).tarjetas["HAB"].size(), 8u);
  ASSERT_EQ(p->Leer("EnvPend.dat"), "00888 TARJETAS 1^9600^\r\n");
  const V perdidas = Lineas("Perdidas.txt");
  ASSERT_EQ(perdidas.size(), 12u);
  ASSERT_EQ(perdidas[0], "*00888\t1^9600^");
  ASSERT_EQ(Lineas("par00888.000").at(0), "*00888\t1^9600^\tReloj A");

  // The clock takes cards again; its punch file can be written; the list is
  // older than either clock's last erase; each clock has a new punch.
  for (const char* f : {"RA.TXT", "RB.TXT"}) std::filesystem::remove(p->entorno.Archivo(f));
  Con(1, [](sim::RelojSimulado& r) { r.Fallas() = {}; });
  const time_t antes = std::time(nullptr) - 3 * 86400;
  utimbuf u{antes, antes};
  ASSERT_EQ(::utime(p->entorno.Archivo("L8.HAB").c_str(), &u), 0);
  for (int k : {1, 2})
    Con(k, [&](sim::RelojSimulado& r) { r.AgregarFichada(Fichada(static_cast<uint64_t>(k * 1000 + 100), 9, 0)); });

  // Archivos > Registradores: the first clock is moved to port 3.
  p->aplicacion->menus().MenuRegistradores();
  QCoreApplication::processEvents();
  VentanaConfig* editor = Abierta<VentanaConfig>();
  ASSERT_NE(editor, nullptr);
  editor->ComboRel()->setCurrentIndex(0);
  emit editor->ComboRel()->activated(0);
  QComboBox* puerto = editor->CajaCombo(Caja::Puerto);
  const int tres = puerto->findText(QStringLiteral("3"));
  ASSERT_GE(tres, 0);
  puerto->setCurrentIndex(tres);
  emit puerto->activated(tres);
  QTest::mouseClick(editor->Boton("Aplicar"), Qt::LeftButton);
  QTest::mouseClick(editor->Boton("Aceptar"), Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_EQ(p->Leer("VornW.cfg").substr(0, 13), "00888^3^9600^");
  // What was kept under port 1 names port 3.
  EXPECT_EQ(p->Leer("EnvPend.dat"), "00888 TARJETAS 3^9600^\r\n");
  EXPECT_EQ(Lineas("Perdidas.txt")[0], "*00888\t3^9600^");
  EXPECT_EQ(Lineas("par00888.000").at(0), "*00888\t3^9600^\tReloj A");

  ASSERT_NO_FATAL_FAILURE(Comunicar());
  EXPECT_EQ(Datos(1).tarjetas["HAB"].size(), 8u);
  std::map<uint64_t, int> a = {{1100, 1}}, b = {{2100, 1}};
  for (uint64_t t = 0; t < 5; ++t) {
    a[1000 + t] = 1;
    b[2000 + t] = 1;
  }
  EXPECT_EQ(PorTarjeta(Lineas("RA.TXT")), a);
  EXPECT_EQ(PorTarjeta(Lineas("RB.TXT")), b);
  EXPECT_FALSE(std::filesystem::exists(p->entorno.Archivo("Perdidas.txt")));
}

}  // namespace
}  // namespace vw::prueba
