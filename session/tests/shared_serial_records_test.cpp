// Two clocks may report one serial, each on a line of its own: each keeps
// its own record of the punches saved from it and not yet erased, so that
// neither's punches are written twice; a record that cannot be told whose
// is said once by each of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "punches/unerased_record.h"
#include "punches/unerased_shared_serial.h"
#include "session/session_notes.h"
#include "session/tests/reading_roads.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using prueba::PorTarjeta;
using prueba::TieneAviso;

constexpr int kPorReloj = 35;

std::vector<sim::Fichada> Fichadas(uint64_t primera) {
  std::vector<sim::Fichada> f;
  for (int i = 0; i < kPorReloj; ++i) f.push_back(Fichada(primera + static_cast<uint64_t>(i), 2024, 6, 14, 7, i));
  return f;
}

// Clock 1 (cards 1000 on) and clock 2 (cards 2000 on) both report 00888,
// each on a network line of its own.
struct DosRelojesUnaSerie {
  SesionPrueba p{Via::Tcp};
  int lineas[3] = {-1, -1, -1};

  explicit DosRelojesUnaSerie(const std::function<void(sim::FallasReloj&)>& fallas = nullptr) {
    RelojDePrueba a = Reloj(sim::Modelo::Kora, "00888", Fichadas(1000));
    if (fallas) fallas(a.c.fallasIniciales);
    p.Relojes({a});
    lineas[1] = p.linea;
    std::string anfitrion;
    lineas[2] = p.OtraLineaTcp({a.c}, anfitrion);
    Con(2, [](sim::RelojSimulado& r) { r.AgregarFichadas(Fichadas(2000)); });
    ConfiguracionReloj reg = p.Registro(1);
    reg[campo::Telefono] = anfitrion + ":3001";
    p.config.ConfiguracionArchivo[2] = reg;
    p.config.CantConfig = 2;
  }

  void Con(int reloj, const std::function<void(sim::RelojSimulado&)>& accion) {
    if (!p.sim.ConRelojEnLinea(lineas[reloj], "00888", accion)) throw std::runtime_error("reloj desconocido");
  }
  size_t EnReloj(int reloj) {
    size_t n = 0;
    Con(reloj, [&](sim::RelojSimulado& r) { n = r.Datos().fichadas.size(); });
    return n;
  }

  // Clock `reloj`'s punches are read and saved, and its erase goes
  // unanswered, or `antesDelBorrado` does what it says as the erase is
  // about to go.
  ResultadoEquipo Comunicar(int reloj, const std::function<void(sim::FallasReloj&)>& antesDelBorrado = nullptr) {
    p.vista.alTexto = [&](const std::string& t) {
      if (antesDelBorrado && t.rfind("Borrado de", 0) == 0)
        Con(reloj, [&](sim::RelojSimulado& r) { antesDelBorrado(r.Fallas()); });
    };
    const ResultadoEquipo r = p.Comunicar(reloj);
    p.vista.alTexto = nullptr;
    return r;
  }

  // Each card, of both clocks, in the history, the punch file and the
  // daily files that many times.
  void CadaTarjeta(const std::map<uint64_t, int>& veces = {}) {
    for (const auto& lineas : {p.Historico(), p.Lineas("VORN.TXT"), prueba::Diarios(p)}) {
      const std::map<uint64_t, int> n = PorTarjeta(lineas);
      EXPECT_EQ(n.size(), 2u * kPorReloj);
      for (const auto& [tarjeta, cuantas] : n) {
        const auto v = veces.find(tarjeta);
        EXPECT_EQ(cuantas, v == veces.end() ? 1 : v->second) << tarjeta;
      }
    }
  }
};

// Both clocks' punches are saved and each erase leaves them (or the last
// of them) in the clock: the next session writes each punch once, and
// neither clock takes the other's record for its own.
TEST(RegistroDeUnaSerieCompartida, each_clock_s_punches_are_written_once) {
  struct Caso {
    const char* nombre;
    std::function<void(sim::FallasReloj&)> fallas;           // from the start
    std::function<void(sim::FallasReloj&)> antesDelBorrado;  // as the erase goes
    size_t quedan;                                           // in each clock after it
  };
  const std::vector<Caso> casos{
      {"the erase unanswered", nullptr, [](sim::FallasReloj& f) { f.silencio = 1; }, kPorReloj},
      {"the last acknowledgement lost, the clock erasing what it saw acknowledged",
       [](sim::FallasReloj& f) {
         f.borraAcusadas = true;
         f.perderDesde = "0";
         f.perderNumeros = {2 * kPorReloj + 1};
         f.cuentaTrasBorrado = "0000";
       },
       nullptr, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    DosRelojesUnaSerie d(c.fallas);
    for (int reloj = 1; reloj <= 2; ++reloj) {
      const ResultadoEquipo r = d.Comunicar(reloj, c.antesDelBorrado);
      EXPECT_EQ(r.borrado, c.quedan != kPorReloj) << TextoNota(r.motivo, 0);
      ASSERT_EQ(d.EnReloj(reloj), c.quedan);
    }
    for (int reloj = 1; reloj <= 2; ++reloj) {
      d.Con(reloj, [](sim::RelojSimulado& r) { r.Fallas() = sim::FallasReloj{}; });
      const ResultadoEquipo r = d.Comunicar(reloj);
      EXPECT_TRUE(r.borrado) << TextoNota(r.motivo, 0);
      EXPECT_EQ(d.EnReloj(reloj), 0u);
      for (const Nota n : {Nota::SinBorrarNoCoincide, Nota::SinBorrarIndistinto, Nota::SinBorrarFalta})
        EXPECT_FALSE(TieneAviso(r, n)) << reloj;
    }
    d.CadaTarjeta();
  }
}

// A record an earlier version kept for the serial names no line, and it is
// damaged: what it held cannot tell whose of the two it was. Each clock
// says once, at its next download, that its punches may be written twice,
// and the punches of the clock it was are written again, as said.
TEST(RegistroDeUnaSerieCompartida, a_damaged_record_of_an_earlier_version_is_said_once_by_each_clock) {
  DosRelojesUnaSerie d;
  const ResultadoEquipo guardado = d.Comunicar(1, [](sim::FallasReloj& f) { f.silencio = 1; });
  ASSERT_FALSE(guardado.borrado);
  prueba::ComoVersionAnterior(d.p.ep.entorno, RelojSinBorrarDe(d.p.config, 1, "00888"));
  std::string texto = d.p.ep.Leer(ArchivoSinBorrar("00888"));
  char& c = texto[texto.find("\nC ") + 3];
  c = c == '0' ? '1' : '0';
  d.p.ep.Escribir(ArchivoSinBorrar("00888"), texto);

  RepartirSinBorrarCompartidos(d.p.ep.entorno, d.p.config);
  for (int reloj = 1; reloj <= 2; ++reloj) {
    const ResultadoEquipo n = d.Comunicar(reloj);
    EXPECT_TRUE(n.borrado) << TextoNota(n.motivo, 0);
    EXPECT_TRUE(TieneAviso(n, Nota::SinBorrarIndistinto)) << reloj;
    EXPECT_FALSE(TieneAviso(n, Nota::YaGuardadas)) << reloj;
  }
  std::map<uint64_t, int> dos;
  for (uint64_t t = 1000; t < 1000 + kPorReloj; ++t) dos[t] = 2;
  d.CadaTarjeta(dos);

  // Said once: a new punch on each clock is read without it.
  for (int reloj = 1; reloj <= 2; ++reloj) {
    d.Con(reloj, [&](sim::RelojSimulado& s) { s.AgregarFichada(Fichada(3000 + reloj, 2024, 6, 14, 9, 0)); });
    RepartirSinBorrarCompartidos(d.p.ep.entorno, d.p.config);
    const ResultadoEquipo n = d.Comunicar(reloj);
    EXPECT_TRUE(n.borrado);
    EXPECT_FALSE(TieneAviso(n, Nota::SinBorrarIndistinto)) << reloj;
  }
}

// The serial's file is lost (deleted) while the list of clocks with a
// record names it: each clock of the serial says, at its next download,
// that its punches may be written twice, however the other saved first.
TEST(RegistroDeUnaSerieCompartida, a_lost_file_is_said_by_each_clock_of_the_serial) {
  DosRelojesUnaSerie d;
  for (int reloj = 1; reloj <= 2; ++reloj)
    ASSERT_FALSE(d.Comunicar(reloj, [](sim::FallasReloj& f) { f.silencio = 1; }).borrado);
  ASSERT_TRUE(std::filesystem::remove(d.p.ep.entorno.Archivo(ArchivoSinBorrar("00888"))));
  for (int reloj = 1; reloj <= 2; ++reloj) {
    const ResultadoEquipo r = d.Comunicar(reloj);
    EXPECT_TRUE(r.borrado) << TextoNota(r.motivo, 0);
    EXPECT_TRUE(TieneAviso(r, Nota::SinBorrarFalta)) << reloj;
  }
  std::map<uint64_t, int> dos;
  for (uint64_t t = 1000; t < 1000 + kPorReloj; ++t) dos[t] = 2;
  for (uint64_t t = 2000; t < 2000 + kPorReloj; ++t) dos[t] = 2;
  d.CadaTarjeta(dos);
}

}  // namespace
}  // namespace vw
