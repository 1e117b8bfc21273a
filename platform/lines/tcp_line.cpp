#include "platform/lines/tcp_line.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include "platform/lines/socket_address.h"

namespace vw {

namespace {
// A receive timeout is set in steps of this much (shorter ones as they
// come).
constexpr int kPasoPlazoMs = 5;
// An answer whose bytes came this far apart, or more, came slowly.
constexpr int64_t kMicrosPorByteLento = 500;

}  // namespace

int PlazoRecepcion(int puesto, int pedido) {
  if (puesto > 0 && puesto <= pedido && puesto * 2 >= pedido) return puesto;
  if (pedido < 2 * kPasoPlazoMs) return pedido;
  // Half of it, up to a step: kept for every wait given up to twice that.
  return ((pedido + 1) / 2 + kPasoPlazoMs - 1) / kPasoPlazoMs * kPasoPlazoMs;
}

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
    linea->Conectada();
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
        Conectada();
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

void LineaTcp::Conectada() {
  const int banderas = ::fcntl(fd_, F_GETFL);
  bloqueante_ = banderas >= 0 && ::fcntl(fd_, F_SETFL, banderas & ~O_NONBLOCK) == 0;
}

bool LineaTcp::FijarPlazo(int milisegundos) {
  if (milisegundos == plazoMs_) return true;
  timeval t{milisegundos / 1000, (milisegundos % 1000) * 1000};
  if (::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t) != 0) return false;
  plazoMs_ = milisegundos;
  return true;
}

bool LineaTcp::Tomar(const char* bytes, long n) {
  if (n > 0) {
    entrada_.append(bytes, static_cast<std::size_t>(n));
    return true;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return false;
  // 0: the far end closed; anything else: the connection broke. What was
  // received before stays readable.
  if (n < 0) AnotarError(errno);
  else AnotarError(ECONNRESET, "Conexi\xF3n cerrada por el otro extremo");
  estado_ = EstadoLinea::Cerrada;
  return false;
}

void LineaTcp::Recoger() {
  char trozo[2048];
  while (Espacio() > 0 && estado_ == EstadoLinea::Abierta) {
    const std::size_t pedido = std::min(sizeof trozo, Espacio());
    const ssize_t n = ::recv(fd_, trozo, pedido, MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    // Less than asked for is all the system held: asking again would only
    // find nothing.
    if (!Tomar(trozo, n) || static_cast<std::size_t>(n) < pedido) break;
  }
}

std::size_t LineaTcp::MarcaPara(std::size_t faltan) const {
  return bloqueante_ && !lenta_ ? 1 : LineaDescriptor::MarcaPara(faltan);
}

bool LineaTcp::EsperarRecibir(std::size_t minimo, int milisegundos) {
  if (!bloqueante_ || fd_ < 0 || estado_ != EstadoLinea::Abierta) return false;
  if (entrada_.size() >= minimo) return true;
  if (lenta_) {
    // A slow line's receive sleeps until a mark of the whole count is in,
    // and measures it against what it has not taken yet: once it took the
    // part of an answer that was in before it, the rest alone would never
    // reach the mark, and the wait would sleep to its timeout. What the
    // system holds is taken first; an answer found whole came at once.
    const std::size_t tenia = entrada_.size();
    Recoger();
    if (entrada_.size() >= minimo) {
      if (minimo - tenia > 1) lenta_ = false;
      return true;
    }
    if (estado_ != EstadoLinea::Abierta) return false;
  }
  char trozo[2048];
  const std::size_t faltan = std::min({minimo - entrada_.size(), Espacio(), sizeof trozo});
  if (faltan == 0) return false;
  AjustarMarca(faltan);
  const int64_t fin = AhoraNs() + static_cast<int64_t>(std::max(0, milisegundos)) * 1000000;
  while (true) {
    const int plazo = PlazoRecepcion(plazoMs_, static_cast<int>((fin - AhoraNs()) / 1000000));
    if (plazo <= 0 || !FijarPlazo(plazo)) return false;
    // Returns once the count (fast) or the mark (slow) is in, at the
    // timeout with what came, or when the far end hangs up.
    const int64_t inicio = AhoraNs();
    const ssize_t n = ::recv(fd_, trozo, faltan, lenta_ ? 0 : MSG_WAITALL);
    // Nothing within a timeout shorter than the wait: the rest of the wait.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
    // The pace is read off an answer that came whole in one receive.
    if (Tomar(trozo, n) && faltan > 1 && static_cast<std::size_t>(n) == faltan)
      lenta_ = AhoraNs() - inicio >= static_cast<int64_t>(faltan) * kMicrosPorByteLento * 1000;
    return entrada_.size() >= minimo;
  }
}

long LineaTcp::EscribirUnaVez(std::string_view bytes) {
  return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void LineaTcp::DescartarSistema() {
  char basura[4096];
  for (int vueltas = 0; vueltas < 64; ++vueltas) {
    if (::recv(fd_, basura, sizeof basura, MSG_DONTWAIT) <= 0) break;
  }
}

}  // namespace vw
