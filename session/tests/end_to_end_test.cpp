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

// A VRN8 clock ("C" identification) is asked no status, in the connection
// or in the dialogue: it communicates, holds its punches and is not erased.
TEST(SesionVrn8, a_c7_clock_gets_no_status_command_and_communicates) {
  SesionPrueba p(Via::Tcp);
  RelojDePrueba reloj = Reloj(Modelo::Vrn8, "00321", Fichadas(12, "20"));
  reloj.c.identificacion = "C7";
  p.Relojes({reloj});
  ResultadoEquipo r = p.Comunicar();
  ASSERT_TRUE(r.ok) << r.motivo;
  EXPECT_EQ(r.modelo, "VRN8");
  EXPECT_FALSE(p.RecibioComando("00321", "B"));
  EXPECT_EQ(r.fichadasLeidas, 0);
  EXPECT_FALSE(r.borrado);
  EXPECT_EQ(p.Datos("00321").fichadas.size(), 12u);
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
