// One exchange with an older module over the link's loop, against the
// simulator: command, acknowledge, response, acknowledge; the resends of a
// busy module and their bound; each fault of the module ending as it
// should; the last response's dump; the mode without a sensor.
#include "fingerprint/older_exchange.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "fingerprint/older_commands.h"
#include "fingerprint/tests/older_fixture.h"
#include "link/command_engine.h"
#include "link/memory.h"
#include "link/monitor_log.h"

namespace vw::huella::anterior {
namespace {

// What crossed the line, as the traffic log would have it.
struct MonitorGrabado : MonitorTrafico {
  // Blocks are kept in the order they crossed, each paired with its direction, because the tests
  // check the sequence by index.
  std::vector<std::pair<int, std::string>> bloques;
  bool Registrar(std::string_view datos, int sentido) override {
    // datos is only a view, so the hex text made here is what stays readable after the call
    // returns.
    bloques.emplace_back(sentido, HexDeBytes(datos));
    return true;
  }
  std::string_view Archivo() const override { return "HuellaMonitor.txt"; }
};

// The n people are what a flash status should report back, so tests compare PersonasEnModulo with
// this number.
sim::ConfiguracionModuloAnterior ConPersonas(int n) {
  sim::ConfiguracionModuloAnterior m;
  m.personas = sim::PersonasDePrueba(n);
  return m;
}

TEST(OlderExchange, a_command_is_acknowledged_answered_and_its_response_acknowledged) {
  BancoAnterior b(ConPersonas(3));
  ASSERT_TRUE(b.Abrir());
  ::umask(022);
  MonitorGrabado monitor;
  ModuloAnterior m(b.e, b.cancelar);
  // The second value is the mode without a sensor, off here. The monitor is held by pointer, so it
  // is declared before m and outlives it.
  m.Conversacion() = {1, false, &monitor};
  const ResultadoModulo r = m.GetFlashStatus();
  ASSERT_TRUE(r);
  EXPECT_EQ(m.Valores().PersonasEnModulo, 3);
  EXPECT_EQ(m.Valores().EstadoTransmision, "0000");
  EXPECT_EQ(m.Valores().TextoEstadoTransmision, "Transmisi\xF3n satisfactoria");

  // The size is asserted first because the lines below index up to block 3.
  ASSERT_EQ(monitor.bloques.size(), 4u);
  EXPECT_EQ(monitor.bloques[0], std::make_pair(kMonitorSalida, std::string("55200101051100000000000000AA519A")));
  EXPECT_EQ(monitor.bloques[1].first, kMonitorEntrada);
  EXPECT_EQ(monitor.bloques[1].second, "55200101003002000000000000AA56BB00000000");
  EXPECT_EQ(monitor.bloques[2].second, HexDeBytes(r.bytes));
  // The acknowledge sent for a good response is byte for byte the one the module sent for the
  // command.
  EXPECT_EQ(monitor.bloques[3], std::make_pair(kMonitorSalida, std::string("55200101003002000000000000AA56BB00000000")));
  EXPECT_EQ(b.Modulo().acuses, std::vector<uint16_t>{0});

  EXPECT_EQ(b.ep.Leer("RESP.TXT"), HexDeBytes(r.bytes) + "\r\n");
  struct stat st{};
  ::stat(b.ep.entorno.Archivo("RESP.TXT").c_str(), &st);
  // Under the umask of 022 set above, a file created with the usual 0666 would end up 0644, so
  // 0600 shows that the dump is closed to other users on purpose.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(b.ep.dialogos.preguntas.empty());
}

TEST(OlderExchange, faults_of_the_module_each_end_as_they_should) {
  struct Caso {
    const char* nombre;
    // Sets how many times the simulator commits a fault; once the count is used up the module
    // behaves again.
    std::function<void(sim::FallasModuloAnterior&)> falla;
    FinEnvio fin;
    std::size_t envios;          // commands the module received
    std::vector<uint16_t> acuses;  // statuses the PC acknowledged responses with
    const char* mensaje;         // "" none
  };
  // With ocupado = 2, two sends meet a busy status and the third is answered: three packets and
  // one acknowledge of status 0. With ocupado = 5, every send is refused and no response arrives,
  // so acuses stays empty.
  const std::vector<Caso> casos{
      {"a silent module fails at once", [](auto& f) { f.silencio = 1; }, FinEnvio::SinRespuesta, 1, {},
       "El sensor no responde"},
      {"a response cut short fails", [](auto& f) { f.cortado = 1; }, FinEnvio::SinRespuesta, 1, {},
       "El sensor no responde"},
      {"a bad header is refused, never read as the acknowledge", [](auto& f) { f.cabecera = 1; },
       FinEnvio::RespuestaDanada, 1, {1}, "Header checksum error, try again"},
      {"a bad data check word is a failure, acknowledged as one", [](auto& f) { f.datos = 1; },
       FinEnvio::RespuestaDanada, 1, {1}, "Data checksum error, try again"},
      {"a busy module gets the packet again", [](auto& f) { f.ocupado = 2; }, FinEnvio::Respondido, 3, {0}, ""},
      {"five busy statuses end it without a message", [](auto& f) { f.ocupado = 5; }, FinEnvio::EstadoRechazado, 5,
       {}, ""},
      {"a reply to another command is waited past", [](auto& f) { f.ajena = 1; }, FinEnvio::Respondido, 1, {0}, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A fresh bench for each case keeps packets, acknowledges and dialogs from adding up across
    // cases.
    BancoAnterior b(ConPersonas(2));
    ASSERT_TRUE(b.Abrir());
    // The fault is set after Abrir, so opening the link runs without it and the command below is
    // what meets it.
    b.ConModulo([&](sim::ModuloAnteriorSimulado& s) { c.falla(s.Fallas()); });
    ModuloAnterior m(b.e, b.cancelar);
    m.Conversacion().indice = 1;
    const int64_t antes = b.ep.tiempo.Milisegundos();
    const ResultadoModulo r = m.GetFlashStatus();
    EXPECT_EQ(r.fin, c.fin);
    EXPECT_EQ(r.RespuestaOk, c.fin == FinEnvio::Respondido);
    // This is a copy taken before the closing GetFlashStatus, so the counts cover the faulty
    // exchange alone.
    const auto d = b.Modulo();
    EXPECT_EQ(d.paquetes.size(), c.envios);
    EXPECT_EQ(d.acuses, c.acuses);
    // A failed exchange leaves the count at 0, even where a damaged response did arrive.
    EXPECT_EQ(m.Valores().PersonasEnModulo, c.fin == FinEnvio::Respondido ? 2 : 0);
    // A second between sends.
    if (c.envios > 1) {
      // Three sends must take at least 2000 ms and five at least 4000 ms; there is no upper limit.
      EXPECT_GE(b.ep.tiempo.Milisegundos() - antes, static_cast<int64_t>(c.envios - 1) * 1000);
    }
    if (*c.mensaje) {
      ASSERT_EQ(b.ep.dialogos.preguntas.size(), 1u);
      EXPECT_EQ(b.ep.dialogos.preguntas[0].texto, c.mensaje);
    } else {
      EXPECT_TRUE(b.ep.dialogos.preguntas.empty());
    }
    // The next command goes through: nothing of the fault is left on the line.
    EXPECT_TRUE(m.GetFlashStatus()) << c.nombre;
  }
}

TEST(OlderExchange, a_module_result_other_than_success_is_shown_while_errors_are_shown) {
  BancoAnterior b(ConPersonas(1));
  ASSERT_TRUE(b.Abrir());
  ModuloAnterior m(b.e, b.cancelar);
  m.Conversacion().indice = 1;
  // The module holds one person, so 40 is unknown to it: the exchange completes, yet the call is
  // false because of the module's own result.
  EXPECT_FALSE(m.EliminarHuella(40, kTodosLosDedos));
  EXPECT_EQ(m.Valores().CodigoResultado, "C4010006");
  ASSERT_EQ(b.ep.dialogos.preguntas.size(), 1u);
  // A hex escape runs on through every hex digit after it; here the space ends \xE1.
  EXPECT_EQ(b.ep.dialogos.preguntas[0].texto,
            "0xC4010006-La persona requerida no est\xE1 almacenada en el sensor.");
  m.MostrarErroresModulo = false;
  EXPECT_FALSE(m.EliminarHuella(40, kTodosLosDedos));
  // The count stays at 1: the second failure is still returned to the caller but opens no dialog.
  EXPECT_EQ(b.ep.dialogos.preguntas.size(), 1u);
  EXPECT_TRUE(m.EliminarHuella(1, kTodosLosDedos));
  EXPECT_TRUE(b.Modulo().personas.empty());
}

TEST(OlderExchange, without_a_sensor_nothing_is_sent_and_every_exchange_succeeds) {
  BancoAnterior b(ConPersonas(1));
  ASSERT_TRUE(b.Abrir());
  MonitorGrabado monitor;
  ModuloAnterior m(b.e, b.cancelar);
  m.Conversacion() = {1, true, &monitor};
  const ResultadoModulo r = m.GetFlashStatus();
  EXPECT_TRUE(r);
  // The 256 zero digits are 128 zero bytes, given as the response although nothing was received.
  EXPECT_EQ(HexDeBytes(r.bytes), std::string(256, '0'));
  EXPECT_EQ(m.Valores().PersonasEnModulo, 0);
  EXPECT_TRUE(monitor.bloques.empty());
  EXPECT_TRUE(b.Modulo().paquetes.empty());
  EXPECT_FALSE(b.ep.Existe("RESP.TXT"));
}

TEST(OlderExchange, a_vorn_clock_passes_the_packets_to_the_sensor_it_relays_to) {
  BancoAnterior b({VornConSensores("00123", 2, 0)});
  b.sim.ConModuloAnterior("00123", 1, [](sim::ModuloAnteriorSimulado& s) { s.Fallas() = {}; });
  ASSERT_TRUE(b.Abrir());
  ModuloAnterior m(b.e, b.cancelar);
  m.Conversacion().indice = 1;
  // SetLeds names no sensor, so the clock must be told where to relay before each call; this
  // command selects the first sensor and the next one the second.
  ASSERT_TRUE(EnviarComando(b.e, 1, "W8700FFFF", b.cancelar));
  ASSERT_TRUE(m.SetLeds(Led::LI, ModoLed::Fixed, ColorLed::Red));
  ASSERT_TRUE(EnviarComando(b.e, 1, "W8700FF00", b.cancelar));
  ASSERT_TRUE(m.SetLeds(Led::LD, ModoLed::Blink, ColorLed::Green));
  std::vector<sim::LedAnterior> leds[2];
  for (std::size_t i = 0; i < 2; ++i)
    b.sim.ConModuloAnterior("00123", i, [&](sim::ModuloAnteriorSimulado& s) { leds[i] = s.Datos().leds; });
  // The two calls differ in light, mode and colour, and each list has a single entry, so a packet
  // relayed to the wrong sensor or to both would show.
  EXPECT_EQ(leds[0], (std::vector<sim::LedAnterior>{{0, 1, 2}}));
  EXPECT_EQ(leds[1], (std::vector<sim::LedAnterior>{{1, 0, 1}}));
  // Relaying off: the packets reach no module.
  ASSERT_TRUE(EnviarComando(b.e, 1, "W870000000000", b.cancelar));
  // No reply will come, so a shorter wait keeps the test quick.
  m.Conversacion().esperaMs = 500;
  EXPECT_EQ(m.GetFlashStatus().fin, FinEnvio::SinRespuesta);
}

}  // namespace
}  // namespace vw::huella::anterior
