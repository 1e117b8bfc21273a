// Opening and closing lines through "+" and "-": serial DTR and log lines,
// TCP connection attempts and reconnection, UDP set-up.
#include <gtest/gtest.h>

#include "link/command_engine.h"
#include "link/frame.h"
#include "link/line_control.h"
#include "link/link_support.h"
#include "link_fixture.h"

namespace vw {
namespace {

// Each test drives the link through Enviar, then checks two records: the result kept in ultimo and
// the monitor lines that Eventos returns. The monitor switch is set in the constructor, so it is
// on before a test opens its first line.
struct Lineas : EnlacePrueba, ::testing::Test {
  Lineas() { interruptores.MonitorComm = true; }
  // "+" and "-" open and close the line; any other text is a command.
  bool Enviar(int indice, const std::string& c) {
    if (c == "+") ultimo = AbrirLinea(e, indice, cancelar);
    else if (c == "-") ultimo = CerrarLinea(e, indice);
    else ultimo = EnviarComando(e, indice, c, cancelar);
    return ultimo.RespuestaOk;
  }
  // Every Enviar overwrites this, so a test must check the reason or the banner text before it
  // sends again.
  ResultadoEnlace ultimo;
  // Monitor lines without their time stamp.
  std::vector<std::string> Eventos() {
    std::vector<std::string> r;
    // The first 17 characters are dropped, which leaves the space before the colon in the expected
    // texts. A monitor line shorter than that makes substr throw std::out_of_range, and one of
    // exactly 17 gives an empty string.
    for (const auto& l : Monitor()) r.push_back(l.substr(17));
    return r;
  }
};

TEST_F(Lineas, reopening_a_serial_port_drops_dtr_and_logs_in_order) {
  RelojSerie(1, "00123", "2", " 9600 ");
  ASSERT_TRUE(Enviar(1, "+"));
  // Kept because Linea() gives the new line after the second "+"; the checks on the old one need
  // that object to outlive its replacement.
  LineaMemoria* primera = Linea();
  EXPECT_EQ(fabrica.aperturas.back().destino, "2");
  EXPECT_EQ(fabrica.aperturas.back().velocidad, 9600);
  EXPECT_TRUE(primera->dtr);
  ASSERT_TRUE(Enviar(1, "+"));
  // DTR goes up once on opening and down once on closing. Only the drop reaches the monitor, and
  // it comes before the close entry.
  EXPECT_EQ(primera->cambiosDtr, (std::vector<bool>{true, false}));
  EXPECT_EQ(primera->Estado(), EstadoLinea::Cerrada);
  EXPECT_TRUE(Linea()->dtr);
  EXPECT_EQ(Eventos(), (std::vector<std::string>{" : ---:  Abrir COMM # 2", " : ---:  DTR = False",
                                                 " : ---:  Cerrar COMM # 2", " : ---:  Abrir COMM # 2"}));
}

TEST_F(Lineas, closing_a_closed_serial_port_only_logs_it) {
  RelojSerie(1, "00123", "3");
  EXPECT_TRUE(Enviar(1, "-"));
  // With no port open there is no DTR to drop, so the close entry stands alone.
  EXPECT_EQ(Eventos(), std::vector<std::string>{" : ---:  Cerrar COMM # 3"});
  const int64_t antes = Ms();
  ASSERT_TRUE(Enviar(1, "+"));
  ASSERT_TRUE(Enviar(1, "-"));
  EXPECT_GE(Ms() - antes, 500) << "half a second after an open port is closed";
  EXPECT_FALSE(Linea()->dtr);
}

TEST_F(Lineas, a_serial_port_that_cannot_open_fails_with_the_error_for_the_banner) {
  RelojSerie(1, "00123", "7");
  fabrica.fallar = true;
  EXPECT_FALSE(Enviar(1, "+"));
  // rfind with position 0 can match only at the very start, so this is a test for the prefix.
  EXPECT_EQ(TextoFalloEnlace(e, ultimo).rfind("Error: ", 0), 0u);
  EXPECT_EQ(LineaSerie(e), nullptr);
}

TEST_F(Lineas, a_tcp_host_that_never_answers_gets_four_attempts_and_the_banners_words) {
  RelojRed(1, "00123", " 127.0.0.1 :3001 ");
  // The state stays at connecting, so each attempt uses up its whole wait: 4 x 3000 = 12000 ms,
  // with 200 ms of slack allowed below.
  fabrica.estadoInicialTcp = EstadoLinea::Conectando;  // never accepted
  const int64_t inicio = Ms();
  EXPECT_FALSE(Enviar(1, "+"));
  int tcp = 0;
  for (const auto& a : fabrica.aperturas) tcp += a.tipo == "tcp";
  EXPECT_EQ(tcp, 4);
  EXPECT_EQ(fabrica.aperturas.back().destino, "127.0.0.1:3001");
  EXPECT_GE(Ms() - inicio, 4 * 3000);
  EXPECT_LE(Ms() - inicio, 4 * 3000 + 200);
  EXPECT_EQ(ultimo.motivo, MotivoFallo::NoConecta);
  // A hex escape swallows every hexadecimal digit after it. These end properly because n and m are
  // not such digits; a letter from a to f there would need the literal split.
  EXPECT_EQ(TextoFalloEnlace(e, ultimo),
            "La direcci\xF3n IP 127.0.0.1 con puerto 3001 no responde. Verifique los par\xE1metros y "
            "reintente");
  EXPECT_EQ(estado.SocketActual, kSocketTcp);
}

TEST_F(Lineas, a_dropped_tcp_connection_is_reopened_before_the_next_command) {
  RelojRed(1, "00123", "127.0.0.1:3001");
  config.RelojActual = 1;
  ASSERT_TRUE(Enviar(1, "+"));
  Linea()->estado = EstadoLinea::Cerrada;  // the clock hung up
  ASSERT_TRUE(Enviar(1, "A"));
  EXPECT_EQ(fabrica.aperturas.size(), 2u);
  EXPECT_EQ(reloj.comandos, std::vector<std::string>{"A"});

  // Now the network is down: the command fails without being sent.
  Linea()->estado = EstadoLinea::Cerrada;
  fabrica.fallar = true;
  EXPECT_FALSE(Enviar(1, "B"));
  // Still only the first command: B failed at the reconnection and never reached the clock.
  EXPECT_EQ(reloj.comandos, std::vector<std::string>{"A"});
  EXPECT_EQ(ultimo.motivo, MotivoFallo::NoConecta);
}

TEST_F(Lineas, closing_a_dropped_tcp_connection_first_reconnects) {
  RelojRed(1, "00123", "127.0.0.1:3001");
  ASSERT_TRUE(Enviar(1, "+"));
  Linea()->estado = EstadoLinea::Cerrada;
  EXPECT_TRUE(Enviar(1, "-"));
  // One opening from "+" and one made by "-" itself, so Linea() below is the second line.
  EXPECT_EQ(fabrica.aperturas.size(), 2u);
  EXPECT_EQ(Linea()->Estado(), EstadoLinea::Cerrada) << "then closed";
}

TEST_F(Lineas, udp_opens_without_anyone_there_and_strangers_reach_the_monitor_only) {
  RelojRed(1, "00123", "127.0.0.1:5000");
  fabrica.alCrear = nullptr;  // nobody answers
  ASSERT_TRUE(Enviar(1, "+"));
  EXPECT_EQ(estado.SocketActual, kSocketUdp);
  EXPECT_EQ(fabrica.aperturas.back().tipo, "udp");
  ASSERT_EQ(fabrica.avisosUdp.size(), 1u);
  // The byte is an ACK, but it comes from port 6666 and not from the clock's 5000. If it counted,
  // the command below would succeed.
  fabrica.avisosUdp[0]("127.0.0.1:6666", "\x06");
  EXPECT_FALSE(Enviar(1, "A"));
  // A UDP clock that does not answer is told as a TCP one that does not
  // connect.
  EXPECT_EQ(ultimo.motivo, MotivoFallo::SinAcuse);
  EXPECT_EQ(TextoFalloEnlace(e, ultimo),
            "La direcci\xF3n IP 127.0.0.1 con puerto 5000 no responde. Verifique los par\xE1metros y reintente");
  bool visto = false;
  for (const auto& l : Eventos()) visto |= l == " : ---:  UDP ignorado de 127.0.0.1:6666: <6>";
  EXPECT_TRUE(visto);
}

TEST_F(Lineas, a_network_clock_without_an_address_says_so_not_the_sockets_words) {
  RelojRed(1, "00123", "");
  fabrica.fallar = true;  // no socket for an empty address
  // Opening reports success even though the factory fails; the missing address shows only at the
  // first command, as a closed line.
  ASSERT_TRUE(Enviar(1, "+"));
  EXPECT_FALSE(Enviar(1, "A"));
  EXPECT_EQ(ultimo.motivo, MotivoFallo::LineaCerrada);
  EXPECT_EQ(TextoFalloEnlace(e, ultimo), "Debe definir la direcci\xF3n 'IP' del equipo y el puerto asociado");
}

TEST_F(Lineas, bytes_on_the_udp_socket_stay_there_while_the_tcp_one_is_in_use) {
  RelojRed(1, "00123", "127.0.0.1:5000");
  RelojRed(2, "00123", "127.0.0.1:3001");
  ASSERT_TRUE(Enviar(1, "+"));
  LineaMemoria* udp = Linea();
  ASSERT_TRUE(Enviar(2, "+"));
  // The bytes are in before the command goes out, so emptying or reading the wrong socket would
  // lose them.
  udp->Entregar("tarde");
  config.RelojActual = 2;
  ASSERT_TRUE(Enviar(2, "A"));
  EXPECT_EQ(udp->Mirar(10), "tarde");
}

// A serial acknowledgement wait the settings hold out of its range, however
// it got there, is the default: never a wait of years.
TEST_F(Lineas, a_serial_acknowledgement_wait_out_of_range_is_the_default) {
  RelojSerie(1, "00123", "2");
  // Seconds set, then milliseconds expected. 99 is the highest value taken as it stands; 0 and
  // 100, just outside the range, both give 2000.
  for (const auto& [segundos, esperaMs] : {std::pair{7, 7000}, std::pair{99, 99000}, std::pair{0, 2000},
                                           std::pair{-4, 2000}, std::pair{100, 2000}, std::pair{2147483647, 2000}}) {
    ajustes.RTimerRS = segundos;
    EXPECT_EQ(ConductaDeLinea(e, 1).acuseMs, esperaMs) << segundos;
  }
}

TEST_F(Lineas, network_addresses_split_at_the_first_colon) {
  struct Caso {
    const char* campo;
    const char* host;
    const char* puerto;
    int numero;
  } casos[] = {
      {"192.168.0.10:3001", "192.168.0.10", "3001", 3001},
      {" 10.1.1.1 : 5000 ", "10.1.1.1", "5000", 5000},
      {"host", "host", "", 0},
      {"h:1:2", "h", "1:2", 1},
      {"h:99999", "h", "99999", 0},
  };
  // Only the first colon splits, so "h:1:2" keeps "1:2" as port text and its number is the leading
  // 1. 99999 is above the highest port, 65535, so the text stays but the number is 0, as it is
  // with no port at all.
  for (const auto& c : casos) {
    DireccionRed d = PartirDireccionRed(c.campo);
    EXPECT_EQ(d.host, c.host);
    EXPECT_EQ(d.puerto, c.puerto);
    EXPECT_EQ(d.Numero(), c.numero);
  }
}

}  // namespace
}  // namespace vw
