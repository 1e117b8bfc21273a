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

#include <string>
#include <vector>

#include "fingerprint/mh_terminal.h"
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

class RespuestaDoble : public ::testing::TestWithParam<Caso> {};

TEST_P(RespuestaDoble, no_event_is_lost_or_written_twice_and_the_terminal_is_erased_only_after_a_whole_read) {
  const Caso c = GetParam();
  SesionPrueba p(c.via);
  huella::TerminalesMH terminales;
  p.servicios.huellas = &terminales;
  p.Relojes({RelojDelCamino(kEventosMh, kEventos)});
  bool puesto = false;
  p.vista.alTexto = [&](const std::string& t) {
    if (puesto || t != "Leyendo registraciones") return;
    puesto = true;
    p.sim.ConModulo("00042", 0, [&](sim::ModuloSimulado& m) {
      // The first event asked twice when its reply's sum is wrong.
      m.Fallas().lecturaDoble = m.Fallas().lecturasContadas + c.lectura + (c.sumaErronea ? 1 : 0);
      m.Fallas().demoraDobleMs = c.demoraMs;
      m.Fallas().dobleSoloRespuesta = c.soloRespuesta;
      m.Fallas().sumaErronea = c.sumaErronea ? 1 : 0;
    });
  };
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
  // The last event's answer come again once the read is over: a read that
  // did not go clean is checked, finds more than it asked for, and erases
  // nothing. (After a clean read the copy is dropped before the erase, or
  // waited past by it.)
  if (c.lectura == kEventos && c.sumaErronea && !c.soloRespuesta) {
    EXPECT_FALSE(r.borrado);
    EXPECT_EQ(n.enReloj, static_cast<size_t>(kEventos));
    EXPECT_EQ(r.motivo.clave, Nota::RegistrosDeMas);
    const std::string texto = TextoNota(r.motivo, kIdiomaEspanol);
    EXPECT_NE(texto.find("el reloj envi\xF3 m\xE1s de las 40 fichadas anunciadas; no se borra"), std::string::npos)
        << texto;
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

INSTANTIATE_TEST_SUITE_P(Lecturas, RespuestaDoble, ::testing::ValuesIn(Casos()),
                         [](const auto& info) { return Nombre(info.param); });

}  // namespace
}  // namespace vw
