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

#include <map>

#include "fingerprint/mh_terminal.h"
#include "session/tests/reading_roads.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using sim::Modelo;
using namespace prueba;

struct Caso {
  Camino camino;
  Acceso linea;
  int64_t restoMs;             // the rest of the frame after its first bytes
  std::vector<int> tramas{10};  // the replies of the read that come split
  int fichadas = 40;
};

std::string Nombre(const Caso& c) {
  std::string n = std::string(c.camino.nombre) + "_" + NombreAcceso(c.linea) + "_" + std::to_string(c.restoMs);
  for (size_t i = 1; i < c.tramas.size(); ++i) n += "_y_" + std::to_string(c.tramas[i]);
  return n;
}
void PrintTo(const Caso& c, std::ostream* os) { *os << Nombre(c); }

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

class Partidas : public ::testing::TestWithParam<Caso> {};

TEST_P(Partidas, every_punch_is_saved_once_or_the_clock_keeps_them_all_and_says_why) {
  const Caso c = GetParam();
  SesionPrueba p(ViaDe(c.linea));
  huella::TerminalesMH terminales;
  p.servicios.huellas = &terminales;
  p.ajustes.OptiIPMem = c.camino.anillo;
  p.Relojes({RelojDelCamino(c.camino, c.fichadas)}, c.camino.formato);
  if (c.linea == Acceso::MemoriaRed) ComoRelojDeRed(p);
  bool puesto = false;
  PartirAlLeer(p, c, puesto);
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(puesto);
  // The rest came after the wait, and the link saw it come late.
  const int64_t espera = c.camino.modelo == Modelo::Mh ? 1000 : 7000;
  EXPECT_EQ(p.estado.tardias.llegadas > 0, c.restoMs > espera);
  const Conteo n = Contar(p, c.camino);
  if (n.enReloj == 0) {
    EXPECT_TRUE(r.borrado);
  }
  UnaVezOConservadas(n, r, static_cast<size_t>(c.fichadas), c.camino);
}

std::vector<Caso> Casos() {
  std::vector<Caso> casos;
  for (Acceso l : {Acceso::MemoriaSerie, Acceso::MemoriaRed, Acceso::Tcp, Acceso::Udp, Acceso::Pty})
    for (int64_t resto : {6950, 7050}) casos.push_back({kRegistros, l, resto});
  for (Acceso l : {Acceso::MemoriaSerie, Acceso::MemoriaRed})
    for (int64_t resto : {6950, 7050}) {
      casos.push_back({kRegistrosVorn, l, resto});
      casos.push_back({kAnilloVorn, l, resto});
      casos.push_back({kAnilloNw, l, resto});
      casos.push_back({kImagenModulo, l, resto});
    }
  for (Acceso l : {Acceso::MemoriaSerie, Acceso::MemoriaRed})
    for (int64_t resto : {950, 1050}) casos.push_back({kEventosMh, l, resto});
  // Two stalls in one read.
  for (Acceso l : {Acceso::MemoriaRed, Acceso::Tcp}) casos.push_back({kRegistros, l, 7050, {10, 25}});
  return casos;
}

INSTANTIATE_TEST_SUITE_P(Caminos, Partidas, ::testing::ValuesIn(Casos()),
                         [](const auto& info) { return Nombre(info.param); });

}  // namespace
}  // namespace vw
