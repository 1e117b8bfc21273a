// A clock on a line that loses one frame in fifteen, the PC's and the
// clock's alike (and a clock that erases only what it saw acknowledged,
// read record by record or through its ring), holding a real
// double punch (the same card twice in one minute). Whole session runs on
// the fake clock: every punch ends in the
// history, the daily files and the punch file exactly once (the double
// twice), and the clock is erased within two sessions (eight for the
// clock that erases what it saw acknowledged; each of up to three
// passes, as the program's default); a pass that cannot show its read
// whole leaves the clock unerased and says why.
#include <gtest/gtest.h>

#include <map>

#include "config/clocks_file.h"
#include "session/runner_communicator.h"
#include "session/tests/reading_roads.h"
#include "session/tests/runner_over_simulator.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using sim::Modelo;
using prueba::Diarios;

std::map<std::string, int> PorLinea(const std::vector<std::string>& lineas) {
  std::map<std::string, int> n;
  for (const std::string& l : lineas) ++n[l];
  return n;
}

// 40 punches; the 17th is the 16th again, the same card in the same minute.
std::vector<sim::Fichada> ConDoble() {
  std::vector<sim::Fichada> f;
  for (int i = 0; i < 40; ++i) f.push_back(Fichada(1000 + i, 2024, 6, 13 + i % 2, 7 + i % 10, i % 60, "20"));
  f[16] = f[15];
  return f;
}

struct Caso {
  Modelo modelo;
  bool red;
  uint64_t semilla;
  // A VORN ring read from memory, and a clock that erases only the punches
  // whose records (or ring bytes) it saw acknowledged.
  bool anillo = false;
  bool acusadas = false;
};

std::string Nombre(const Caso& c) {
  return std::string(c.modelo == Modelo::Kora ? "kora" : c.anillo ? "anillo" : "vorn") +
         (c.acusadas ? "_acusadas" : "") + (c.red ? "_red_" : "_serie_") + std::to_string(c.semilla);
}

class LineaConPerdidas : public ::testing::TestWithParam<Caso> {};

TEST_P(LineaConPerdidas, a_clock_holding_a_real_double_punch_is_erased_within_two_sessions) {
  const Caso c = GetParam();
  SesionPrueba p;
  RelojDePrueba reloj = Reloj(c.modelo, "00321", ConDoble());
  reloj.c.fallasIniciales.perdidaUnaEn = 15;
  reloj.c.fallasIniciales.semillaPerdida = c.semilla;
  reloj.c.fallasIniciales.borraAcusadas = c.acusadas;
  p.ajustes.OptiIPMem = c.anillo;
  p.Relojes({reloj});
  if (c.red) prueba::ComoRelojDeRed(p);
  ASSERT_TRUE(GrabarConfiguracionesGuardadas(p.config).Ok());
  // A clock that erases only what it saw acknowledged is erased in part
  // whenever one of the PC's acknowledgements is lost, and an erase that
  // goes unanswered is not sent twice in one session: it may take several
  // sessions (seven, in one of these runs), none of which loses or doubles
  // a punch.
  const int maximo = c.acusadas ? 8 : 2;
  int sesiones = 0;
  while (sesiones < maximo && !p.Datos("00321").fichadas.empty()) {
    ++sesiones;
    // A session as the program runs it by default: a clock that failed is
    // tried again, up to three passes.
    CorridaSimulada corrida(p, 3);
    ComunicadorDialogo comunicador(*p.enlace, p.sesion, p.vista, p.escritor, p.servicios);
    ASSERT_TRUE(corrida.Correr(comunicador));
    EXPECT_EQ(corrida.corrida->Fase(), FaseCorrida::Cerrada);
  }

  EXPECT_TRUE(p.Datos("00321").fichadas.empty()) << "after " << sesiones << " sessions";
  for (const auto& lineas : {p.Historico(), Diarios(p), p.Lineas("VORN.TXT")}) {
    const std::map<std::string, int> n = PorLinea(lineas);
    EXPECT_EQ(n.size(), 39u);
    for (const auto& [linea, veces] : n) {
      const std::string tarjeta = linea.substr(0, linea.find(' '));
      EXPECT_EQ(veces, tarjeta.ends_with("1015") ? 2 : 1) << linea;
    }
  }
}

// One frame lost in a record transfer of 12 punches, the PC's or the
// clock's, with or without a real double punch (records 5 and 6 alike).
// The PC's ACK of a record lost: the clock sends that record again after
// the PC's asking (NAK), and it is not taken twice. A record lost: it
// comes again. The double's second record lost: what comes again looks
// like the first sent again; the clock runs out of records one early, and
// the transfer is made again (and, with the double come after a silence,
// once more to confirm it). Every punch ends once in the history, the
// daily files and the punch file (the double twice), and the clock is
// erased in the first pass.
TEST(LineaConUnaPerdida, a_record_sent_again_after_a_lost_ack_is_taken_once_and_a_real_double_kept) {
  struct Fila {
    const char* nombre;
    int perdida;  // after "0": 2k is record k, 2k + 1 the PC's ACK of it
    bool doble;
    int transferencias;  // the command "0" sent
  };
  for (const Fila& f : {Fila{"ack_5", 11, false, 1}, Fila{"registro_6", 12, false, 1}, Fila{"ack_5_doble", 11, true, 2},
                        Fila{"registro_6_doble", 12, true, 3}}) {
    SCOPED_TRACE(f.nombre);
    SesionPrueba p;
    std::vector<sim::Fichada> fichadas;
    for (int i = 0; i < 12; ++i) fichadas.push_back(Fichada(1000 + i, 2024, 6, 13, 7 + i / 6, (i % 6) * 10, "20"));
    if (f.doble) fichadas[5] = fichadas[4];
    RelojDePrueba reloj = Reloj(Modelo::Kora, "00321", fichadas);
    reloj.c.fallasIniciales.perderDesde = "0";
    reloj.c.fallasIniciales.perderNumeros = {f.perdida};
    p.Relojes({reloj});
    ASSERT_TRUE(GrabarConfiguracionesGuardadas(p.config).Ok());
    CorridaSimulada corrida(p, 3);
    ComunicadorDialogo comunicador(*p.enlace, p.sesion, p.vista, p.escritor, p.servicios);
    ASSERT_TRUE(corrida.Correr(comunicador));
    EXPECT_TRUE(p.Datos("00321").fichadas.empty());
    EXPECT_EQ(p.ContarComandos("00321", "2"), 1);
    EXPECT_NE(p.ep.Leer("Reportes.his").find("Intento:  1"), std::string::npos);
    EXPECT_EQ(p.ContarComandos("00321", "0"), f.transferencias);
    for (const auto& lineas : {p.Historico(), Diarios(p), p.Lineas("VORN.TXT")}) {
      ASSERT_EQ(lineas.size(), 12u);
      const std::map<std::string, int> n = PorLinea(lineas);
      EXPECT_EQ(n.size(), f.doble ? 11u : 12u);
    }
  }
}

std::vector<Caso> Casos() {
  std::vector<Caso> casos;
  for (Modelo m : {Modelo::Kora, Modelo::Vorn})
    for (bool red : {false, true})
      for (uint64_t semilla = 1; semilla <= 10; ++semilla) casos.push_back({m, red, semilla});
  for (bool anillo : {false, true})
    for (uint64_t semilla = 1; semilla <= 8; ++semilla)
      casos.push_back({anillo ? Modelo::Vorn : Modelo::Kora, semilla % 2 == 0, semilla, anillo, true});
  return casos;
}

INSTANTIATE_TEST_SUITE_P(Semillas, LineaConPerdidas, ::testing::ValuesIn(Casos()),
                         [](const auto& info) { return Nombre(info.param); });

}  // namespace
}  // namespace vw
