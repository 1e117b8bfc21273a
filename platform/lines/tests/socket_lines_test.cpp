// TCP and UDP lines against servers on the loopback address.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>
#include "platform/lines/tcp_line.h"
#include "platform/lines/udp_line.h"

namespace vw {
namespace {

void Pausa() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

// How long a test waits for what should come at once before it takes it as
// never coming: a bound for a failure, never a pace.
constexpr auto kSinNada = std::chrono::seconds(30);

// Polls until `listo` holds or kSinNada passed; whether it held.
template <typename F>
bool Hasta(F listo) {
  const auto limite = std::chrono::steady_clock::now() + kSinNada;
  while (!listo()) {
    if (std::chrono::steady_clock::now() > limite) return false;
    Pausa();
  }
  return true;
}

// Sends from the peer's end and waits until the line's descriptor holds
// `enCola` bytes: a look at it then finds them there however late the
// system carried them.
void Enviar(int par, std::string_view bytes, int descriptor, int enCola) {
  ASSERT_EQ(::send(par, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  ASSERT_TRUE(Hasta([&] {
    int n = 0;
    return ::ioctl(descriptor, FIONREAD, &n) == 0 && n >= enCola;
  })) << enCola << " bytes";
}

// A socket bound to 127.0.0.1 on a port the system picks.
struct SocketLocal {
  explicit SocketLocal(int tipo) {
    fd = ::socket(AF_INET, tipo, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t l = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &l);
    puerto = ntohs(a.sin_port);
    if (tipo == SOCK_STREAM) ::listen(fd, 4);
  }
  ~SocketLocal() { ::close(fd); }
  int fd;
  int puerto;
};

bool EsperarEstado(Linea& l, EstadoLinea e) {
  return Hasta([&] { return l.Estado() == e; });
}

std::size_t EsperarBytes(Linea& l, std::size_t n) {
  Hasta([&] { return l.BytesEsperando() >= n; });
  return l.BytesEsperando();
}

// A TCP line connected to a peer on the loopback address.
struct ConexionTcp {
  ConexionTcp() {
    ErrorLinea error;
    linea = LineaTcp::Conectar("127.0.0.1", servidor.puerto, error);
    EXPECT_TRUE(linea) << error.descripcion;
    if (linea && EsperarEstado(*linea, EstadoLinea::Abierta)) par = ::accept(servidor.fd, nullptr, nullptr);
  }
  ~ConexionTcp() {
    if (par >= 0) ::close(par);
  }
  SocketLocal servidor{SOCK_STREAM};
  std::unique_ptr<LineaTcp> linea;
  int par = -1;  // the peer's end
};

TEST(LineaTcp, connects_exchanges_and_sees_the_peer_hang_up) {
  ConexionTcp c;
  ASSERT_GE(c.par, 0);
  auto& linea = c.linea;
  const int par = c.par;

  ASSERT_TRUE(linea->Escribir("\x02S00123A\x03#"));
  char buf[64];
  ssize_t n = 0;
  Hasta([&] {
    n = ::recv(par, buf, sizeof buf, MSG_DONTWAIT);
    return n > 0;
  });
  EXPECT_EQ(std::string(buf, n > 0 ? n : 0), "\x02S00123A\x03#");

  ASSERT_EQ(::send(par, "\x06\x02xy", 4, 0), 4);
  ASSERT_EQ(EsperarBytes(*linea, 4), 4u);
  EXPECT_EQ(linea->Leer(1), "\x06");

  ::close(c.par);
  c.par = -1;
  ASSERT_TRUE(EsperarEstado(*linea, EstadoLinea::Cerrada));
  EXPECT_EQ(linea->Leer(10), "\x02xy") << "bytes received before the hang-up stay readable";
  EXPECT_FALSE(linea->Escribir("x"));
}

// A peer that sends an answer byte by byte gets its next bytes out only as
// this side acknowledges, which it does when it reads: a wait for an
// 18-byte answer (a punch record) wakes once, when the whole of it is in; a
// wait for a longer one wakes once 18 of them are in (and reads them), not
// when all are, which such a peer would hold back until the delayed
// acknowledgement. An answer that comes whole wakes it once.
TEST(LineaTcp, a_wait_for_an_answer_sent_byte_by_byte_wakes_when_it_is_in_or_every_18_bytes) {
  ConexionTcp c;
  ASSERT_GE(c.par, 0);
  auto& linea = c.linea;
  const int par = c.par;
  const int uno = 1;
  ::setsockopt(par, IPPROTO_TCP, TCP_NODELAY, &uno, sizeof uno);
  auto listo = [](int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
  };
  const std::string registro = "\x02" "0123456789ABCDE\x03#";
  // Each byte sent and in the descriptor's queue (`antes` already there).
  int descriptor = linea->DescriptorParaEsperar(18);
  ASSERT_GE(descriptor, 0);
  auto porByte = [&](std::string_view bytes, int antes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
      Enviar(par, bytes.substr(i, 1), descriptor, antes + static_cast<int>(i) + 1);
  };

  porByte(registro.substr(0, 17), 0);
  EXPECT_FALSE(listo(descriptor)) << "17 bytes: not yet";
  porByte(registro.substr(17), 17);
  EXPECT_TRUE(listo(descriptor));
  EXPECT_EQ(linea->Leer(18), registro);

  // A memory read's answer, 35 bytes: read once 18 are in, then the rest.
  const std::string bloque = "\x02" + std::string(32, '7') + "\x03" "5";
  descriptor = linea->DescriptorParaEsperar(35);
  porByte(bloque.substr(0, 17), 0);
  EXPECT_FALSE(listo(descriptor));
  porByte(bloque.substr(17, 1), 17);
  EXPECT_TRUE(listo(descriptor));
  EXPECT_EQ(EsperarBytes(*linea, 18), 18u);
  EXPECT_EQ(linea->DescriptorParaEsperar(35), descriptor);
  porByte(bloque.substr(18, 16), 0);
  EXPECT_FALSE(listo(descriptor)) << "34 bytes: not yet";
  // The last byte, and a whole answer after it, in one piece each.
  Enviar(par, bloque.substr(34, 1), descriptor, 17);
  EXPECT_TRUE(listo(descriptor));
  EXPECT_EQ(linea->Leer(35), bloque);
  EXPECT_EQ(linea->DescriptorParaEsperar(18), descriptor);
  Enviar(par, registro, descriptor, 18);
  EXPECT_TRUE(listo(descriptor));
  EXPECT_EQ(linea->Leer(18), registro);
}

// Once connected, a wait may block in the line itself until a count of
// bytes is in: it takes an answer sent a byte at a time in one call, ends at
// its time with what came kept, and at once when the peer hangs up. Nothing
// else on the line waits: an empty line is looked at, read and emptied at
// once.
TEST(LineaTcp, a_wait_in_the_line_takes_the_whole_count_ends_at_its_time_and_when_the_peer_hangs_up) {
  ConexionTcp c;
  ASSERT_GE(c.par, 0);
  LineaTcp& linea = *c.linea;
  ASSERT_TRUE(linea.EsperaPorCuenta());
  EXPECT_EQ(linea.BytesEsperando(), 0u);
  EXPECT_EQ(linea.Leer(18), "");
  linea.Vaciar();
  EXPECT_TRUE(linea.Abierta());

  const std::string registro = "\x02" "0123456789ABCDE\x03#";
  std::thread porByte([&] {
    for (char b : registro) {
      ASSERT_EQ(::send(c.par, &b, 1, 0), 1);
      Pausa();
    }
  });
  EXPECT_TRUE(linea.EsperarRecibir(18, 20000));
  porByte.join();
  EXPECT_EQ(linea.Leer(18), registro);

  // Part of an answer, then nothing.
  ASSERT_EQ(::send(c.par, registro.data(), 5, 0), 5);
  ASSERT_EQ(EsperarBytes(linea, 5), 5u);
  EXPECT_FALSE(linea.EsperarRecibir(18, 20));
  EXPECT_EQ(linea.BytesYaRecibidos(), 5u);
  EXPECT_TRUE(linea.EsperarRecibir(5, 20000)) << "what is held counts";

  std::thread cuelga([&] {
    Pausa();
    ::close(c.par);
  });
  // Given two minutes, it ends with the hang-up a millisecond away: half
  // of them is a bound only a wait that ran to its deadline reaches.
  const auto antes = std::chrono::steady_clock::now();
  EXPECT_FALSE(linea.EsperarRecibir(18, 120000));
  cuelga.join();
  c.par = -1;
  EXPECT_LT(std::chrono::steady_clock::now() - antes, std::chrono::seconds(60)) << "ended by the hang-up";
  EXPECT_EQ(linea.Estado(), EstadoLinea::Cerrada);
  EXPECT_EQ(linea.Leer(18), registro.substr(0, 5));
  EXPECT_FALSE(linea.EsperarRecibir(1, 20000)) << "a closed line does not wait";
}

// The pace of the last answer taken whole decides how the next wait is
// woken (a wait on the descriptor sees it too): after one that came at
// once, for every part; after one that came a byte a millisecond, only
// once the whole of it is in.
TEST(LineaTcp, after_a_fast_answer_a_wait_wakes_for_each_part_after_a_slow_one_once_it_is_in) {
  ConexionTcp c;
  ASSERT_GE(c.par, 0);
  LineaTcp& linea = *c.linea;
  const std::string registro = "\x02" "0123456789ABCDE\x03#";
  auto listo = [](int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
  };
  struct Caso {
    const char* como;
    bool porByte;          // the answer comes a byte a millisecond
    bool despiertaConUno;  // the next wait reads ready with one byte in
  };
  for (const Caso& caso : {Caso{"at once", false, true}, Caso{"slowly", true, false}}) {
    SCOPED_TRACE(caso.como);
    if (!caso.porByte) {
      ASSERT_EQ(::send(c.par, registro.data(), registro.size(), 0), 18);
    }
    std::thread porByte([&] {
      for (char b : caso.porByte ? registro : std::string()) {
        ASSERT_EQ(::send(c.par, &b, 1, 0), 1);
        Pausa();
      }
    });
    EXPECT_TRUE(linea.EsperarRecibir(18, 20000));
    porByte.join();
    EXPECT_EQ(linea.Leer(18), registro);
    const int descriptor = linea.DescriptorParaEsperar(18);
    Enviar(c.par, registro.substr(0, 1), descriptor, 1);
    EXPECT_EQ(listo(descriptor), caso.despiertaConUno);
    linea.Vaciar();
  }
}

// The receive timeout a wait sets: never longer than the wait was given
// (the window's events would run late), kept while it is at least half of
// it, and a new one half of it, so the waits between two turns of the
// window events (given 50 ms down to 25) share one.
TEST(LineaTcp, a_receive_timeout_is_kept_while_it_is_within_what_the_wait_was_given) {
  struct Caso {
    int puesto, pedido, plazo;
  };
  for (const Caso& c : {Caso{-1, 50, 25}, Caso{25, 50, 25}, Caso{25, 37, 25}, Caso{25, 25, 25}, Caso{25, 24, 15},
                        Caso{-1, 47, 25}, Caso{40, 81, 45}, Caso{-1, 7, 7}, Caso{7, 5, 5}, Caso{-1, 11, 10},
                        Caso{10000, 20, 10}, Caso{20, 20000, 10000}}) {
    EXPECT_EQ(PlazoRecepcion(c.puesto, c.pedido), c.plazo) << c.puesto << " ms set, " << c.pedido << " ms asked";
  }
}

// The socket's timeout is half of what the first wait was given: an answer
// that comes after it, still within the wait, is received all the same. It
// comes half a second past the socket's 3 s; two and a half seconds more
// are left of the wait for a machine that holds the sender back.
TEST(LineaTcp, an_answer_after_the_sockets_timeout_but_within_the_wait_is_taken) {
  ConexionTcp c;
  ASSERT_GE(c.par, 0);
  LineaTcp& linea = *c.linea;
  std::thread tarde([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    ASSERT_EQ(::send(c.par, "\x06", 1, 0), 1);
  });
  EXPECT_TRUE(linea.EsperarRecibir(1, 6000));
  tarde.join();
  EXPECT_EQ(linea.Leer(1), "\x06");
  const auto antes = std::chrono::steady_clock::now();
  EXPECT_FALSE(linea.EsperarRecibir(1, 300)) << "nothing comes";
  EXPECT_GE(std::chrono::steady_clock::now() - antes, std::chrono::milliseconds(290)) << "the whole wait";
}

TEST(LineaTcp, a_refused_connection_is_a_closed_line_not_a_crash) {
  int puerto;
  {
    SocketLocal libre(SOCK_STREAM);
    puerto = libre.puerto;
  }  // closed: nothing listens there now
  ErrorLinea error;
  auto linea = LineaTcp::Conectar("127.0.0.1", puerto, error);
  ASSERT_TRUE(linea);
  EXPECT_TRUE(EsperarEstado(*linea, EstadoLinea::Cerrada));
  EXPECT_FALSE(linea->Escribir("x"));

  EXPECT_FALSE(LineaTcp::Conectar("", 3001, error));
  EXPECT_FALSE(LineaTcp::Conectar("127.0.0.1", 0, error));
  EXPECT_FALSE(LineaTcp::Conectar("127.0.0.1", 70000, error));
}

TEST(LineaUdp, takes_answers_only_from_the_clock_it_talks_to) {
  SocketLocal reloj(SOCK_DGRAM);
  std::vector<std::pair<std::string, std::string>> descartados;
  ErrorLinea error;
  auto linea = LineaUdp::Abrir("127.0.0.1", reloj.puerto,
                               [&](const std::string& de, const std::string& datos) {
                                 descartados.emplace_back(de, datos);
                               },
                               error);
  ASSERT_TRUE(linea) << error.descripcion;
  ASSERT_TRUE(linea->Escribir("\x02S00123A\x03#"));

  // The clock learns where the program is from the datagram it got.
  char buf[64];
  sockaddr_in programa{};
  socklen_t l = sizeof programa;
  ssize_t n = -1;
  Hasta([&] {
    n = ::recvfrom(reloj.fd, buf, sizeof buf, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&programa), &l);
    return n >= 0;
  });
  ASSERT_EQ(std::string(buf, n > 0 ? n : 0), "\x02S00123A\x03#");

  // A stranger writes first: dropped and reported. Then the clock answers.
  SocketLocal extranio(SOCK_DGRAM);
  ::sendto(extranio.fd, "\x06", 1, 0, reinterpret_cast<sockaddr*>(&programa), l);
  ASSERT_TRUE(Hasta([&] { return linea->BytesEsperando() == 0 && !descartados.empty(); }));
  ::sendto(reloj.fd, "\x06OK", 3, 0, reinterpret_cast<sockaddr*>(&programa), l);
  ASSERT_EQ(EsperarBytes(*linea, 3), 3u);
  EXPECT_EQ(linea->Leer(10), "\x06OK");
  ASSERT_EQ(descartados.size(), 1u);
  EXPECT_EQ(descartados[0].first, "127.0.0.1:" + std::to_string(extranio.puerto));
  EXPECT_EQ(descartados[0].second, "\x06");
}

TEST(LineaUdp, unusable_addresses_give_no_line) {
  ErrorLinea error;
  EXPECT_FALSE(LineaUdp::Abrir("", 5000, nullptr, error));
  EXPECT_FALSE(LineaUdp::Abrir("127.0.0.1", 0, nullptr, error));
  EXPECT_NE(error.numero, 0);
}

}  // namespace
}  // namespace vw
