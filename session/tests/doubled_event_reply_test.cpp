// An MH terminal that answers one event read twice (a module that took the
// request twice, a line that delivered its answer twice): the copy, come
// while the next event is asked, or after the last one, is never taken for
// an event. Whole sessions against the simulator over its line in memory,
// TCP and UDP, the copy coming at once or up to just past the 1 s wait: the
// 40 punches end once each in the history, the daily files and the punch
// file, the terminal erased only after a read that adds up, or left with
// them all and the reason said, and erased by the next session. All on the
// fake clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fingerprint/mh_terminal.h"
#include "session/session_notes.h"
#include "session/tests/reading_roads.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using namespace prueba;

constexpr int kEventos = 40;

struct Caso {
  Via via;
  int lectura;        // the event read answered twice, from 1
  int64_t demoraMs;   // the copy after the answer
  bool soloRespuesta; // only the 15-byte reply goes again
  // The read's first reply comes with a wrong sum: the read did not go
  // clean, and is checked before the erase.
  bool sumaErronea = false;
};

std::string Nombre(const Caso& c) {
  const char* via = c.via == Via::Memoria ? "memoria" : c.via == Via::Tcp ? "tcp" : "udp";
  return std::string(via) + "_evento" + std::to_string(c.lectura) + "_" + std::to_string(c.demoraMs) + "ms" +
         (c.soloRespuesta ? "_respuesta" : "_respuesta_y_registro") + (c.sumaErronea ? "_tras_suma_erronea" : "");
}
void PrintTo(const Caso& c, std::ostream* os) { *os << Nombre(c); }

// The status asked again between the read and the erase: the read's check.
bool Comprobada(const SesionPrueba& p) {
  bool leyendo = false;
  for (const std::string& l : p.bitacora) {
    if (l.find("comando 3D") != std::string::npos) leyendo = true;
    if (l.find("comando 3E") != std::string::npos) return false;
    if (leyendo && l.find(" <- B ") != std::string::npos) return true;
  }
  return false;
}

// Once the read begins, its event read `c.lectura` is answered twice, and
// `ademas` runs; `puesto` tells that it did.
void DoblarAlLeer(SesionPrueba& p, const Caso& c, bool& puesto,
                  const std::function<void(SesionPrueba&)>& ademas = {}) {
  AlLeerElTerminal(
      p, puesto,
      [c](sim::ModuloSimulado& m) {
        // The first event asked twice when its reply's sum is wrong.
        m.Fallas().lecturaDoble = m.Fallas().lecturasContadas + c.lectura + (c.sumaErronea ? 1 : 0);
        m.Fallas().demoraDobleMs = c.demoraMs;
        m.Fallas().dobleSoloRespuesta = c.soloRespuesta;
        m.Fallas().sumaErronea = c.sumaErronea ? 1 : 0;
      },
      ademas);
}

class RespuestaDoble : public ::testing::TestWithParam<Caso> {};

TEST_P(RespuestaDoble, no_event_is_lost_or_written_twice_and_the_terminal_is_erased_only_after_a_whole_read) {
  const Caso c = GetParam();
  SesionPrueba p(c.via);
  huella::TerminalesMH terminales;
  p.servicios.huellas = &terminales;
  p.Relojes({RelojDelCamino(kEventosMh, kEventos)});
  bool puesto = false;
  DoblarAlLeer(p, c, puesto);
  const ResultadoEquipo r = p.Comunicar();
  ASSERT_TRUE(puesto);
  EXPECT_EQ(p.sim.DatosDeModulo("00042")->fallas.lecturaDoble, 0) << "the read was answered twice";
  const Conteo n = Contar(p, kEventosMh);
  UnaVezOConservadas(n, r, kEventos, kEventosMh);
  EXPECT_EQ(r.borrado, n.enReloj == 0);
  // A copy come while a later event was asked is waited past: that event
  // is still read, and the read adds up.
  if (c.lectura < kEventos) {
    EXPECT_TRUE(r.ok) << r.motivo;
    EXPECT_EQ(n.enReloj, 0u);
  }
  // A read that did not go clean is checked before the erase: what was
  // still coming is waited out (the last event's answer come again among
  // it) and the status asked again.
  if (c.sumaErronea) {
    EXPECT_TRUE(Comprobada(p));
    EXPECT_TRUE(r.borrado);
  }

  // The next session, without the fault, leaves every punch once.
  p.vista.alTexto = nullptr;
  const ResultadoEquipo r2 = p.Comunicar();
  ASSERT_TRUE(r2.ok) << r2.motivo;
  const Conteo fin = Contar(p, kEventosMh);
  EXPECT_EQ(fin.enReloj, 0u);
  UnaVezOConservadas(fin, r2, kEventos, kEventosMh);
}

std::vector<Caso> Casos() {
  std::vector<Caso> casos;
  // On the line in memory: the copy at once, a few milliseconds after (in
  // the next exchange), and just before and just after the 1 s wait.
  for (int lectura : {10, kEventos})
    for (int64_t demora : {0, 5, 300, 990, 1010})
      for (bool solo : {false, true}) casos.push_back({Via::Memoria, lectura, demora, solo});
  // Over TCP and UDP.
  for (Via via : {Via::Tcp, Via::Udp})
    for (int lectura : {10, kEventos})
      for (int64_t demora : {5, 1010}) casos.push_back({via, lectura, demora, false});
  for (Via via : {Via::Tcp, Via::Udp}) casos.push_back({via, 10, 0, true});
  // After a read that did not go clean.
  casos.push_back({Via::Memoria, 10, 5, false, true});
  for (int64_t demora : {0, 5, 1010}) casos.push_back({Via::Memoria, kEventos, demora, false, true});
  for (Via via : {Via::Tcp, Via::Udp}) casos.push_back({via, kEventos, 5, false, true});
  return casos;
}

// The read with an answer come twice is checked, and the check decides:
// a terminal that does not give its count again is left with every event
// and says why; one that counts an event more (a punch made during the
// read) has the events read erased, and that punch stays for the next
// read. Each punch once after the next session.
TEST(RespuestaDobleComprobada, the_check_of_the_read_decides_on_the_erase) {
  struct Fila {
    const char* nombre;
    std::function<void(SesionPrueba&)> alLeer;
    Nota motivo;      // Ninguna: erased
    size_t quedan;    // events left on the terminal
    size_t nuevas;    // punches made during the read
  };
  auto sinEstado = [](SesionPrueba& p) {
    p.sim.CambiarFallas("00042", [](sim::FallasReloj& f) { f.sinEstado = true; });
  };
  auto fichar = [](SesionPrueba& p) {
    p.sim.ConModulo("00042", 0, [](sim::ModuloSimulado& m) { m.AgregarEvento({39, {2024, 6, 15, 9, 59, 0}, 2000}); });
  };
  const std::vector<Fila> filas{
      {"sin_estado", sinEstado, Nota::EstadoNoReleido, static_cast<size_t>(kEventos), 0},
      {"fichada_durante_la_lectura", fichar, Nota::Ninguna, 1, 1},
  };
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.nombre);
    SesionPrueba p;
    huella::TerminalesMH terminales;
    p.servicios.huellas = &terminales;
    p.Relojes({RelojDelCamino(kEventosMh, kEventos)});
    bool puesto = false;
    DoblarAlLeer(p, Caso{Via::Memoria, 10, 5, false}, puesto, f.alLeer);
    const ResultadoEquipo r = p.Comunicar();
    ASSERT_TRUE(puesto);
    EXPECT_TRUE(Comprobada(p));
    EXPECT_EQ(r.motivo.clave, f.motivo) << TextoNota(r.motivo, kIdiomaEspanol);
    EXPECT_EQ(r.borrado, f.motivo == Nota::Ninguna);
    EXPECT_EQ(p.sim.DatosDeModulo("00042")->eventos.size(), f.quedan);
    for (const auto& lineas : {p.Historico(), Diarios(p), p.Lineas("VORN.TXT")})
      for (const auto& [tarjeta, veces] : PorTarjeta(lineas)) EXPECT_EQ(veces, 1) << tarjeta;

    p.vista.alTexto = nullptr;
    p.sim.CambiarFallas("00042", [](sim::FallasReloj& x) { x.sinEstado = false; });
    const ResultadoEquipo r2 = p.Comunicar();
    ASSERT_TRUE(r2.ok) << r2.motivo;
    EXPECT_TRUE(p.sim.DatosDeModulo("00042")->eventos.empty());
    const size_t total = kEventos + f.nuevas;
    for (const auto& lineas : {p.Historico(), Diarios(p), p.Lineas("VORN.TXT")}) {
      const auto n = PorTarjeta(lineas);
      EXPECT_EQ(n.size(), total);
      for (const auto& [tarjeta, veces] : n) EXPECT_EQ(veces, 1) << tarjeta;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lecturas, RespuestaDoble, ::testing::ValuesIn(Casos()),
                         [](const auto& info) { return Nombre(info.param); });

}  // namespace
}  // namespace vw
