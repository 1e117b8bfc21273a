// A whole clock dialogue per clock family over a TCP connection on loopback
// and over a pseudo-terminal, with the simulator on the other end.
#include <gtest/gtest.h>

#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using sim::Modelo;

struct Familia {
  const char* nombre;
  Modelo modelo;
  bool anillo;           // the VORN ring read from memory
  std::string codigo;
  std::string formato;   // field 12; "" for the default
};

const Familia kFamilias[] = {
    {"KORA", Modelo::Kora, false, "20", ""},
    {"VORN_anillo", Modelo::Vorn, true, "20", ""},
    {"VRN8", Modelo::Vrn8, false, "20", ""},
    {"NWC1", Modelo::Nwc1, false, "E1", "3 0\\tttttttt dd/mm/yy hh:mm rrrrr cc"},
    {"PX", Modelo::Px, false, "20", ""},
};

// The parameters by name.
void PrintTo(const Familia& f, std::ostream* os) { *os << f.nombre; }

std::vector<sim::Fichada> Fichadas(int n, const std::string& codigo) {
  std::vector<sim::Fichada> f;
  for (int i = 0; i < n; ++i) f.push_back(Fichada(1000 + i, 2024, 6, 13 + i % 3, 7 + i % 12, i % 60, codigo));
  return f;
}

class PorFamiliaYVia : public ::testing::TestWithParam<std::tuple<Familia, Via>> {};

TEST_P(PorFamiliaYVia, punches_land_in_punch_file_and_history_before_the_clock_is_erased) {
  const auto& [familia, via] = GetParam();
  SesionPrueba p(via);
  p.ajustes.OptiIPMem = familia.anillo;
  p.Relojes({Reloj(familia.modelo, "00321", Fichadas(12, familia.codigo))}, familia.formato);
  size_t historicoAlBorrar = 0, archivoAlBorrar = 0;
  p.sim.FijarBitacora([&](const std::string& t) {
    if (t.find("<- 2 :") != std::string::npos || t.find("<- W1E00") != std::string::npos) {
      historicoAlBorrar = p.Historico().size();
      archivoAlBorrar = p.Lineas("VORN.TXT").size();
    }
  });
  ResultadoEquipo r = p.Comunicar();
  ASSERT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(r.fichadasLeidas, 12);
  EXPECT_TRUE(r.borrado);
  EXPECT_EQ(historicoAlBorrar, 12u);
  EXPECT_EQ(archivoAlBorrar, 12u);
  EXPECT_TRUE(p.Datos("00321").fichadas.empty());
  EXPECT_FALSE(p.ep.Existe("Perdidas.txt"));
}

TEST_P(PorFamiliaYVia, a_clock_falling_silent_mid_read_keeps_its_punches) {
  const auto& [familia, via] = GetParam();
  SesionPrueba p(via);
  p.ajustes.OptiIPMem = familia.anillo;
  p.Relojes({Reloj(familia.modelo, "00321", Fichadas(40, familia.codigo))}, familia.formato);
  // A record stream that stops after five records, or silence after three
  // block reads of a ring.
  p.sim.CambiarFallas("00321", [](sim::FallasReloj& f) { f.cortarFlujoTras = 5; });
  int lecturas = 0;
  bool leyendo = false;
  p.vista.alTexto = [&](const std::string& t) {
    if (t == "Leyendo registraciones") leyendo = true;
  };
  p.sim.FijarBitacora([&](const std::string& t) {
    if (leyendo && t.find(" <- 9") != std::string::npos) ++lecturas;
  });
  p.alBombear = [&] {
    if (lecturas >= 3) p.sim.CambiarFallas("00321", [](sim::FallasReloj& f) { f.silencio = -1; });
  };
  ResultadoEquipo r = p.Comunicar();
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.borrado);
  EXPECT_EQ(p.Datos("00321").fichadas.size(), 40u);
  EXPECT_FALSE(p.ep.Existe("VORN.TXT"));
}

// A VRN8 clock ("C" and a digit other than 0) is not asked its status by
// the identification; the dialogue asks it, reads the count it announces
// and erases what it read (and asks it once more after the erase, for what
// it still holds). A clock that never answers "B" keeps every
// punch and the session says why; a "C0" clock is asked nothing more.
TEST(SesionVrn8, the_dialogue_asks_a_c7_clock_its_status_reads_its_punches_and_erases_them) {
  SesionPrueba p(Via::Tcp);
  RelojDePrueba reloj = Reloj(Modelo::Vrn8, "00321", Fichadas(12, "20"));
  reloj.c.identificacion = "C7";
  p.Relojes({reloj});
  ResultadoEquipo r = p.Comunicar();
  ASSERT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(r.modelo, "VRN8");
  EXPECT_EQ(p.ContarComandos("00321", "B"), 2);
  EXPECT_EQ(r.fichadasAnunciadas, 12);
  EXPECT_EQ(r.fichadasLeidas, 12);
  EXPECT_TRUE(r.borrado);
  EXPECT_TRUE(p.Datos("00321").fichadas.empty());
  EXPECT_EQ(p.Historico().size(), 12u);
}

TEST(SesionVrn8, a_clock_silent_to_the_status_command_keeps_its_punches_and_the_result_says_why) {
  SesionPrueba p(Via::Tcp);
  RelojDePrueba reloj = Reloj(Modelo::Vrn8, "00321", Fichadas(12, "20"));
  reloj.c.identificacion = "C5";
  reloj.c.fallasIniciales.sinEstado = true;
  p.Relojes({reloj});
  ResultadoEquipo r = p.Comunicar();
  ASSERT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(r.fichadasLeidas, 0);
  EXPECT_FALSE(r.borrado);
  EXPECT_FALSE(p.RecibioComando("00321", "0"));
  EXPECT_EQ(p.Datos("00321").fichadas.size(), 12u);
  ASSERT_EQ(r.avisos.size(), 1u);
  EXPECT_EQ(r.avisos[0].clave, Nota::SinCuentaDeFichadas);
  EXPECT_TRUE(VaAlRegistroDeFallas(r.avisos[0]));
  for (const std::string& e : p.vista.estados) EXPECT_EQ(e.find("No hay registros"), std::string::npos);
}

TEST(SesionVrn8, a_c0_clock_is_asked_no_status) {
  SesionPrueba p(Via::Tcp);
  RelojDePrueba reloj = Reloj(Modelo::Vrn8, "00321", Fichadas(3, "20"));
  reloj.c.identificacion = "C0";
  p.Relojes({reloj});
  ResultadoEquipo r = p.Comunicar();
  EXPECT_FALSE(p.RecibioComando("00321", "B"));
  EXPECT_EQ(r.fichadasLeidas, 0);
  EXPECT_EQ(p.Datos("00321").fichadas.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Familias, PorFamiliaYVia,
    ::testing::Combine(::testing::ValuesIn(kFamilias), ::testing::Values(Via::Tcp, Via::Pty)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).nombre) +
             (std::get<1>(info.param) == Via::Tcp ? "_tcp" : "_pty");
    });

}  // namespace
}  // namespace vw
