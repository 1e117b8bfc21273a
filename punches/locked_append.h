#pragma once
// A punch file opened for appending under an exclusive lock, so that an
// outside program that locks the file too never reads half a write, and an
// append that is all or nothing: a failed append cuts the file back to the
// length it had, so no half-written lines stay behind.
//
// The lock is an open-file-description lock (fcntl F_OFD_SETLK): it
// conflicts with the record locks other programs (and file servers) take on
// the file, and with another open of the same file in this program.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_write.h"

namespace vw {

class ArchivoBloqueado {
 public:
  // Opens `archivo` for appending, creating it when missing, and takes the
  // lock without waiting. Nothing when the file cannot be opened or another
  // holder has the lock; `motivo` (when given) then tells which.
  static std::optional<ArchivoBloqueado> Abrir(const std::filesystem::path& archivo,
                                               std::string* motivo = nullptr);

  ArchivoBloqueado(ArchivoBloqueado&& otro) noexcept;
  ArchivoBloqueado& operator=(ArchivoBloqueado&& otro) noexcept;
  ArchivoBloqueado(const ArchivoBloqueado&) = delete;
  ArchivoBloqueado& operator=(const ArchivoBloqueado&) = delete;
  ~ArchivoBloqueado();

  // Appends the whole block in one pass and flushes it to the disk. On any
  // failure the file is cut back to its length before the call and false is
  // returned.
  bool Agregar(std::string_view bloque, FuncionEscritura escribir = nullptr);

  // True when this open created the file.
  bool Creado() const { return creado_; }
  const std::filesystem::path& Ruta() const { return archivo_; }

  // Closes the file and releases the lock. With `descartarCreado`, a file
  // that this open created and that is still empty is removed, so a failed
  // write leaves no file where there was none.
  void Cerrar(bool descartarCreado = false);

 private:
  ArchivoBloqueado(int fd, std::filesystem::path archivo, bool creado)
      : fd_(fd), archivo_(std::move(archivo)), creado_(creado) {}
  int fd_ = -1;
  std::filesystem::path archivo_;
  bool creado_ = false;
};

}  // namespace vw
