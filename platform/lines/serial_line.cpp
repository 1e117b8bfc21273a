#include "platform/lines/serial_line.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace vw {

namespace {

speed_t CodigoVelocidad(int velocidad) {
  switch (velocidad) {
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return B0;
  }
}

ErrorLinea ErrorDe(int numero) { return ErrorLinea{numero, std::strerror(numero)}; }

// A sleep ends up to the thread's timer slack (50 µs) late: the wait wakes
// this much before the earliest the bytes can be in.
constexpr int64_t kAdelantoNs = 100000;
// Shorter sleeps are left to the port's own wake-up.
constexpr int64_t kDormirMinimoNs = 150000;
// How often a port that reads ready with nothing to read is looked at.
constexpr int64_t kMirarColgadoNs = 1000000;

void DormirHasta(int64_t ns) {
  timespec t{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
}

}  // namespace

bool VelocidadAdmitida(int velocidad) { return CodigoVelocidad(velocidad) != B0; }

std::string TextoVelocidadNoAdmitida(std::string_view velocidad) {
  return "Velocidad no admitida: " + std::string(velocidad);
}

std::unique_ptr<LineaSerie> LineaSerie::Abrir(const std::filesystem::path& dispositivo,
                                              int velocidad, ErrorLinea& error) {
  speed_t codigo = CodigoVelocidad(velocidad);
  if (codigo == B0) {
    error = ErrorLinea{EINVAL, TextoVelocidadNoAdmitida(std::to_string(velocidad))};
    return nullptr;
  }
  int fd = ::open(dispositivo.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = ErrorDe(errno);
    error.descripcion += " (" + dispositivo.string() + ")";
    return nullptr;
  }
  // One program per port: another copy (or another program) holding the
  // port makes this open fail as "in use" instead of mixing two dialogues.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error = ErrorLinea{EBUSY, "Puerto en uso (" + dispositivo.string() + ")"};
    ::close(fd);
    return nullptr;
  }
  termios t{};
  if (::tcgetattr(fd, &t) != 0) {
    error = ErrorDe(errno);
    ::close(fd);
    return nullptr;
  }
  ::cfmakeraw(&t);
  t.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
  t.c_cflag |= CS8 | CLOCAL | CREAD | HUPCL;
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (::cfsetispeed(&t, codigo) != 0 || ::cfsetospeed(&t, codigo) != 0 ||
      ::tcsetattr(fd, TCSANOW, &t) != 0) {
    error = ErrorDe(errno);
    ::close(fd);
    return nullptr;
  }
  ::tcflush(fd, TCIFLUSH);
  std::unique_ptr<LineaSerie> linea(new LineaSerie(int64_t{10} * 1000000000 / velocidad));
  linea->fd_ = fd;
  linea->estado_ = EstadoLinea::Abierta;
  return linea;
}

bool LineaSerie::FijarDtr(bool activo) {
  if (fd_ < 0) return false;
  int bits = TIOCM_DTR;
  if (::ioctl(fd_, activo ? TIOCMBIS : TIOCMBIC, &bits) != 0) {
    AnotarError(errno);
    return false;
  }
  return true;
}

void LineaSerie::Cerrar() {
  if (fd_ >= 0) FijarDtr(false);
  LineaDescriptor::Cerrar();
}

void LineaSerie::Recoger() {
  char trozo[1024];
  while (Espacio() > 0) {
    const std::size_t pedido = std::min(sizeof trozo, Espacio());
    ssize_t n = ::read(fd_, trozo, pedido);
    if (n > 0) {
      entrada_.append(trozo, static_cast<std::size_t>(n));
      // Less than asked for is all the port held.
      if (static_cast<std::size_t>(n) < pedido) break;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // EAGAIN: nothing more for now. A pseudo-terminal whose other side is
    // not (or no longer) open reports EIO, and a real port 0 with VMIN 0;
    // neither closes the port: the clock may come back.
    break;
  }
}

void LineaSerie::DescartarSistema() { ::tcflush(fd_, TCIFLUSH); }

bool LineaSerie::EsperarRecibir(std::size_t minimo, int milisegundos) {
  if (!EsperaPorCuenta()) return false;
  const int64_t fin = AhoraNs() + static_cast<int64_t>(std::max(0, milisegundos)) * 1000000;
  // Part of the answer is in (the port is asked only by the wait below: a
  // look before it would mostly find nothing).
  bool llegaron = !entrada_.empty();
  while (entrada_.size() < minimo) {
    const int64_t ahora = AhoraNs();
    if (Espacio() == 0 || ahora >= fin) return false;
    const auto faltan = static_cast<int64_t>(minimo - entrada_.size());
    const int64_t dormir = llegaron ? (faltan - 1) * nsPorByte_ - kAdelantoNs : 0;
    bool listo = false;  // the port read ready
    if (dormir >= kDormirMinimoNs) {
      DormirHasta(std::min(ahora + dormir, fin));
    } else {
      pollfd p{fd_, POLLIN, 0};
      const int r = ::poll(&p, 1, static_cast<int>((fin - ahora + 999999) / 1000000));
      if (r < 0 && errno != EINTR) {
        AnotarError(errno);
        return false;
      }
      listo = r > 0;
    }
    const std::size_t tenia = entrada_.size();
    Recoger();
    llegaron = entrada_.size() > tenia;
    // A port that reads ready with nothing to read (a pseudo-terminal whose
    // other side closed, an adapter pulled out) would end every wait on it
    // at once: it is looked at once a millisecond instead, so the far end
    // may still come back.
    if (listo && !llegaron) DormirHasta(std::min(AhoraNs() + kMirarColgadoNs, fin));
  }
  return true;
}

}  // namespace vw
