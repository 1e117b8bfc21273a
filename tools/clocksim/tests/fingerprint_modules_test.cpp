// Fingerprint modules on the simulated lines: behind a VORN clock's
// pass-through, inside an MH terminal and wired to a line of their own,
// answering the packets of a small PC side written from the protocol.
#include <gtest/gtest.h>

#include "tools/clocksim/options.h"
#include "tools/clocksim/tests/pc_side.h"
#include "tools/fingersim/module_options.h"
#include "tools/fingersim/older_module.h"

namespace vw::sim::prueba {
namespace {

std::string Cuatro(uint32_t n) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
  return s;
}

std::string Paquete(uint16_t terminal, uint8_t comando, uint32_t param, uint32_t size, uint8_t flag) {
  std::string p;
  p += 'A';
  p += static_cast<char>(terminal & 0xFF);
  p += static_cast<char>(terminal >> 8);
  p += static_cast<char>(comando);
  p += Cuatro(param) + Cuatro(size);
  p += static_cast<char>(flag);
  unsigned s = 0;
  for (char c : p) s += static_cast<uint8_t>(c);
  p += static_cast<char>(s & 0xFF);
  p += '\n';
  return p;
}

uint32_t Numero(std::string_view r, size_t desde) {
  uint32_t n = 0;
  for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<uint8_t>(r[desde + static_cast<size_t>(i)]);
  return n;
}

TEST(FingerprintModules, a_vorn_clock_relays_its_line_to_the_sensor_chosen_and_shows_its_sensors) {
  ConfiguracionReloj r = Reloj(Modelo::Vorn, "00123");
  r.modulos.resize(2);
  r.modulos[0].terminal = 1;
  r.modulos[0].usuarios = UsuariosDePrueba(3);
  r.modulos[1].terminal = 2;
  Banco b({r});
  EXPECT_EQ(b.sim.Memoria("00123", 0x9048, 2), std::string("\x01\x01", 2));

  // Not relaying: a packet goes unanswered.
  b.pc.Enviar(Paquete(1, 0x03, 0, 0, 115));
  EXPECT_EQ(b.pc.Recibir(5), "");

  EXPECT_EQ(b.pc.Comando("00123", "W8700FF00").acuse, ACK);
  b.pc.Enviar(Paquete(1, 0x03, 0, 0, 115));
  const std::string r1 = b.pc.Recibir(5);
  ASSERT_EQ(r1.size(), 15u);
  EXPECT_EQ(Numero(r1, 8), 6u);  // users 1, 2, 3 hold 2, 3 and 1 templates
  EXPECT_EQ(static_cast<uint8_t>(r1[12]), 0x61);

  EXPECT_EQ(b.pc.Comando("00123", "W8700FFFF").acuse, ACK);
  b.pc.Enviar(Paquete(2, 0x03, 0, 0, 115));
  EXPECT_EQ(Numero(b.pc.Recibir(5), 8), 0u);
  // The clock still takes its own frames while relaying.
  EXPECT_EQ(b.pc.Comando("00123", "W870000000000").acuse, ACK);
  b.pc.Enviar(Paquete(2, 0x03, 0, 0, 115));
  EXPECT_EQ(b.pc.Recibir(5), "");
}

// A clock that restarts (here 100 ms after it took the relay write) no
// longer relays its line: its module is reached again once the relay is
// asked for again, holding what it held.
TEST(FingerprintModules, a_clock_that_restarts_stops_relaying_until_told_again) {
  ConfiguracionReloj r = Reloj(Modelo::Vorn, "00123");
  r.modulos.resize(1);
  r.modulos[0].terminal = 1;
  r.modulos[0].usuarios = UsuariosDePrueba(3);
  std::string error;
  ASSERT_TRUE(AplicarFalla("reinicio=W8700FF00:100", r.fallasIniciales, r.fichadas, error)) << error;
  Banco b({r});

  EXPECT_EQ(b.pc.Comando("00123", "W8700FF00").acuse, ACK);
  b.pc.Enviar(Paquete(1, 0x03, 0, 0, 115));
  EXPECT_EQ(b.pc.Recibir(5).size(), 15u) << "relaying until it restarts";
  b.pc.Recibir(200);
  EXPECT_EQ(b.sim.Memoria("00123", 0x8700, 2), std::string("\0\0", 2));
  b.pc.Enviar(Paquete(1, 0x03, 0, 0, 115));
  EXPECT_EQ(b.pc.Recibir(5), "") << "restarted: not relaying";

  EXPECT_EQ(b.pc.Comando("00123", "W8700FF00").acuse, ACK);
  b.pc.Recibir(200);
  b.pc.Enviar(Paquete(1, 0x03, 0, 0, 115));
  const std::string r1 = b.pc.Recibir(5);
  ASSERT_EQ(r1.size(), 15u) << "once";
  EXPECT_EQ(Numero(r1, 8), 6u);
}

// A packet of the older generation: header, data and their check words
// (the exclusive-or of the bytes at even and at odd places).
std::string PaqueteAnterior(uint16_t opcode, const std::string& datos) {
  auto suma = [](const std::string& b) {
    std::string s(2, '\0');
    for (size_t i = 0; i < b.size(); ++i) s[i % 2] = static_cast<char>(s[i % 2] ^ b[i]);
    return s;
  };
  std::string h{'\x55', '\x20', '\x01', '\x01', static_cast<char>(opcode & 0xFF), static_cast<char>(opcode >> 8),
                static_cast<char>(datos.size() & 0xFF), static_cast<char>(datos.size() >> 8), 0, 0, 0, 0, 0, '\xAA'};
  h += suma(h);
  return datos.empty() ? h : h + datos + suma(datos);
}

// The clock restarts under a packet it relays to its older module: the
// packet lost on its way, or done by the module with nothing of its answer
// let out, or with its acknowledgement alone (20 bytes). Either way it
// relays no more.
TEST(FingerprintModules, a_clock_that_restarts_under_an_older_module_s_packet_lets_out_what_the_fault_says) {
  struct Caso {
    const char* falla;
    size_t leds;     // the module took the LED command
    size_t salida;   // bytes the PC gets back
  };
  for (const Caso& c : {Caso{"reinicio-anterior=1107:2:perdido", 1, 0}, Caso{"reinicio-anterior=1107:2", 2, 0},
                        Caso{"reinicio-anterior=1107:2:acusado", 2, 20}}) {
    SCOPED_TRACE(c.falla);
    ConfiguracionReloj r = Reloj(Modelo::Vorn, "00123");
    r.sensoresAnteriores.resize(1);
    std::string error;
    ASSERT_TRUE(AplicarFalla(c.falla, r.fallasIniciales, r.fichadas, error)) << error;
    Banco b({r});
    EXPECT_EQ(b.pc.Comando("00123", "W8700FF00").acuse, ACK);
    const std::string leds = PaqueteAnterior(0x1107, std::string("\x01\0\x01\0\x02\0", 6));
    b.pc.Enviar(leds);
    EXPECT_GT(b.pc.Recibir(50).size(), 20u) << "the first one: acknowledgement and response";
    b.pc.Enviar(leds);
    EXPECT_EQ(b.pc.Recibir(200).size(), c.salida);
    size_t tomados = 0;
    b.sim.ConModuloAnterior("00123", 0, [&](ModuloAnteriorSimulado& m) { tomados = m.Datos().leds.size(); });
    EXPECT_EQ(tomados, c.leds);
    EXPECT_EQ(b.sim.Memoria("00123", 0x8700, 2), std::string("\0\0", 2)) << "restarted: not relaying";
  }
}

// Restarts under two packets in a row: the clock, relaying again after
// the first, restarts under the next one too, and relays the third.
TEST(FingerprintModules, a_clock_restarts_under_as_many_packets_in_a_row_as_the_fault_says) {
  ConfiguracionReloj r = Reloj(Modelo::Vorn, "00123");
  r.sensoresAnteriores.resize(1);
  std::string error;
  ASSERT_TRUE(AplicarFalla("reinicio-anterior=1107:1:perdido:2", r.fallasIniciales, r.fichadas, error)) << error;
  Banco b({r});
  const std::string leds = PaqueteAnterior(0x1107, std::string("\x01\0\x01\0\x02\0", 6));
  for (const bool respondido : {false, false, true}) {
    EXPECT_EQ(b.pc.Comando("00123", "W8700FF00").acuse, ACK);
    b.pc.Enviar(leds);
    EXPECT_EQ(!b.pc.Recibir(200).empty(), respondido);
  }
  size_t tomados = 0;
  b.sim.ConModuloAnterior("00123", 0, [&](ModuloAnteriorSimulado& m) { tomados = m.Datos().leds.size(); });
  EXPECT_EQ(tomados, 1u) << "the module saw the third packet alone";
}

TEST(FingerprintModules, an_mh_terminal_identifies_as_a_clock_and_hands_its_events_to_packets) {
  ConfiguracionReloj r = Reloj(Modelo::Mh, "00042", 3);
  Banco b({r});
  const std::string a = b.pc.Pedir("00042", "A", 18);
  EXPECT_EQ(a.substr(0, 2), "MH");
  EXPECT_EQ(a.substr(10), "00042");
  EXPECT_EQ(b.pc.Pedir("00042", "B", 18).substr(11), "0003");

  b.pc.Enviar(Paquete(42, 0x3D, 1, 1, 0));
  const std::string r1 = b.pc.Recibir(5);
  ASSERT_EQ(r1.size(), 15u + 17u);
  EXPECT_EQ(static_cast<uint8_t>(r1[15]), 39);

  b.pc.Enviar(Paquete(42, 0x3E, 2, 0, 0));
  b.pc.Recibir(5);
  EXPECT_EQ(b.pc.Pedir("00042", "B", 18).substr(11), "0001");
  // Another terminal id: not this terminal's packet.
  b.pc.Enviar(Paquete(43, 0x3C, 0, 0, 0));
  EXPECT_EQ(b.pc.Recibir(5), "");
}

TEST(FingerprintModules, listing_pages_hold_one_id_per_template_and_downloads_end_with_no_template) {
  ConfiguracionLinea c;
  ConfiguracionModulo m;
  m.usuarios = UsuariosDePrueba(75);  // 150 templates
  c.modulos.push_back(m);
  TiempoFalso tiempo{FechaHora{2024, 3, 15, 8, 30, 0}};
  SimuladorRelojes sim(tiempo);
  const int l = sim.AgregarLinea(c).indice;
  PcEnMemoria pc(sim, l, tiempo);
  for (uint32_t pagina : {0u, 1u, 2u}) {
    pc.Enviar(Paquete(1, 0x18, pagina, 100, 0));
    const std::string r = pc.Recibir(5);
    const uint32_t n = Numero(r, 4);
    EXPECT_EQ(n, pagina == 0 ? 100u : pagina == 1 ? 50u : 0u);
    EXPECT_EQ(r.size(), 15u + 4u * n);
  }
  // User 2 holds three templates: three data packets, then "no template".
  for (uint32_t k = 0; k < 4; ++k) {
    pc.Enviar(Paquete(1, 0x89, 2, 1000 + 65536 * k, 0x01));
    const std::string r = pc.Recibir(5);
    EXPECT_EQ(static_cast<uint8_t>(r[12]), k < 3 ? 0x61 : 0x69);
    EXPECT_EQ(r.size(), k < 3 ? 15u + 403u : 15u);
  }
}

TEST(FingerprintModules, faults_change_only_the_replies_they_name) {
  ConfiguracionLinea c;
  c.modulos.resize(1);
  TiempoFalso tiempo{FechaHora{2024, 3, 15, 8, 30, 0}};
  SimuladorRelojes sim(tiempo);
  const int l = sim.AgregarLinea(c).indice;
  PcEnMemoria pc(sim, l, tiempo);
  sim.ConModuloDirecto(l, 0, [](ModuloSimulado& m) {
    m.Fallas().ajena = 1;
    m.Fallas().sumaErronea = 1;
  });
  pc.Enviar(Paquete(1, 0x02, 0, 0, 0));
  const std::string r = pc.Recibir(5);
  ASSERT_EQ(r.size(), 30u);
  EXPECT_EQ(static_cast<uint8_t>(r[1]), 2);  // another module's reply first
  unsigned s = 0;
  for (size_t i = 15; i < 28; ++i) s += static_cast<uint8_t>(r[i]);
  EXPECT_NE(static_cast<uint8_t>(r[28]), s & 0xFF);
  pc.Enviar(Paquete(1, 0x02, 0, 0, 0));
  EXPECT_EQ(pc.Recibir(5).size(), 15u);

  sim.ConModuloDirecto(l, 0, [](ModuloSimulado& m) { m.Fallas().ocupado = 1; });
  pc.Enviar(Paquete(1, 0x02, 0, 0, 0));
  EXPECT_EQ(pc.Recibir(1000), "");
  EXPECT_EQ(pc.Recibir(600).size(), 15u);

  // Uploads refused with 0x6D once the first one is stored, two times: the
  // fourth is stored again.
  FallasModulo f;
  std::string error;
  ASSERT_TRUE(AplicarFallaModulo("subida-rechazada=2:1", f, error)) << error;
  EXPECT_EQ(f.subidaRechazada, 2);
  EXPECT_EQ(f.subidasAceptadas, 1);
  EXPECT_FALSE(AplicarFallaModulo("subida-rechazada=1:x", f, error));
  sim.ConModuloDirecto(l, 0, [&](ModuloSimulado& m) { m.Fallas() = f; });
  std::vector<int> banderas;
  for (uint32_t k = 0; k < 4; ++k) {
    pc.Enviar(Paquete(1, 0x07, 9, 385, 0x71) + TemplateDePrueba(k) + "\n\n");
    banderas.push_back(static_cast<uint8_t>(pc.Recibir(5).at(12)));
  }
  EXPECT_EQ(banderas, (std::vector<int>{0x61, 0x6D, 0x6D, 0x61}));
  EXPECT_EQ(sim.DatosDeModuloDirecto(l)->usuarios.at(9),
            (std::vector<std::string>{TemplateDePrueba(0), TemplateDePrueba(3)}));

  // Every output twice, each copy right behind it: an enrolment's three
  // replies come as six, in pairs.
  ASSERT_TRUE(AplicarFallaModulo("salidas-dobles", f, error)) << error;
  EXPECT_EQ(f.salidasDobles, -1);
  sim.ConModuloDirecto(l, 0, [&](ModuloSimulado& m) { m.Fallas() = FallasModulo{}; m.Fallas().salidasDobles = -1; });
  pc.Enviar(Paquete(1, 0x05, 12, 0, 0));
  const std::string e = pc.Recibir(2000);
  ASSERT_EQ(e.size(), 6u * 15u);
  for (std::size_t k = 0; k < 6; k += 2) EXPECT_EQ(e.substr(k * 15, 15), e.substr((k + 1) * 15, 15)) << k;
  EXPECT_EQ(static_cast<uint8_t>(e[12]), 0x62);
  EXPECT_NE(e.substr(2 * 15, 15), e.substr(4 * 15, 15)) << "the second placement's reply carries its quality";
}

}  // namespace
}  // namespace vw::sim::prueba
