// The MH terminal's operations for the session, against a simulated
// terminal: its events as capture lines, its erase and its clock.
#include "fingerprint/mh_terminal.h"

#include <gtest/gtest.h>

#include "fingerprint/tests/module_fixture.h"
#include "punches/mh_event_decoder.h"

namespace vw::huella {
namespace {

sim::ConfiguracionLinea LineaMh(const std::string& serie, std::vector<sim::EventoModulo> eventos) {
  sim::ConfiguracionLinea c;
  sim::ConfiguracionReloj r = RelojSim(sim::Modelo::Mh, serie);
  r.modulos.resize(1);
  r.modulos[0].eventos = std::move(eventos);
  c.relojes.push_back(r);
  return c;
}

TEST(MhTerminal, events_become_capture_lines_and_a_missing_record_is_asked_again) {
  BancoModulo b(LineaMh("00042", {{39, {2024, 12, 31, 8, 5, 9}, 1234}, {40, {2024, 12, 31, 9, 0, 0}, 7}}));
  ASSERT_TRUE(b.Abrir());
  b.sim.ConModulo("00042", 0, [](sim::ModuloSimulado& m) { m.Fallas().bloqueFaltante = 1; });
  TerminalesMH t;
  const EventoTerminal e0 = t.GetEventos(b.e, 1, 0, "   42", b.cancelar);
  ASSERT_TRUE(e0.resultado) << e0.resultado.detalle;
  EXPECT_EQ(e0.linea, "0000001234 31/12/24 08:05    42 20");
  const EventoTerminal e1 = t.GetEventos(b.e, 1, 1, "   42", b.cancelar);
  EXPECT_EQ(e1.linea, "0000000007 31/12/24 09:00    42 140");
  EXPECT_FALSE(EsFichadaMH(e1.linea));
  // Past the last event: no line, a failure.
  EXPECT_FALSE(t.GetEventos(b.e, 1, 2, "   42", b.cancelar).resultado);
}

// The terminal answers the second event read twice: reply and record, or
// the reply alone, the copy at once or while the third event is asked.
// Each event read gets its own event, and the link counts the copy as an
// exchange that did not go clean.
TEST(MhTerminal, an_answer_sent_twice_is_never_taken_for_the_next_event) {
  struct Caso {
    int64_t demoraMs;
    bool soloRespuesta;
  };
  for (const Caso& k : {Caso{0, false}, Caso{5, false}, Caso{0, true}, Caso{5, true}}) {
    SCOPED_TRACE(std::to_string(k.demoraMs) + (k.soloRespuesta ? " reply" : " reply and record"));
    BancoModulo b(LineaMh("00042", {{39, {2024, 1, 1, 8, 0, 0}, 1}, {39, {2024, 1, 1, 9, 0, 0}, 2},
                                    {39, {2024, 1, 1, 10, 0, 0}, 3}, {39, {2024, 1, 1, 11, 0, 0}, 4}}));
    ASSERT_TRUE(b.Abrir());
    b.sim.ConModulo("00042", 0, [&](sim::ModuloSimulado& m) {
      m.Fallas().lecturaDoble = 2;
      m.Fallas().demoraDobleMs = k.demoraMs;
      m.Fallas().dobleSoloRespuesta = k.soloRespuesta;
    });
    TerminalesMH t;
    for (uint32_t i = 0; i < 4; ++i) {
      const EventoTerminal e = t.GetEventos(b.e, 1, i, "   42", b.cancelar);
      ASSERT_TRUE(e.resultado) << i << ": " << e.resultado.detalle;
      EXPECT_EQ(e.linea.substr(0, 10), "000000000" + std::to_string(i + 1));
    }
    // A copy that came before the next request was sent is dropped with
    // the line's input, unseen; one that came within a wait was seen.
    if (k.demoraMs > 0 || k.soloRespuesta) {
      EXPECT_GT(b.estado.tardias.irregulares, 0);
    }
  }
}

TEST(MhTerminal, erase_and_time_reach_the_terminal_of_the_clock_s_serial) {
  BancoModulo b(LineaMh("00042", {{39, {2024, 1, 1, 8, 0, 0}, 1}, {39, {2024, 1, 1, 9, 0, 0}, 2},
                                  {39, {2024, 1, 1, 10, 0, 0}, 3}}));
  ASSERT_TRUE(b.Abrir());
  TerminalesMH t;
  EXPECT_TRUE(t.MHBorrar(b.e, 1, 2, b.cancelar));
  EXPECT_TRUE(t.MHPonerenhora(b.e, 1, "241231235959", b.cancelar));
  const auto d = b.sim.DatosDeModulo("00042");
  ASSERT_EQ(d->eventos.size(), 1u);
  EXPECT_EQ(d->eventos[0].usuario, 3u);
  ASSERT_EQ(d->puestasEnHora.size(), 1u);
  EXPECT_EQ(d->puestasEnHora[0], (FechaHora{2024, 12, 31, 23, 59, 59}));
  const HoraModulo h = HoraDeTexto("241231235959");
  EXPECT_EQ(XF1E4(h.param), std::string("\x18\x0C\x1F\x00", 4));
  EXPECT_EQ(XF1E4(h.size), std::string("\x17\x3B\x3B\x00", 4));
}

TEST(MhTerminal, a_serial_above_65535_is_never_answered) {
  // The terminal answers with its id's low 16 bits; the program asks for the
  // whole serial and takes no reply as its.
  BancoModulo b(LineaMh("70000", {{39, {2024, 1, 1, 8, 0, 0}, 1}}));
  ASSERT_TRUE(b.Abrir());
  TerminalesMH t;
  const EventoTerminal e = t.GetEventos(b.e, 1, 0, "70000", b.cancelar);
  EXPECT_FALSE(e.resultado);
  EXPECT_TRUE(e.linea.empty());
}

}  // namespace
}  // namespace vw::huella
