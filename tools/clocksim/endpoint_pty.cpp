#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <termios.h>

#include <cstring>

#include "tools/clocksim/endpoint.h"
#include "tools/clocksim/posix_fd.h"

namespace vw::sim {
namespace {

// The master side of a pseudo-terminal. The PC closing its side is DTR
// dropped. The opens and closes of the other side are watched with inotify,
// which sees a close and reopen that fall between two polls (VornWin reopens
// a port at once when it opens it twice); where inotify is missing, reads
// failing with EIO (no one holds the other side) tell the port is closed.
class ExtremoPty : public Extremo {
 public:
  ExtremoPty(Descriptor maestro, std::string ruta, Descriptor avisos)
      : maestro_(std::move(maestro)), ruta_(std::move(ruta)), avisos_(std::move(avisos)) {}

  std::string Recibir(bool& colgo) override {
    colgo = false;
    if (avisos_.Valido()) LeerAvisos(colgo);
    std::string bytes;
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(maestro_.Fd(), buf, sizeof buf);
      if (n > 0) {
        abierto_ = true;
        bytes.append(buf, static_cast<size_t>(n));
        trafico_.recibidos += static_cast<uint64_t>(n);
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        abierto_ = true;
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        if (abierto_ && !avisos_.Valido()) colgo = true;
        abierto_ = false;
      }
      break;
    }
    if (avisos_.Valido()) abierto_ = aperturas_ > 0;
    return bytes;
  }

  void Enviar(std::string_view bytes, bool /*ajeno*/) override {
    // Bytes written with the port closed would wait for whoever opens it
    // next; a closed line carries nothing.
    if (!abierto_) return;
    size_t hecho = 0;
    while (hecho < bytes.size()) {
      const ssize_t n = ::write(maestro_.Fd(), bytes.data() + hecho, bytes.size() - hecho);
      if (n > 0) {
        hecho += static_cast<size_t>(n);
        trafico_.enviados += static_cast<uint64_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        return;  // full or closed: the rest is lost, as on a wire
      }
    }
  }

  bool Cortar() override { return false; }
  std::string Ruta() const override { return ruta_; }
  std::vector<int> Descriptores() const override {
    if (avisos_.Valido()) return {maestro_.Fd(), avisos_.Fd()};
    return {maestro_.Fd()};
  }

 private:
  // Every last close of the PC's side is a hang-up, even when an open
  // follows it before this poll.
  void LeerAvisos(bool& colgo) {
    alignas(inotify_event) char buf[4096];
    for (;;) {
      const ssize_t n = ::read(avisos_.Fd(), buf, sizeof buf);
      if (n <= 0) return;
      for (ssize_t i = 0; i < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + i);
        if (e->mask & IN_OPEN) ++aperturas_;
        if ((e->mask & IN_CLOSE) && aperturas_ > 0 && --aperturas_ == 0) colgo = true;
        i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
  }

  Descriptor maestro_;
  std::string ruta_;
  Descriptor avisos_;
  int aperturas_ = 0;
  bool abierto_ = false;
};

}  // namespace

std::unique_ptr<Extremo> AbrirPty(std::string& error) {
  Descriptor maestro(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  char ruta[256] = {};
  if (!maestro.Valido() || ::grantpt(maestro.Fd()) != 0 || ::unlockpt(maestro.Fd()) != 0 ||
      ::ptsname_r(maestro.Fd(), ruta, sizeof ruta) != 0) {
    error = std::string("pseudo-terminal: ") + std::strerror(errno);
    return nullptr;
  }
  // Raw from the start, so a program that opens the port without setting it
  // up still gets bytes unchanged and no echo; the setting outlives the open.
  Descriptor esclavo(::open(ruta, O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (esclavo.Valido()) {
    termios t{};
    if (::tcgetattr(esclavo.Fd(), &t) == 0) {
      ::cfmakeraw(&t);
      ::tcsetattr(esclavo.Fd(), TCSANOW, &t);
    }
  }
  esclavo.Cerrar();  // before the watch: this open and close are not the PC's
  Descriptor avisos(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  if (avisos.Valido() && ::inotify_add_watch(avisos.Fd(), ruta, IN_OPEN | IN_CLOSE) < 0) avisos.Cerrar();
  return std::make_unique<ExtremoPty>(std::move(maestro), ruta, std::move(avisos));
}

}  // namespace vw::sim
