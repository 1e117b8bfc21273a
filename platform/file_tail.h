#pragma once
// Reading a growing file by its tail: what was appended since an offset,
// with the file's identity, so that a reader that follows a file can tell
// an append from a file replaced or cut back since its last read.
#include <cstdint>
#include <filesystem>
#include <string>

namespace vw {

// The file as the system names it: device and inode. A file replaced
// through a temporary file and a rename has a new identity.
struct IdentidadArchivo {
  uint64_t dispositivo = 0;
  uint64_t nodo = 0;
  bool operator==(const IdentidadArchivo&) const = default;
};

struct TramoArchivo {
  bool existe = false;
  bool legible = true;  // false when the file exists and could not be read
  IdentidadArchivo identidad;
  uint64_t largo = 0;   // the file's length when read
  int64_t modificado = 0;  // its time of last change, in nanoseconds
  std::string datos;    // the bytes from the offset asked for to that length
};

// Opens the file, reads from `desde` to its end and closes it again. A
// file shorter than `desde` gives no bytes (compare `largo`).
TramoArchivo LeerDesde(const std::filesystem::path& archivo, uint64_t desde);

}  // namespace vw
