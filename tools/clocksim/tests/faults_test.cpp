// Every fault switch, seen from the PC side of an in-memory line.
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/clocksim/hex.h"
#include "tools/clocksim/punch_generator.h"
#include "tools/clocksim/tests/pc_side.h"

namespace vw::sim {
namespace {

using prueba::ACK;
using prueba::Banco;
using prueba::NAK;
using prueba::Reloj;

std::vector<Contestacion> Contestaciones(Banco& b, const std::string& serie) {
  std::vector<Contestacion> r;
  for (const auto& c : b.Datos(serie).comandos) r.push_back(c.contestacion);
  return r;
}

// The status asked, then the transfer "0": its first record frame, which
// is acknowledged.
std::string PrimerRegistro(Banco& b) {
  b.pc.Pedir("00001", "B", 18);
  const auto i = b.pc.Comando("00001", "0");
  EXPECT_TRUE(prueba::RespuestaValida(i.respuesta, 18));
  b.pc.Enviar(std::string(1, ACK));
  return i.respuesta;
}

TEST(Faults, nak_k_times_refuses_the_command_then_takes_it) {
  ConfiguracionReloj c = Reloj(Modelo::Kora, "1", 3);
  c.fallasIniciales.nak = 2;
  Banco b({c});
  EXPECT_EQ(b.pc.Comando("00001", "2").acuse, NAK);
  EXPECT_EQ(b.pc.Comando("00001", "2").acuse, NAK);
  EXPECT_EQ(b.Datos("1").fichadas.size(), 3u);  // a refused erase erases nothing
  EXPECT_EQ(b.pc.Comando("00001", "2").acuse, ACK);
  EXPECT_TRUE(b.Datos("1").fichadas.empty());
  EXPECT_EQ(Contestaciones(b, "1"), (std::vector{Contestacion::Nak, Contestacion::Nak, Contestacion::Ack}));
}

// From the reply to a command on: the command itself is taken, the next k
// frames are refused, and the clock takes what comes after them.
TEST(Faults, nak_after_a_command_refuses_the_next_k_frames) {
  ConfiguracionReloj c = Reloj(Modelo::Kora, "1");
  c.fallasIniciales.nakDesde = "500002";
  c.fallasIniciales.nak = 2;
  Banco b({c});
  for (const char* tarjeta : {"500001", "500002"}) EXPECT_EQ(b.pc.Comando("00001", tarjeta).acuse, ACK);
  EXPECT_EQ(b.pc.Comando("00001", "500003").acuse, NAK);
  EXPECT_EQ(b.pc.Comando("00001", "500003").acuse, NAK);
  EXPECT_EQ(b.pc.Comando("00001", "500003").acuse, ACK);
  EXPECT_EQ(b.Datos("1").tarjetas["HAB"], (std::vector<std::string>{"00001", "00002", "00003"}));
}

// A lost erase frame: the clock neither erases nor answers; the frames
// around it, and the next erase, are the clock's as ever.
TEST(Faults, a_lost_erase_is_neither_done_nor_answered) {
  ConfiguracionReloj c = Reloj(Modelo::Kora, "1", 3);
  c.fallasIniciales.borradosPerdidos = 1;
  Banco b({c});
  EXPECT_EQ(b.pc.Comando("00001", "A").acuse, ACK);
  EXPECT_EQ(b.pc.Comando("00001", "2", 3000).acuse, 0);
  EXPECT_EQ(b.Datos("1").fichadas.size(), 3u);
  EXPECT_EQ(b.pc.Comando("00001", "2").acuse, ACK);
  EXPECT_TRUE(b.Datos("1").fichadas.empty());
  EXPECT_EQ(Contestaciones(b, "1"), (std::vector{Contestacion::Ack, Contestacion::Perdida, Contestacion::Ack}));
}

TEST(Faults, silence_answers_nothing_for_k_frames_or_for_good) {
  ConfiguracionReloj c = Reloj(Modelo::Vorn, "1");
  c.fallasIniciales.silencio = 1;
  Banco b({c});
  EXPECT_EQ(b.pc.Comando("00001", "A", 3000).acuse, 0);
  EXPECT_EQ(b.pc.Comando("00001", "A").acuse, ACK);
  b.sim.CambiarFallas("1", [](FallasReloj& f) { f.silencio = -1; });
  for (int i = 0; i < 3; ++i) EXPECT_EQ(b.pc.Comando("00001", "A", 100).acuse, 0);
}

// From the reply to a command on: the command itself is answered, the next
// k frames are not, and the clock answers again after them. A punch can be
// made after the n-th time the clock answers a command.
TEST(Faults, silence_after_a_command_and_a_punch_after_its_n_th_answer) {
  ConfiguracionReloj c = Reloj(Modelo::Vorn, "1", 2);
  c.fallasIniciales.silencioDesde = "2";
  c.fallasIniciales.silencio = 2;
  c.fallasIniciales.ficharTras = "9900C";
  c.fallasIniciales.ficharVez = 2;
  Banco b({c});
  EXPECT_EQ(b.pc.Comando("00001", "A").acuse, ACK);
  b.pc.Pedir("00001", "9900C", 35);
  EXPECT_EQ(b.Datos("1").fichadas.size(), 2u);
  b.pc.Pedir("00001", "9900C", 35);
  EXPECT_EQ(b.Datos("1").fichadas.size(), 3u);
  EXPECT_EQ(b.pc.Comando("00001", "2").acuse, ACK);
  EXPECT_EQ(b.pc.Comando("00001", "9900C", 500).acuse, 0);
  EXPECT_EQ(b.pc.Comando("00001", "9900C", 500).acuse, 0);
  EXPECT_EQ(b.pc.Comando("00001", "A").acuse, ACK);
  EXPECT_EQ(b.Datos("1").fichadas.size(), 0u);
}

TEST(Faults, late_ack_leaves_after_its_delay_with_the_answer_behind_it) {
  ConfiguracionReloj c = Reloj(Modelo::Vorn, "1");
  c.fallasIniciales.ackTardio = 1;
  c.fallasIniciales.demoraAckMs = 2500;
  Banco b({c});
  b.pc.Enviar(prueba::Trama("00001", "A"));
  EXPECT_EQ(b.pc.Recibir(2499), "");
  const std::string r = b.pc.Recibir(1);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r[0], ACK);
  EXPECT_TRUE(prueba::RespuestaValida(r.substr(1), 18));
  EXPECT_EQ(Contestaciones(b, "1"), std::vector{Contestacion::AckTardio});
}

// From the read of 0xB000 on, two replies leave 2100 and 5000 ms late; the
// one after them is due at once but leaves behind them, and then the clock
// is quick again.
TEST(Faults, a_clock_that_slows_down_for_a_while_keeps_its_replies_in_order) {
  ConfiguracionReloj c = Reloj(Modelo::Vorn, "1");
  c.fallasIniciales.demorasDesde = "9B000";
  c.fallasIniciales.demoras = {2100, 5000};
  Banco b({c});
  EXPECT_EQ(b.pc.Comando("00001", "A").acuse, ACK);
  b.pc.Enviar(prueba::Trama("00001", "9B000"));
  EXPECT_EQ(b.pc.Recibir(2099), "");
  b.pc.Enviar(prueba::Trama("00001", "9B010"));
  b.pc.Enviar(prueba::Trama("00001", "9B020"));
  const std::string primera = b.pc.Recibir(1);
  ASSERT_EQ(primera.size(), 36u);
  EXPECT_EQ(prueba::Datos(primera.substr(1)), HexDeBytes(*b.sim.Memoria("1", 0xB000, 16)));
  // The reply to 9B010 leaves 5000 ms after it came; the reply to 9B020,
  // due at once, waits for it.
  EXPECT_EQ(b.pc.Recibir(4998), "");
  const std::string siguientes = b.pc.Recibir(1);
  ASSERT_EQ(siguientes.size(), 72u);
  EXPECT_EQ(prueba::Datos(siguientes.substr(1, 35)), HexDeBytes(*b.sim.Memoria("1", 0xB010, 16)));
  EXPECT_EQ(prueba::Datos(siguientes.substr(37)), HexDeBytes(*b.sim.Memoria("1", 0xB020, 16)));
  EXPECT_EQ(b.pc.Comando("00001", "A").acuse, ACK);
}

// Record 3 of a transfer: its first 5 bytes with the ACK of record 2, the
// rest 7050 ms later; a NAK meanwhile has the record sent again behind it.
TEST(Faults, a_split_frame_sends_its_first_bytes_in_time_and_the_rest_late) {
  ConfiguracionReloj c = Reloj(Modelo::Kora, "1", 4);
  c.fallasIniciales.partidaDesde = "0";
  c.fallasIniciales.tramasPartidas = {3};
  c.fallasIniciales.bytesPartida = 5;
  c.fallasIniciales.demoraPartidaMs = 7050;
  Banco b({c});
  PrimerRegistro(b);
  const std::string segundo = b.pc.Recibir();
  ASSERT_TRUE(prueba::RespuestaValida(segundo, 18));
  b.pc.Enviar(std::string(1, ACK));
  const std::string parte = b.pc.Recibir(7000);
  ASSERT_EQ(parte.size(), 5u);
  b.pc.Enviar(std::string(1, NAK));
  const std::string resto = b.pc.Recibir(49);
  EXPECT_EQ(resto, "");
  const std::string llega = b.pc.Recibir(1);
  ASSERT_EQ(llega.size(), 13u + 18u);
  EXPECT_TRUE(prueba::RespuestaValida(parte + llega.substr(0, 13), 18));
  EXPECT_EQ(llega.substr(13), parte + llega.substr(0, 13));  // the same record again, whole
  EXPECT_NE(parte + llega.substr(0, 13), segundo);
  EXPECT_TRUE(b.Datos("1").fallas.tramasPartidas.empty());  // once only
}

// Record 1 of a transfer sent twice, its copy 5 ms behind as a network
// would deliver it: record 2, sent when record 1 is acknowledged, does not
// wait for the copy, which comes on its own afterwards.
TEST(Faults, a_late_copy_of_a_frame_comes_on_its_own_after_later_answers) {
  ConfiguracionReloj c = Reloj(Modelo::Kora, "1", 3);
  c.fallasIniciales.doblesDesde = "0";
  c.fallasIniciales.tramasDobles = {1};
  c.fallasIniciales.demoraCopiaMs = 5;
  Banco b({c});
  const std::string primero = PrimerRegistro(b);
  const std::string segundo = b.pc.Recibir();
  ASSERT_TRUE(prueba::RespuestaValida(segundo, 18));
  EXPECT_NE(segundo, primero);
  EXPECT_EQ(b.pc.Recibir(3), "");
  EXPECT_EQ(b.pc.Recibir(2), primero);
}

// One frame in N lost, either way: some commands go unanswered, the rest
// are answered as on a whole line, and the same seed loses the same frames.
TEST(Faults, a_lossy_line_loses_frames_either_way_the_same_for_the_same_seed) {
  auto perdidas = [](uint64_t semilla) {
    ConfiguracionReloj c = Reloj(Modelo::Kora, "1");
    c.fallasIniciales.perdidaUnaEn = 4;
    c.fallasIniciales.semillaPerdida = semilla;
    Banco b({c});
    std::string r;
    for (int i = 0; i < 40; ++i) r += b.pc.Comando("00001", "A", 100).acuse == ACK ? 'a' : '-';
    return r;
  };
  const std::string una = perdidas(3);
  EXPECT_EQ(una, perdidas(3));
  EXPECT_NE(una, perdidas(4));
  const auto faltan = std::count(una.begin(), una.end(), '-');
  EXPECT_GT(faltan, 2);
  EXPECT_LT(faltan, 30);
}

TEST(Faults, damaged_answers_fail_the_pc_checks_and_come_right_after_a_nak) {
  struct Caso {
    const char* nombre;
    std::function<void(FallasReloj&)> poner;
    size_t largoRecibido;
    bool etxEnSuLugar;
  };
  const Caso casos[] = {
      {"bcc", [](FallasReloj& f) { f.bccErroneo = 1; }, 18, true},
      {"etx", [](FallasReloj& f) { f.etxAdelantado = 1; }, 18, false},
      {"corta", [](FallasReloj& f) { f.respuestaCorta = 1; f.bytesFaltantes = 5; }, 13, false},
  };
  for (const auto& c : casos) {
    Banco b({Reloj(Modelo::Kora, "1")});
    b.sim.CambiarFallas("1", c.poner);
    auto i = b.pc.Comando("00001", "A");
    ASSERT_EQ(i.acuse, ACK) << c.nombre;
    EXPECT_EQ(i.respuesta.size(), c.largoRecibido) << c.nombre;
    EXPECT_FALSE(prueba::RespuestaValida(i.respuesta, 18)) << c.nombre;
    if (i.respuesta.size() == 18) {
      EXPECT_EQ(i.respuesta[16] == prueba::ETX, c.etxEnSuLugar) << c.nombre;
    }
    b.pc.Enviar(std::string(1, NAK));
    EXPECT_TRUE(prueba::RespuestaValida(b.pc.Recibir(), 18)) << c.nombre;
  }
}

TEST(Faults, a_bad_check_character_from_the_pc_is_refused) {
  Banco b({Reloj(Modelo::Kora, "1")});
  std::string t = prueba::Trama("00001", "A");
  t.back() = static_cast<char>(t.back() ^ 0x40);
  b.pc.Enviar(t);
  EXPECT_EQ(b.pc.Recibir(), std::string(1, NAK));
  EXPECT_EQ(Contestaciones(b, "1"), std::vector{Contestacion::NakBccErroneo});
}

TEST(Faults, record_stream_stops_early_after_k_records) {
  ConfiguracionReloj c = Reloj(Modelo::Kora, "1", 5);
  c.fallasIniciales.cortarFlujoTras = 2;
  Banco b({c});
  PrimerRegistro(b);
  EXPECT_TRUE(prueba::RespuestaValida(b.pc.Recibir(), 18));
  b.pc.Enviar(std::string(1, ACK));
  EXPECT_EQ(b.pc.Recibir(7000), "");  // the third never comes
  EXPECT_EQ(b.Datos("1").fichadas.size(), 5u);
  EXPECT_EQ(b.Datos("1").fallas.cortarFlujoTras, -1);  // once only
}

TEST(Faults, memory_fault_shows_in_the_status_until_rehabilitation) {
  ConfiguracionReloj c = Reloj(Modelo::Vorn, "1");
  c.fallasIniciales.errorMemoria = true;
  Banco b({c});
  EXPECT_EQ(b.pc.Pedir("00001", "B", 18)[1], '2');
  EXPECT_EQ(b.pc.Comando("00001", "b").acuse, ACK);
  EXPECT_EQ(b.pc.Pedir("00001", "B", 18)[1], '0');
  EXPECT_EQ(b.Datos("1").rehabilitaciones, 1);
}

TEST(Faults, nw_message_fault_is_cured_by_rewriting_the_eight_texts) {
  ConfiguracionReloj c = Reloj(Modelo::Nwm1, "1");
  c.fallasIniciales.errorMemoria = true;
  c.fallasIniciales.tipoErrorNw = "02";
  Banco b({c});
  for (const char* w : {"W1C002020202020202020", "W1C082020204F4B202020", "W1C104552524F52203034",
                        "W1C18204C4C454E4F2020", "W1C205441524A45544120", "W1C282053555350454E20",
                        "W1C30484142494C495441"}) {
    b.pc.Comando("00001", w);
  }
  EXPECT_EQ(b.pc.Pedir("00001", "A", 18).substr(0, 4), "ME02");
  b.pc.Comando("00001", "W1C38204552524F522020");
  EXPECT_EQ(b.pc.Pedir("00001", "A", 18).substr(0, 2), "MO");
}

TEST(Faults, impossible_dates_go_out_as_the_clock_holds_them) {
  ConfiguracionReloj c = Reloj(Modelo::Kora, "1", 8);
  c.fichadas.fechasImposibles = 3;
  Banco b({c});
  const auto fichadas = b.Datos("1").fichadas;
  int malas = 0;
  for (const auto& f : fichadas) malas += FechaDeFichadaValida(f) ? 0 : 1;
  EXPECT_EQ(malas, 3);
  // The first one is day 31 of April, sent as it is.
  b.pc.Pedir("00001", "B", 18);
  auto i = b.pc.Comando("00001", "0");
  EXPECT_EQ(prueba::Datos(i.respuesta).substr(2, 4), "0431");
}

TEST(Faults, double_punches_are_the_same_card_in_the_same_minute_twice) {
  ConfiguracionReloj c = Reloj(Modelo::Kora, "1", 20);
  c.fichadas.dobles = 2;
  Banco b({c});
  const auto fichadas = b.Datos("1").fichadas;
  ASSERT_EQ(fichadas.size(), 20u);
  int dobles = 0;
  for (size_t i = 1; i < fichadas.size(); ++i) dobles += fichadas[i] == fichadas[i - 1] ? 1 : 0;
  EXPECT_EQ(dobles, 2);
}

// `fichar` makes its punch on every model, with a code the model holds: a
// real double punch repeats the last punch's card and code; a card of its
// own goes with code 20, E1 on an NW clock (which holds no code 20). A card
// the clock cannot hold is refused when the clock is added.
TEST(Faults, fichar_punches_on_every_model_or_is_refused_at_the_start) {
  struct Caso {
    Modelo modelo;
    uint64_t tarjeta;
    const char* codigo;
  };
  for (const Caso& c : {Caso{Modelo::Kora, 1039, "20"}, Caso{Modelo::Nwc1, 1039, "E1"}, Caso{Modelo::Nwl1, 0, ""},
                        Caso{Modelo::Vorn, 99999, "20"}, Caso{Modelo::Kora, 0, ""}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.modelo)) + " " + std::to_string(c.tarjeta));
    ConfiguracionReloj r = Reloj(c.modelo, "1", 3);
    r.fallasIniciales.ficharTras = "A";
    r.fallasIniciales.tarjetaFichada = c.tarjeta;
    Banco b({r});
    const Fichada ultima = b.Datos("1").fichadas.back();
    b.pc.Pedir("00001", "A", 18);
    const auto f = b.Datos("1").fichadas;
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f.back().tarjeta, c.tarjeta != 0 ? c.tarjeta : ultima.tarjeta);
    EXPECT_EQ(f.back().codigo, c.tarjeta != 0 ? std::string(c.codigo) : ultima.codigo);
  }
  SimuladorRelojes sim;
  ConfiguracionLinea linea;
  ConfiguracionReloj kora = Reloj(Modelo::Kora, "1", 3);
  kora.fallasIniciales.ficharTras = "B";
  kora.fallasIniciales.tarjetaFichada = 99999;
  linea.relojes.push_back(kora);
  const LineaAbierta l = sim.AgregarLinea(linea);
  EXPECT_FALSE(l.ok);
  EXPECT_NE(l.error.find("99999"), std::string::npos) << l.error;
}

TEST(Faults, drop_and_foreign_sender_need_a_network_and_do_nothing_else) {
  ConfiguracionReloj c = Reloj(Modelo::Kora, "1");
  c.fallasIniciales.cortarConexion = 1;
  c.fallasIniciales.remitenteAjeno = 1;
  Banco b({c});
  // On an in-memory line there is no connection to drop: the frame goes
  // unanswered; the foreign sender is a UDP matter and is left for one.
  EXPECT_EQ(b.pc.Comando("00001", "A", 100).acuse, 0);
  EXPECT_EQ(b.pc.Comando("00001", "A").acuse, ACK);
  EXPECT_EQ(b.Datos("1").fallas.remitenteAjeno, 1);
}

}  // namespace
}  // namespace vw::sim
