// The link over real lines: a pseudo-terminal standing for a serial port,
// and TCP and UDP sockets on the loopback address. The far end is a small
// clock run from the event pump, so the waits see it answer as a clock would.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include "link/answer.h"
#include "link/command_engine.h"
#include "link/connection.h"
#include "link/frame.h"
#include "link/memory.h"
#include "link/link_support.h"
#include "platform/text_file.h"
#include "link_fixture.h"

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
  Enlace e{entorno, textos, config, ajustes, estado, espera, fabrica, vista};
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
    config.Configuracion[i] = r;
    config.CantConfig = i;
    config.RelojActual = i;
  }
};

TEST(LineasReales, a_clock_on_a_pseudo_terminal_is_connected_identified_and_read) {
  EnlaceReal p;
  int maestro = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(maestro, 0);
  ::grantpt(maestro);
  ::unlockpt(maestro);
  p.fabrica.Ajustes().dispositivos[4] = ::ptsname(maestro);
  p.Registro(1, "4", "");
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
  bool ok = false;
  ConectarEquipo(p.e, ok);
  EXPECT_TRUE(ok) << static_cast<int>(p.estado.UltimoFallo.motivo) << " " << p.estado.UltimoFallo.detalle;
  EXPECT_EQ(p.estado.ModeloReloj, "VORN");
  EXPECT_EQ(p.estado.RelojConectado, 1);
  EXPECT_EQ(p.estado.ParametrosEquipo.substr(0, 2), "32");
  EXPECT_GT(p.reloj.comandos.size(), 10u);

  EnviarComando(p.e, 1, "-", ok);
  EXPECT_EQ(LineaSerie(p.e), nullptr);
  ::close(maestro);
}

// A TCP clock is told by ":3001" in its address: the listening port must be
// 3001 or one of 30010-30019. Nothing when all are taken.
int EscucharTcp(int& puerto) {
  for (int candidato : {3001, 30010, 30011, 30012, 30013, 30014, 30015, 30016, 30017, 30018, 30019}) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    int uno = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &uno, sizeof uno);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(candidato));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 2) == 0) {
      puerto = candidato;
      return fd;
    }
    ::close(fd);
  }
  return -1;
}

TEST(LineasReales, a_clock_over_tcp_on_loopback_answers_commands_and_memory_reads) {
  EnlaceReal p;
  int puerto = 0;
  int servidor = EscucharTcp(puerto);
  if (servidor < 0) GTEST_SKIP() << "no TCP port of the 3001 family free on loopback";
  p.Registro(1, "IP", "127.0.0.1:" + std::to_string(puerto));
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
  bool ok = false;
  EnviarComando(p.e, 1, "+", ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(p.estado.SocketActual, kSocketTcp);
  std::string hex;
  LeerBloque(p.e, 0xA000, hex, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(hex, "0102030405060708090A0B0C0D0E0F10");
  EXPECT_EQ(p.reloj.comandos, std::vector<std::string>{"9A000"});
  EnviarComando(p.e, 1, "-", ok);
  if (par >= 0) ::close(par);
  ::close(servidor);
}

TEST(LineasReales, a_clock_over_udp_on_loopback_is_heard_and_strangers_are_not) {
  EnlaceReal p;
  p.estado.MonitorComm = true;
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
  bool ok = false;
  EnviarComando(p.e, 1, "+", ok);
  ASSERT_TRUE(ok);
  EnviarComando(p.e, 1, "A", ok);
  ASSERT_TRUE(ok);
  std::string r;
  RecibirRespuesta(p.e, 18, ok, r);
  EXPECT_TRUE(ok);
  EXPECT_EQ(r, ArmarTramaRespuesta(p.reloj.ident));
  EnviarComando(p.e, 1, "-", ok);  // writes the pending monitor lines
  bool ignorado = false;
  for (const auto& linea : LeerLineas(p.entorno.Archivo("mntrcomm.txt")).value_or(std::vector<std::string>{}))
    ignorado |= linea.find("UDP ignorado de 127.0.0.1:") != std::string::npos;
  EXPECT_TRUE(ignorado);
  ::close(reloj);
  ::close(extranio);
}

}  // namespace
}  // namespace vw
