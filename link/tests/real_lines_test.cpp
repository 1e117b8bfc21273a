// The link over real lines: a pseudo-terminal standing for a serial port,
// and TCP and UDP sockets on the loopback address. The far end is a small
// clock run from the event pump, so the waits see it answer as a clock would.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include "link/command_engine.h"
#include "link/connection.h"
#include "link/line_control.h"
#include "link/frame.h"
#include "link/memory.h"
#include "link/reception.h"
#include "link/link_support.h"
#include "platform/text_file.h"
#include "link_fixture.h"
#include "tools/clocksim/loopback.h"

namespace vw {
namespace {

// Cuts complete command frames out of the bytes a peer receives.
class Trozador {
 public:
  // Frames completed by these bytes; single ACK / NAK bytes are dropped.
  std::vector<std::string> Agregar(std::string_view b) {
    buffer_ += b;
    std::vector<std::string> tramas;
    while (true) {
      auto stx = buffer_.find(STX);
      if (stx == std::string::npos) {
        buffer_.clear();
        break;
      }
      auto etx = buffer_.find(ETX, stx);
      if (etx == std::string::npos || etx + 1 >= buffer_.size()) {
        buffer_.erase(0, stx);
        break;
      }
      tramas.push_back(buffer_.substr(stx, etx + 2 - stx));
      buffer_.erase(0, etx + 2);
    }
    return tramas;
  }

 private:
  std::string buffer_;
};

struct EnlaceReal {
  EnlaceReal() {
    CargarTextosFijos(textos);
    CargarEspanol(textos);
    ajustes.RTimerRS = 2;
    reloj.direccion.clear();
  }
  CarpetaTemporal carpeta;
  TiempoReal tiempo;
  BombaGuionada bomba;
  DialogosGuionados dialogos;
  RegistroMemoria registro;
  Entorno entorno{carpeta.Ruta(), tiempo, bomba, dialogos, registro};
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
  RelojPrueba reloj;
  Trozador trozador;

  // What the clock does with bytes that reached it: the answer to send.
  std::string Atender(std::string_view llegado) {
    std::string salida;
    for (const std::string& t : trozador.Agregar(llegado)) {
      if (CalcularBCC(t) != 0) {
        salida += NAK;
        continue;
      }
      const std::string comando = t.substr(7, t.size() - 9);
      reloj.comandos.push_back(comando);
      salida += reloj.Responder(comando);
    }
    return salida;
  }
  void Registro(int i, std::string puerto, std::string telefono) {
    ConfiguracionReloj r = ConfiguracionNueva();
    r[campo::NumeroSerie] = "00123";
    r[campo::Puerto] = std::move(puerto);
    r[campo::Telefono] = std::move(telefono);
    config.ConfiguracionArchivo[i] = r;
    config.CantConfig = i;
    config.RelojActual = i;
  }
};

// A pseudo-terminal whose slave side is serial port 4 of clock 1; its
// master side, for the test to play the clock (-1 when none could be had).
int PuertoPty(EnlaceReal& p) {
  const int maestro = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (maestro < 0) return -1;
  ::grantpt(maestro);
  ::unlockpt(maestro);
  p.fabrica.Ajustes().dispositivos[4] = ::ptsname(maestro);
  p.Registro(1, "4", "");
  return maestro;
}

TEST(LineasReales, a_clock_on_a_pseudo_terminal_is_connected_identified_and_read) {
  EnlaceReal p;
  const int maestro = PuertoPty(p);
  ASSERT_GE(maestro, 0);
  p.reloj.ident = "A906151230" "00123";
  p.reloj.Poner(0x9000, "32");
  p.bomba.Fijar([&] {
    char buf[512];
    ssize_t n = ::read(maestro, buf, sizeof buf);
    if (n <= 0) return;
    std::string salida = p.Atender(std::string_view(buf, static_cast<std::size_t>(n)));
    if (!salida.empty()) {
      ASSERT_EQ(::write(maestro, salida.data(), salida.size()), (ssize_t)salida.size());
    }
  });
  const ResultadoEnlace c = ConectarEquipo(p.e, 1, p.cancelar);
  EXPECT_TRUE(c) << static_cast<int>(c.motivo) << " " << c.detalle;
  EXPECT_EQ(NombreModelo(p.estado.ModeloReloj), "VORN");
  EXPECT_EQ(p.estado.RelojConectado, 1);
  EXPECT_EQ(p.estado.ParametrosEquipo.substr(0, 2), "32");
  EXPECT_GT(p.reloj.comandos.size(), 10u);

  CerrarLinea(p.e, 1);
  EXPECT_EQ(LineaSerie(p.e), nullptr);
  ::close(maestro);
}

// A port or a speed in the clocks file that no int holds (or that is no
// number) is none: the serial line refuses it before the port is touched,
// and the refusal names it as the clocks file writes it.
TEST(LineasReales, a_port_or_speed_no_int_holds_is_refused_as_written_before_the_port_opens) {
  struct Caso {
    int campo;
    const char* valor;
    const char* dicho;
  };
  for (const Caso& c : {Caso{campo::Velocidad, "1e10", "Velocidad no admitida: 1e10"},
                        Caso{campo::Velocidad, "1e300", "Velocidad no admitida: 1e300"},
                        Caso{campo::Velocidad, " -1e300 ", "Velocidad no admitida: -1e300"},
                        Caso{campo::Velocidad, "rapida", "Velocidad no admitida: rapida"},
                        Caso{campo::Velocidad, "12345", "Velocidad no admitida: 12345"},
                        Caso{campo::Puerto, "1e10", "Puerto serie inv\xE1lido: 1e10"},
                        Caso{campo::Puerto, "COM", "Puerto serie inv\xE1lido: COM"},
                        Caso{campo::Puerto, "0", "Puerto serie inv\xE1lido: 0"}}) {
    SCOPED_TRACE(c.valor);
    EnlaceReal p;
    const int maestro = PuertoPty(p);
    ASSERT_GE(maestro, 0);
    p.config.ConfiguracionArchivo[1][c.campo] = c.valor;
    const ResultadoEnlace r = AbrirLinea(p.e, 1, p.cancelar);
    EXPECT_FALSE(r);
    EXPECT_NE(TextoFalloEnlace(p.e, r).find(c.dicho), std::string::npos) << TextoFalloEnlace(p.e, r);
    EXPECT_EQ(LineaSerie(p.e), nullptr);
    ::close(maestro);
  }
}

// A port whose far end hung up reads ready for ever: a wait for an answer
// on it looks every millisecond or so until its time is up, as on a line it
// cannot wait on, instead of spinning the processor.
TEST(LineasReales, a_wait_on_a_port_that_hung_up_does_not_spin) {
  EnlaceReal p;
  const int maestro = PuertoPty(p);
  ASSERT_GE(maestro, 0);
  ASSERT_TRUE(AbrirLinea(p.e, 1, p.cancelar));
  ::close(maestro);
  int vueltas = 0;
  p.bomba.Fijar([&] { ++vueltas; });
  const Recepcion r =
      RecibirTrama(p.e, [&] { return LineaSerie(p.e); }, TramaDeLargo(18), {100, 100}, &p.cancelar);
  EXPECT_EQ(r.fin, FinRecepcion::Silencio);
  EXPECT_GT(vueltas, 0);
  EXPECT_LT(vueltas, 1000);  // a spin would make tens of thousands
  CerrarLinea(p.e, 1);
}

// A TCP clock is told by ":3001" in its address: it listens on port 3001 of
// a loopback address of this test's own (another one when that is taken).
// Nothing when none could be had.
int EscucharTcp(std::string& anfitrion) {
  for (int vuelta = 0; vuelta < 20; ++vuelta) {
    anfitrion = sim::DireccionLoopbackPropia();
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(3001);
    ::inet_pton(AF_INET, anfitrion.c_str(), &a.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 2) == 0) return fd;
    ::close(fd);
  }
  return -1;
}

TEST(LineasReales, a_clock_over_tcp_on_loopback_answers_commands_and_memory_reads) {
  EnlaceReal p;
  std::string anfitrion;
  int servidor = EscucharTcp(anfitrion);
  ASSERT_GE(servidor, 0) << "no loopback address with port 3001 free";
  p.Registro(1, "IP", anfitrion + ":3001");
  p.reloj.Poner(0xA000, "0102030405060708090A0B0C0D0E0F10");
  int par = -1;
  p.bomba.Fijar([&] {
    if (par < 0) par = ::accept4(servidor, nullptr, nullptr, SOCK_NONBLOCK);
    if (par < 0) return;
    char buf[512];
    ssize_t n = ::recv(par, buf, sizeof buf, 0);
    if (n <= 0) return;
    std::string salida = p.Atender(std::string_view(buf, static_cast<std::size_t>(n)));
    if (!salida.empty()) ::send(par, salida.data(), salida.size(), MSG_NOSIGNAL);
  });
  ASSERT_TRUE(AbrirLinea(p.e, 1, p.cancelar));
  EXPECT_EQ(p.estado.SocketActual, kSocketTcp);
  const ResultadoEnlace bloque = LeerBloque(p.e, 1, 0xA000, p.cancelar);
  EXPECT_TRUE(bloque);
  EXPECT_EQ(bloque.datos, "0102030405060708090A0B0C0D0E0F10");
  EXPECT_EQ(p.reloj.comandos, std::vector<std::string>{"9A000"});
  CerrarLinea(p.e, 1);
  if (par >= 0) ::close(par);
  ::close(servidor);
}

TEST(LineasReales, a_clock_over_udp_on_loopback_is_heard_and_strangers_are_not) {
  EnlaceReal p;
  p.interruptores.MonitorComm = true;
  int reloj = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  int extranio = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(reloj, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t l = sizeof a;
  ::getsockname(reloj, reinterpret_cast<sockaddr*>(&a), &l);
  p.Registro(1, "IP", "127.0.0.1:" + std::to_string(ntohs(a.sin_port)));
  p.bomba.Fijar([&] {
    char buf[512];
    sockaddr_in de{};
    socklen_t largo = sizeof de;
    ssize_t n = ::recvfrom(reloj, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&de), &largo);
    if (n <= 0) return;
    std::string salida = p.Atender(std::string_view(buf, static_cast<std::size_t>(n)));
    if (salida.empty()) return;
    // A stranger answers first with a false acknowledgement and answer.
    std::string falso = std::string(1, ACK) + ArmarTramaRespuesta("FALSOFALSOFALSO");
    ::sendto(extranio, falso.data(), falso.size(), 0, reinterpret_cast<sockaddr*>(&de), largo);
    ::sendto(reloj, salida.data(), salida.size(), 0, reinterpret_cast<sockaddr*>(&de), largo);
  });
  ASSERT_TRUE(AbrirLinea(p.e, 1, p.cancelar));
  ASSERT_TRUE(EnviarComando(p.e, 1, "A", p.cancelar));
  const ResultadoEnlace r = RecibirRespuesta(p.e, 1, "A", 18, ReglaRespuesta::Reintentar, p.cancelar);
  EXPECT_TRUE(r);
  EXPECT_EQ(r.trama, ArmarTramaRespuesta(p.reloj.ident));
  CerrarLinea(p.e, 1);  // writes the pending monitor lines
  bool ignorado = false;
  for (const auto& linea : LeerLineas(p.entorno.Archivo("mntrcomm.txt")).value_or(std::vector<std::string>{}))
    ignorado |= linea.find("UDP ignorado de 127.0.0.1:") != std::string::npos;
  EXPECT_TRUE(ignorado);
  ::close(reloj);
  ::close(extranio);
}

}  // namespace
}  // namespace vw
