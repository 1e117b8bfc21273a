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
  const EventoTerminal e0 = t.GetEventos(b.e, 1, 0, "   42", RespuestaEvento::Nombrada, b.cancelar);
  ASSERT_TRUE(e0.resultado) << e0.resultado.detalle;
  EXPECT_EQ(e0.linea, "0000001234 31/12/24 08:05    42 20");
  const EventoTerminal e1 = t.GetEventos(b.e, 1, 1, "   42", RespuestaEvento::Nombrada, b.cancelar);
  EXPECT_EQ(e1.linea, "0000000007 31/12/24 09:00    42 140");
  EXPECT_FALSE(EsFichadaMH(e1.linea));
  // Past the last event: no line, a failure.
  EXPECT_FALSE(t.GetEventos(b.e, 1, 2, "   42", RespuestaEvento::Nombrada, b.cancelar).resultado);
}

// Users 1 to 4, one event each.
std::vector<sim::EventoModulo> CuatroEventos() {
  return {{39, {2024, 1, 1, 8, 0, 0}, 1}, {39, {2024, 1, 1, 9, 0, 0}, 2}, {39, {2024, 1, 1, 10, 0, 0}, 3},
          {39, {2024, 1, 1, 11, 0, 0}, 4}};
}

// Events 0 to 3 of CuatroEventos' terminal, each the line of its own user.
void LeerCuatroEventos(BancoModulo& b, RespuestaEvento respuesta) {
  TerminalesMH t;
  for (uint32_t i = 0; i < 4; ++i) {
    const EventoTerminal e = t.GetEventos(b.e, 1, i, "   42", respuesta, b.cancelar);
    ASSERT_TRUE(e.resultado) << i << ": " << e.resultado.detalle;
    EXPECT_EQ(e.linea.substr(0, 10), "000000000" + std::to_string(i + 1));
  }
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
    BancoModulo b(LineaMh("00042", CuatroEventos()));
    ASSERT_TRUE(b.Abrir());
    b.sim.ConModulo("00042", 0, [&](sim::ModuloSimulado& m) {
      m.Fallas().lecturaDoble = 2;
      m.Fallas().demoraDobleMs = k.demoraMs;
      m.Fallas().dobleSoloRespuesta = k.soloRespuesta;
    });
    LeerCuatroEventos(b, RespuestaEvento::Nombrada);
    // A copy that came before the next request was sent is dropped with
    // the line's input, unseen; one that came within a wait was seen.
    if (k.demoraMs > 0 || k.soloRespuesta) {
      EXPECT_GT(b.estado.tardias.irregulares, 0);
    }
  }
}

// The second event's record comes cut short and its answer goes again at
// once or a few milliseconds later: the cut record with the copied reply
// run into it makes 17 bytes whose user id would be the reply's first
// bytes. No such event is taken: the record is refused, the event asked
// again, and the link counts the exchange as not clean.
TEST(MhTerminal, a_cut_record_with_a_reply_run_into_it_is_never_taken_for_an_event) {
  struct Caso {
    int largo;  // the bytes the cut record keeps
    int64_t demoraMs;
  };
  for (const Caso& k : {Caso{8, 0}, Caso{8, 5}, Caso{1, 0}, Caso{13, 0}, Caso{15, 0}, Caso{16, 0}, Caso{15, 5}}) {
    SCOPED_TRACE(std::to_string(k.largo) + " bytes, copy after " + std::to_string(k.demoraMs) + " ms");
    BancoModulo b(LineaMh("00042", CuatroEventos()));
    ASSERT_TRUE(b.Abrir());
    b.sim.ConModulo("00042", 0, [&](sim::ModuloSimulado& m) {
      m.Fallas().bloqueCortado = 1;
      m.Fallas().bloquesEnteros = 1;
      m.Fallas().largoCortado = k.largo;
      m.Fallas().lecturaDoble = 2;
      m.Fallas().demoraDobleMs = k.demoraMs;
    });
    LeerCuatroEventos(b, RespuestaEvento::Nombrada);
    // A record cut before its end byte: what came behind it was a reply's.
    if (k.largo < 16) {
      EXPECT_GT(b.estado.tardias.irregulares, 0);
    }
  }
}

// A terminal whose replies carry another param than the event asked: the
// read that takes only the reply naming the event fails, and says the
// terminal answered naming another event; the read that takes any reply
// gets every event. A terminal that falls silent says nothing of the kind.
TEST(MhTerminal, a_terminal_whose_replies_name_no_event_is_read_by_any_reply) {
  BancoModulo b(LineaMh("00042", CuatroEventos()));
  ASSERT_TRUE(b.Abrir());
  b.sim.ConModulo("00042", 0, [](sim::ModuloSimulado& m) { m.Fallas().paramEvento = 0; });
  TerminalesMH t;
  // Event 0 named by chance; event 1 never.
  EXPECT_TRUE(t.GetEventos(b.e, 1, 0, "   42", RespuestaEvento::Nombrada, b.cancelar).resultado);
  const EventoTerminal sinNombre = t.GetEventos(b.e, 1, 1, "   42", RespuestaEvento::Nombrada, b.cancelar);
  EXPECT_FALSE(sinNombre.resultado);
  EXPECT_TRUE(sinNombre.otroEvento);
  EXPECT_TRUE(sinNombre.linea.empty());
  LeerCuatroEventos(b, RespuestaEvento::Cualquiera);

  b.sim.ConModulo("00042", 0, [](sim::ModuloSimulado& m) {
    m.Fallas().paramEvento = -1;
    m.Fallas().silencio = -1;
  });
  const EventoTerminal callado = t.GetEventos(b.e, 1, 2, "   42", RespuestaEvento::Nombrada, b.cancelar);
  EXPECT_FALSE(callado.resultado);
  EXPECT_FALSE(callado.otroEvento);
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
  const EventoTerminal e = t.GetEventos(b.e, 1, 0, "70000", RespuestaEvento::Nombrada, b.cancelar);
  EXPECT_FALSE(e.resultado);
  EXPECT_TRUE(e.linea.empty());
}

}  // namespace
}  // namespace vw::huella
