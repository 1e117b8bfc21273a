#include "platform/text_file.h"

#include "platform/cp1252.h"

#include <fcntl.h>
#include <signal.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "platform/file_write.h"

namespace vw {
namespace {

// Modes before the umask: what a new file of each kind is created with.
constexpr mode_t kModoComun = 0666;
constexpr mode_t kModoSecreto = 0600;

// A temporary file beside `archivo`, created with `modo` so that the umask
// applies to it as to any file the program creates: "." and the file's
// name, ".", the process id, "-" and two random numbers apart. -1 when none
// could be made; `ruta` then holds nothing useful.
int CrearTemporal(const std::filesystem::path& archivo, mode_t modo, std::string& ruta) {
  std::random_device azar;
  const auto base = CarpetaDe(archivo) / ("." + archivo.filename().string() + ".");
  for (int intento = 0; intento < 100; ++intento) {
    ruta = base.string() + std::to_string(::getpid()) + "-" + std::to_string(azar()) + "-" +
           std::to_string(azar());
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool SoloDigitos(std::string_view t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The file and the process a temporary file's name tells (CrearTemporal);
// nothing for any other name.
struct Temporal {
  std::string archivo;
  pid_t proceso = 0;
};
std::optional<Temporal> TemporalDeNombre(std::string_view nombre) {
  const size_t segundo = nombre.rfind('-');
  if (segundo == std::string_view::npos || segundo == 0) return std::nullopt;
  const size_t primero = nombre.rfind('-', segundo - 1);
  if (primero == std::string_view::npos) return std::nullopt;
  const size_t punto = nombre.rfind('.', primero);
  if (punto == std::string_view::npos || punto < 2 || nombre[0] != '.') return std::nullopt;
  const std::string_view pid = nombre.substr(punto + 1, primero - punto - 1);
  if (!SoloDigitos(pid) || pid.size() > 9 || !SoloDigitos(nombre.substr(primero + 1, segundo - primero - 1)) ||
      !SoloDigitos(nombre.substr(segundo + 1)))
    return std::nullopt;
  const auto proceso = static_cast<pid_t>(std::stol(std::string(pid)));
  if (proceso <= 0) return std::nullopt;
  return Temporal{std::string(nombre.substr(1, punto - 1)), proceso};
}

// The process runs (or may: one of another user's answers that it is
// there).
bool ProcesoVivo(pid_t proceso) { return proceso == ::getpid() || ::kill(proceso, 0) == 0 || errno == EPERM; }

}  // namespace

int QuitarTemporalesAbandonados(const std::filesystem::path& carpeta, std::string_view archivo) {
  int quitados = 0;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(carpeta, ec)) {
    const std::optional<Temporal> t = TemporalDeNombre(e.path().filename().string());
    if (!t || (!archivo.empty() && t->archivo != archivo) || !e.is_regular_file(ec) || ProcesoVivo(t->proceso))
      continue;
    if (std::filesystem::remove(e.path(), ec)) ++quitados;
  }
  return quitados;
}

std::optional<std::string> LeerArchivo(const std::filesystem::path& archivo) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(archivo, ec)) return std::nullopt;
  std::ifstream in(archivo, std::ios::binary);
  if (!in) return std::nullopt;
  std::string contenido((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return contenido;
}

std::string PorQueNoSeLee(const std::filesystem::path& archivo) {
  const int fd = ::open(archivo.c_str(), O_RDONLY | O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  if (fd >= 0) {
    char byte = 0;
    if (::read(fd, &byte, 1) < 0) error = errno;
    ::close(fd);
  }
  return std::error_code(error, std::system_category()).message();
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

bool ReemplazarArchivo(const std::filesystem::path& archivo, std::string_view contenido,
                       Permisos permisos) {
  ReemplazoArchivo reemplazo(archivo, permisos);
  return reemplazo.Escribir(contenido) && reemplazo.Confirmar();
}

ReemplazoArchivo::ReemplazoArchivo(std::filesystem::path archivo, Permisos permisos)
    : archivo_(std::move(archivo)) {
  const bool secreto = permisos == Permisos::Secretos;
  fd_ = CrearTemporal(archivo_, secreto ? kModoSecreto : kModoComun, temporal_);
  if (fd_ < 0) return;
  ok_ = true;
  // The replaced file keeps its permissions; one of secrets keeps nobody
  // else's.
  struct stat previo {};
  if (::stat(archivo_.c_str(), &previo) == 0) {
    mode_t modo = previo.st_mode & 07777;
    if (secreto) modo &= 07700;
    if (::fchmod(fd_, modo) != 0) Descartar();
  }
}

ReemplazoArchivo::~ReemplazoArchivo() { Descartar(); }

void ReemplazoArchivo::Descartar() {
  ok_ = false;
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temporal_.c_str());
}

bool ReemplazoArchivo::Escribir(std::string_view pieza) {
  if (ok_ && !EscribirTodo(fd_, pieza)) Descartar();
  return ok_;
}

bool ReemplazoArchivo::Confirmar() {
  if (!ok_) return false;
  ok_ = false;
  bool ok = ::fsync(fd_) == 0;
  ok = (::close(fd_) == 0) && ok;
  fd_ = -1;
  ok = ok && ::rename(temporal_.c_str(), archivo_.c_str()) == 0;
  if (!ok) {
    ::unlink(temporal_.c_str());
    return false;
  }
  // The data is in place; a failed folder sync only weakens durability.
  SincronizarCarpeta(CarpetaDe(archivo_));
  return true;
}

bool EscribirLineas(const std::filesystem::path& archivo, const std::vector<std::string>& lineas) {
  return ReemplazarArchivo(archivo, UnirLineas(lineas));
}

bool EscribirLineasSecretas(const std::filesystem::path& archivo, const std::vector<std::string>& lineas) {
  return ReemplazarArchivo(archivo, UnirLineas(lineas), Permisos::Secretos);
}

bool AgregarLineas(const std::filesystem::path& archivo, const std::vector<std::string>& lineas) {
  struct stat previo {};
  const bool nuevo = ::stat(archivo.c_str(), &previo) != 0;
  const int fd = ::open(archivo.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, kModoComun);
  if (fd < 0) return false;
  bool ok = AgregarTodoONada(fd, UnirLineas(lineas));
  ok = (::close(fd) == 0) && ok;
  // A file just created exists for good only once its folder entry is synced.
  if (ok && nuevo) SincronizarCarpeta(CarpetaDe(archivo));
  return ok;
}

bool AgregarLinea(const std::filesystem::path& archivo, std::string_view linea) {
  return AgregarLineas(archivo, {std::string(linea)});
}

std::string TextoDelSistema(std::string_view bytes) {
  // A byte-order mark counts as one only when UTF-8 follows it; otherwise
  // those three bytes are Windows-1252 text like the rest.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    const auto resto = bytes.substr(3);
    const bool ascii = std::all_of(resto.begin(), resto.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return std::string(resto);
    if (PareceUtf8(resto)) return Win1252DeUtf8(resto);
  }
  if (PareceUtf8(bytes)) return Win1252DeUtf8(bytes);
  return std::string(bytes);
}

std::optional<std::vector<std::string>> LeerLineasTexto(const std::filesystem::path& archivo) {
  const auto bytes = LeerArchivo(archivo);
  if (!bytes) return std::nullopt;
  return PartirLineas(TextoDelSistema(*bytes));
}

}  // namespace vw
