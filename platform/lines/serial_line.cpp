#include "platform/lines/serial_line.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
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

}  // namespace

bool VelocidadAdmitida(int velocidad) { return CodigoVelocidad(velocidad) != B0; }

std::unique_ptr<LineaSerie> LineaSerie::Abrir(const std::filesystem::path& dispositivo,
                                              int velocidad, ErrorLinea& error) {
  speed_t codigo = CodigoVelocidad(velocidad);
  if (codigo == B0) {
    error = ErrorLinea{EINVAL, "Velocidad no admitida: " + std::to_string(velocidad)};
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
  std::unique_ptr<LineaSerie> linea(new LineaSerie());
  linea->fd_ = fd;
  linea->estado_ = EstadoLinea::Abierta;
  linea->atributos_ = t;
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

bool LineaSerie::FijarMarcaBaja(std::size_t bytes) {
  const auto vmin = static_cast<cc_t>(std::min<std::size_t>(bytes, 255));
  if (atributos_.c_cc[VMIN] == vmin) return true;
  termios t = atributos_;
  t.c_cc[VMIN] = vmin;
  t.c_cc[VTIME] = 0;
  if (::tcsetattr(fd_, TCSANOW, &t) != 0) return false;
  atributos_ = t;
  return true;
}

}  // namespace vw
