// Frames that come split in two on every road that reads punches: the
// tenth reply of the read sends its first 5 bytes in time and the rest
// just before or just after the wait for it (7 s for a clock's answer, 1 s
// for a fingerprint module's). Record by record over the simulator's line
// taken as a serial port or as a network clock, over TCP, over UDP and over
// a pseudo-terminal; the VORN and NW rings, the memory image of a clock
// behind an Ethernet module and the events of an MH terminal. Every punch
// ends saved exactly once (history, daily files, punch file) and the clock
// erased, or the clock keeps every punch and the result says why. All on
// the fake clock.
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

std::vector<std::string> Diarios(const SesionPrueba& p) {
  std::vector<std::string> diarios;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(p.ep.temporal.Ruta() / "ACU", ec))
    if (e.path().extension() == ".ACU")
      for (const std::string& l : p.Lineas("ACU/" + e.path().filename().string())) diarios.push_back(l);
  return diarios;
}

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

// How the clock is reached: the simulator's line in memory taken as a
// serial port or as a network clock, or a real transport.
enum class Linea { MemoriaSerie, MemoriaRed, Tcp, Udp, Pty };
const char* NombreLinea(Linea l) {
  switch (l) {
    case Linea::MemoriaSerie: return "serie";
    case Linea::MemoriaRed: return "red";
    case Linea::Tcp: return "tcp";
    case Linea::Udp: return "udp";
    case Linea::Pty: return "pty";
  }
  return "?";
}
Via ViaDe(Linea l) {
  switch (l) {
    case Linea::Tcp: return Via::Tcp;
    case Linea::Udp: return Via::Udp;
    case Linea::Pty: return Via::Pty;
    default: return Via::Memoria;
  }
}

struct Caso {
  Camino camino;
  Linea linea;
  int64_t restoMs;             // the rest of the frame after its first bytes
  std::vector<int> tramas{10};  // the replies of the read that come split
  int fichadas = 40;
};

std::string Nombre(const Caso& c) {
  std::string n = std::string(c.camino.nombre) + "_" + NombreLinea(c.linea) + "_" + std::to_string(c.restoMs);
  for (size_t i = 1; i < c.tramas.size(); ++i) n += "_y_" + std::to_string(c.tramas[i]);
  return n;
}
void PrintTo(const Caso& c, std::ostream* os) { *os << Nombre(c); }

RelojDePrueba RelojDelCaso(const Caso& c) {
  if (c.camino.modelo == Modelo::Mh) {
    RelojDePrueba r = Reloj(Modelo::Mh, "00042");
    r.c.modulos.resize(1);
    for (int i = 0; i < c.fichadas; ++i)
      r.c.modulos[0].eventos.push_back(
          {39, {2024, 6, 13 + i % 2, 7 + i % 10, i % 60, i % 60}, static_cast<uint32_t>(1000 + i)});
    return r;
  }
  std::vector<sim::Fichada> f;
  for (int i = 0; i < c.fichadas; ++i)
    f.push_back(Fichada(1000 + i, 2024, 6, 13 + i % 2, 7 + i % 10, i % 60, c.camino.modelo == Modelo::Nwc1 ? "E1" : "20"));
  RelojDePrueba r = Reloj(c.camino.modelo, "00321", f);
  r.c.detrasDeModulo = c.camino.modulo;
  return r;
}

// Once the read begins, the replies `tramas` of it (counted from the next
// one) come split: a module's outputs are a reply and an event block per
// event, and the block of event N is split.
void PartirAlLeer(SesionPrueba& p, const Caso& c, bool& puesto) {
  p.vista.alTexto = [&p, c, &puesto](const std::string& t) {
    if (puesto || t != "Leyendo registraciones") return;
    puesto = true;
    if (c.camino.modelo == Modelo::Mh) {
      p.sim.ConModulo("00042", 0, [&](sim::ModuloSimulado& m) {
        m.Fallas().salidaPartida = m.Fallas().salidasContadas + 2 * c.tramas.front();
        m.Fallas().bytesPartida = 5;
        m.Fallas().demoraPartidaMs = c.restoMs;
      });
      return;
    }
    p.sim.CambiarFallas("00321", [&](sim::FallasReloj& f) {
      f.partidaDesde.clear();
      f.tramasContadas = 0;
      f.tramasPartidas = c.tramas;
      f.bytesPartida = 5;
      f.demoraPartidaMs = c.restoMs;
    });
  };
}

struct Conteo {
  size_t enReloj = 0;
  std::map<uint64_t, int> historico, diarios, archivo;
};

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

void PrepararLinea(SesionPrueba& p, Linea l) {
  if (l != Linea::MemoriaRed) return;
  for (auto* tabla : {&p.config.ConfiguracionArchivo, &p.config.Configuracion}) {
    (*tabla)[1][campo::Puerto] = "IP";
    (*tabla)[1][campo::Telefono] = "127.0.0.1:3001";
  }
}

class Partidas : public ::testing::TestWithParam<Caso> {};

TEST_P(Partidas, every_punch_is_saved_once_or_the_clock_keeps_them_all_and_says_why) {
  const Caso c = GetParam();
  SesionPrueba p(ViaDe(c.linea));
  huella::TerminalesMH terminales;
  p.servicios.huellas = &terminales;
  p.ajustes.OptiIPMem = c.camino.anillo;
  p.Relojes({RelojDelCaso(c)}, c.camino.formato);
  PrepararLinea(p, c.linea);
  bool puesto = false;
  PartirAlLeer(p, c, puesto);
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(puesto);
  // The rest came after the wait, and the link saw it come late.
  const int64_t espera = c.camino.modelo == Modelo::Mh ? 1000 : 7000;
  EXPECT_EQ(p.estado.tardias.llegadas > 0, c.restoMs > espera);
  const Conteo n = Contar(p, c);
  const size_t total = static_cast<size_t>(c.fichadas);
  if (n.enReloj == 0) {
    EXPECT_TRUE(r.borrado);
    for (const auto* m : {&n.historico, &n.diarios, &n.archivo}) {
      if (m == &n.historico && c.camino.modulo) continue;
      EXPECT_EQ(m->size(), total);
      for (const auto& [tarjeta, veces] : *m) EXPECT_EQ(veces, 1) << tarjeta;
    }
  } else {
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
  for (Linea l : {Linea::MemoriaSerie, Linea::MemoriaRed, Linea::Tcp, Linea::Udp, Linea::Pty})
    for (int64_t resto : {6950, 7050}) casos.push_back({kRegistros, l, resto});
  for (Linea l : {Linea::MemoriaSerie, Linea::MemoriaRed})
    for (int64_t resto : {6950, 7050}) {
      casos.push_back({kRegistrosVorn, l, resto});
      casos.push_back({kAnilloVorn, l, resto});
      casos.push_back({kAnilloNw, l, resto});
      casos.push_back({kImagenModulo, l, resto});
    }
  for (Linea l : {Linea::MemoriaSerie, Linea::MemoriaRed})
    for (int64_t resto : {950, 1050}) casos.push_back({kEventosMh, l, resto});
  // Two stalls in one read.
  for (Linea l : {Linea::MemoriaRed, Linea::Tcp}) casos.push_back({kRegistros, l, 7050, {10, 25}});
  return casos;
}

INSTANTIATE_TEST_SUITE_P(Caminos, Partidas, ::testing::ValuesIn(Casos()),
                         [](const auto& info) { return Nombre(info.param); });

}  // namespace
}  // namespace vw
