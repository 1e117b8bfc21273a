/*
 * Takes one snapshot of a file: identity, length and time come from fstat on the same open
 * descriptor the bytes are read from, so a rename in between cannot mix two files.
 */
#include "platform/file_tail.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vw {

TramoArchivo LeerDesde(const std::filesystem::path& archivo, uint64_t desde) {
  TramoArchivo t;
  const int fd = ::open(archivo.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing path is no read failure: existe false, legible true. Any other error, such as
    // EACCES, gives the reverse.
    t.existe = errno != ENOENT && errno != ENOTDIR;
    t.legible = !t.existe;
    return t;
  }
  t.existe = true;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    t.legible = false;
    return t;
  }
  t.identidad = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  t.largo = static_cast<uint64_t>(st.st_size);
  t.modificado = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  if (t.largo > desde) {
    // Length 150 and desde 100 ask for 50 bytes; what is appended after the fstat is left out.
    t.datos.resize(t.largo - desde);
    size_t leidos = 0;
    while (leidos < t.datos.size()) {
      const ssize_t n = ::pread(fd, t.datos.data() + leidos, t.datos.size() - leidos,
                                static_cast<off_t>(desde + leidos));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        t.legible = false;
        break;
      }
      if (n == 0) break;  // cut back while being read: what was there
      leidos += static_cast<size_t>(n);
    }
    t.datos.resize(leidos);
  }
  ::close(fd);
  return t;
}

}  // namespace vw
