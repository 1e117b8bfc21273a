/*
 * Wraps an flock on a file of the program folder in a move-only object. Tomar tries the lock
 * without waiting and reports the outcome as a Motivo; one object at a time owns the descriptor,
 * and Soltar or the destructor closes it. fd_ is 0 or more only while the lock is held.
 */
#include "app/shell/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vw {

CerrojoCarpeta CerrojoCarpeta::Tomar(const std::filesystem::path& carpeta) {
  const std::filesystem::path archivo = carpeta / std::string(kArchivoCerrojo);
  // Close-on-exec: a program the operator runs from VornWin (a dependent
  // program left running) must not inherit the lock and keep the folder
  // locked after VornWin has ended.
  int fd = -1;
  do {
    fd = ::open(archivo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0)
    return CerrojoCarpeta(-1, Motivo::SinAcceso, archivo.string() + ": " + std::strerror(errno));
  int r = 0;
  do {
    r = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r != 0) {
    // Saved first, since close may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return CerrojoCarpeta(-1, Motivo::OtraCopia, archivo.string());
    return CerrojoCarpeta(-1, Motivo::SinAcceso, archivo.string() + ": " + std::strerror(error));
  }
  return CerrojoCarpeta(fd, Motivo::Tomado, "");
}

CerrojoCarpeta::CerrojoCarpeta(CerrojoCarpeta&& otro) noexcept
    : fd_(otro.fd_), motivo_(otro.motivo_), detalle_(std::move(otro.detalle_)) {
  // The source gives up the descriptor, or its destructor would release the lock now owned here.
  otro.fd_ = -1;
  otro.motivo_ = Motivo::SinAcceso;
}

CerrojoCarpeta& CerrojoCarpeta::operator=(CerrojoCarpeta&& otro) noexcept {
  if (this != &otro) {
    // The lock held so far goes first, or its descriptor would leak.
    Soltar();
    fd_ = otro.fd_;
    motivo_ = otro.motivo_;
    detalle_ = std::move(otro.detalle_);
    otro.fd_ = -1;
    otro.motivo_ = Motivo::SinAcceso;
  }
  return *this;
}

CerrojoCarpeta::~CerrojoCarpeta() { Soltar(); }

void CerrojoCarpeta::Soltar() {
  if (fd_ >= 0) {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
  }
  // Tomado() must turn false after a release; a failure reason is kept, and a second call changes
  // nothing.
  if (motivo_ == Motivo::Tomado) motivo_ = Motivo::SinAcceso;
}

}  // namespace vw
