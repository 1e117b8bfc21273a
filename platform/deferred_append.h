#pragma once
// A file that a long task appends to line by line and makes durable once,
// at its end: a log written inside a loop whose every line is cheap, where
// one fsync per line would hold the loop back.
#include <filesystem>
#include <string_view>

#include "platform/file_write.h"

namespace vw {

// The fsync(2) call; tests give one that counts.
using FuncionSincronizacion = int (*)(int);

class AnexoArchivo {
 public:
  explicit AnexoArchivo(std::filesystem::path archivo, FuncionEscritura escribir = nullptr,
                        FuncionSincronizacion sincronizar = nullptr);
  ~AnexoArchivo();
  AnexoArchivo(const AnexoArchivo&) = delete;
  AnexoArchivo& operator=(const AnexoArchivo&) = delete;

  // Appends one line (with CR LF), all or nothing: a line that cannot be
  // written whole is cut back. The file is opened (created, umask applies)
  // at the first line. Not yet durable.
  bool Agregar(std::string_view linea);
  // Makes every line appended so far durable (one fsync, and the folder
  // entry of a file this object created). True when nothing was lost: every
  // line is in the file and on disk; nothing appended is true as well.
  bool Asegurar();

 private:
  std::filesystem::path archivo_;
  FuncionEscritura escribir_;
  FuncionSincronizacion sincronizar_;
  int fd_ = -1;
  bool creado_ = false;     // the file did not exist before the first line
  bool pendiente_ = false;  // lines appended since the last Asegurar
  bool fallo_ = false;      // a line could not be written
};

}  // namespace vw
