// The simulator's faults against the link: what each one must end in, the
// bytes and the monitor lines it leaves. Faults that end in a wait run in
// memory on the fake clock; the ones that belong to a real wire (a dropped
// TCP connection, a datagram from a stranger) run on real sockets.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "e2e_fixture.h"
#include "link/link_support.h"
#include "link/command_engine.h"
#include "link/frame.h"
#include "link/memory.h"
#include "link/model.h"
#include "link/monitor_log.h"

namespace vw::e2e {
namespace {

std::string NombreParametro(const ::testing::TestParamInfo<Transporte>& i) { return Nombre(i.param); }

// A connected VORN clock 00123 and what has happened since a mark.
struct Reloj123 {
  explicit Reloj123(Transporte t, sim::ConfiguracionReloj r = Reloj(sim::Modelo::Vorn)) : b(t, {r}) {
    if (!b.Listo()) return;
    conectado = b.Conectar();
    Marcar();
  }
  void Marcar() {
    lineas = b.Marca();
    recibidos = b.Recibidos().size();
    pitidos = b.vista.pitidos;
    ms = b.Ms();
  }
  // Frames of `comando` that went out since the mark.
  int Tramas(const std::string& comando) const {
    const auto salida = b.Monitor("OUT", lineas);
    return static_cast<int>(std::count(salida.begin(), salida.end(),
                                       EscaparMonitor(b.textos, ArmarTramaComando("00123", comando))));
  }
  std::vector<std::string> Salida() const { return b.Monitor("OUT", lineas); }
  int Salidas(const std::string& dato) const {
    const auto salida = Salida();
    return static_cast<int>(std::count(salida.begin(), salida.end(), dato));
  }
  std::vector<std::string> Entrada() const { return b.Monitor("IN ", lineas); }
  std::vector<sim::Contestacion> Contestaciones() {
    std::vector<sim::Contestacion> r;
    const auto todos = b.Recibidos();
    for (std::size_t i = recibidos; i < todos.size(); ++i) r.push_back(todos[i].contestacion);
    return r;
  }
  int Pitidos() const { return b.vista.pitidos - pitidos; }
  int64_t Transcurrido() { return b.Ms() - ms; }
  // A command with an answer of `largo`, as the identification asks "B".
  std::optional<std::string> Pedir(const std::string& comando, int largo = 18) {
    if (!b.Comando(comando)) return std::nullopt;
    b.ultimo = RecibirRespuesta(b.e, b.config.RelojActual, comando, largo, ReglaRespuesta::Reintentar, b.cancelar);
    const std::string& respuesta = b.ultimo.trama;
    ultimaRespuesta = respuesta;
    if (!b.ultimo) return std::nullopt;
    return respuesta.substr(1, respuesta.size() - 3);
  }
  int Intentos() const { return b.transporte.via == Via::Serie ? 5 : 4; }

  BancoEnlace b;
  bool conectado = false;
  std::size_t lineas = 0, recibidos = 0;
  int pitidos = 0;
  int64_t ms = 0;
  std::string ultimaRespuesta;
};

using sim::Contestacion;

// --- Faults that need no waiting: every transport, in memory and real ---

class E2eFallas : public ::testing::TestWithParam<Transporte> {};

TEST_P(E2eFallas, a_nak_some_times_is_followed_by_the_frame_again_until_it_is_taken) {
  Reloj123 r(GetParam());
  ASSERT_TRUE(r.conectado) << r.b.error;
  r.b.Fallas("00123", [](sim::FallasReloj& f) { f.nak = 2; });
  EXPECT_TRUE(r.b.Comando("W9012A5"));
  EXPECT_EQ(r.Tramas("W9012A5"), 3);
  EXPECT_EQ(r.Entrada(), (std::vector<std::string>{"<15>", "<15>", "<6>"}));
  EXPECT_EQ(r.Contestaciones(), (std::vector<Contestacion>{Contestacion::Nak, Contestacion::Nak, Contestacion::Ack}));
  EXPECT_EQ(r.Pitidos(), 2);
  EXPECT_EQ(r.b.MemoriaHex("00123", 0x9012, 1), "A5");
}

TEST_P(E2eFallas, a_nak_on_every_attempt_fails_the_command_after_its_attempts) {
  Reloj123 r(GetParam());
  ASSERT_TRUE(r.conectado) << r.b.error;
  const std::string antes = r.b.MemoriaHex("00123", 0x9012, 1);
  r.b.Fallas("00123", [](sim::FallasReloj& f) { f.nak = 100; });
  EXPECT_FALSE(r.b.Comando("W9012A5"));
  EXPECT_EQ(r.Tramas("W9012A5"), r.Intentos());
  EXPECT_EQ(r.Pitidos(), r.Intentos());
  EXPECT_EQ(r.b.ultimo.motivo, MotivoFallo::SinAcuse);
  EXPECT_EQ(r.b.ultimo.intento, r.Intentos());
  EXPECT_EQ(r.b.MemoriaHex("00123", 0x9012, 1), antes) << "a refused write is not done";
  // The clock answers again once the fault is gone.
  r.b.Fallas("00123", [](sim::FallasReloj& f) { f.nak = 0; });
  EXPECT_TRUE(r.b.Comando("W9012A5"));
}

// A damaged answer: to "A" it is asked for again (NAK); to a memory read it
// is acknowledged and the read sent again.
struct CasoRespuesta {
  const char* nombre;
  std::function<void(sim::FallasReloj&)> falla;
  int pitidosIdent;  // a wrong check character beeps, bad framing does not
};

TEST_P(E2eFallas, a_damaged_answer_is_asked_again_or_read_again) {
  const std::vector<CasoRespuesta> casos = {
      {"bcc", [](sim::FallasReloj& f) { f.bccErroneo = 1; }, 1},
      {"etx", [](sim::FallasReloj& f) { f.etxAdelantado = 1; }, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Reloj123 r(GetParam());
    ASSERT_TRUE(r.conectado) << r.b.error;

    r.b.Fallas("00123", c.falla);
    const auto ident = r.Pedir("A");
    ASSERT_TRUE(ident);
    EXPECT_EQ(*ident, r.b.sim.Datos("00123")->identificacion);
    EXPECT_EQ(r.Tramas("A"), 1) << "the clock sends the answer again by itself";
    const auto salida = r.Salida();
    ASSERT_FALSE(salida.empty());
    EXPECT_EQ(std::vector<std::string>(salida.begin() + 1, salida.end()),
              (std::vector<std::string>{"<15>", "<6>"}));
    EXPECT_EQ(r.Pitidos(), c.pitidosIdent);

    r.Marcar();
    r.b.Fallas("00123", c.falla);
    const ResultadoEnlace bloque = LeerBloque(r.b.e, 1, 0x9000, r.b.cancelar);
    EXPECT_TRUE(bloque);
    EXPECT_EQ(bloque.datos, r.b.MemoriaHex("00123", 0x9000, 16));
    EXPECT_EQ(r.Tramas("99000"), 2);
    EXPECT_EQ(r.Salidas("<15>"), 0) << "a read is never NAKed";
    EXPECT_EQ(r.Pitidos(), 1);
  }
}

TEST_P(E2eFallas, a_memory_fault_shows_in_the_status_until_the_clock_is_rehabilitated) {
  auto reloj = Reloj(sim::Modelo::Vorn);
  reloj.fallasIniciales.errorMemoria = true;
  Reloj123 r(GetParam(), reloj);
  ASSERT_TRUE(r.conectado) << r.b.error;
  EXPECT_EQ(r.b.estado.EstadoReloj.texto.substr(1, 1), "2");
  EXPECT_TRUE(r.b.Comando("b"));
  EXPECT_TRUE(ReconocerEquipo(r.b.e, 1, r.b.cancelar));
  EXPECT_EQ(r.b.estado.EstadoReloj.texto.substr(1, 1), "0");

  // An NW clock tells its fault kind in the identification.
  auto nw = Reloj(sim::Modelo::Nwl1);
  nw.fallasIniciales.errorMemoria = true;
  nw.fallasIniciales.tipoErrorNw = "02";
  Reloj123 n(GetParam(), nw);
  ASSERT_TRUE(n.conectado);
  EXPECT_EQ(n.b.estado.IdentReloj.texto.substr(0, 4), "LE02");
}

INSTANTIATE_TEST_SUITE_P(Transportes, E2eFallas, ::testing::ValuesIn(TodosLosTransportes()), NombreParametro);

// --- Faults that end in waits: in memory, on the fake clock ---

class E2eFallasConEspera : public ::testing::TestWithParam<Transporte> {};

TEST_P(E2eFallasConEspera, a_silent_clock_costs_every_attempt_its_whole_wait) {
  Reloj123 r(GetParam());
  ASSERT_TRUE(r.conectado) << r.b.error;
  r.b.Fallas("00123", [](sim::FallasReloj& f) { f.silencio = -1; });
  EXPECT_FALSE(r.b.Comando("W9012A5"));
  const int64_t espera = r.b.transporte.via == Via::Serie ? 2000 : 3000;
  EXPECT_EQ(r.Tramas("W9012A5"), r.Intentos());
  EXPECT_GE(r.Transcurrido(), r.Intentos() * espera);
  EXPECT_LT(r.Transcurrido(), r.Intentos() * espera + 100);
  EXPECT_EQ(r.Pitidos(), r.Intentos());
  EXPECT_TRUE(r.Entrada().empty());
  EXPECT_EQ(r.b.ultimo.motivo, MotivoFallo::SinAcuse);
}

TEST_P(E2eFallasConEspera, a_late_acknowledgement_is_waited_for_or_the_frame_sent_again) {
  struct Caso {
    int64_t demoraMs;
    int tramas;
    int pitidos;
  };
  // 1.5 s is within every wait; 3.5 s is past the serial 2 s and the
  // network 3 s: the frame goes again and the late ACK answers it. The
  // clock may answer the second frame as late: its answer is
  // acknowledged once that reply was due (as late after the second frame
  // as the first came after the first, and one wait more) and what came
  // dropped, so no later command takes it for its own.
  const int64_t espera = GetParam().via == Via::Serie ? 2000 : 3000;
  for (const Caso& c : {Caso{1500, 1, 0}, Caso{3500, 2, 1}}) {
    SCOPED_TRACE(c.demoraMs);
    Reloj123 r(GetParam());
    ASSERT_TRUE(r.conectado) << r.b.error;
    r.b.Fallas("00123", [&](sim::FallasReloj& f) {
      f.ackTardio = 1;
      f.demoraAckMs = c.demoraMs;
    });
    const auto estado = r.Pedir("B");
    ASSERT_TRUE(estado);
    EXPECT_EQ(estado->size(), 15u);
    EXPECT_EQ(r.Tramas("B"), c.tramas);
    EXPECT_EQ(r.Pitidos(), c.pitidos);
    EXPECT_GE(r.Transcurrido(), c.demoraMs);
    const int64_t fin = c.tramas == 1 ? c.demoraMs : espera + c.demoraMs + espera;
    EXPECT_LT(r.Transcurrido(), fin + 100);
    const auto entrada = r.Entrada();
    const bool descartado = std::any_of(entrada.begin(), entrada.end(), [](const std::string& l) {
      return l.find("Descartado: <6>") != std::string::npos;
    });
    EXPECT_EQ(descartado, c.tramas == 2);
    // The next command gets its own answer.
    const auto ident = r.Pedir("A");
    ASSERT_TRUE(ident);
    EXPECT_EQ(*ident, r.b.sim.Datos("00123")->identificacion);
  }
}

TEST_P(E2eFallasConEspera, a_short_answer_is_waited_out_then_asked_again) {
  Reloj123 r(GetParam());
  ASSERT_TRUE(r.conectado) << r.b.error;
  r.b.Fallas("00123", [](sim::FallasReloj& f) {
    f.respuestaCorta = 1;
    f.bytesFaltantes = 3;
  });
  const auto ident = r.Pedir("A");
  const auto entrada = r.Entrada();
  ASSERT_GE(entrada.size(), 2u);
  EXPECT_EQ(entrada[1].substr(0, 7), "Error: ");
  EXPECT_GE(r.Transcurrido(), 7000);
  if (r.b.transporte.via == Via::Serie) {
    // What came is dropped and the clock's second answer is whole.
    ASSERT_TRUE(ident);
    EXPECT_EQ(*ident, r.b.sim.Datos("00123")->identificacion);
    EXPECT_EQ(r.Pitidos(), 1);
  } else {
    // On the network the partial answer stays in the buffer and the
    // answers sent again never line up with it: the command fails after
    // its five attempts, and says so.
    EXPECT_FALSE(ident);
    EXPECT_EQ(r.Salidas("<15>"), 5);
  }

}

TEST_P(E2eFallasConEspera, a_short_answer_to_a_memory_read_is_waited_out_then_read_again) {
  // Acknowledged and the read sent again: on the network too, as the
  // buffer is emptied before every command. What is missing of the short
  // answer may still come: it is waited for one answer's wait more and
  // dropped before the read goes again.
  Reloj123 r(GetParam());
  ASSERT_TRUE(r.conectado) << r.b.error;
  r.b.Fallas("00123", [](sim::FallasReloj& f) { f.respuestaCorta = 1; });
  const ResultadoEnlace bloque = LeerBloque(r.b.e, 1, 0x9000, r.b.cancelar);
  EXPECT_TRUE(bloque);
  EXPECT_EQ(bloque.datos, r.b.MemoriaHex("00123", 0x9000, 16));
  EXPECT_EQ(r.Tramas("99000"), 2);
  EXPECT_EQ(r.Salidas("<15>"), 0);
  EXPECT_GE(r.Transcurrido(), 2 * 7000);
  EXPECT_LT(r.Transcurrido(), 2 * 7000 + 100);
}

TEST_P(E2eFallasConEspera, an_answer_that_never_comes_fails_after_five_waits) {
  Reloj123 r(GetParam());
  ASSERT_TRUE(r.conectado) << r.b.error;
  r.b.Fallas("00123", [](sim::FallasReloj& f) {
    f.respuestaCorta = 100;
    f.bytesFaltantes = 18;
  });
  EXPECT_FALSE(r.Pedir("A"));
  EXPECT_EQ(r.ultimaRespuesta, std::string(17, ' ') + "U");
  EXPECT_GE(r.Transcurrido(), 5 * 7000);
  EXPECT_LT(r.Transcurrido(), 5 * 7000 + 100);
  EXPECT_EQ(r.Salidas("<15>"), 5);
  EXPECT_EQ(r.b.ultimo.motivo, MotivoFallo::SinRespuesta);
}

// An answer whose first bytes come in time and the rest just after its
// wait is a late reply as much as one that does not come at all: its rest,
// and the clock's sending again after the NAK, answer nothing later. Record
// by record the records come each once and in order; a memory read is read
// again and the next read gets its own block.
TEST_P(E2eFallasConEspera, an_answer_split_past_its_wait_answers_nothing_later) {
  sim::ConfiguracionReloj c = Reloj(sim::Modelo::Vorn);
  c.fichadas.cantidad = 8;
  Reloj123 r(GetParam(), c);
  ASSERT_TRUE(r.conectado) << r.b.error;
  auto partir = [&](const std::string& desde, int trama, int64_t ms) {
    r.b.Fallas("00123", [&](sim::FallasReloj& f) {
      f.partidaDesde = desde;
      f.tramasPartidas = {trama};
      f.bytesPartida = 5;
      f.demoraPartidaMs = ms;
      f.tramasContadas = 0;
    });
  };
  for (int64_t ms : {6950, 7050}) {
    SCOPED_TRACE(ms);
    const RespuestasTardias antes = r.b.estado.tardias;
    partir("0", 3, ms);
    ASSERT_TRUE(r.Pedir("B"));
    ASSERT_TRUE(r.b.Comando("0"));
    std::vector<std::string> registros;
    for (int i = 0; i < 8; ++i) {
      const ResultadoEnlace x = RecibirRespuesta(r.b.e, 1, "0", 18, ReglaRespuesta::Reintentar, r.b.cancelar);
      ASSERT_TRUE(x) << i;
      EXPECT_EQ(std::count(registros.begin(), registros.end(), x.datos), 0) << "record " << i + 1 << " twice";
      registros.push_back(x.datos);
    }
    std::string sobrante;
    EXPECT_TRUE(DescartarRespuestasTardias(r.b.e, 1, 7000, sobrante, r.b.cancelar));
    EXPECT_EQ(sobrante, "") << "the clock has nothing more to send";
    const RespuestasTardias despues = r.b.estado.tardias;
    EXPECT_EQ(despues.llegadas != antes.llegadas, ms > 7000);
    EXPECT_EQ(despues.irregulares != antes.irregulares, ms > 7000);

    partir("9B000", 1, ms);
    const ResultadoEnlace b000 = LeerBloque(r.b.e, 1, 0xB000, r.b.cancelar);
    ASSERT_TRUE(b000);
    EXPECT_EQ(b000.datos, r.b.MemoriaHex("00123", 0xB000, 16));
    const ResultadoEnlace b010 = LeerBloque(r.b.e, 1, 0xB010, r.b.cancelar);
    ASSERT_TRUE(b010);
    EXPECT_EQ(b010.datos, r.b.MemoriaHex("00123", 0xB010, 16));
  }
}

INSTANTIATE_TEST_SUITE_P(Transportes, E2eFallasConEspera, ::testing::ValuesIn(TransportesEnMemoria()),
                         NombreParametro);

// --- Faults of a real wire ---

TEST(E2eFallasDeRed, a_tcp_connection_dropped_between_commands_is_made_again_before_the_next) {
  Reloj123 r({Via::Tcp, Modo::Real});
  ASSERT_TRUE(r.conectado) << r.b.error;
  r.b.sim.CortarConexion(r.b.linea);
  ASSERT_TRUE(r.b.EsperarBitacora("conexion cortada"));
  const auto estado = r.Pedir("B");
  ASSERT_TRUE(estado);
  EXPECT_EQ(r.Tramas("B"), 1);
  EXPECT_EQ(r.b.Monitor("---", r.lineas), (std::vector<std::string>{"Cerrar COMM # 0", "Cerrar COMM # 0", "Abrir COMM # 0"}));
}

TEST(E2eFallasDeRed, a_tcp_connection_dropped_under_a_command_fails_it_and_the_next_reconnects) {
  Reloj123 r({Via::Tcp, Modo::Real});
  ASSERT_TRUE(r.conectado) << r.b.error;
  r.b.Fallas("00123", [](sim::FallasReloj& f) { f.cortarConexion = 1; });
  EXPECT_FALSE(r.b.Comando("W9012A5"));
  EXPECT_EQ(r.Contestaciones(), std::vector<Contestacion>{Contestacion::ConexionCortada});
  EXPECT_EQ(TextoFalloEnlace(r.b.e, r.b.ultimo).substr(0, 7), "Error: ");
  EXPECT_EQ(r.b.ultimo.motivo, MotivoFallo::ErrorLinea);

  r.Marcar();
  EXPECT_TRUE(r.b.Comando("W9012A5"));
  EXPECT_EQ(r.b.MemoriaHex("00123", 0x9012, 1), "A5");
  const auto eventos = r.b.Monitor("---", r.lineas);
  EXPECT_NE(std::find(eventos.begin(), eventos.end(), "Abrir COMM # 0"), eventos.end());
}

TEST(E2eFallasDeRed, an_answer_from_another_udp_sender_is_dropped_and_logged) {
  Reloj123 r({Via::Udp, Modo::Real});
  ASSERT_TRUE(r.conectado) << r.b.error;
  r.b.Fallas("00123", [](sim::FallasReloj& f) { f.remitenteAjeno = 1; });
  const auto estado = r.Pedir("B");
  ASSERT_TRUE(estado);
  EXPECT_EQ(*estado, r.b.estado.EstadoReloj.texto) << "the clock's own status, as at the identification";
  // The stranger's ACK and answer were not taken: the frame went again.
  EXPECT_EQ(r.Tramas("B"), 2);
  EXPECT_EQ(r.Pitidos(), 1);
  const auto eventos = r.b.Monitor("---", r.lineas);
  const std::string anfitrion = r.b.Direccion().substr(0, r.b.Direccion().find(':'));
  ASSERT_FALSE(eventos.empty());
  EXPECT_EQ(eventos[0].rfind("UDP ignorado de " + anfitrion + ":", 0), 0u) << eventos[0];
  EXPECT_NE(eventos[0].find(": <6>"), std::string::npos) << eventos[0];
  EXPECT_EQ(r.Entrada().front(), "<6>");  // the clock's own, on the second attempt
}

}  // namespace
}  // namespace vw::e2e
