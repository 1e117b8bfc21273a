// Clocks and terminals whose replies come late, on every road that reads
// punches (record by record, the VORN and NW rings, the memory image of a
// clock behind an Ethernet module, the events of an MH terminal), each
// with replies just inside and just past the wait of its line: every punch
// ends saved exactly once (history, daily files, punch file) and the clock
// erased, or the clock keeps every punch, nothing is written twice and the
// result says why. The waits are the link's own, on the fake clock, over
// the simulator's line in memory taken as a serial port (2 s for an
// acknowledgement) or as a network clock (3 s); a fingerprint module's is
// 1 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "config/clocks_file.h"
#include "fingerprint/mh_terminal.h"
#include "platform/text_file.h"
#include "session/runner_communicator.h"
#include "session/tests/runner_over_simulator.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using sim::Modelo;

// How often each card appears in a file's lines (the card is the line's
// first field).
std::map<uint64_t, int> PorTarjeta(const std::vector<std::string>& lineas) {
  std::map<uint64_t, int> n;
  for (const std::string& l : lineas) {
    const std::string campo = l.substr(0, l.find(' '));
    if (campo.empty() || campo.find_first_not_of("0123456789") != std::string::npos) continue;
    ++n[std::stoull(campo)];
  }
  return n;
}

// Every line of the daily files.
std::vector<std::string> Diarios(const SesionPrueba& p) {
  std::vector<std::string> diarios;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(p.ep.temporal.Ruta() / "ACU", ec))
    if (e.path().extension() == ".ACU")
      for (const std::string& l : p.Lineas("ACU/" + e.path().filename().string())) diarios.push_back(l);
  return diarios;
}

// One road that reads punches.
struct Camino {
  const char* nombre;
  Modelo modelo;
  bool anillo;          // the VORN ring read from memory
  bool modulo;          // behind an Ethernet module: no history lines
  std::string formato;  // field 12; "" for the default
};

const Camino kRegistros{"registros", Modelo::Kora, false, false, ""};
const Camino kRegistrosVorn{"registros_vorn", Modelo::Vorn, false, false, ""};
const Camino kAnilloVorn{"anillo_vorn", Modelo::Vorn, true, false, ""};
const Camino kAnilloNw{"anillo_nw", Modelo::Nwc1, false, false, "3 0\\tttttttt dd/mm/yy hh:mm rrrrr cc"};
const Camino kImagenModulo{"imagen_modulo", Modelo::Vorn, false, true, ""};
const Camino kEventosMh{"eventos_mh", Modelo::Mh, false, false, ""};

// How the clock record reaches the simulator's line in memory: as a serial
// port (2 s for an acknowledgement) or as a network clock (3 s, and what a
// short answer leaves stays in the buffer).
enum class Tipo { Serie, Red };

struct Caso {
  Camino camino;
  Tipo tipo;
  int64_t demoraMs;
  int fichadas = 12;
};

std::string Nombre(const Caso& c) {
  return std::string(c.camino.nombre) + (c.tipo == Tipo::Red ? "_red_" : "_serie_") + std::to_string(c.demoraMs);
}
void PrintTo(const Caso& c, std::ostream* os) { *os << Nombre(c); }

std::vector<sim::Fichada> Fichadas(int n, const std::string& codigo) {
  std::vector<sim::Fichada> f;
  for (int i = 0; i < n; ++i) f.push_back(Fichada(1000 + i, 2024, 6, 13 + i % 2, 7 + i % 10, i % 60, codigo));
  return f;
}

RelojDePrueba RelojDelCaso(const Caso& c) {
  if (c.camino.modelo == Modelo::Mh) {
    RelojDePrueba r = Reloj(Modelo::Mh, "00042");
    r.c.modulos.resize(1);
    for (int i = 0; i < c.fichadas; ++i)
      r.c.modulos[0].eventos.push_back(
          {39, {2024, 6, 13 + i % 2, 7 + i % 10, i % 60, i % 60}, static_cast<uint32_t>(1000 + i)});
    r.c.modulos[0].fallasIniciales.demoraRespuestaMs = c.demoraMs;
    return r;
  }
  RelojDePrueba r = Reloj(c.camino.modelo, "00321",
                          Fichadas(c.fichadas, c.camino.modelo == Modelo::Nwc1 ? "E1" : "20"));
  r.c.detrasDeModulo = c.camino.modulo;
  r.c.fallasIniciales.demoraRespuestaMs = c.demoraMs;
  return r;
}

struct Conteo {
  size_t enReloj = 0;
  std::map<uint64_t, int> historico, diarios, archivo;
};

class Tardias : public ::testing::TestWithParam<Caso> {
 protected:
  Conteo Contar(SesionPrueba& p, const Caso& c) {
    Conteo n;
    if (c.camino.modelo == Modelo::Mh)
      n.enReloj = p.sim.DatosDeModulo("00042")->eventos.size();
    else
      n.enReloj = p.Datos("00321").fichadas.size();
    n.historico = PorTarjeta(p.Historico());
    n.archivo = PorTarjeta(p.Lineas("VORN.TXT"));
    n.diarios = PorTarjeta(Diarios(p));
    return n;
  }
};

TEST_P(Tardias, every_punch_is_saved_once_or_the_clock_keeps_them_all_and_says_why) {
  const Caso c = GetParam();
  SesionPrueba p;
  huella::TerminalesMH terminales;
  p.servicios.huellas = &terminales;
  p.ajustes.OptiIPMem = c.camino.anillo;
  p.Relojes({RelojDelCaso(c)}, c.camino.formato);
  if (c.tipo == Tipo::Red) {
    for (auto* tabla : {&p.config.ConfiguracionArchivo, &p.config.Configuracion}) {
      (*tabla)[1][campo::Puerto] = "IP";
      (*tabla)[1][campo::Telefono] = "127.0.0.1:3001";
    }
  }
  const ResultadoEquipo r = p.Comunicar();
  const Conteo n = Contar(p, c);
  const size_t total = static_cast<size_t>(c.fichadas);
  if (n.enReloj == 0) {
    // Erased: each punch once in the history, the daily files and the
    // punch file. An erase whose confirmation came too late is said.
    if (!r.borrado) {
      EXPECT_FALSE(r.motivo.empty() && r.avisos.empty());
    }
    for (const auto* m : {&n.historico, &n.diarios, &n.archivo}) {
      if (m == &n.historico && c.camino.modulo) continue;
      EXPECT_EQ(m->size(), total);
      for (const auto& [tarjeta, veces] : *m) EXPECT_EQ(veces, 1) << tarjeta;
    }
  } else {
    // Kept: every punch still on the clock, none written twice, and why.
    EXPECT_EQ(n.enReloj, total);
    EXPECT_FALSE(r.borrado);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.motivo.empty());
    for (const auto* m : {&n.historico, &n.diarios, &n.archivo})
      for (const auto& [tarjeta, veces] : *m) EXPECT_LE(veces, 1) << tarjeta;
  }
}

std::vector<Caso> Casos() {
  std::vector<Caso> casos;
  // Each road with replies just inside and just past the wait of its line.
  for (const Camino& k : {kRegistros, kRegistrosVorn, kAnilloVorn, kAnilloNw, kImagenModulo}) {
    for (int64_t d : {1950, 2050}) casos.push_back({k, Tipo::Serie, d});
    for (int64_t d : {2950, 3050}) casos.push_back({k, Tipo::Red, d});
  }
  for (Tipo t : {Tipo::Serie, Tipo::Red})
    for (int64_t d : {950, 1050, 1500, 3000}) casos.push_back({kEventosMh, t, d});
  return casos;
}

INSTANTIATE_TEST_SUITE_P(Caminos, Tardias, ::testing::ValuesIn(Casos()),
                         [](const auto& info) { return Nombre(info.param); });

// The reads check what they got only when a reply came late: a clock whose
// transfer carries a record more than it announced (as one that took a
// command twice would send), or a terminal whose two events come as the
// same record, is read and erased as before when it answers in time, and
// left unerased with the reason when a reply came late.
TEST(TardiasQueNoCuadran, a_record_more_than_announced_or_an_event_twice_after_a_late_reply_erases_nothing) {
  struct Fila {
    bool terminal;
    int64_t demoraMs;
    Nota motivo;  // Ninguna: read and erased
  };
  for (const Fila& c : {Fila{false, 0, Nota::Ninguna}, Fila{false, 2050, Nota::RegistrosDeMas},
                        Fila{true, 0, Nota::Ninguna}, Fila{true, 1500, Nota::RegistroRepetido}}) {
    SCOPED_TRACE(c.demoraMs);
    SesionPrueba p;
    huella::TerminalesMH terminales;
    p.servicios.huellas = &terminales;
    RelojDePrueba reloj;
    size_t total = 6;
    if (c.terminal) {
      // Events 2 and 3: the same user in the same second.
      Caso mh{kEventosMh, Tipo::Serie, c.demoraMs, 6};
      reloj = RelojDelCaso(mh);
      reloj.c.modulos[0].eventos[3] = reloj.c.modulos[0].eventos[2];
      total = 5;
    } else {
      reloj = RelojDelCaso(Caso{kRegistrosVorn, Tipo::Serie, c.demoraMs, 6});
      reloj.c.fallasIniciales.registrosDeMas = 1;
    }
    p.Relojes({reloj});
    const ResultadoEquipo r = p.Comunicar();
    const size_t enReloj = c.terminal ? p.sim.DatosDeModulo("00042")->eventos.size() : p.Datos("00321").fichadas.size();
    if (c.motivo == Nota::Ninguna) {
      EXPECT_TRUE(r.ok) << TextoNota(r.motivo, 0);
      EXPECT_EQ(enReloj, 0u);
      EXPECT_EQ(PorTarjeta(p.Lineas("VORN.TXT")).size(), total);
    } else {
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.motivo.clave, c.motivo) << TextoNota(r.motivo, 0);
      EXPECT_EQ(enReloj, 6u);
      EXPECT_TRUE(p.Lineas("VORN.TXT").empty());
    }
  }
}

// A whole session run over the network in memory: the clock's refusal to
// add up reaches the report and the failures log.
TEST(TardiasEnCorrida, the_report_and_the_failures_log_say_why_a_clock_was_left_unerased) {
  SesionPrueba p;
  RelojDePrueba reloj = RelojDelCaso(Caso{kRegistrosVorn, Tipo::Red, 3050, 6});
  reloj.c.fallasIniciales.registrosDeMas = 1;
  p.Relojes({reloj});
  for (auto* tabla : {&p.config.ConfiguracionArchivo, &p.config.Configuracion}) {
    (*tabla)[1][campo::Puerto] = "IP";
    (*tabla)[1][campo::Telefono] = "127.0.0.1:3001";
  }
  ASSERT_TRUE(GrabarConfiguraciones(p.config).Ok());
  CorridaSimulada c(p, 1);
  ComunicadorDialogo comunicador(*p.enlace, p.sesion, p.vista, p.escritor, p.servicios);
  ASSERT_TRUE(c.Correr(comunicador));
  const CorridaSesion& corrida = *c.corrida;
  EXPECT_EQ(corrida.Fase(), FaseCorrida::Cerrada);
  EXPECT_EQ(p.Datos("00321").fichadas.size(), 6u);
  EXPECT_TRUE(p.Lineas("VORN.TXT").empty());
  const std::string porque = "el reloj envi\xF3 m\xE1s de las 6 fichadas anunciadas";
  const auto log = LeerLineas(p.ep.entorno.Archivo(kArchivoRegistroFallas)).value();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(porque), std::string::npos) << log[0];
  EXPECT_NE(p.ep.Leer("Reportes.his").find(porque), std::string::npos);
}

}  // namespace
}  // namespace vw
