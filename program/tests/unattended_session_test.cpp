// A whole session with no window: the program's
// state, the real dialogue and runner, and clocks of the simulator on a
// line in memory, all on the test's fake clock.
#include "program/unattended_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/clocks_file.h"
#include "core/settings_file.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "punches/unerased_loose.h"
#include "punches/unerased_record.h"
#include "punches/tests/unerased_record_fixture.h"
#include "tools/clocksim/pc_line.h"
#include "tools/clocksim/simulator.h"

namespace vw {
namespace {

sim::Fichada Fichada(uint64_t tarjeta, int dia, int hora) {
  sim::Fichada f;
  f.tarjeta = tarjeta;
  f.anio = 2024;
  f.mes = 6;
  f.dia = dia;
  f.hora = hora;
  f.minuto = 5;
  f.codigo = "20";
  return f;
}

struct Desatendida : ::testing::Test {
  EntornoPrueba ep;
  Programa programa{ep.entorno};
  Subsistemas subsistemas;
  sim::SimuladorRelojes sim{ep.tiempo};
  int linea = -1;
  sim::FabricaHaciaSimulador fabrica{sim, linea};

  Desatendida() {
    ep.tiempo.FijarFechaHora(FechaHora{2024, 6, 15, 10, 0, 0});
    ep.bomba.Fijar([this] { sim.Procesar(); });
    auto& shell = programa.shell;
    CargarTextosFijos(shell.textos);
    CargarEspanol(shell.textos);
    shell.IdiomaActual = kIdiomaEspanol;
    shell.ajustes.MaxIntentos = 2;
    shell.ajustes.RetencionReportes = shell.textos[1992];
    shell.ajustes.RTimerRS = 2;
    shell.ajustes.DirectorioACU = "ACU\\";
    programa.arranque.ConfiguracionElegida = 1;
    programa.relojes.ArchivoConfiguracion = RutaArchivoConfiguracion(ep.entorno);
  }
  ~Desatendida() override {
    programa.enlace.lineas.Comm1.reset();  // before the simulator it leads to
  }

  // Two KORA clocks on one serial line, both in group 1.
  void Relojes(int fichadasPrimero, int fichadasSegundo) {
    sim::ConfiguracionLinea c;
    c.transporte = sim::Transporte::Memoria;
    for (const char* serie : {"00101", "00102"}) {
      sim::ConfiguracionReloj r;
      r.modelo = sim::Modelo::Kora;
      r.serie = serie;
      c.relojes.push_back(r);
    }
    const sim::LineaAbierta l = sim.AgregarLinea(c);
    ASSERT_TRUE(l.ok) << l.error;
    linea = l.indice;
    for (int i = 0; i < fichadasPrimero; ++i) ASSERT_TRUE(sim.AgregarFichada("00101", Fichada(500 + i, 14, 8)));
    for (int i = 0; i < fichadasSegundo; ++i) ASSERT_TRUE(sim.AgregarFichada("00102", Fichada(700 + i, 14, 9)));
    ASSERT_TRUE(EscribirLineas(programa.relojes.ArchivoConfiguracion,
                               {"00101^1^9600^^FICHADAS.TXT^^^0^0^Entrada^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^",
                                "00102^1^9600^^FICHADAS.TXT^^^0^0^Comedor^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^"}));
  }

  std::vector<std::string> Lineas(const std::string& nombre) const {
    return LeerLineas(ep.entorno.Archivo(nombre)).value_or(std::vector<std::string>{});
  }

  // A VORN clock 00331 behind an Ethernet module, on the line, with three
  // punches (cards 500 on) and the faults `fallas`.
  void VornTrasModulo(const sim::FallasReloj& fallas = {}) {
    sim::ConfiguracionLinea c;
    c.transporte = sim::Transporte::Memoria;
    sim::ConfiguracionReloj r;
    r.modelo = sim::Modelo::Vorn;
    r.serie = "00331";
    r.detrasDeModulo = true;
    r.fallasIniciales = fallas;
    c.relojes.push_back(r);
    const sim::LineaAbierta l = sim.AgregarLinea(c);
    ASSERT_TRUE(l.ok) << l.error;
    linea = l.indice;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(sim.AgregarFichada("00331", Fichada(500 + i, 14, 8)));
  }

  // A simulator line in memory of its own with a KORA clock of serial
  // 00888; `atiendeSinSerie`: it answers the address of a clock of unknown
  // serial too.
  int LineaDeKora00888(bool atiendeSinSerie = true) {
    sim::ConfiguracionLinea c;
    c.transporte = sim::Transporte::Memoria;
    c.atiendeSinSerie = atiendeSinSerie;
    sim::ConfiguracionReloj kora;
    kora.modelo = sim::Modelo::Kora;
    kora.serie = "00888";
    c.relojes.push_back(kora);
    const sim::LineaAbierta l = sim.AgregarLinea(c);
    EXPECT_TRUE(l.ok) << l.error;
    return l.indice;
  }

  // Two KORA clocks report 00888, A configured on serial port 1 and B on
  // port 2, each on a simulator line of its own (`lineas`: A's under 1,
  // B's under 2), with four punches each.
  std::map<int, int> lineas;
  void DosDe00888() {
    for (int puerto : {1, 2}) lineas[puerto] = LineaDeKora00888();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(EscribirLineas(programa.relojes.ArchivoConfiguracion,
                               {"00888^1^9600^^FICHADAS.TXT^^^0^0^Entrada^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^",
                                "00888^2^9600^^FICHADAS.TXT^^^0^0^Comedor^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^"}));
    for (int i = 0; i < 4; ++i) {
      Con(1, [&](sim::RelojSimulado& r) { r.AgregarFichadas({Fichada(500 + i, 14, 8)}); });
      Con(2, [&](sim::RelojSimulado& r) { r.AgregarFichadas({Fichada(700 + i, 14, 9)}); });
    }
  }
  // Acts on clock A (1) or B (2) of 00888, wherever it is.
  void Con(int reloj, const std::function<void(sim::RelojSimulado&)>& f) {
    ASSERT_TRUE(sim.ConRelojEnLinea(lineas[reloj], "00888", f));
  }
};

TEST_F(Desatendida, every_clock_of_the_group_is_read_written_and_erased_and_the_report_kept) {
  Relojes(3, 2);
  const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  ASSERT_TRUE(r.corrio);
  EXPECT_EQ(r.pasadas, 1);
  ASSERT_EQ(r.relojes.size(), 2u);
  for (const ResultadoEquipo& e : r.relojes) {
    EXPECT_TRUE(e.ok) << e.motivo;
    EXPECT_TRUE(e.borrado);
  }
  EXPECT_EQ(r.relojes[0].fichadasLeidas, 3);
  EXPECT_EQ(r.relojes[1].fichadasLeidas, 2);
  EXPECT_EQ(Lineas("FICHADAS.TXT").size(), 5u);
  EXPECT_EQ(Lineas("ACU/Historic.txt").size(), 5u);
  EXPECT_TRUE(sim.Datos("00101")->fichadas.empty());
  EXPECT_TRUE(sim.Datos("00102")->fichadas.empty());
  EXPECT_NE(r.reporte.find("Registrador: 00102"), std::string::npos) << r.reporte;
  EXPECT_FALSE(ep.Leer("Reportes.his").empty());
  EXPECT_FALSE(r.huboFalla);
  EXPECT_FALSE(programa.comunicaciones.ComunicacionEnCurso);
  EXPECT_EQ(programa.enlace.RelojConectado, 0);
}

TEST_F(Desatendida, a_silent_clock_is_retried_up_to_the_passes_and_reaches_the_failures_log) {
  Relojes(1, 4);
  sim.CambiarFallas("00102", [](sim::FallasReloj& f) { f.silencio = -1; });
  const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  ASSERT_TRUE(r.corrio);
  EXPECT_EQ(r.pasadas, 2);
  ASSERT_EQ(r.relojes.size(), 3u) << "both clocks, then the silent one again";
  EXPECT_TRUE(r.relojes[0].ok);
  EXPECT_FALSE(r.relojes[1].ok);
  EXPECT_FALSE(r.relojes[2].ok);
  EXPECT_EQ(sim.Datos("00102")->fichadas.size(), 4u) << "nothing erased that was not read";
  EXPECT_TRUE(r.huboFalla);
  programa.fallas.Cargar();
  ASSERT_FALSE(programa.fallas.Filas().empty());
  EXPECT_NE(programa.fallas.Filas().back().motivo.find("00102"), std::string::npos);
  EXPECT_FALSE(programa.comunicaciones.ComunicacionEnCurso);
}

TEST_F(Desatendida, the_report_says_in_the_programs_language_what_was_not_done_and_why_a_clock_failed) {
  CargarIngles(programa.shell.textos);
  programa.shell.IdiomaActual = kIdiomaIngles;
  programa.shell.ajustes.MaxIntentos = 1;  // one pass: its report holds both clocks
  Relojes(1, 4);
  sim.CambiarFallas("00102", [](sim::FallasReloj& f) { f.silencio = -1; });
  const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  ASSERT_TRUE(r.corrio);
  const std::string historia = ep.Leer("Reportes.his");
  // What the clock that communicated was sent: without an events file,
  // its events are cleared.
  EXPECT_NE(historia.find(" Sent: events cleared (the clock has no events file)\r\n"), std::string::npos)
      << historia;
  // Why the other failed, in the event log of its block and in the
  // failures log.
  const std::string porque = "the clock could not be reached: the clock did not answer the command \"A\"";
  EXPECT_NE(historia.find(" Failure: " + porque), std::string::npos) << historia;
  programa.fallas.Cargar();
  ASSERT_FALSE(programa.fallas.Filas().empty());
  EXPECT_NE(programa.fallas.Filas().back().motivo.find("00102"), std::string::npos);
  EXPECT_NE(programa.fallas.Filas().back().motivo.find(porque), std::string::npos)
      << programa.fallas.Filas().back().motivo;
}

// A clock whose erase went unanswered is taken out of the clocks file for a
// session (being repaired, its memory kept) and put back: its record of
// the punches saved stays meanwhile, and its saved punches are not written
// again.
TEST_F(Desatendida, a_clock_taken_out_of_the_clocks_file_and_put_back_writes_none_of_its_saved_punches_again) {
  programa.shell.ajustes.MaxIntentos = 1;  // the unconfirmed erase is not tried again
  Relojes(3, 2);
  const std::vector<std::string> ambos = LeerLineas(programa.relojes.ArchivoConfiguracion).value();
  sim.CambiarFallas("00101", [](sim::FallasReloj& f) { f.borradosPerdidos = 1; });
  ASSERT_TRUE(CorrerSesionDesatendida(programa, subsistemas, fabrica).corrio);
  ASSERT_EQ(sim.Datos("00101")->fichadas.size(), 3u);

  ASSERT_TRUE(EscribirLineas(programa.relojes.ArchivoConfiguracion, {ambos[1]}));
  ASSERT_TRUE(sim.AgregarFichada("00102", Fichada(710, 15, 9)));
  ASSERT_TRUE(CorrerSesionDesatendida(programa, subsistemas, fabrica).corrio);
  EXPECT_EQ(sim.Datos("00102")->fichadas.size(), 0u);

  ASSERT_TRUE(EscribirLineas(programa.relojes.ArchivoConfiguracion, ambos));
  ASSERT_TRUE(sim.AgregarFichada("00101", Fichada(510, 15, 9)));
  const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  ASSERT_TRUE(r.corrio);
  EXPECT_TRUE(sim.Datos("00101")->fichadas.empty());
  EXPECT_NE(r.reporte.find("3 de las 4 fichadas le\xED" "das ya se hab\xED" "an guardado"), std::string::npos)
      << r.reporte;
  EXPECT_EQ(r.reporte.find("dos veces"), std::string::npos) << r.reporte;
  std::map<std::string, int> veces;
  for (const std::string& l : Lineas("ACU/Historic.txt")) ++veces[l.substr(0, l.find(' '))];
  EXPECT_EQ(veces.size(), 7u);
  for (const auto& [tarjeta, n] : veces) EXPECT_EQ(n, 1) << tarjeta;
}

// The second clock's erase goes unanswered (it keeps its punches); it goes
// for repair and a loaner set to its serial stands on its line for a
// session, the clocks file unchanged, then it is back with its memory
// whole: the loaner's punches are written, and none of the clock's saved
// punches is written again.
TEST_F(Desatendida, a_loaner_on_a_clock_s_line_leaves_that_clock_s_record_for_its_return) {
  programa.shell.ajustes.MaxIntentos = 1;  // the unconfirmed erase is not tried again
  Relojes(3, 2);
  sim.CambiarFallas("00102", [](sim::FallasReloj& f) { f.borradosPerdidos = 1; });
  ASSERT_TRUE(CorrerSesionDesatendida(programa, subsistemas, fabrica).corrio);
  const std::vector<sim::Fichada> suyas = sim.Datos("00102")->fichadas;
  ASSERT_EQ(suyas.size(), 2u);

  // The loaner: none of those punches, three of its own.
  ASSERT_TRUE(sim.ConReloj("00102", [](sim::RelojSimulado& r) {
    r.Atender("B");
    r.Atender("2");
  }));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(sim.AgregarFichada("00102", Fichada(900 + i, 15, 10)));
  ASSERT_TRUE(sim.AgregarFichada("00101", Fichada(510, 15, 9)));
  ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  ASSERT_TRUE(r.corrio);
  EXPECT_TRUE(sim.Datos("00102")->fichadas.empty());
  EXPECT_EQ(r.reporte.find("dos veces"), std::string::npos) << r.reporte;

  // The clock back, its memory whole, and a punch more.
  ASSERT_TRUE(sim.ConReloj("00102", [&](sim::RelojSimulado& c) { c.AgregarFichadas(suyas); }));
  ASSERT_TRUE(sim.AgregarFichada("00102", Fichada(720, 16, 9)));
  r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  ASSERT_TRUE(r.corrio);
  EXPECT_TRUE(sim.Datos("00102")->fichadas.empty());
  EXPECT_NE(r.reporte.find("2 de las 3 fichadas le\xED" "das ya se hab\xED" "an guardado"), std::string::npos)
      << r.reporte;
  EXPECT_EQ(r.reporte.find("dos veces"), std::string::npos) << r.reporte;
  std::map<std::string, int> veces;
  for (const std::string& l : Lineas("ACU/Historic.txt")) ++veces[l.substr(0, l.find(' '))];
  EXPECT_EQ(veces.size(), 3u + 2 + 1 + 3 + 1);
  for (const auto& [tarjeta, n] : veces) EXPECT_EQ(n, 1) << tarjeta;
  std::map<std::string, int> enArchivo;
  for (const std::string& l : Lineas("FICHADAS.TXT")) ++enArchivo[l.substr(0, l.find(' '))];
  EXPECT_EQ(enArchivo, veces);
}

// The clocks file of the first start names a clock of unknown serial,
// "_____" on serial port 1, and a site often leaves it there with no clock
// on that port. Beside it, a clock on a network address reports 00888 and
// acknowledges each erase: over twelve sessions its record of punches
// saved is its own alone, never kept loose for the clock of unknown serial
// nor said dropped, and nothing is written twice.
TEST_F(Desatendida, beside_the_first_start_clock_with_no_clock_on_its_port_a_clock_s_own_record_is_never_said_dropped) {
  programa.shell.ajustes.MaxIntentos = 1;
  // No clock of the line answers "_____": port 1 has none.
  linea = LineaDeKora00888(false);
  ASSERT_TRUE(EscribirLineas(
      programa.relojes.ArchivoConfiguracion,
      {"_____^1^9600^^FICHADAS.TXT^^^0^0^Registrador de personal^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^",
       "00888^IP^9600^127.0.0.9:3001^FICHADAS.TXT^^^0^0^Entrada^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^"}));
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(sim.AgregarFichada("00888", Fichada(500 + i, 14, 8)));
  for (int sesion = 1; sesion <= 12; ++sesion) {
    SCOPED_TRACE(sesion);
    if (sesion > 1) {
      ASSERT_TRUE(sim.AgregarFichada("00888", Fichada(600 + sesion, 15, sesion)));
    }
    const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
    ASSERT_TRUE(r.corrio);
    ASSERT_EQ(r.relojes.size(), 2u);
    EXPECT_FALSE(r.relojes[0].ok) << "no clock on port 1";
    EXPECT_TRUE(r.relojes[1].ok) << TextoNota(r.relojes[1].motivo, 0);
    EXPECT_TRUE(r.relojes[1].borrado);
    EXPECT_EQ(r.reporte.find("se descart"), std::string::npos) << r.reporte;
    EXPECT_LE(LeerSinBorrar(ep.entorno).size(), 1u) << "its own record alone";
  }
  EXPECT_EQ(ep.Leer("Reportes.his").find("se descart"), std::string::npos);
  EXPECT_EQ(ep.Leer("FaultLog.log").find("se descart"), std::string::npos);
  EXPECT_EQ(ep.Leer("Trace.Txt").find("se conserva sin l\xEDnea"), std::string::npos);
  std::map<std::string, int> veces;
  for (const std::string& f : Lineas("FICHADAS.TXT")) ++veces[f.substr(0, f.find(' '))];
  EXPECT_EQ(veces.size(), 20u + 11);
  for (const auto& [tarjeta, n] : veces) EXPECT_EQ(n, 1) << tarjeta;
}

// The network reaches the simulator's line; a serial port reaches nothing,
// as one whose device is gone.
class RedSinPuertos : public sim::FabricaHaciaSimulador {
 public:
  using sim::FabricaHaciaSimulador::FabricaHaciaSimulador;
  std::unique_ptr<Linea> AbrirSerie(int, int, ErrorLinea& error) override {
    error.descripcion = "No such file or directory";
    return nullptr;
  }
};

// The site, as its scheduled captures run it with no one at the PC:
// clock A of 00888 on a network address, read plainly every capture, every
// erase acknowledged, A saying after it that it holds none, its next read
// holding none of what was saved; clock B of the same serial configured on
// serial port 2, which answers nothing. Each capture leaves A's record of
// the capture before loose, waiting for B to show it is not its own; past
// the bound they go, one a capture from the eleventh on, and nothing of
// them can come back: over 21 captures no report and no line of the
// failures log says a record was dropped (the trace says each), and each of
// A's punches is written once.
TEST_F(Desatendida, beside_a_clock_never_reached_an_acknowledging_clock_s_records_go_unsaid_capture_after_capture) {
  programa.shell.ajustes.MaxIntentos = 1;
  linea = LineaDeKora00888(false);
  RedSinPuertos red(sim, linea);
  ASSERT_TRUE(EscribirLineas(
      programa.relojes.ArchivoConfiguracion,
      {"00888^IP^9600^127.0.144.1:3001^FICHADAS.TXT^^^0^0^Entrada^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^",
       "00888^2^9600^^FICHADAS.TXT^^^0^0^Comedor^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^"}));
  for (int captura = 1; captura <= 21; ++captura) {
    SCOPED_TRACE(captura);
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(sim.AgregarFichada("00888", Fichada(500 + 3 * static_cast<uint64_t>(captura) + i, 15, 8)));
    const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, red);
    ASSERT_TRUE(r.corrio);
    ASSERT_EQ(r.relojes.size(), 2u);
    EXPECT_TRUE(r.relojes[0].borrado) << TextoNota(r.relojes[0].motivo, 0);
    EXPECT_FALSE(r.relojes[1].ok) << "no clock answers port 2";
    EXPECT_EQ(r.reporte.find("se descart"), std::string::npos) << r.reporte;
    EXPECT_LE(LeerSinBorrar(ep.entorno).size(), kSueltosPorSerie + 2);
  }
  EXPECT_EQ(ep.Leer("Reportes.his").find("se descart"), std::string::npos);
  EXPECT_EQ(ep.Leer("FaultLog.log").find("se descart"), std::string::npos) << ep.Leer("FaultLog.log");
  const std::string traza = ep.Leer("Trace.Txt");
  size_t quitados = 0;
  for (size_t en = traza.find("se quita el registro"); en != std::string::npos;
       en = traza.find("se quita el registro", en + 1))
    ++quitados;
  EXPECT_EQ(quitados, 11u) << "from the eleventh capture on, one a capture";
  std::map<std::string, int> veces;
  for (const std::string& f : Lineas("FICHADAS.TXT")) ++veces[f.substr(0, f.find(' '))];
  EXPECT_EQ(veces.size(), 3u * 21);
  for (const auto& [tarjeta, n] : veces) EXPECT_EQ(n, 1) << tarjeta;
}

// Each serial port to a simulator line of its own.
class PorPuerto : public FabricaLineas {
 public:
  PorPuerto(sim::SimuladorRelojes& s, std::map<int, int> lineas) : sim_(s), lineas_(std::move(lineas)) {}
  // The cable of port `puerto` moved to the simulator's line `linea`, or
  // to none.
  void Cable(int puerto, std::optional<int> linea) {
    if (linea) lineas_[puerto] = *linea;
    else lineas_.erase(puerto);
  }
  std::unique_ptr<Linea> AbrirSerie(int puerto, int, ErrorLinea& error) override {
    const auto l = lineas_.find(puerto);
    if (l == lineas_.end()) {
      error.descripcion = "sin cable";
      return nullptr;
    }
    return std::make_unique<sim::LineaHaciaSimulador>(sim_, l->second);
  }
  std::unique_ptr<Linea> ConectarTcp(const std::string&, int, ErrorLinea& error) override {
    error.descripcion = "sin red";
    return nullptr;
  }
  std::unique_ptr<Linea> AbrirUdp(const std::string&, int, AvisoDescarte, ErrorLinea& error) override {
    error.descripcion = "sin red";
    return nullptr;
  }

 private:
  sim::SimuladorRelojes& sim_;
  std::map<int, int> lineas_;
};

// Two clocks report 00888, A on serial port 1 and B on port 2. A erases at
// sessions 1 to 9 but its answer is lost each time; sessions 10 to 14 go as
// usual. What those nine erases leave is kept loose (the PC cannot tell it
// was A's), within the bound: the oldest, session 1's, goes once a ninth is
// kept, and that is said once. The records of erases the clocks
// acknowledged go unsaid, and no punch is written twice.
TEST_F(Desatendida, after_erase_answers_lost_on_a_shared_serial_no_acknowledged_record_is_said_dropped) {
  programa.shell.ajustes.MaxIntentos = 1;
  ASSERT_NO_FATAL_FAILURE(DosDe00888());
  PorPuerto cables(sim, lineas);
  std::vector<std::string> dichos;
  for (int sesion = 1; sesion <= 14; ++sesion) {
    SCOPED_TRACE(sesion);
    if (sesion > 1) {
      Con(1, [&](sim::RelojSimulado& r) { r.AgregarFichadas({Fichada(600 + sesion, 15, 8)}); });
      Con(2, [&](sim::RelojSimulado& r) { r.AgregarFichadas({Fichada(800 + sesion, 15, 9)}); });
    }
    // The erase's answer, the first frame after the "2", lost on its way.
    Con(1, [&](sim::RelojSimulado& r) {
      r.Fallas().perderDesde = sesion <= 9 ? "2" : "";
      r.Fallas().perderNumeros = sesion <= 9 ? std::vector<int>{1} : std::vector<int>{};
      r.Fallas().perderContadas = 0;
    });
    const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, cables);
    ASSERT_TRUE(r.corrio);
    ASSERT_EQ(r.relojes.size(), 2u);
    EXPECT_TRUE(r.relojes[1].borrado);
    Con(1, [](sim::RelojSimulado& c) { EXPECT_TRUE(c.Datos().fichadas.empty()); });
    for (size_t en = r.reporte.find("se descart"); en != std::string::npos; en = r.reporte.find("se descart", en + 1))
      dichos.push_back(r.reporte.substr(en, r.reporte.find('\n', en) - en));
    // The clocks' own, those the bound keeps, and one the last save made
    // loose after an acknowledged erase, waiting for the other clock's turn.
    EXPECT_LE(LeerSinBorrar(ep.entorno).size(), 2 + kSueltosPorSerie + 1);
  }
  ASSERT_EQ(dichos.size(), 1u);
  EXPECT_NE(dichos[0].find("del reloj 00888 (Entrada), que estaba en la l\xEDnea 1,"), std::string::npos)
      << dichos[0];
  EXPECT_NE(dichos[0].find(": 4 de esas fichadas pueden estar"), std::string::npos)
      << "session 1's, which A never acknowledged: " << dichos[0];
  EXPECT_EQ(Lineas("FaultLog.log").size(), 1u);
  std::map<std::string, int> veces;
  for (const std::string& f : Lineas("FICHADAS.TXT")) ++veces[f.substr(0, f.find(' '))];
  EXPECT_EQ(veces.size(), 2u * (4 + 13));
  for (const auto& [tarjeta, n] : veces) EXPECT_EQ(n, 1) << tarjeta;
}

// Two KORA clocks report 00888, A ("Entrada") on serial port 1 and B
// ("Comedor") on port 2. At session 2 A's erase is acknowledged but the
// acknowledgement of the last of its three punches is lost: A keeps it,
// and says so after the erase. A is then away and B is moved onto port 1,
// the clocks file unchanged, so port 2 reaches no clock; B's erase answers
// are lost there session after session (it erases; the PC cannot tell),
// two new punches a session. A's record, and B's after it, are kept loose:
// their clocks may still hold punches of them. Ten sessions on, the bound
// drops the oldest, A's: its report and the failures log say so once,
// under A's name, naming port 1 and the one punch that may come back, not
// the three the record keeps. A, back with that punch, writes it again, as
// said.
TEST_F(Desatendida, a_record_whose_clock_said_it_kept_its_last_punch_is_said_with_it_when_the_bound_drops_it) {
  programa.shell.ajustes.MaxIntentos = 1;
  ASSERT_NO_FATAL_FAILURE(DosDe00888());
  PorPuerto cables(sim, lineas);
  const std::string dicho =
      "se descart\xF3 el registro de fichadas guardadas y no borradas del reloj 00888 (Entrada), que estaba en la "
      "l\xEDnea 1, porque su n\xFAmero de serie ten\xED" "a m\xE1s de 8 registros de relojes que no est\xE1n en su "
      "l\xEDnea: 1 de esas fichadas puede estar todav\xED" "a en ese reloj, y si la tiene se escribir\xE1 otra vez";
  const auto veces = [](const std::string& texto, const std::string& buscado) {
    int n = 0;
    for (size_t en = texto.find(buscado); en != std::string::npos; en = texto.find(buscado, en + 1)) ++n;
    return n;
  };
  int dichas = 0, dichaEn = 0;
  for (int sesion = 1; sesion <= 14; ++sesion) {
    SCOPED_TRACE(sesion);
    if (sesion == 2)
      Con(1, [&](sim::RelojSimulado& r) {
        for (uint64_t t : {601, 602, 603}) r.AgregarFichadas({Fichada(t, 15, 8)});
        sim::FallasReloj& f = r.Fallas();
        f.borraAcusadas = true;
        f.perderDesde = "0";
        f.perderNumeros = {static_cast<int>(2 * r.Datos().fichadas.size() + 1)};
      });
    if (sesion > 1)
      Con(2, [&](sim::RelojSimulado& r) {
        r.AgregarFichadas({Fichada(800 + 2 * static_cast<uint64_t>(sesion), 15, 9),
                           Fichada(801 + 2 * static_cast<uint64_t>(sesion), 15, 9)});
        r.Fallas() = sim::FallasReloj{};
        if (sesion >= 3 && sesion <= 13) {
          r.Fallas().perderDesde = "2";
          r.Fallas().perderNumeros = {1};
        }
      });
    if (sesion == 3) {
      Con(1, [](sim::RelojSimulado& r) {
        EXPECT_EQ(r.Datos().fichadas.size(), 1u) << "card 603, whose acknowledgement A never saw";
        r.Fallas() = sim::FallasReloj{};
      });
      cables.Cable(1, lineas[2]);
      cables.Cable(2, std::nullopt);
    }
    if (sesion == 14) {
      cables.Cable(1, lineas[1]);
      cables.Cable(2, lineas[2]);
      Con(1, [](sim::RelojSimulado& r) { r.AgregarFichadas({Fichada(614, 16, 8)}); });
    }
    const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, cables);
    ASSERT_TRUE(r.corrio);
    if (veces(r.reporte, dicho) > 0) dichaEn = sesion;
    dichas += veces(r.reporte, dicho);
  }
  EXPECT_EQ(dichas, 1);
  EXPECT_EQ(dichaEn, 11);
  EXPECT_EQ(veces(ep.Leer("FaultLog.log"), ": 00888: Entrada - " + dicho), 1) << ep.Leer("FaultLog.log");
  EXPECT_NE(ep.Leer("Trace.Txt").find("tras el borrado informa 1 registros todav\xED" "a"), std::string::npos);
  Con(1, [](sim::RelojSimulado& c) { EXPECT_TRUE(c.Datos().fichadas.empty()); });
  Con(2, [](sim::RelojSimulado& c) { EXPECT_TRUE(c.Datos().fichadas.empty()); });
  // Card 603 twice, as said; every other card once.
  std::map<std::string, int> enArchivo;
  for (const std::string& f : Lineas("FICHADAS.TXT")) ++enArchivo[f.substr(0, f.find(' '))];
  EXPECT_EQ(enArchivo.size(), 4u + 3 + 1 + 4 + 2 * 13);
  for (const auto& [tarjeta, n] : enArchivo) EXPECT_EQ(n, tarjeta == "00603" ? 2 : 1) << tarjeta;
}

// The punch file's folder does not exist: the punches go to the lost-punch
// file, the clock is erased and counts as communicated (not tried again),
// and the report and the failures log say where its punches are.
TEST_F(Desatendida, a_punch_file_that_cannot_be_written_is_a_communicated_clock_and_both_logs_say_why) {
  Relojes(3, 0);
  ASSERT_TRUE(EscribirLineas(programa.relojes.ArchivoConfiguracion,
                             {"00101^1^9600^^NOHAY/FICHADAS.TXT^^^0^0^Entrada^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^"}));
  const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  ASSERT_TRUE(r.corrio);
  EXPECT_EQ(r.pasadas, 1);
  ASSERT_EQ(r.relojes.size(), 1u);
  EXPECT_TRUE(r.relojes[0].ok) << r.relojes[0].motivo;
  EXPECT_TRUE(r.relojes[0].borrado);
  EXPECT_EQ(Lineas("Perdidas.txt").size(), 3u);
  EXPECT_TRUE(sim.Datos("00101")->fichadas.empty());
  const std::string historia = ep.Leer("Reportes.his");
  EXPECT_EQ(historia.find("No se realiz\xF3 la comunicaci\xF3n"), std::string::npos);
  EXPECT_NE(historia.find(" Aviso: las fichadas quedaron en Perdidas.txt porque no se pudo escribir el archivo de "
                          "fichadas NOHAY/FICHADAS.TXT"),
            std::string::npos)
      << historia;
  EXPECT_TRUE(r.huboFalla);
  programa.fallas.Cargar();
  ASSERT_EQ(programa.fallas.Filas().size(), 1u);
  EXPECT_NE(programa.fallas.Filas()[0].motivo.find("00101: Entrada - las fichadas quedaron en Perdidas.txt"),
            std::string::npos)
      << programa.fallas.Filas()[0].motivo;
}

// A VORN clock behind an Ethernet module whose punch file is named for
// separation by its own serial, or by the modules' address as earlier
// versions named such a clock's: the program's separator splits it by the
// separation file of that serial.
struct DesatendidaSeparacion : Desatendida, ::testing::WithParamInterface<const char*> {};

TEST_P(DesatendidaSeparacion, a_clock_behind_a_module_has_its_punch_file_split_by_the_serial_it_names) {
  const std::string serie = GetParam();
  ASSERT_NO_FATAL_FAILURE(VornTrasModulo());
  const std::string archivo = "SEP" + serie + ".TXT";
  ASSERT_TRUE(EscribirLineas(programa.relojes.ArchivoConfiguracion,
                             {"00331^1^9600^^" + archivo + "^^^0^0^Entrada /MODULO^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^"}));
  ep.Escribir("SEP" + serie + ".SEP", "File:EMPRESA.TXT\r\n500\r\n501\r\n");
  const ResultadoSesionDesatendida s = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  ASSERT_TRUE(s.corrio);
  ASSERT_EQ(s.relojes.size(), 1u);
  EXPECT_TRUE(s.relojes[0].ok) << s.relojes[0].motivo;
  EXPECT_EQ(Lineas("EMPRESA.TXT").size(), 2u);
  EXPECT_EQ(Lineas("SEP" + serie + ".SIN").size(), 1u);
  EXPECT_FALSE(ep.Existe(archivo));
}

INSTANTIATE_TEST_SUITE_P(Series, DesatendidaSeparacion, ::testing::Values("00331", "99999"));

// A VORN clock behind an Ethernet module, whose module gives a copy of the
// clock's time 300 s old. After the read, card 5000 is punched; the erase
// takes it with everything and goes unanswered, so the next capture reads
// it from behind the transmit pointer. Stamped after the time the program
// noted for that erase, it is not written, and the report and the failures
// log say that punches that erase took may have been lost, never that it
// did not take them.
TEST_F(Desatendida, a_punch_a_module_s_late_copy_of_the_time_makes_look_after_the_erase_is_said_possibly_lost) {
  programa.shell.ajustes.MaxIntentos = 1;
  sim::FallasReloj f;
  f.horaDadaAtrasada = 300;
  f.borraTodo = true;
  f.ficharTras = "99000";
  f.ficharVez = 2;
  f.tarjetaFichada = 5000;
  f.silencioDesde = "2";
  f.silencio = -1;
  ASSERT_NO_FATAL_FAILURE(VornTrasModulo(f));
  ASSERT_TRUE(
      EscribirLineas(programa.relojes.ArchivoConfiguracion,
                     {"00331^1^9600^^FICHADAS.TXT^^^0^0^Entrada /MODULO^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^"}));
  const ResultadoSesionDesatendida s1 = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  ASSERT_TRUE(s1.corrio);
  ASSERT_TRUE(sim.Datos("00331")->fichadas.empty());
  ASSERT_EQ(Lineas("FICHADAS.TXT").size(), 3u);
  ASSERT_TRUE(sim.CambiarFallas("00331", [](sim::FallasReloj& g) {
    g = sim::FallasReloj{};
    g.horaDadaAtrasada = 300;
  }));
  ASSERT_TRUE(sim.AgregarFichada("00331", Fichada(6000, 15, 11)));

  const size_t fallas = Lineas("FaultLog.log").size();
  const ResultadoSesionDesatendida s2 = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  ASSERT_TRUE(s2.corrio);
  ASSERT_EQ(s2.relojes.size(), 1u);
  EXPECT_TRUE(s2.relojes[0].ok) << s2.relojes[0].motivo;
  const std::vector<std::string> log = Lineas("FaultLog.log");
  const std::string nuevas = ::testing::PrintToString(
      std::vector<std::string>(log.begin() + static_cast<std::ptrdiff_t>(std::min(fallas, log.size())), log.end()));
  for (const std::string& dicho : {s2.reporte, nuevas}) {
    EXPECT_NE(dicho.find("tiene 1 registros que no parecen fichadas hechas entre la lectura anterior y el borrado "
                         "anterior"),
              std::string::npos)
        << dicho;
    EXPECT_NE(dicho.find("pueden haberse perdido"), std::string::npos) << dicho;
    EXPECT_EQ(dicho.find("no se llev\xF3"), std::string::npos) << dicho;
  }
  std::map<std::string, int> veces;
  for (const std::string& l : Lineas("FICHADAS.TXT")) ++veces[l.substr(0, l.find(' '))];
  EXPECT_EQ(veces, (std::map<std::string, int>{{"00500", 1}, {"00501", 1}, {"00502", 1}, {"06000", 1}}));
}

// A VRN8 clock ("C5") gives its count to the status command the dialogue
// sends it: its punches are read, written and erased. One that never
// answers that command keeps them, and the session says why in the
// program's language.
struct DesatendidaVrn8 : Desatendida {
  void Vrn8(int fichadas, bool sinEstado) {
    sim::ConfiguracionLinea c;
    c.transporte = sim::Transporte::Memoria;
    sim::ConfiguracionReloj r;
    r.modelo = sim::Modelo::Vrn8;
    r.serie = "00108";
    r.identificacion = "C5";
    r.fallasIniciales.sinEstado = sinEstado;
    c.relojes.push_back(r);
    const sim::LineaAbierta l = sim.AgregarLinea(c);
    ASSERT_TRUE(l.ok) << l.error;
    linea = l.indice;
    for (int i = 0; i < fichadas; ++i) ASSERT_TRUE(sim.AgregarFichada("00108", Fichada(800 + i, 14, 8)));
    ASSERT_TRUE(EscribirLineas(programa.relojes.ArchivoConfiguracion,
                               {"00108^1^9600^^FICHADAS.TXT^^^0^0^Puerta^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^"}));
  }
};

TEST_F(DesatendidaVrn8, a_vrn8_clock_gives_its_count_and_its_punches_are_read_written_and_erased) {
  Vrn8(4, false);
  const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  ASSERT_TRUE(r.corrio);
  ASSERT_EQ(r.relojes.size(), 1u);
  EXPECT_TRUE(r.relojes[0].ok) << r.relojes[0].motivo;
  EXPECT_EQ(r.relojes[0].modelo, "VRN8");
  EXPECT_EQ(r.relojes[0].fichadasLeidas, 4);
  EXPECT_TRUE(r.relojes[0].borrado);
  EXPECT_EQ(Lineas("FICHADAS.TXT").size(), 4u);
  EXPECT_TRUE(sim.Datos("00108")->fichadas.empty());
  EXPECT_FALSE(r.huboFalla);
}

// In the program's language, in the report's event log and in the
// failures log; never "No hay registros".
struct SinCuenta {
  int idioma;
  const char* dice;
};
void PrintTo(const SinCuenta& c, std::ostream* os) { *os << (c.idioma == kIdiomaIngles ? "ingles" : "espanol"); }

struct DesatendidaVrn8SinCuenta : DesatendidaVrn8, ::testing::WithParamInterface<SinCuenta> {};

TEST_P(DesatendidaVrn8SinCuenta, a_vrn8_clock_that_gives_no_count_keeps_its_punches_and_both_logs_say_so) {
  const SinCuenta& c = GetParam();
  if (c.idioma == kIdiomaIngles) CargarIngles(programa.shell.textos);
  programa.shell.IdiomaActual = c.idioma;
  Vrn8(4, true);
  const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  ASSERT_TRUE(r.corrio);
  ASSERT_EQ(r.relojes.size(), 1u);
  EXPECT_TRUE(r.relojes[0].ok) << r.relojes[0].motivo;
  EXPECT_FALSE(r.relojes[0].borrado);
  EXPECT_EQ(sim.Datos("00108")->fichadas.size(), 4u);
  EXPECT_FALSE(ep.Existe("FICHADAS.TXT"));
  const std::string historia = ep.Leer("Reportes.his");
  EXPECT_NE(historia.find(c.dice), std::string::npos) << historia;
  EXPECT_EQ(historia.find("No hay registros"), std::string::npos);
  EXPECT_TRUE(r.huboFalla);
  programa.fallas.Cargar();
  ASSERT_EQ(programa.fallas.Filas().size(), 1u);
  EXPECT_NE(programa.fallas.Filas()[0].motivo.find(std::string("00108: Puerta - ") + c.dice), std::string::npos)
      << programa.fallas.Filas()[0].motivo;
}

INSTANTIATE_TEST_SUITE_P(
    Idiomas, DesatendidaVrn8SinCuenta,
    ::testing::Values(SinCuenta{kIdiomaEspanol, "el reloj no dio su cantidad de fichadas (no se ley\xF3 ni se "
                                                "borr\xF3 nada): el reloj no contest\xF3 al comando \"B\""},
                      SinCuenta{kIdiomaIngles, "the clock gave no punch count (nothing was read or erased): the "
                                               "clock did not answer the command \"B\""}));

// A scheduled run on a full disk: the report, its history and the failures
// log cannot be written (a folder stands where each file goes). Standard
// error names each of them once, and the program's exit status is not 0.
// The same run with an operator writes nothing to standard error and ends
// as always.
struct DesatendidaSinLogs : Desatendida, ::testing::WithParamInterface<bool> {};

TEST_P(DesatendidaSinLogs, logs_that_cannot_be_written_are_told_on_standard_error_when_nobody_is_there) {
  const bool desatendido = GetParam();
  std::vector<std::string> errorEstandar;
  programa.shell.logs.desatendido = desatendido;
  programa.shell.logs.errorEstandar = [&](const std::string& l) { errorEstandar.push_back(l); };
  Relojes(1, 1);
  sim.CambiarFallas("00102", [](sim::FallasReloj& f) { f.silencio = -1; });
  programa.shell.ajustes.MaxIntentos = 1;
  for (const char* log : {"Reportes.lst", "Reportes.his", "FaultLog.log"}) {
    std::filesystem::create_directory(ep.entorno.Archivo(log));
    ep.Escribir(std::string(log) + "/lleno", "");
  }
  const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  ASSERT_TRUE(r.corrio);
  const std::vector<std::string> dichos{"VornWin: no se pudo escribir Reportes.lst",
                                        "VornWin: no se pudo escribir FaultLog.log",
                                        "VornWin: no se pudo escribir Reportes.his"};
  EXPECT_EQ(errorEstandar, desatendido ? dichos : std::vector<std::string>{});
  EXPECT_EQ(EstadoDeSalida(programa.shell.logs), desatendido ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Operador, DesatendidaSinLogs, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "desatendida" : "con_operador"; });

// A clock whose serial holds a line break (a fault, or a device that is no
// clock) is refused by name: its serial reaches the report's history and
// the failures log with the break shown as an escape, one entry each.
TEST_F(Desatendida, control_characters_a_clock_sends_are_shown_as_escapes_in_the_logs) {
  sim::ConfiguracionLinea c;
  c.transporte = sim::Transporte::Memoria;
  sim::ConfiguracionReloj reloj;
  reloj.modelo = sim::Modelo::Kora;
  reloj.serie = "00123";
  reloj.serieEnIdentificacion = "01\n23";
  c.relojes.push_back(reloj);
  const sim::LineaAbierta l = sim.AgregarLinea(c);
  ASSERT_TRUE(l.ok) << l.error;
  linea = l.indice;
  programa.shell.ajustes.MaxIntentos = 1;
  ASSERT_TRUE(EscribirLineas(programa.relojes.ArchivoConfiguracion,
                             {"_____^1^9600^^FICHADAS.TXT^^^0^0^Entrada^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^"}));
  const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  ASSERT_TRUE(r.corrio);
  ASSERT_FALSE(r.relojes.empty());
  EXPECT_FALSE(r.relojes[0].ok);
  const std::string historia = ep.Leer("Reportes.his");
  EXPECT_NE(historia.find("serie ilegible: 01<A>23"), std::string::npos) << historia;
  EXPECT_EQ(historia.find("01\n23"), std::string::npos);
  const std::vector<std::string> fallas = Lineas("FaultLog.log");
  ASSERT_EQ(fallas.size(), 1u);
  EXPECT_NE(fallas[0].find("serie ilegible: 01<A>23"), std::string::npos) << fallas[0];
}

// "RTimerRS=1e10" in the settings file once made every acknowledgement
// wait 2147483647 seconds: a silent clock held an unattended session for
// good. Read from the file, the value takes its default; the session with
// a silent clock ends within minutes and the failures log says it once,
// not again at the next session.
TEST_F(Desatendida, a_wait_setting_out_of_range_takes_its_default_and_a_session_with_a_silent_clock_ends) {
  ep.Escribir("VornWin.ini", "[Autom\xE1tico]\r\nIntentos= 1\r\nRTimerRS=1e10\r\n\r\n[Idioma]\r\nSP\r\n\r\n");
  struct SinPregunta : SelectorIdioma {
    int ElegirIdioma() override { return kIdiomaEspanol; }
  } selector;
  ASSERT_TRUE(LoadParametrosIni(programa.shell, ep.entorno, selector).leido);
  EXPECT_EQ(programa.shell.ajustes.RTimerRS, 2);
  Relojes(0, 1);
  sim.CambiarFallas("00102", [](sim::FallasReloj& f) { f.silencio = -1; });
  // Should a session run on past ten minutes, every wait's time is made to
  // pass at once, so the session ends and the check below fails instead of
  // never returning.
  int64_t desde = 0;
  ep.bomba.Fijar([&] {
    sim.Procesar();
    if (ep.tiempo.Milisegundos() - desde > 10 * 60 * 1000) ep.tiempo.Avanzar(int64_t{1} << 42);
  });
  auto dichos = [&] {
    programa.fallas.Cargar();
    int n = 0;
    for (const FilaFalla& f : programa.fallas.Filas())
      if (f.motivo == "VornWin.ini: \"RTimerRS=1e10\" debe ser un n\xFAmero de 1 a 99; se usa 2") ++n;
    return n;
  };
  for (int sesion = 1; sesion <= 2; ++sesion) {
    SCOPED_TRACE(sesion);
    desde = ep.tiempo.Milisegundos();
    const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
    ASSERT_TRUE(r.corrio);
    EXPECT_EQ(r.pasadas, 1);
    ASSERT_EQ(r.relojes.size(), 2u);
    EXPECT_FALSE(r.relojes[1].ok);
    EXPECT_LT(ep.tiempo.Milisegundos() - desde, 5 * 60 * 1000);
    EXPECT_TRUE(r.huboFalla);
    EXPECT_EQ(dichos(), 1);
  }
}

// What a clock record asks that a clock cannot be given as written: the
// percentage and the minimum time of the first clock are not sent and the
// report does not say them sent; the second clock's options cannot be read,
// so it is not read and keeps its punches. The failures log says each.
TEST_F(Desatendida, settings_and_options_a_clock_cannot_take_are_refused_and_said) {
  Relojes(2, 3);
  programa.shell.ajustes.MaxIntentos = 1;
  ASSERT_TRUE(EscribirLineas(programa.relojes.ArchivoConfiguracion,
                             {"00101^1^9600^^FICHADAS.TXT^^^9e99^1234^Entrada^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^",
                              "00102^1^9600^^FICHADAS.TXT^^^0^0^Comedor^1^1e300 0\\ttttt dd/mm/yy hh:mm rrrrr cc^"}));
  const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  ASSERT_TRUE(r.corrio);
  ASSERT_EQ(r.relojes.size(), 2u);
  EXPECT_TRUE(r.relojes[0].ok) << r.relojes[0].motivo;
  EXPECT_EQ(Lineas("FICHADAS.TXT").size(), 2u);
  const auto primero = sim.Datos("00101");
  ASSERT_TRUE(primero);
  for (const sim::ComandoRecibido& c : primero->comandos) {
    EXPECT_NE(c.texto.front(), '7') << c.texto;
    EXPECT_NE(c.texto.front(), 'T') << c.texto;
  }
  EXPECT_FALSE(r.relojes[1].ok);
  EXPECT_TRUE(sim.Datos("00102")->comandos.empty());
  EXPECT_EQ(sim.Datos("00102")->fichadas.size(), 3u);
  const std::string historia = ep.Leer("Reportes.his");
  EXPECT_EQ(historia.find("cacheo de personal enviado"), std::string::npos) << historia;
  EXPECT_EQ(historia.find("en minutos  : 1234"), std::string::npos) << historia;
  EXPECT_NE(historia.find(" Aviso: tiempo m\xEDnimo entre fichadas \"1234\" no enviado"), std::string::npos);
  EXPECT_NE(historia.find(" Falla: las opciones del reloj \"1e300\""), std::string::npos) << historia;
  const std::vector<std::string> fallas = Lineas("FaultLog.log");
  ASSERT_EQ(fallas.size(), 3u);
  EXPECT_NE(fallas[0].find("00101: Entrada - porcentaje de cacheo de personal \"9e99\" no enviado"),
            std::string::npos)
      << fallas[0];
  EXPECT_NE(fallas[1].find("00101: Entrada - tiempo m\xEDnimo entre fichadas \"1234\" no enviado"),
            std::string::npos)
      << fallas[1];
  EXPECT_NE(fallas[2].find("00102: Comedor - las opciones del reloj \"1e300\""), std::string::npos) << fallas[2];
}

TEST_F(Desatendida, no_clock_configured_is_a_session_that_does_not_run) {
  const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  EXPECT_FALSE(r.corrio);
  EXPECT_TRUE(r.relojes.empty());
  EXPECT_FALSE(programa.comunicaciones.ComunicacionEnCurso);
}

}  // namespace
}  // namespace vw
