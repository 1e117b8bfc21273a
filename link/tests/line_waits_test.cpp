// A wait for a frame on a line the link can wait on (the machine's time, a
// socket or a serial port) asks the system for the bytes only once the line
// reads ready with the frame in: not before it waits, nor when a window
// event wakes it while part of the frame is in (a read of that part would
// only make the next wait ask the line for the rest, once per part).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include "link/frame.h"
#include "link/link_support.h"
#include "link/reception.h"
#include "link_fixture.h"
#include "platform/lines/serial_line.h"
#include "platform/lines/tcp_line.h"

namespace vw {
namespace {

// A line of the system that counts how often the link asked it for bytes;
// `porCuenta`: it lets the link use the line's own wait for a count.
class LineaMirada : public Linea {
 public:
  explicit LineaMirada(std::unique_ptr<Linea> l, bool porCuenta = false) : l_(std::move(l)), porCuenta_(porCuenta) {}
  EstadoLinea Estado() override { return l_->Estado(); }
  void Cerrar() override { l_->Cerrar(); }
  bool Escribir(std::string_view b) override { return l_->Escribir(b); }
  std::size_t BytesEsperando() override {
    ++miradas;
    return l_->BytesEsperando();
  }
  std::size_t BytesYaRecibidos() override { return l_->BytesYaRecibidos(); }
  bool EsperaPorCuenta() const override { return porCuenta_ && l_->EsperaPorCuenta(); }
  bool EsperarRecibir(std::size_t minimo, int ms) override {
    ++esperasPropias;
    return l_->EsperarRecibir(minimo, ms);
  }
  std::string Leer(std::size_t n) override { return l_->Leer(n); }
  std::string Mirar(std::size_t n) override { return l_->Mirar(n); }
  void Vaciar() override { l_->Vaciar(); }
  bool FijarDtr(bool a) override { return l_->FijarDtr(a); }
  int DescriptorParaEsperar(std::size_t minimo) override { return l_->DescriptorParaEsperar(minimo); }
  ErrorLinea UltimoError() const override { return l_->UltimoError(); }
  int miradas = 0;
  int esperasPropias = 0;

 private:
  std::unique_ptr<Linea> l_;
  bool porCuenta_;
};

// The link on the machine's time; its pump runs the test's step, as a
// window event would come, and waits 5 ms at most (or the pump given).
struct EnlaceReloj {
  explicit EnlaceReloj(BombaEventos* otra = nullptr) : entorno{carpeta.Ruta(), tiempo, otra ? *otra : bomba, dialogos, registro} {
    CargarTextosFijos(textos);
    CargarEspanol(textos);
  }
  CarpetaTemporal carpeta;
  TiempoReal tiempo;
  BombaGuionada bomba;
  DialogosGuionados dialogos;
  RegistroMemoria registro;
  Entorno entorno;
  TablaTextos textos;
  EstadoConfiguracion config;
  ValoresAjustes ajustes;
  FabricaLineasSistema fabrica;
  EstadoEnlace estado;
  EstadoEspera espera;
  VistaEnlaceGrabada vista;
  Interruptores interruptores;
  Enlace e{entorno, textos, config, ajustes, estado, espera, fabrica, vista, interruptores};
  Cancelacion cancelar;
};

// How long a wait is given for bytes that come at once, or a few
// milliseconds on: a bound for a failure, never a pace.
constexpr int64_t kSinNadaMs = 60000;

// The program's end of a line and the far end's descriptor.
struct Extremos {
  std::unique_ptr<Linea> linea;
  int lejano = -1;
  int escucha = -1;
  ~Extremos() {
    if (lejano >= 0) ::close(lejano);
    if (escucha >= 0) ::close(escucha);
  }
};

void ConTcp(Extremos& x) {
  x.escucha = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t largo = sizeof a;
  if (::bind(x.escucha, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(x.escucha, 1) != 0 ||
      ::getsockname(x.escucha, reinterpret_cast<sockaddr*>(&a), &largo) != 0)
    return;
  ErrorLinea error;
  auto tcp = LineaTcp::Conectar("127.0.0.1", ntohs(a.sin_port), error);
  x.lejano = ::accept(x.escucha, nullptr, nullptr);
  // The bound is for a connection never made, not a pace.
  for (int i = 0; tcp && i < 60000 && tcp->Estado() == EstadoLinea::Conectando; ++i) ::usleep(1000);
  if (tcp && tcp->Abierta()) x.linea = std::move(tcp);
}

void ConPty(Extremos& x) {
  x.lejano = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (x.lejano < 0 || ::grantpt(x.lejano) != 0 || ::unlockpt(x.lejano) != 0) return;
  ErrorLinea error;
  x.linea = LineaSerie::Abrir(::ptsname(x.lejano), 9600, error);
}

TEST(EsperaEnLinea, a_frame_that_comes_in_parts_is_asked_for_once_it_is_whole) {
  struct Caso {
    const char* via;
    std::function<void(Extremos&)> abrir;
  };
  const std::string trama = ArmarTramaRespuesta("0123456789ABCDE");
  // A serial port reads ready at its first byte and takes the rest in its
  // own wait (below).
  for (const Caso& c : {Caso{"tcp", ConTcp}}) {
    SCOPED_TRACE(c.via);
    EnlaceReloj p;
    Extremos x;
    c.abrir(x);
    ASSERT_TRUE(x.linea);
    auto mirada = std::make_unique<LineaMirada>(std::move(x.linea));
    LineaMirada& linea = *mirada;
    p.estado.lineas.Red1[kSocketTcp] = std::move(mirada);
    p.estado.SocketActual = kSocketTcp;
    // Part of the frame is in before the wait; the rest comes at the third
    // window event, the wait having woken twice meanwhile.
    ASSERT_EQ(::write(x.lejano, trama.data(), 10), 10);
    int eventos = 0;
    p.bomba.Fijar([&] {
      if (++eventos == 3) {
        ASSERT_EQ(::write(x.lejano, trama.data() + 10, trama.size() - 10), 8);
      }
    });
    const Recepcion r = RecibirTrama(p.e, [&] { return LineaRed(p.e); }, TramaDeLargo(trama.size()),
                                     Plazos{kSinNadaMs, kSinNadaMs, 0}, &p.cancelar);
    EXPECT_EQ(r.fin, FinRecepcion::Completa);
    EXPECT_EQ(r.bytes, trama);
    EXPECT_GE(eventos, 3);
    EXPECT_EQ(linea.miradas, 1);
  }
}

// A line that waits for the count itself (a TCP connection, a serial
// port), under a pump that lets it: the frame that comes in parts is taken
// in the line's own wait and read whole, without another call to the
// system to look for it, once its rest is in: not at a timeout of the
// system's, which a TCP connection sets to half of the wait (a bound that
// only such a sleep reaches).
TEST(EsperaEnLinea, a_line_that_waits_for_the_count_itself_takes_the_frame_in_its_own_wait) {
  struct Caso {
    const char* via;
    std::function<void(Extremos&)> abrir;
  };
  const std::string trama = ArmarTramaRespuesta("0123456789ABCDE");
  for (const Caso& c : {Caso{"tcp", ConTcp}, Caso{"pty", ConPty}}) {
    SCOPED_TRACE(c.via);
    BombaNula nula;
    EnlaceReloj p(&nula);
    Extremos x;
    c.abrir(x);
    ASSERT_TRUE(x.linea);
    auto mirada = std::make_unique<LineaMirada>(std::move(x.linea), true);
    LineaMirada& linea = *mirada;
    p.estado.lineas.Red1[kSocketTcp] = std::move(mirada);
    p.estado.SocketActual = kSocketTcp;
    ASSERT_EQ(::write(x.lejano, trama.data(), 10), 10);
    std::thread resto([&] {
      ::usleep(20000);
      ASSERT_EQ(::write(x.lejano, trama.data() + 10, trama.size() - 10), 8);
    });
    const int64_t antes = p.tiempo.Milisegundos();
    const Recepcion r = RecibirTrama(p.e, [&] { return LineaRed(p.e); }, TramaDeLargo(trama.size()),
                                     Plazos{kSinNadaMs, kSinNadaMs, 0}, &p.cancelar);
    EXPECT_LT(p.tiempo.Milisegundos() - antes, kSinNadaMs / 2);
    resto.join();
    EXPECT_EQ(r.fin, FinRecepcion::Completa);
    EXPECT_EQ(r.bytes, trama);
    EXPECT_GE(linea.esperasPropias, 1);
    EXPECT_EQ(linea.miradas, 0);
  }
}

}  // namespace
}  // namespace vw
