#include "platform/lines/tcp_line.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include "platform/lines/socket_address.h"

namespace vw {

std::unique_ptr<LineaTcp> LineaTcp::Conectar(const std::string& host, int puerto,
                                             ErrorLinea& error) {
  auto destino = ResolverDireccion(host, puerto, SOCK_STREAM, error);
  if (!destino) return nullptr;
  int fd = ::socket(destino->familia, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = ErrorLinea{errno, "socket"};
    return nullptr;
  }
  int uno = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &uno, sizeof uno);
  std::unique_ptr<LineaTcp> linea(new LineaTcp());
  linea->fd_ = fd;
  int r = ::connect(fd, reinterpret_cast<const sockaddr*>(&destino->direccion), destino->largo);
  if (r == 0) {
    linea->estado_ = EstadoLinea::Abierta;
  } else if (errno == EINPROGRESS || errno == EINTR) {
    linea->estado_ = EstadoLinea::Conectando;
  } else {
    // Refused at once (nothing listens on loopback): a line that is simply
    // not connected, as a connect that never completes would be.
    linea->AnotarError(errno);
    linea->estado_ = EstadoLinea::Cerrada;
  }
  return linea;
}

EstadoLinea LineaTcp::Estado() {
  if (estado_ == EstadoLinea::Conectando && fd_ >= 0) {
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, 0) > 0) {
      int falla = 0;
      socklen_t largo = sizeof falla;
      ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &falla, &largo);
      if (falla == 0) {
        estado_ = EstadoLinea::Abierta;
      } else {
        AnotarError(falla);
        estado_ = EstadoLinea::Cerrada;
      }
    }
  }
  return LineaDescriptor::Estado();
}

bool LineaTcp::FijarMarcaBaja(std::size_t bytes) {
  const int marca = static_cast<int>(bytes);
  return ::setsockopt(fd_, SOL_SOCKET, SO_RCVLOWAT, &marca, sizeof marca) == 0;
}

void LineaTcp::Recoger() {
  char trozo[2048];
  while (Espacio() > 0) {
    const std::size_t pedido = std::min(sizeof trozo, Espacio());
    ssize_t n = ::recv(fd_, trozo, pedido, 0);
    if (n > 0) {
      entrada_.append(trozo, static_cast<std::size_t>(n));
      // Less than asked for is all the system held: asking again would
      // only find nothing.
      if (static_cast<std::size_t>(n) < pedido) break;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // 0: the far end closed; anything else: the connection broke. What was
    // received before stays readable.
    if (n < 0) AnotarError(errno);
    else AnotarError(ECONNRESET, "Conexi\xF3n cerrada por el otro extremo");
    estado_ = EstadoLinea::Cerrada;
    break;
  }
}

long LineaTcp::EscribirUnaVez(std::string_view bytes) {
  return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

}  // namespace vw
