/*
 * Serves one PC at a time from a non-blocking listening socket. A poll first takes waiting
 * connections, then reads what the current client sent, then retries output the system refused
 * earlier. New output goes through the same pending buffer, which keeps its order across partial
 * writes. Letting a client go closes it and empties that buffer, so nothing owed to one connection
 * reaches the next.
 */
#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <cstring>

#include "tools/clocksim/endpoint.h"
#include "tools/clocksim/loopback.h"
#include "tools/clocksim/posix_fd.h"

namespace vw::sim {
namespace {

// Most bytes kept for a PC that does not read; beyond it the connection is
// dropped rather than the simulator growing without bound.
constexpr size_t kMaximoPendiente = 1 << 20;

class ExtremoTcp : public Extremo {
 public:
  ExtremoTcp(Descriptor escucha, int puerto) : escucha_(std::move(escucha)), puerto_(puerto) {}

  std::string Recibir(bool& colgo) override {
    colgo = false;
    Aceptar(colgo);
    std::string bytes;
    if (!cliente_.Valido()) return bytes;
    char buf[4096];
    for (;;) {
      const ssize_t n = ::recv(cliente_.Fd(), buf, sizeof buf, MSG_DONTWAIT);
      if (n > 0) {
        bytes.append(buf, static_cast<size_t>(n));
        trafico_.recibidos += static_cast<uint64_t>(n);
        continue;
      }
      // An interrupted read is left to the next poll. A return of 0 is the PC's orderly close and
      // must reach the drop below, so errno is looked at only when n is negative.
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
      Soltar();  // the PC closed or the connection failed
      colgo = true;
      break;
    }
    Vaciar();
    return bytes;
  }

  void Enviar(std::string_view bytes, bool /*ajeno*/) override {
    if (!cliente_.Valido()) return;
    pendiente_ += bytes;
    // Counted when queued, so bytes still held in pendiente_ already show as sent.
    trafico_.enviados += bytes.size();
    Vaciar();
  }

  bool Cortar() override {
    if (!cliente_.Valido()) return false;
    ::shutdown(cliente_.Fd(), SHUT_RDWR);
    Soltar();
    return true;
  }

  int Puerto() const override { return puerto_; }
  std::vector<int> Descriptores() const override {
    if (cliente_.Valido()) return {escucha_.Fd(), cliente_.Fd()};
    return {escucha_.Fd()};
  }

 private:
  // When several connections wait, the last one accepted stays. Each raises the generation, so
  // three in one poll take it from 0 to 3; colgo stays false only if there was no client to
  // replace.
  void Aceptar(bool& colgo) {
    for (;;) {
      // Asked first whether a connection waits: accept makes (and throws
      // away) a whole socket even when none does, which the simulator's loop
      // would pay on every turn.
      pollfd p{escucha_.Fd(), POLLIN, 0};
      if (::poll(&p, 1, 0) <= 0 || (p.revents & POLLIN) == 0) return;
      const int fd = ::accept4(escucha_.Fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) return;
      if (cliente_.Valido()) colgo = true;
      Soltar();
      cliente_ = Descriptor(fd);
      trafico_ = Trafico{trafico_.generacion + 1, 0, 0};
      const int si = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &si, sizeof si);
    }
  }

  void Vaciar() {
    while (!pendiente_.empty() && cliente_.Valido()) {
      const ssize_t n = ::send(cliente_.Fd(), pendiente_.data(), pendiente_.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
      if (n > 0) {
        pendiente_.erase(0, static_cast<size_t>(n));
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        // The limit is checked only when the socket takes no more, so a large answer to a PC that
        // keeps reading does not cost it the connection.
        if (pendiente_.size() > kMaximoPendiente) Soltar();
        return;
      } else {
        Soltar();
        return;
      }
    }
  }

  void Soltar() {
    cliente_.Cerrar();
    pendiente_.clear();
  }

  Descriptor escucha_;
  Descriptor cliente_;
  int puerto_;
  std::string pendiente_;
};

}  // namespace

std::unique_ptr<Extremo> AbrirTcp(int puerto, std::string& error) {
  return AbrirTcp(std::string(kAnfitrionPorDefecto), puerto, error);
}

std::unique_ptr<Extremo> AbrirTcp(const std::string& anfitrion, int puerto, std::string& error) {
  sockaddr_in dir{};
  dir.sin_family = AF_INET;
  if (!DireccionLoopback(anfitrion, dir.sin_addr, error)) return nullptr;
  dir.sin_port = htons(static_cast<uint16_t>(puerto));
  Descriptor fd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd.Valido()) {
    error = std::string("socket TCP: ") + std::strerror(errno);
    return nullptr;
  }
  const int si = 1;
  ::setsockopt(fd.Fd(), SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);
  if (::bind(fd.Fd(), reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0 || ::listen(fd.Fd(), 4) != 0) {
    error = "TCP " + anfitrion + ":" + std::to_string(puerto) + ": " + std::strerror(errno);
    return nullptr;
  }
  // Reads back the port the system chose when `puerto` is 0; otherwise Puerto() would report 0.
  socklen_t largo = sizeof dir;
  ::getsockname(fd.Fd(), reinterpret_cast<sockaddr*>(&dir), &largo);
  return std::make_unique<ExtremoTcp>(std::move(fd), ntohs(dir.sin_port));
}

}  // namespace vw::sim
