// A serial line on a real pseudo-terminal: the test holds the master side
// and plays the clock; the line opens the slave side as it would a port.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <thread>
#include <termios.h>
#include <unistd.h>
#include "platform/lines/line_factory.h"
#include "platform/lines/serial_line.h"

namespace vw {
namespace {

// How long a test waits for bytes that should come at once before it
// takes them as never coming: a bound for a failure, never a pace.
constexpr int kSinNadaMs = 30000;

class Pty {
 public:
  Pty() {
    maestro = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    EXPECT_GE(maestro, 0);
    ::grantpt(maestro);
    ::unlockpt(maestro);
    esclavo = ::ptsname(maestro);
  }
  ~Pty() {
    if (maestro >= 0) ::close(maestro);
  }
  void Escribir(const std::string& b) { ASSERT_EQ(::write(maestro, b.data(), b.size()), (ssize_t)b.size()); }
  // What reached the master: read as it comes until `cuantos` bytes are in,
  // or nothing more comes for a long while (a failure, not a pace).
  std::string Leer(std::size_t cuantos) {
    std::string r;
    char buf[256];
    while (r.size() < cuantos) {
      pollfd p{maestro, POLLIN, 0};
      if (::poll(&p, 1, kSinNadaMs) <= 0) break;
      const ssize_t n = ::read(maestro, buf, sizeof buf);
      if (n > 0) r.append(buf, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EAGAIN) break;
    }
    return r;
  }
  int maestro = -1;
  std::string esclavo;
};

// Waits on the line until `cuantos` bytes wait (or nothing more comes for
// a long while) and gives how many do.
std::size_t EsperarBytes(Linea& l, std::size_t cuantos) {
  l.EsperarRecibir(cuantos, kSinNadaMs);
  return l.BytesEsperando();
}

TEST(LineaSerie, bytes_cross_both_ways_raw_and_unchanged) {
  Pty pty;
  ErrorLinea error;
  auto linea = LineaSerie::Abrir(pty.esclavo, 9600, error);
  ASSERT_TRUE(linea) << error.descripcion;
  EXPECT_TRUE(linea->Abierta());

  // Every byte value goes through untouched: no CR/LF mapping, no echo, no
  // flow-control characters eaten.
  std::string todos;
  for (int c = 0; c < 256; ++c) todos.push_back(static_cast<char>(c));
  ASSERT_TRUE(linea->Escribir(todos));
  EXPECT_EQ(pty.Leer(256), todos);

  pty.Escribir("\x06\x02" "abc\x03\x11\x13\r\n");
  ASSERT_EQ(EsperarBytes(*linea, 10), 10u) << linea->Mirar(100);
  EXPECT_EQ(linea->Mirar(2), "\x06\x02");
  EXPECT_EQ(linea->Leer(1), "\x06");
  EXPECT_EQ(linea->Leer(100), "\x02" "abc\x03\x11\x13\r\n");
  EXPECT_EQ(linea->BytesEsperando(), 0u);
}

TEST(LineaSerie, vaciar_drops_what_arrived) {
  Pty pty;
  ErrorLinea error;
  auto linea = LineaSerie::Abrir(pty.esclavo, 115200, error);
  ASSERT_TRUE(linea);
  pty.Escribir("basura");
  ASSERT_EQ(EsperarBytes(*linea, 6), 6u);
  linea->Vaciar();
  EXPECT_EQ(linea->BytesEsperando(), 0u);
  pty.Escribir("X");
  ASSERT_EQ(EsperarBytes(*linea, 1), 1u);
  EXPECT_EQ(linea->Leer(5), "X");
}

TEST(LineaSerie, opening_fails_with_a_reason) {
  ErrorLinea error;
  EXPECT_FALSE(LineaSerie::Abrir("/nonexistent/ttyS99", 9600, error));
  EXPECT_NE(error.numero, 0);
  EXPECT_FALSE(error.descripcion.empty());

  Pty pty;
  error = {};
  EXPECT_FALSE(LineaSerie::Abrir(pty.esclavo, 12345, error)) << "a speed termios lacks";
  EXPECT_NE(error.numero, 0);

  auto primera = LineaSerie::Abrir(pty.esclavo, 9600, error);
  ASSERT_TRUE(primera);
  error = {};
  EXPECT_FALSE(LineaSerie::Abrir(pty.esclavo, 9600, error)) << "a port already in use";
  EXPECT_NE(error.numero, 0);
  primera->Cerrar();
  EXPECT_FALSE(primera->Abierta());
  EXPECT_FALSE(primera->Escribir("x"));
  EXPECT_TRUE(LineaSerie::Abrir(pty.esclavo, 9600, error)) << "free again once closed";
}

TEST(LineaSerie, a_flooding_peer_fills_the_buffer_only_to_its_cap) {
  Pty pty;
  ErrorLinea error;
  auto linea = LineaSerie::Abrir(pty.esclavo, 9600, error);
  ASSERT_TRUE(linea);
  std::string bloque(4096, 'Z');
  for (int i = 0; i < 40; ++i) {
    if (::write(pty.maestro, bloque.data(), bloque.size()) <= 0) {
      linea->BytesEsperando();  // let the line take some, then go on
    }
  }
  // However much of the flood got through, the line never holds more than
  // its cap; what the system still holds stays there.
  for (int i = 0; i < 100; ++i) linea->BytesEsperando();
  EXPECT_LE(linea->BytesEsperando(), kMaximoBufferLinea);
}

// Whether the port reads ready within `ms` (a wait on the descriptor a
// line gave).
bool ListoEn(int descriptor, int ms) {
  pollfd p{descriptor, POLLIN, 0};
  return ::poll(&p, 1, ms) > 0;
}

long Despertares() {
  rusage u{};
  ::getrusage(RUSAGE_THREAD, &u);
  return u.ru_nvcsw;
}

// The clock's side of an answer at the line's pace: byte k written k
// times `paso` after the start, a late byte catching up rather than putting the
// rest off. `aTiempo` is cleared when a byte went out later than a whole
// `paso` after its time: the machine held this side back, and the bytes
// did not come at the line's pace.
std::thread Paced(Pty& pty, std::string bytes, std::chrono::microseconds paso, std::atomic<bool>* aTiempo = nullptr) {
  return std::thread([&pty, bytes, paso, aTiempo] {
    const auto inicio = std::chrono::steady_clock::now();
    for (std::size_t k = 0; k < bytes.size(); ++k) {
      const auto cuando = inicio + paso * static_cast<int>(k + 1);
      std::this_thread::sleep_until(cuando);
      pty.Escribir(std::string(1, bytes[k]));
      if (aTiempo && std::chrono::steady_clock::now() - cuando > paso) *aTiempo = false;
    }
  });
}

TEST(LineaSerie, a_wait_on_the_line_ends_with_the_bytes_and_is_refused_where_it_cannot_end_so) {
  Pty pty;
  ErrorLinea error;
  auto linea = LineaSerie::Abrir(pty.esclavo, 9600, error);
  ASSERT_TRUE(linea);
  pty.Escribir("\x06");
  // Bytes already there make the port ready at once.
  const int descriptor = linea->DescriptorParaEsperar(1);
  ASSERT_GE(descriptor, 0);
  EXPECT_TRUE(ListoEn(descriptor, 60000));
  ASSERT_EQ(EsperarBytes(*linea, 1), 1u);
  EXPECT_EQ(linea->Leer(1), "\x06");

  // Waiting on the port for an answer of 18 bytes of which 5 came: the port
  // reads ready with the next byte (the line's own wait sleeps through the
  // rest), and the port's settings are left alone.
  pty.Escribir("12345");
  ASSERT_EQ(EsperarBytes(*linea, 5), 5u);
  EXPECT_EQ(linea->DescriptorParaEsperar(18), descriptor);
  termios t{};
  const int otro = ::open(pty.esclavo.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(otro, 0);
  ASSERT_EQ(::tcgetattr(otro, &t), 0);
  ::close(otro);
  EXPECT_EQ(t.c_cc[VMIN], 0);
  EXPECT_EQ(t.c_cc[VTIME], 0);
  EXPECT_FALSE(ListoEn(descriptor, 0));
  pty.Escribir("6");
  EXPECT_TRUE(ListoEn(descriptor, 60000));
  ASSERT_EQ(EsperarBytes(*linea, 6), 6u);
  linea->Leer(6);

  // A closed line and a line in memory cannot be waited on: their callers
  // sleep on their time source instead.
  linea->Cerrar();
  EXPECT_EQ(linea->DescriptorParaEsperar(1), -1);
  EXPECT_FALSE(linea->EsperaPorCuenta());
  EXPECT_FALSE(linea->EsperarRecibir(1, 10));
  LineaMemoria memoria;
  EXPECT_EQ(memoria.DescriptorParaEsperar(1), -1);
}

// The line's own wait takes an answer that comes byte by byte at the line's
// pace whole, asleep while the rest cannot have come rather than woken by
// every byte; it gives up at its deadline on an answer cut short or on a
// port whose other side closed, without spinning on either.
TEST(LineaSerie, its_own_wait_sleeps_through_an_answer_and_ends_at_the_deadline) {
  Pty pty;
  ErrorLinea error;
  auto linea = LineaSerie::Abrir(pty.esclavo, 9600, error);
  ASSERT_TRUE(linea);
  ASSERT_TRUE(linea->EsperaPorCuenta());

  const std::string registro = "\x02" "E10925112709054\x03" "F";
  // The wake-ups tell something only of an answer that came at the line's
  // pace: on a loaded machine, an answer whose sender was held back is sent
  // again, until one comes as a clock sends it (a bound only for a machine
  // that never lets it).
  std::optional<long> despertares;
  for (int vez = 0; vez < 200 && !despertares; ++vez) {
    std::atomic<bool> aTiempo{true};
    const long antes = Despertares();
    std::thread reloj = Paced(pty, registro, std::chrono::microseconds(1042), &aTiempo);
    const bool completa = linea->EsperarRecibir(registro.size(), kSinNadaMs);
    const long n = Despertares() - antes;
    reloj.join();
    ASSERT_TRUE(completa);
    ASSERT_EQ(linea->Leer(100), registro);
    if (aTiempo) despertares = n;
  }
  ASSERT_TRUE(despertares) << "no answer came at the line's pace";
  EXPECT_LT(*despertares, 9) << "a wake-up for each of 18 bytes";

  // Five bytes and then silence: the wait ends at its deadline with them.
  long antes = Despertares();
  std::thread reloj = Paced(pty, "12345", std::chrono::microseconds(1042));
  EXPECT_FALSE(linea->EsperarRecibir(18, 120));
  EXPECT_LT(Despertares() - antes, 40);
  reloj.join();
  EXPECT_EQ(EsperarBytes(*linea, 5), 5u);
  EXPECT_EQ(linea->Leer(100), "12345");

  // A port that reads ready with nothing to read is looked at once a
  // millisecond, not spun on.
  ::close(pty.maestro);
  pty.maestro = -1;
  antes = Despertares();
  EXPECT_FALSE(linea->EsperarRecibir(18, 50));
  EXPECT_LT(Despertares() - antes, 80);
}

TEST(RutaPuertoSerie, port_numbers_map_to_devices_unless_a_setting_says_otherwise) {
  AjustesLineas ajustes;
  EXPECT_EQ(RutaPuertoSerie(ajustes, 1), "/dev/ttyS0");
  EXPECT_EQ(RutaPuertoSerie(ajustes, 2), "/dev/ttyS1");
  EXPECT_EQ(RutaPuertoSerie(ajustes, 19), "/dev/ttyS18");
  ajustes.dispositivos[2] = "/dev/ttyUSB0";
  EXPECT_EQ(RutaPuertoSerie(ajustes, 2), "/dev/ttyUSB0");
  EXPECT_EQ(RutaPuertoSerie(ajustes, 1), "/dev/ttyS0");
}

TEST(FabricaLineasSistema, opens_the_device_the_setting_names) {
  Pty pty;
  AjustesLineas ajustes;
  ajustes.dispositivos[3] = pty.esclavo;
  FabricaLineasSistema fabrica(ajustes);
  ErrorLinea error;
  auto linea = fabrica.AbrirSerie(3, 9600, error);
  ASSERT_TRUE(linea) << error.descripcion;
  ASSERT_TRUE(linea->Escribir("hola"));
  EXPECT_EQ(pty.Leer(4), "hola");
  EXPECT_FALSE(fabrica.AbrirSerie(0, 9600, error));
}

}  // namespace
}  // namespace vw
