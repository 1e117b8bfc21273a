/*
 * Opens a file, locks it and hands out a movable owner of the descriptor; closing that descriptor,
 * through Cerrar or the destructor, is also what releases the lock. A descriptor of -1 marks an
 * object that owns nothing, on which Agregar fails and Cerrar does nothing.
 */
#include "punches/locked_append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_write.h"

namespace vw {

namespace {

void Motivo(std::string* motivo, const std::string& texto) {
  if (motivo) *motivo = texto;
}

}  // namespace

std::optional<ArchivoBloqueado> ArchivoBloqueado::Abrir(const std::filesystem::path& archivo,
                                                        std::string* motivo) {
  int fd = ::open(archivo.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  bool creado = false;
  if (fd < 0 && errno == ENOENT) {
    // O_EXCL makes `creado` true only when this call made the file, which Cerrar relies on before
    // removing it.
    fd = ::open(archivo.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    creado = fd >= 0;
    if (fd < 0 && errno == EEXIST)  // created by someone else meanwhile
      fd = ::open(archivo.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  }
  if (fd < 0) {
    Motivo(motivo, archivo.string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  // Zeroed as a whole because open-file-description locks require l_pid to be 0.
  struct flock bloqueo {};
  bloqueo.l_type = F_WRLCK;
  bloqueo.l_whence = SEEK_SET;
  bloqueo.l_start = 0;
  bloqueo.l_len = 0;  // the whole file, however long it grows
  if (::fcntl(fd, F_OFD_SETLK, &bloqueo) != 0) {
    Motivo(motivo, archivo.string() + ": en uso por otro programa");
    ::close(fd);
    return std::nullopt;
  }
  if (creado) SincronizarCarpeta(CarpetaDe(archivo));
  return ArchivoBloqueado(fd, archivo, creado);
}

ArchivoBloqueado::ArchivoBloqueado(ArchivoBloqueado&& otro) noexcept
    : fd_(otro.fd_), archivo_(std::move(otro.archivo_)), creado_(otro.creado_) {
  // Needed as soon as Abrir returns: the temporary moved into the optional is then destroyed, and
  // would otherwise close the descriptor and drop the lock.
  otro.fd_ = -1;
}

ArchivoBloqueado& ArchivoBloqueado::operator=(ArchivoBloqueado&& otro) noexcept {
  if (this != &otro) {
    Cerrar();
    fd_ = otro.fd_;
    archivo_ = std::move(otro.archivo_);
    creado_ = otro.creado_;
    otro.fd_ = -1;
  }
  return *this;
}

ArchivoBloqueado::~ArchivoBloqueado() { Cerrar(); }

bool ArchivoBloqueado::Agregar(std::string_view bloque, FuncionEscritura escribir) {
  if (fd_ < 0) return false;
  return AgregarTodoONada(fd_, bloque, escribir);
}

void ArchivoBloqueado::Cerrar(bool descartarCreado) {
  if (fd_ < 0) return;
  if (descartarCreado && creado_) {
    // The size check and the removal come before the close, while the lock is still held.
    struct stat estado {};
    if (::fstat(fd_, &estado) == 0 && estado.st_size == 0) ::unlink(archivo_.c_str());
  }
  ::close(fd_);
  fd_ = -1;
}

}  // namespace vw
