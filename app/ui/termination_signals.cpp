#include "app/ui/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace vw {
namespace {

// The pipe's ends. A signal handler can reach nothing else; these two
// descriptors are all it touches.
int tuberia[2] = {-1, -1};

void AlRecibir(int senal) {
  const int error = errno;
  const unsigned char byte = static_cast<unsigned char>(senal);
  // Non-blocking: when the pipe is full a shut-down is pending already.
  [[maybe_unused]] const ssize_t escrito = ::write(tuberia[1], &byte, 1);
  errno = error;
}

bool Instalar(int senal) {
  struct sigaction accion {};
  accion.sa_handler = AlRecibir;
  sigemptyset(&accion.sa_mask);
  accion.sa_flags = SA_RESTART;
  return ::sigaction(senal, &accion, nullptr) == 0;
}

void Restaurar(int senal) {
  struct sigaction accion {};
  accion.sa_handler = SIG_DFL;
  sigemptyset(&accion.sa_mask);
  ::sigaction(senal, &accion, nullptr);
}

}  // namespace

SenalesTerminacion::SenalesTerminacion(QObject* padre) : QObject(padre) {
  if (::pipe2(tuberia, O_CLOEXEC | O_NONBLOCK) != 0) return;
  if (!Instalar(SIGTERM) || !Instalar(SIGINT)) return;
  notificador_ = std::make_unique<QSocketNotifier>(tuberia[0], QSocketNotifier::Read);
  connect(notificador_.get(), &QSocketNotifier::activated, this, [this] { Leer(); });
}

SenalesTerminacion::~SenalesTerminacion() {
  Restaurar(SIGTERM);
  Restaurar(SIGINT);
  notificador_.reset();
  for (int& fd : tuberia) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void SenalesTerminacion::Leer() {
  unsigned char byte = 0;
  int ultima = 0;
  while (::read(tuberia[0], &byte, 1) == 1) ultima = byte;
  if (ultima != 0) emit Terminar(ultima);
}

}  // namespace vw
