#include "platform/lines/udp_line.h"

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace vw {

namespace {
// Largest datagram read; a bigger one is cut, and is no answer anyway.
constexpr std::size_t kMaximoDatagrama = 2048;
// Datagrams handled in one collection, so a flood cannot keep a poll busy.
constexpr int kDatagramasPorVuelta = 256;
}  // namespace

std::unique_ptr<LineaUdp> LineaUdp::Abrir(const std::string& host, int puerto, AvisoDescarte aviso,
                                          ErrorLinea& error) {
  auto destino = ResolverDireccion(host, puerto, SOCK_DGRAM, error);
  if (!destino) return nullptr;
  int fd = ::socket(destino->familia, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = ErrorLinea{errno, "socket"};
    return nullptr;
  }
  std::unique_ptr<LineaUdp> linea(new LineaUdp());
  linea->fd_ = fd;
  linea->destino_ = *destino;
  linea->aviso_ = std::move(aviso);
  linea->estado_ = EstadoLinea::Abierta;
  return linea;
}

long LineaUdp::EscribirUnaVez(std::string_view bytes) {
  return ::sendto(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL,
                  reinterpret_cast<const sockaddr*>(&destino_.direccion), destino_.largo);
}

void LineaUdp::Recoger() {
  char datagrama[kMaximoDatagrama];
  for (int i = 0; i < kDatagramasPorVuelta && Espacio() > 0; ++i) {
    sockaddr_storage origen{};
    socklen_t largo = sizeof origen;
    ssize_t n = ::recvfrom(fd_, datagrama, sizeof datagrama, 0,
                           reinterpret_cast<sockaddr*>(&origen), &largo);
    if (n < 0) {
      if (errno == EINTR) continue;
      // EAGAIN: nothing more. ECONNREFUSED reports an ICMP "port
      // unreachable" for an earlier send: the clock is not there, which
      // shows as a missing acknowledgement, not as a broken socket.
      break;
    }
    std::string datos(datagrama, static_cast<std::size_t>(n));
    const auto* de = reinterpret_cast<const sockaddr*>(&origen);
    if (!MismaDireccion(destino_, de, largo)) {
      if (aviso_) aviso_(TextoDireccion(de, largo), datos);
      continue;
    }
    std::size_t cabe = std::min(datos.size(), Espacio());
    entrada_.append(datos, 0, cabe);
  }
}

void LineaUdp::DescartarSistema() {
  // Stray datagrams are still told about while the queue is emptied.
  Recoger();
  entrada_.clear();
}

}  // namespace vw
