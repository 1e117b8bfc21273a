/*
 * Appends lines through one descriptor kept open between calls and remembers whether a sync is
 * owed and whether anything failed, so that one later call settles the whole batch.
 */
#include "platform/deferred_append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace vw {

AnexoArchivo::AnexoArchivo(std::filesystem::path archivo, FuncionEscritura escribir,
                           FuncionSincronizacion sincronizar)
    : archivo_(std::move(archivo)), escribir_(escribir), sincronizar_(sincronizar ? sincronizar : ::fsync) {}

AnexoArchivo::~AnexoArchivo() {
  if (fd_ >= 0) ::close(fd_);
}

bool AnexoArchivo::Agregar(std::string_view linea) {
  if (fd_ < 0) {
    struct stat previo {};
    // Looked at before O_CREAT makes the file, since afterwards a new file could not be told from
    // an old one.
    creado_ = ::stat(archivo_.c_str(), &previo) != 0;
    fd_ = ::open(archivo_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) {
      fallo_ = true;
      return false;
    }
  }
  struct stat antes {};
  if (::fstat(fd_, &antes) != 0) {
    fallo_ = true;
    return false;
  }
  std::string bloque(linea);
  bloque += "\r\n";
  if (EscribirTodo(fd_, bloque, escribir_)) {
    pendiente_ = true;
    return true;
  }
  // No half line stays for the next one to be glued onto.
  if (::ftruncate(fd_, antes.st_size) != 0) pendiente_ = true;
  fallo_ = true;
  return false;
}

bool AnexoArchivo::Asegurar() {
  if (pendiente_ && fd_ >= 0) {
    if (sincronizar_(fd_) != 0) fallo_ = true;
    // A new file's name is kept in its folder, which fsync on the file alone need not write.
    if (creado_ && !SincronizarCarpeta(CarpetaDe(archivo_))) fallo_ = true;
    creado_ = false;
    pendiente_ = false;
  }
  // fallo_ is never cleared, so one failure makes every later call return false.
  return !fallo_;
}

}  // namespace vw
