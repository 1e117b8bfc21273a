#include "platform/lines/descriptor_line.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <time.h>
#include <unistd.h>

namespace vw {

namespace {
// A frame is a few dozen bytes; a line that cannot take one for this long
// is broken, and the write fails rather than hang the program.
constexpr int kEsperaEscrituraMs = 5000;
constexpr int kPasoEscrituraMs = 50;
}  // namespace

LineaDescriptor::~LineaDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

EstadoLinea LineaDescriptor::Estado() {
  if (estado_ == EstadoLinea::Abierta) Recoger();
  return estado_;
}

void LineaDescriptor::Cerrar() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  estado_ = EstadoLinea::Cerrada;
}

long LineaDescriptor::EscribirUnaVez(std::string_view bytes) {
  return ::write(fd_, bytes.data(), bytes.size());
}

void LineaDescriptor::DescartarSistema() {
  char basura[4096];
  for (int vueltas = 0; vueltas < 64; ++vueltas) {
    ssize_t n = ::read(fd_, basura, sizeof basura);
    if (n <= 0) break;
  }
}

bool LineaDescriptor::Escribir(std::string_view bytes) {
  if (fd_ < 0 || estado_ != EstadoLinea::Abierta) {
    AnotarError(EBADF, "La l\xEDnea no est\xE1 abierta");
    return false;
  }
  int esperado = 0;
  while (!bytes.empty()) {
    long n = EscribirUnaVez(bytes);
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (esperado >= kEsperaEscrituraMs) {
        AnotarError(ETIMEDOUT);
        return false;
      }
      pollfd p{fd_, POLLOUT, 0};
      ::poll(&p, 1, kPasoEscrituraMs);
      esperado += kPasoEscrituraMs;
      continue;
    }
    AnotarError(n < 0 ? errno : EIO);
    return false;
  }
  return true;
}

std::size_t LineaDescriptor::BytesEsperando() {
  if (fd_ >= 0 && estado_ == EstadoLinea::Abierta) Recoger();
  return entrada_.size();
}

std::string LineaDescriptor::Leer(std::size_t maximo) {
  // The system is asked only for what is not here yet: a frame just waited
  // for is taken without a call that would find nothing.
  if (entrada_.size() < maximo) BytesEsperando();
  std::size_t n = std::min(maximo, entrada_.size());
  std::string tomado = entrada_.substr(0, n);
  entrada_.erase(0, n);
  return tomado;
}

std::string LineaDescriptor::Mirar(std::size_t maximo) {
  if (entrada_.size() < maximo) BytesEsperando();
  return entrada_.substr(0, std::min(maximo, entrada_.size()));
}

void LineaDescriptor::Vaciar() {
  entrada_.clear();
  if (fd_ >= 0 && estado_ == EstadoLinea::Abierta) DescartarSistema();
}

bool LineaDescriptor::FijarDtr(bool) { return false; }

bool LineaDescriptor::FijarMarcaBaja(std::size_t) { return false; }

std::size_t LineaDescriptor::MarcaBajaMaxima() const { return 1; }

int LineaDescriptor::DescriptorParaEsperar(std::size_t minimo) {
  // A full buffer leaves bytes in the system, which would end every wait
  // at once: the caller sleeps instead.
  if (fd_ < 0 || estado_ != EstadoLinea::Abierta || Espacio() == 0) return -1;
  AjustarMarca(minimo > entrada_.size() ? minimo - entrada_.size() : 1);
  return fd_;
}

std::size_t LineaDescriptor::MarcaPara(std::size_t faltan) const {
  // Woken once for the whole answer rather than once for each of its
  // bytes: at 9600 bps a byte comes every millisecond.
  return std::min({faltan, Espacio(), MarcaBajaMaxima()});
}

void LineaDescriptor::AjustarMarca(std::size_t faltan) {
  const std::size_t marca = MarcaPara(faltan);
  if (marca != marcaBaja_ && FijarMarcaBaja(marca)) marcaBaja_ = marca;
}

void LineaDescriptor::AnotarError(int numero) { AnotarError(numero, std::strerror(numero)); }

void LineaDescriptor::AnotarError(int numero, std::string descripcion) {
  error_.numero = numero;
  error_.descripcion = std::move(descripcion);
}

int64_t LineaDescriptor::AhoraNs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

std::size_t LineaDescriptor::Espacio() const {
  return entrada_.size() >= kMaximoBufferLinea ? 0 : kMaximoBufferLinea - entrada_.size();
}

}  // namespace vw
