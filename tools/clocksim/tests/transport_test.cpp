// The real transports on loopback, with the simulator on its background
// thread. Waits here only bound how long a broken run may hang; nothing is
// measured.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "tools/clocksim/tests/pc_side.h"

namespace vw::sim {
namespace {

using prueba::ACK;
using prueba::Reloj;

constexpr int kLimiteMs = 60000;

// Reads until `largo` bytes came, the far end closed, or the limit passed.
std::string LeerHasta(int fd, size_t largo, bool* cerrado = nullptr, sockaddr_in* de = nullptr,
                      int limiteMs = kLimiteMs) {
  // The result can be longer than `largo`: a read takes whatever has arrived, up to 512 bytes, so
  // a test that expects exactly 19 also notices surplus bytes that came with the answer.
  std::string r;
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(limiteMs);
  while (r.size() < largo && std::chrono::steady_clock::now() < fin) {
    pollfd p{fd, POLLIN, 0};
    // Short polls bring the loop back to its deadline check; a timeout or an interrupted poll just
    // goes round once more.
    if (::poll(&p, 1, 20) <= 0) continue;
    char buf[512];
    socklen_t l = sizeof(sockaddr_in);
    const ssize_t n = de ? ::recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(de), &l)
                         : ::read(fd, buf, sizeof buf);
    // Zero is an orderly close and a negative result an error such as a reset. Both count as
    // closed, and only `cerrado` tells a caller this from an expired limit, since the text may be
    // empty either way.
    if (n <= 0) {
      if (cerrado) *cerrado = true;
      break;
    }
    r.append(buf, static_cast<size_t>(n));
  }
  return r;
}

// Reads until `texto` has come (and returns all read), or the limit passed.
std::string LeerHastaTexto(int fd, const std::string& texto) {
  std::string r;
  // The search covers the whole text so far, so a match split between two reads is still found.
  // Each read gets the full limit afresh, and an empty one means closed or timed out.
  while (r.find(texto) == std::string::npos) {
    const std::string mas = LeerHasta(fd, 1);
    if (mas.empty()) break;
    r += mas;
  }
  return r;
}

void EscribirTodo(int fd, const std::string& bytes) {
  // ASSERT needs a void function and leaves only this helper: after a short or failed write the
  // calling test is marked failed but goes on.
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// The descriptor belongs to the caller, who must close it.
int ConectarTcp(int puerto) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in d{};
  d.sin_family = AF_INET;
  d.sin_port = htons(static_cast<uint16_t>(puerto));
  d.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&d), sizeof d) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Port and address keep their defaults, so tests ask the simulator for the port with Puerto.
ConfiguracionLinea Linea(Transporte t, std::vector<ConfiguracionReloj> relojes) {
  ConfiguracionLinea c;
  c.transporte = t;
  c.relojes = std::move(relojes);
  return c;
}

// A connection to the line's clock 00123 on which it answered its
// identification; -1 when it did not.
int Identificado(SimuladorRelojes& sim, int linea) {
  const int fd = ConectarTcp(sim.Puerto(linea));
  if (fd < 0) return fd;
  EscribirTodo(fd, prueba::Trama("00123", "A"));
  // One ACK byte and an 18-byte answer frame make 19. On success the connection stays open and the
  // caller closes it.
  const std::string r = LeerHasta(fd, 19);
  if (r.size() == 19 && r[0] == ACK && prueba::RespuestaValida(r.substr(1), 18)) return fd;
  ::close(fd);
  return -1;
}

// The connection drops: on a frame (the fault cortar-tcp, the frame
// unanswered) or as the clock restarts. The PC's next connection reaches
// the clock.
TEST(Transport, tcp_clock_identifies_and_a_dropped_connection_can_be_made_again) {
  struct Caso {
    const char* nombre;
    void (*cortar)(SimuladorRelojes& sim, int fd);
  } casos[] = {
      {"on a frame",
       [](SimuladorRelojes& sim, int fd) {
         // The fault is set before the frame goes out, so this frame is the one cut; the
         // identification on the next connection has to succeed.
         sim.CambiarFallas("123", [](FallasReloj& f) { f.cortarConexion = 1; });
         EscribirTodo(fd, prueba::Trama("00123", "B"));
       }},
      {"the clock restarts",
       [](SimuladorRelojes& sim, int) {
         EXPECT_TRUE(sim.ReiniciarReloj("123"));
         EXPECT_FALSE(sim.ReiniciarReloj("999"));
       }},
  };
  // Each case gets its own simulator, so a fault or a log entry from one cannot show up in the
  // other.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    SimuladorRelojes sim;
    const auto l = sim.AgregarLinea(Linea(Transporte::Tcp, {Reloj(Modelo::Vorn, "123")}));
    ASSERT_TRUE(l.ok) << l.error;
    ASSERT_TRUE(sim.Iniciar());
    int fd = Identificado(sim, l.indice);
    ASSERT_GE(fd, 0);
    c.cortar(sim, fd);
    bool cerrado = false;
    // An empty result alone could also be a timeout; `cerrado` proves that the clock side really
    // hung up.
    EXPECT_EQ(LeerHasta(fd, 1, &cerrado), "");
    EXPECT_TRUE(cerrado);
    ::close(fd);

    fd = Identificado(sim, l.indice);
    EXPECT_GE(fd, 0);
    if (fd >= 0) ::close(fd);
    sim.Detener();
    // The lambdas capture nothing and so convert to plain function pointers, which can be compared
    // to pick the first case. Entry 0 of the log is the identification on the first connection, so
    // entry 1 is the frame that was cut.
    if (c.cortar == casos[0].cortar) {
      const auto d = sim.Datos("123");
      ASSERT_TRUE(d);
      EXPECT_EQ(d->comandos.at(1).contestacion, Contestacion::ConexionCortada);
    }
  }
}

TEST(Transport, udp_answers_the_sender_and_a_foreign_answer_comes_from_another_port) {
  SimuladorRelojes sim;
  // Atomic because the log callback runs on the simulator's thread while the test reads the count.
  std::atomic<int> atendidas{0};  // frames the clock has answered (its log)
  sim.FijarBitacora([&](const std::string& t) {
    if (t.find(" <- ") != std::string::npos) ++atendidas;
  });
  const auto l = sim.AgregarLinea(Linea(Transporte::Udp, {Reloj(Modelo::Kora, "5")}));
  ASSERT_TRUE(l.ok) << l.error;
  ASSERT_TRUE(sim.Iniciar());
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in reloj{};
  reloj.sin_family = AF_INET;
  reloj.sin_port = htons(static_cast<uint16_t>(sim.Puerto(l.indice)));
  reloj.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&reloj), sizeof reloj), 0);
  const int rx = fd;
  EscribirTodo(rx, prueba::Trama("00005", "A"));
  sockaddr_in de{};
  EXPECT_EQ(LeerHasta(rx, 19, nullptr, &de).size(), 19u);
  // The sender's port must be the one the frame was sent to, which shows the answer left from the
  // clock's own socket.
  EXPECT_EQ(de.sin_port, reloj.sin_port);

  // A connected UDP socket drops datagrams from other ports, as VornWin
  // must: the foreign answer never arrives and only the retry is answered.
  sim.CambiarFallas("5", [](FallasReloj& f) { f.remitenteAjeno = 1; });
  // The count is taken before sending. Taken afterwards it could already include this answer, and
  // the loop below would wait for one more until its limit.
  const int antes = atendidas;
  EscribirTodo(rx, prueba::Trama("00005", "A"));
  // Once the clock's log shows the frame answered, the answer is on its
  // way; a short look then shows it never reaches this socket.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLimiteMs);
  while (atendidas == antes && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_GT(atendidas, antes);
  EXPECT_EQ(LeerHasta(rx, 1, nullptr, &de, 200), "");
  // The fault was set for one answer, so this retry has to be answered from the clock's own port
  // again.
  EscribirTodo(rx, prueba::Trama("00005", "A"));
  EXPECT_EQ(LeerHasta(rx, 19, nullptr, &de).size(), 19u);
  EXPECT_EQ(de.sin_port, reloj.sin_port);
  ::close(fd);
}

TEST(Transport, udp_foreign_answer_really_leaves_from_another_port) {
  SimuladorRelojes sim;
  const auto l = sim.AgregarLinea(Linea(Transporte::Udp, {Reloj(Modelo::Kora, "5")}));
  ASSERT_TRUE(l.ok) << l.error;
  // Set before the simulator starts, so the very first answer already comes from the foreign port.
  sim.CambiarFallas("5", [](FallasReloj& f) { f.remitenteAjeno = 1; });
  ASSERT_TRUE(sim.Iniciar());
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in reloj{};
  reloj.sin_family = AF_INET;
  reloj.sin_port = htons(static_cast<uint16_t>(sim.Puerto(l.indice)));
  reloj.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const std::string t = prueba::Trama("00005", "A");
  // The socket is left unconnected: the kernel then delivers datagrams from any port, so the
  // foreign answer arrives and its sender can be compared. On a connected socket it would be
  // dropped unseen.
  ASSERT_EQ(::sendto(fd, t.data(), t.size(), 0, reinterpret_cast<sockaddr*>(&reloj), sizeof reloj),
            static_cast<ssize_t>(t.size()));
  sockaddr_in de{};
  EXPECT_EQ(LeerHasta(fd, 19, nullptr, &de).size(), 19u);
  EXPECT_NE(de.sin_port, reloj.sin_port);
  ::close(fd);
}

TEST(Transport, pty_is_a_serial_port_for_the_pc_and_closing_it_hangs_up_the_modem) {
  SimuladorRelojes sim;
  ConfiguracionLinea c = Linea(Transporte::Pty, {Reloj(Modelo::Kora, "7")});
  ConfiguracionModem m;
  // Without a dialling delay the CONNECT line can follow ATD at once.
  m.demoraMarcadoMs = 0;
  c.modem = m;
  const auto l = sim.AgregarLinea(c);
  ASSERT_TRUE(l.ok) << l.error;
  ASSERT_TRUE(sim.Iniciar());
  const std::string ruta = sim.RutaPty(l.indice);
  ASSERT_FALSE(ruta.empty());
  for (int vez = 0; vez < 2; ++vez) {
    // O_NOCTTY keeps the pty from becoming the test's controlling terminal, where a hang-up could
    // send the test a signal.
    const int fd = ::open(ruta.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    // Raw mode is needed for binary frames: a terminal in its usual mode echoes input, holds it
    // back until a line ends and translates carriage returns.
    termios t{};
    ASSERT_EQ(::tcgetattr(fd, &t), 0);
    ::cfmakeraw(&t);
    ::cfsetspeed(&t, B9600);
    ::tcsetattr(fd, TCSANOW, &t);
    // Echo goes off first, so that later reads hold only the modem's and the clock's own bytes.
    EscribirTodo(fd, "ATE0\r");
    EXPECT_NE(LeerHastaTexto(fd, "OK\r\n").find("OK"), std::string::npos) << vez;
    EscribirTodo(fd, "ATD1\r");
    // Reading on to the end of the CONNECT line matters: anything left of it would be counted
    // among the 19 bytes of the clock's answer below.
    EXPECT_NE(LeerHastaTexto(fd, "9600\r\n").find("CONNECT"), std::string::npos) << vez;
    EscribirTodo(fd, prueba::Trama("00007", "A"));
    EXPECT_EQ(LeerHasta(fd, 19).size(), 19u) << vez;
    ::close(fd);  // DTR down: the next open finds the modem in command mode
  }
  // One call per round shows that the second ATD really dialled anew and did not carry on with the
  // first call.
  EXPECT_EQ(sim.LlamadasModem(l.indice), 2);
}

TEST(Transport, a_port_in_use_is_reported) {
  SimuladorRelojes sim;
  const auto a = sim.AgregarLinea(Linea(Transporte::Tcp, {Reloj(Modelo::Kora, "1")}));
  ASSERT_TRUE(a.ok);
  ConfiguracionLinea otra = Linea(Transporte::Tcp, {Reloj(Modelo::Kora, "2")});
  // The first line's port is already taken once AgregarLinea returns, so the clash shows up
  // without starting the simulator.
  otra.puerto = sim.Puerto(a.indice);
  const auto b = sim.AgregarLinea(otra);
  EXPECT_FALSE(b.ok);
  EXPECT_FALSE(b.error.empty());
}

TEST(Transport, each_loopback_address_has_its_own_port_and_nothing_else_is_listened_on) {
  SimuladorRelojes sim;
  // Two lines on the same port of two loopback addresses.
  ConfiguracionLinea uno = Linea(Transporte::Tcp, {Reloj(Modelo::Kora, "1")});
  uno.anfitrion = "127.0.0.1";
  const auto a = sim.AgregarLinea(uno);
  ASSERT_TRUE(a.ok) << a.error;
  ConfiguracionLinea dos = Linea(Transporte::Tcp, {Reloj(Modelo::Kora, "2")});
  dos.anfitrion = "127.31.7.9";
  // The same port number is free here because a TCP port is bound per address; it would clash if
  // the first line listened on every address.
  dos.puerto = sim.Puerto(a.indice);
  const auto b = sim.AgregarLinea(dos);
  ASSERT_TRUE(b.ok) << b.error;
  ASSERT_TRUE(sim.Iniciar());

  // ConectarTcp dials only the standard loopback address, so this connection to the other one is
  // made by hand.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in dir{};
  dir.sin_family = AF_INET;
  dir.sin_port = htons(static_cast<uint16_t>(sim.Puerto(b.indice)));
  ::inet_pton(AF_INET, "127.31.7.9", &dir.sin_addr);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir), 0);
  EscribirTodo(fd, prueba::Trama("00002", "A"));
  const std::string r = LeerHasta(fd, 19);
  ASSERT_EQ(r.size(), 19u);
  EXPECT_EQ(r[0], ACK);
  // The clock's number in the answer proves that the second line was reached: the clock on the
  // first one is number 1.
  EXPECT_EQ(prueba::Datos(r.substr(1)).substr(10), "00002");
  ::close(fd);
  sim.Detener();

  // The wildcard address, an address outside loopback, a host name and an incomplete address are
  // each refused, and the error has to quote the text given.
  for (const char* ajena : {"0.0.0.0", "192.168.1.10", "localhost", "127.0.0"}) {
    ConfiguracionLinea c = Linea(Transporte::Udp, {Reloj(Modelo::Kora, "3")});
    c.anfitrion = ajena;
    const auto x = sim.AgregarLinea(c);
    EXPECT_FALSE(x.ok) << ajena;
    EXPECT_NE(x.error.find(ajena), std::string::npos) << x.error;
  }
}

}  // namespace
}  // namespace vw::sim
