#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

namespace vw {
namespace {

// Writes every byte, retrying short writes and interrupted calls.
bool EscribirTodo(int fd, std::string_view datos) {
  size_t hecho = 0;
  while (hecho < datos.size()) {
    const ssize_t n = ::write(fd, datos.data() + hecho, datos.size() - hecho);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    hecho += static_cast<size_t>(n);
  }
  return true;
}

// After a rename the folder entry itself must reach the disk too.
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

}  // namespace

std::optional<std::string> LeerArchivo(const std::filesystem::path& archivo) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(archivo, ec)) return std::nullopt;
  std::ifstream in(archivo, std::ios::binary);
  if (!in) return std::nullopt;
  std::string contenido((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return contenido;
}

std::optional<std::vector<std::string>> LeerLineas(const std::filesystem::path& archivo) {
  auto contenido = LeerArchivo(archivo);
  if (!contenido) return std::nullopt;
  return PartirLineas(*contenido);
}

std::vector<std::string> PartirLineas(std::string_view contenido) {
  std::vector<std::string> lineas;
  size_t inicio = 0;
  size_t i = 0;
  while (i < contenido.size()) {
    const char c = contenido[i];
    if (c == '\r' || c == '\n') {
      lineas.emplace_back(contenido.substr(inicio, i - inicio));
      if (c == '\r' && i + 1 < contenido.size() && contenido[i + 1] == '\n') ++i;
      ++i;
      inicio = i;
    } else {
      ++i;
    }
  }
  if (inicio < contenido.size()) lineas.emplace_back(contenido.substr(inicio));
  return lineas;
}

std::string UnirLineas(const std::vector<std::string>& lineas) {
  std::string salida;
  size_t total = 0;
  for (const auto& l : lineas) total += l.size() + 2;
  salida.reserve(total);
  for (const auto& l : lineas) {
    salida += l;
    salida += "\r\n";
  }
  return salida;
}

bool ReemplazarArchivo(const std::filesystem::path& archivo, std::string_view contenido) {
  const auto carpeta = CarpetaDe(archivo);
  std::string plantilla = (carpeta / ("." + archivo.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(plantilla.data());
  if (fd < 0) return false;
  // Keep the permissions of the file being replaced; a new file gets the
  // usual rw-r--r--.
  struct stat previo {};
  const mode_t modo = ::stat(archivo.c_str(), &previo) == 0 ? (previo.st_mode & 07777) : 0644;
  bool ok = ::fchmod(fd, modo) == 0;
  ok = ok && EscribirTodo(fd, contenido);
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(plantilla.c_str(), archivo.c_str()) == 0;
  if (!ok) {
    ::unlink(plantilla.c_str());
    return false;
  }
  // The data is in place; a failed folder sync only weakens durability.
  SincronizarCarpeta(carpeta);
  return true;
}

bool EscribirLineas(const std::filesystem::path& archivo, const std::vector<std::string>& lineas) {
  return ReemplazarArchivo(archivo, UnirLineas(lineas));
}

bool AgregarLineas(const std::filesystem::path& archivo, const std::vector<std::string>& lineas) {
  struct stat previo {};
  const bool nuevo = ::stat(archivo.c_str(), &previo) != 0;
  const int fd = ::open(archivo.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = EscribirTodo(fd, UnirLineas(lineas));
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  // A file just created exists for good only once its folder entry is synced.
  if (ok && nuevo) SincronizarCarpeta(CarpetaDe(archivo));
  return ok;
}

bool AgregarLinea(const std::filesystem::path& archivo, std::string_view linea) {
  return AgregarLineas(archivo, {std::string(linea)});
}

}  // namespace vw
