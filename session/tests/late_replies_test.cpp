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

#include "punches/unerased_record.h"

#include <filesystem>
#include <map>
#include <optional>
#include <tuple>

#include "config/clocks_file.h"
#include "fingerprint/mh_terminal.h"
#include "platform/text_file.h"
#include "session/runner_communicator.h"
#include "session/tests/reading_roads.h"
#include "session/tests/runner_over_simulator.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using sim::Modelo;
using namespace prueba;

// How the clock record reaches the simulator's line in memory: as a serial
// port (2 s for an acknowledgement) or as a network clock (3 s, and what a
// short answer leaves stays in the buffer).
enum class Tipo { Serie, Red };

// A clock that slows down for a while: from its reply to `desde` on, its
// replies leave `demoras` late, one each. What the read then says:
// Ninguna when it adds up and the clock is erased.
struct Crecida {
  std::string desde;
  std::vector<int64_t> demoras;
  Nota motivo = Nota::Ninguna;
};

struct Caso {
  Camino camino;
  Tipo tipo;
  int64_t demoraMs;
  int fichadas = 12;
  std::optional<Crecida> crecida = std::nullopt;
};

std::string Nombre(const Caso& c) {
  std::string n = std::string(c.camino.nombre) + (c.tipo == Tipo::Red ? "_red_" : "_serie_") + std::to_string(c.demoraMs);
  if (c.crecida) {
    n += "_desde_" + c.crecida->desde;
    for (int64_t d : c.crecida->demoras) n += "_" + std::to_string(d);
  }
  return n;
}
void PrintTo(const Caso& c, std::ostream* os) { *os << Nombre(c); }

RelojDePrueba RelojDelCaso(const Caso& c) {
  RelojDePrueba r = RelojDelCamino(c.camino, c.fichadas);
  if (c.camino.modelo == Modelo::Mh) {
    r.c.modulos[0].fallasIniciales.demoraRespuestaMs = c.demoraMs;
    return r;
  }
  r.c.fallasIniciales.demoraRespuestaMs = c.demoraMs;
  if (c.crecida) {
    r.c.fallasIniciales.demorasDesde = c.crecida->desde;
    r.c.fallasIniciales.demoras = c.crecida->demoras;
  }
  return r;
}

class Tardias : public ::testing::TestWithParam<Caso> {};

TEST_P(Tardias, every_punch_is_saved_once_or_the_clock_keeps_them_all_and_says_why) {
  const Caso c = GetParam();
  SesionPrueba p;
  huella::TerminalesMH terminales;
  p.servicios.huellas = &terminales;
  p.ajustes.OptiIPMem = c.camino.anillo;
  p.Relojes({RelojDelCaso(c)}, c.camino.formato);
  if (c.tipo == Tipo::Red) ComoRelojDeRed(p);
  const ResultadoEquipo r = p.Comunicar();
  if (c.crecida) {
    EXPECT_EQ(r.motivo.clave, c.crecida->motivo) << TextoNota(r.motivo, 0);
  }
  const Conteo n = Contar(p, c.camino);
  // An erase whose confirmation came too late is said.
  if (n.enReloj == 0 && !r.borrado) {
    EXPECT_FALSE(r.motivo.empty() && r.avisos.empty());
  }
  UnaVezOConservadas(n, r, static_cast<size_t>(c.fichadas), c.camino);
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
  // Each road with a clock that slows down in the middle of the read: one
  // reply just past the wait and the one sent again after it much later,
  // so that it comes while a later request waits; or both just inside.
  // A ring or image read whose blocks come one place late says so and
  // keeps the clock unerased; the VORN ring reads the pass again. A
  // transfer whose records come one place late sends a record more than
  // it announced on the network: the transfer is made again, in step; on a
  // serial line the record behind the late one is dropped with the line's
  // emptying before the ACK, and the record come twice has the clock read
  // a second time, which goes clean. Either way the clock is erased.
  struct Crece {
    Camino camino;
    std::string desde;
    int64_t espera;  // 0: the acknowledgement wait of the line
    int saltos;      // replies in time from `desde` on
    Nota motivo;
    Nota motivoRed = motivo;
  };
  for (const Crece& k : {Crece{kRegistros, "0", 7000, 1, Nota::Ninguna},
                         Crece{kRegistrosVorn, "0", 7000, 2, Nota::Ninguna},
                         Crece{kAnilloVorn, "9B000", 0, 0, Nota::Ninguna},
                         Crece{kAnilloNw, "98110", 0, 0, Nota::BloqueRepetido},
                         Crece{kImagenModulo, "9B000", 0, 0, Nota::BloqueReleidoDistinto}}) {
    for (Tipo t : {Tipo::Serie, Tipo::Red}) {
      const int64_t espera = k.espera > 0 ? k.espera : t == Tipo::Serie ? 2000 : 3000;
      std::vector<int64_t> pasada(static_cast<size_t>(k.saltos), 0), dentro = pasada;
      pasada.insert(pasada.end(), {espera + 100, 2 * espera + 1000});
      dentro.insert(dentro.end(), {espera - 100, espera - 100});
      casos.push_back({k.camino, t, 0, 12, Crecida{k.desde, pasada, t == Tipo::Red ? k.motivoRed : k.motivo}});
      casos.push_back({k.camino, t, 0, 12, Crecida{k.desde, dentro, Nota::Ninguna}});
    }
  }
  // The exchange just before the NW ring read (the last range of the
  // parameter backup) answered late twice, the second time so late that
  // it comes after the dialogue's pauses, while the ring's first block is
  // waited for: it is taken for that block, which read again shows it.
  casos.push_back({kAnilloNw, Tipo::Serie, 0, 12, Crecida{"91FE0", {2100, 7000}, Nota::BloqueReleidoDistinto}});
  casos.push_back({kAnilloNw, Tipo::Red, 0, 12, Crecida{"91FE0", {3100, 9500}, Nota::BloqueReleidoDistinto}});
  return casos;
}

INSTANTIATE_TEST_SUITE_P(Caminos, Tardias, ::testing::ValuesIn(Casos()),
                         [](const auto& info) { return Nombre(info.param); });

// Replies that come slower and slower but each within its wait: the read
// is not checked, and the clock is sent exactly what a quick clock is.
TEST(TardiasDentroDeLaEspera, a_read_whose_replies_all_come_in_time_sends_what_a_quick_clock_is_sent) {
  for (const auto& [camino, desde, espera] : {std::tuple{kRegistros, "0", 7000}, std::tuple{kAnilloVorn, "9B000", 2000},
                                              std::tuple{kAnilloNw, "98110", 2000},
                                              std::tuple{kImagenModulo, "9B000", 2000}}) {
    SCOPED_TRACE(camino.nombre);
    // Named apart: not every compiler lets a lambda capture a structured binding.
    const auto& enCurso = camino;
    auto comandos = [&](std::optional<Crecida> crecida) {
      SesionPrueba p;
      p.ajustes.OptiIPMem = enCurso.anillo;
      p.Relojes({RelojDelCaso(Caso{enCurso, Tipo::Serie, 0, 12, crecida})}, enCurso.formato);
      EXPECT_TRUE(p.Comunicar().ok);
      std::vector<std::string> textos;
      for (const sim::ComandoRecibido& c : p.Datos("00321").comandos) textos.push_back(c.texto);
      return textos;
    };
    const std::vector<int64_t> crece{espera / 4, espera / 2, espera - 100, espera - 50};
    EXPECT_EQ(comandos(Crecida{desde, crece}), comandos(std::nullopt));
  }
}

// A card read at the clock while a read with a late reply goes on (from
// the request the clock is slow to answer): the rings' end pointer and the
// module's move on, which their checks allow, and the punch stays for the
// next read while every other is saved once and erased. Record by record,
// the status asked again counts one more: as the erase takes what the last
// status counted, it would take that punch unread, and nothing is erased.
TEST(TardiasConFichadaNueva, a_punch_made_during_the_read_stays_on_the_clock) {
  struct Fila {
    Camino camino;
    std::string desde;
    Nota motivo;
  };
  for (const Fila& f : {Fila{kRegistros, "0", Nota::CuentaCambiada}, Fila{kAnilloVorn, "9B000", Nota::Ninguna},
                        Fila{kAnilloNw, "98110", Nota::Ninguna}, Fila{kImagenModulo, "9B000", Nota::Ninguna}}) {
    SCOPED_TRACE(f.camino.nombre);
    SesionPrueba p;
    p.ajustes.OptiIPMem = f.camino.anillo;
    // The record stream's wait is the answer's, not the acknowledgement's.
    const std::vector<int64_t> demoras = f.desde == "0" ? std::vector<int64_t>{0, 7100} : std::vector<int64_t>{2100};
    p.Relojes({RelojDelCaso(Caso{f.camino, Tipo::Serie, 0, 12, Crecida{f.desde, demoras}})}, f.camino.formato);
    const std::string pedido = " <- " + f.desde + " :";
    size_t vistas = 0;
    bool hecha = false;
    p.alBombear = [&] {
      for (; vistas < p.bitacora.size() && !hecha; ++vistas)
        if (p.bitacora[vistas].find(pedido) != std::string::npos) {
          hecha = true;
          p.sim.AgregarFichada("00321", Fichada(2000, 2024, 6, 14, 18, 0, f.camino.modelo == Modelo::Nwc1 ? "E1" : "20"));
        }
    };
    const ResultadoEquipo r = p.Comunicar();
    EXPECT_TRUE(hecha);
    EXPECT_EQ(r.motivo.clave, f.motivo) << TextoNota(r.motivo, 0);
    const std::vector<sim::Fichada> enReloj = p.Datos("00321").fichadas;
    const std::map<uint64_t, int> archivo = PorTarjeta(p.Lineas("VORN.TXT"));
    if (f.motivo == Nota::Ninguna) {
      ASSERT_EQ(enReloj.size(), 1u);
      EXPECT_EQ(enReloj[0].tarjeta, 2000u);
      // A VORN ring read from memory is looked at again before the erase:
      // the new punch is read and saved too, and the saved-once record
      // keeps it, as the clock still holds it.
      const bool guardada = f.camino.anillo;
      EXPECT_EQ(archivo.size(), guardada ? 13u : 12u);
      EXPECT_EQ(archivo.count(2000), guardada ? 1u : 0u);
      if (guardada) {
        EXPECT_EQ(SinBorrarDe(p.ep.entorno, "00321").value_or(FichadasSinBorrar{}).quedadas.size(), 1u);
      }
      for (const auto& [tarjeta, veces] : archivo) EXPECT_EQ(veces, 1) << tarjeta;
    } else {
      EXPECT_EQ(enReloj.size(), 13u);
      EXPECT_TRUE(archivo.empty());
    }
  }
}

// A clock whose transfer carries a record more than it announced (as one
// that took a command twice would send) is left unerased with the reason,
// whether its replies came in time or late: what comes after the last
// announced record says the read cannot be trusted to be all. Its
// punches, the clock's first ones in order, are saved once while the line
// is watched when every exchange went clean; after a late reply nothing is
// written. A terminal whose two events come as the same record (the same
// user in the same second) is erased either way: after a late reply a
// second read gives the same events.
TEST(TardiasQueNoCuadran, a_record_more_than_announced_or_an_event_twice_after_a_late_reply_erases_nothing) {
  struct Fila {
    bool terminal;
    int64_t demoraMs;
    Nota motivo;  // Ninguna: read and erased
    size_t guardadas = 0;  // punches saved, while the clock keeps them all
  };
  for (const Fila& c : {Fila{false, 0, Nota::RegistrosDeMas, 6}, Fila{false, 2050, Nota::RegistrosDeMas},
                        Fila{true, 0, Nota::Ninguna}, Fila{true, 1500, Nota::Ninguna}}) {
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
      EXPECT_EQ(p.Lineas("VORN.TXT").size(), 6u) << "the double punch twice, every other once";
    } else {
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.motivo.clave, c.motivo) << TextoNota(r.motivo, 0);
      EXPECT_EQ(enReloj, 6u);
      EXPECT_EQ(p.Lineas("VORN.TXT").size(), c.guardadas);
      for (const auto& [tarjeta, veces] : PorTarjeta(p.Lineas("VORN.TXT"))) EXPECT_EQ(veces, 1) << tarjeta;
    }
  }
}

// Whole session runs over the network in memory: the clock's refusal to
// add up reaches the report and the failures log, for a transfer with a
// record more than announced and for an NW ring with a block come one place
// late.
TEST(TardiasEnCorrida, the_report_and_the_failures_log_say_why_a_clock_was_left_unerased) {
  struct Fila {
    Caso caso;
    std::string porque;
  };
  Caso registros{kRegistrosVorn, Tipo::Red, 3050, 6};
  Caso anillo{kAnilloNw, Tipo::Red, 0, 6, Crecida{"98110", {3100, 7000}}};
  for (const Fila& f : {Fila{registros, "el reloj envi\xF3 m\xE1s de las 6 fichadas anunciadas"},
                        Fila{anillo, "el bloque 8120 lleg\xF3 igual al anterior"}}) {
    SCOPED_TRACE(f.caso.camino.nombre);
    SesionPrueba p;
    RelojDePrueba reloj = RelojDelCaso(f.caso);
    if (!f.caso.crecida) reloj.c.fallasIniciales.registrosDeMas = 1;
    p.Relojes({reloj}, f.caso.camino.formato);
    ComoRelojDeRed(p);
    ASSERT_TRUE(GrabarConfiguracionesGuardadas(p.config).Ok());
    CorridaSimulada c(p, 1);
    ComunicadorDialogo comunicador(*p.enlace, p.sesion, p.vista, p.escritor, p.servicios);
    ASSERT_TRUE(c.Correr(comunicador));
    const CorridaSesion& corrida = *c.corrida;
    EXPECT_EQ(corrida.Fase(), FaseCorrida::Cerrada);
    EXPECT_EQ(p.Datos("00321").fichadas.size(), 6u);
    EXPECT_TRUE(p.Lineas("VORN.TXT").empty());
    const auto log = LeerLineas(p.ep.entorno.Archivo(kArchivoRegistroFallas)).value();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(f.porque), std::string::npos) << log[0];
    EXPECT_NE(p.ep.Leer("Reportes.his").find(f.porque), std::string::npos);
  }
}

}  // namespace
}  // namespace vw
