#include "platform/program_folder.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/cp1252.h"

namespace vw {
namespace fs = std::filesystem;

namespace {

std::optional<std::string> Variable(const char* nombre) {
  const char* v = std::getenv(nombre);
  if (v == nullptr || *v == '\0') return std::nullopt;
  return std::string(v);
}

// The comparison key of a name: upper case over Windows-1252. Names on disk
// written by other tools may be UTF-8; those are compared in their
// Windows-1252 form so "AÑO.TXT" finds "año.txt" either way.
std::string Clave(std::string_view nombre) {
  if (PareceUtf8(nombre)) return UCase(Win1252DeUtf8(nombre));
  return UCase(nombre);
}

// The parts of a name from a data file, with '\' and '/' as separators.
std::vector<std::string> Partes(std::string_view nombre) {
  std::vector<std::string> partes;
  std::string actual;
  for (char c : nombre) {
    if (c == '\\' || c == '/') {
      if (!actual.empty()) partes.push_back(actual);
      actual.clear();
    } else {
      actual += c;
    }
  }
  if (!actual.empty()) partes.push_back(actual);
  return partes;
}

// The entry of `carpeta` whose name equals `parte` ignoring case; the exact
// spelling wins when it exists.
std::optional<std::string> BuscarEntrada(const fs::path& carpeta, const std::string& parte) {
  std::error_code ec;
  if (fs::exists(carpeta / parte, ec)) return parte;
  const std::string buscada = Clave(parte);
  std::optional<std::string> hallada;
  for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
    std::string nombre = it->path().filename().string();
    // Several spellings may match; take the first in byte order so the
    // choice does not depend on the order the folder lists them in.
    if (Clave(nombre) == buscada && (!hallada || nombre < *hallada)) hallada = std::move(nombre);
  }
  return hallada;
}

// Splits a pattern into its folder part (resolved as a name) and file part.
std::pair<fs::path, std::string> CarpetaYPatron(const fs::path& carpeta, std::string_view patron) {
  const auto corte = patron.find_last_of("\\/");
  if (corte == std::string_view::npos) return {carpeta, std::string(patron)};
  const std::string_view dir = patron.substr(0, corte);
  const fs::path base = dir.empty() ? fs::path("/") : ResolverNombre(carpeta, dir);
  return {base, std::string(patron.substr(corte + 1))};
}

bool CoincideDesde(std::string_view n, std::string_view p) {
  // Iterative glob with one backtrack point for the last '*'.
  size_t i = 0, j = 0;
  size_t estrella = std::string_view::npos, marca = 0;
  while (i < n.size()) {
    if (j < p.size() && (p[j] == '?' || p[j] == n[i])) {
      ++i, ++j;
    } else if (j < p.size() && p[j] == '*') {
      estrella = j++;
      marca = i;
    } else if (estrella != std::string_view::npos) {
      j = estrella + 1;
      i = ++marca;
    } else {
      return false;
    }
  }
  while (j < p.size() && p[j] == '*') ++j;
  return j == p.size();
}

}  // namespace

fs::path CarpetaProgramaPorDefecto() {
  if (auto home = Variable("VORNWIN_HOME")) return fs::path(*home);
  if (auto datos = Variable("XDG_DATA_HOME")) return fs::path(*datos) / "VornWin";
  const auto home = Variable("HOME");
  return fs::path(home ? *home : std::string(".")) / ".local" / "share" / "VornWin";
}

bool CrearCarpeta(const fs::path& carpeta) {
  std::error_code ec;
  fs::create_directories(carpeta, ec);
  return fs::is_directory(carpeta, ec);
}

fs::path ResolverNombre(const fs::path& base, std::string_view nombre) {
  const bool absoluto = !nombre.empty() && (nombre.front() == '\\' || nombre.front() == '/');
  fs::path actual = absoluto ? fs::path("/") : base;
  bool buscando = true;  // once a part is missing, the rest cannot exist
  for (const auto& parte : Partes(nombre)) {
    if (parte == ".") continue;
    if (parte == "..") {
      actual /= parte;
      continue;
    }
    if (buscando) {
      if (auto hallada = BuscarEntrada(actual, parte)) {
        actual /= *hallada;
        continue;
      }
      buscando = false;
    }
    actual /= parte;
  }
  return actual;
}

bool MismoArchivo(const fs::path& base, std::string_view uno, std::string_view otro) {
  if (uno.empty() || otro.empty()) return false;
  const fs::path a = ResolverNombre(base, uno).lexically_normal();
  const fs::path b = ResolverNombre(base, otro).lexically_normal();
  if (a == b) return true;
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

bool CoincidePatron(std::string_view nombre, std::string_view patron) {
  const std::string n = Clave(nombre);
  const std::string p = UCase(patron);
  if (CoincideDesde(n, p)) return true;
  // "name.*" also matches a name without extension, as the old file
  // patterns did ("*.*" is every file).
  if (p.size() >= 2 && p.compare(p.size() - 2, 2, ".*") == 0 && n.find('.') == std::string::npos)
    return CoincideDesde(n, std::string_view(p).substr(0, p.size() - 2));
  return false;
}

std::vector<std::string> ListarArchivos(const fs::path& carpeta, std::string_view patron) {
  const auto [dir, archivo] = CarpetaYPatron(carpeta, patron);
  std::vector<std::string> nombres;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), fin; !ec && it != fin; it.increment(ec)) {
    std::error_code ec2;
    if (!it->is_regular_file(ec2)) continue;
    std::string nombre = it->path().filename().string();
    if (CoincidePatron(nombre, archivo)) nombres.push_back(std::move(nombre));
  }
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

bool ExisteArchivo(const fs::path& carpeta, std::string_view patron) {
  return !ListarArchivos(carpeta, patron).empty();
}

}  // namespace vw
