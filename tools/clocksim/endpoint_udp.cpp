/*
 * Exchanges datagrams with whichever PC socket was heard last. A poll reads until nothing waits,
 * joins the payloads into one string and keeps the sender's address as the destination of replies.
 * A second socket on the same host sends the answers that must come from a foreign port. Until a
 * first datagram arrives there is no destination, and output is discarded.
 */
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

#include "tools/clocksim/endpoint.h"
#include "tools/clocksim/loopback.h"
#include "tools/clocksim/posix_fd.h"

namespace vw::sim {
namespace {

// Leaves in `dir` the address really bound, so a request for port 0 comes back with the port the
// system picked. On failure the descriptor returned is not valid.
Descriptor SocketUdp(const std::string& anfitrion, int puerto, sockaddr_in& dir, std::string& error) {
  dir = {};
  dir.sin_family = AF_INET;
  if (!DireccionLoopback(anfitrion, dir.sin_addr, error)) return Descriptor();
  dir.sin_port = htons(static_cast<uint16_t>(puerto));
  Descriptor fd(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd.Valido()) {
    error = std::string("socket UDP: ") + std::strerror(errno);
    return fd;
  }
  if (::bind(fd.Fd(), reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0) {
    // The message is built before the close, which may change errno.
    error = "UDP " + anfitrion + ":" + std::to_string(puerto) + ": " + std::strerror(errno);
    fd.Cerrar();
    return fd;
  }
  socklen_t largo = sizeof dir;
  ::getsockname(fd.Fd(), reinterpret_cast<sockaddr*>(&dir), &largo);
  return fd;
}

class ExtremoUdp : public Extremo {
 public:
  ExtremoUdp(Descriptor propio, Descriptor ajeno, int puerto)
      : propio_(std::move(propio)), ajeno_(std::move(ajeno)), puerto_(puerto) {}

  std::string Recibir(bool& colgo) override {
    colgo = false;
    std::string bytes;
    // Larger than the biggest UDP payload over IPv4 (65507 bytes), so no datagram is cut short.
    char buf[65536];
    for (;;) {
      sockaddr_in de{};
      socklen_t largo = sizeof de;
      const ssize_t n = ::recvfrom(propio_.Fd(), buf, sizeof buf, MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&de), &largo);
      // Only a negative result ends the loop: 0 is an empty datagram, which still makes its sender
      // the one to answer.
      if (n < 0) break;
      // A datagram from another port is another PC socket: what the clock
      // owed the old one no longer matters.
      const bool otro =
          !hayRemitente_ || de.sin_port != remitente_.sin_port || de.sin_addr.s_addr != remitente_.sin_addr.s_addr;
      // The first sender ever heard replaces nobody, so it starts generation 1 without a hang-up.
      if (otro && hayRemitente_) colgo = true;
      if (otro) trafico_ = Trafico{trafico_.generacion + 1, 0, 0};
      remitente_ = de;
      hayRemitente_ = true;
      bytes.append(buf, static_cast<size_t>(n));
      trafico_.recibidos += static_cast<uint64_t>(n);
    }
    return bytes;
  }

  void Enviar(std::string_view bytes, bool ajeno) override {
    if (!hayRemitente_ || bytes.empty()) return;
    const int fd = ajeno ? ajeno_.Fd() : propio_.Fd();
    // One call is one datagram, and one the system refuses is lost without a retry.
    const ssize_t n = ::sendto(fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                               reinterpret_cast<const sockaddr*>(&remitente_), sizeof remitente_);
    if (n > 0 && !ajeno) trafico_.enviados += static_cast<uint64_t>(n);
  }

  bool Cortar() override { return false; }
  int Puerto() const override { return puerto_; }
  std::vector<int> Descriptores() const override { return {propio_.Fd()}; }

 private:
  Descriptor propio_;
  Descriptor ajeno_;  // the foreign sender: same host, another port
  int puerto_;
  sockaddr_in remitente_{};
  bool hayRemitente_ = false;
};

}  // namespace

std::unique_ptr<Extremo> AbrirUdp(int puerto, std::string& error) {
  return AbrirUdp(std::string(kAnfitrionPorDefecto), puerto, error);
}

std::unique_ptr<Extremo> AbrirUdp(const std::string& anfitrion, int puerto, std::string& error) {
  sockaddr_in dir{};
  Descriptor propio = SocketUdp(anfitrion, puerto, dir, error);
  if (!propio.Valido()) return nullptr;
  const int puertoReal = ntohs(dir.sin_port);
  // The foreign sender: the same host, another port.
  sockaddr_in otra{};
  // Port 0 lets the system pick; `propio` is already bound, so the two ports differ.
  Descriptor ajeno = SocketUdp(anfitrion, 0, otra, error);
  if (!ajeno.Valido()) return nullptr;
  return std::make_unique<ExtremoUdp>(std::move(propio), std::move(ajeno), puertoReal);
}

}  // namespace vw::sim
