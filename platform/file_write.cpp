/*
 * Loops over partial writes and builds on that an append that undoes itself on failure; the folder
 * functions serve the directory fsync that a new or renamed entry needs.
 */
#include "platform/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vw {

bool EscribirTodo(int fd, std::string_view datos, FuncionEscritura escribir) {
  if (!escribir) escribir = ::write;
  size_t hecho = 0;
  while (hecho < datos.size()) {
    const ssize_t n = escribir(fd, datos.data() + hecho, datos.size() - hecho);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {  // no progress: the disk takes nothing more
      errno = ENOSPC;
      return false;
    }
    // With 10 of 25 bytes taken, the next call offers 15 from offset 10.
    hecho += static_cast<size_t>(n);
  }
  return true;
}

bool AgregarTodoONada(int fd, std::string_view bloque, FuncionEscritura escribir) {
  // A failure cuts back to this length, so nobody else may append meanwhile: their bytes would go
  // too.
  struct stat antes {};
  if (::fstat(fd, &antes) != 0) return false;
  if (EscribirTodo(fd, bloque, escribir) && ::fsync(fd) == 0) return true;
  // Leave the file as it was: the next append must not be glued onto half
  // a line.
  const int error = errno;
  if (::ftruncate(fd, antes.st_size) == 0) ::fsync(fd);
  // The cleanup calls may change errno; the caller gets the first failure's.
  errno = error;
  return false;
}

bool SincronizarCarpeta(const std::filesystem::path& carpeta) {
  const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::filesystem::path CarpetaDe(const std::filesystem::path& archivo) {
  const auto padre = archivo.parent_path();
  return padre.empty() ? std::filesystem::path(".") : padre;
}

}  // namespace vw
