/*
 * Keeps text values by section and key, in an INI file or in a map in memory. The file store
 * caches nothing: a read or a write loads the lines afresh and walks them, tracking whether the
 * current line lies in the wanted section. A write then replaces or inserts one entry and writes
 * the whole list back. An unreadable file gives a read its default but makes a write fail.
 */
#include "platform/registry.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/cp1252.h"
#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {
namespace {

// A line end inside a value would split it into a second, forged entry of
// the file; such characters are kept out.
std::string UnaLinea(std::string texto) {
  for (char& c : texto) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return texto;
}

// "[Seccion]" -> "Seccion"; nothing when the line is not a section header.
std::optional<std::string> Seccion(const std::string& linea) {
  const std::string t = Trim(linea);
  // Length comes first because front and back need a non-empty string; "[]" passes and gives an
  // empty name.
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return std::nullopt;
  return Trim(t.substr(1, t.size() - 2));
}

// Sections and keys are matched ignoring case, as registry names are.
bool Igual(const std::string& a, const std::string& b) { return UCase(a) == UCase(b); }

// The store's lines: empty when there is no file, nothing when there is one
// that cannot be read.
std::optional<std::vector<std::string>> LineasDelAlmacen(const std::filesystem::path& archivo) {
  std::error_code ec;
  // The link itself is examined, so a dangling one counts as present and goes on to the read
  // instead of passing for an empty store.
  if (std::filesystem::symlink_status(archivo, ec).type() == std::filesystem::file_type::not_found)
    return std::vector<std::string>{};
  return LeerLineas(archivo);
}

}  // namespace

std::filesystem::path RegistroArchivo::ArchivoPorDefecto() {
  std::filesystem::path base;
  // A variable set to nothing counts as unset.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home && *home ? home : ".") / ".config";
  }
  return base / "VornWin" / "registry.ini";
}

RegistroArchivo::RegistroArchivo(std::filesystem::path archivo) : archivo_(std::move(archivo)) {}

std::string RegistroArchivo::Leer(const std::string& seccion, const std::string& clave,
                                  const std::string& porDefecto) {
  const auto lineas = LeerLineas(archivo_);
  if (!lineas) return porDefecto;
  bool dentro = false;
  for (const auto& linea : *lineas) {
    if (auto s = Seccion(linea)) {
      dentro = Igual(*s, seccion);
      continue;
    }
    if (!dentro) continue;
    const auto igual = linea.find('=');
    if (igual == std::string::npos) continue;
    // The first match wins. Only the key is trimmed: "Puerto = 5" gives " 5", and later equals
    // signs stay in the value.
    if (Igual(Trim(linea.substr(0, igual)), clave)) return linea.substr(igual + 1);
  }
  return porDefecto;
}

bool RegistroArchivo::Ilegible() { return !LineasDelAlmacen(archivo_); }

bool RegistroArchivo::Guardar(const std::string& seccion, const std::string& clave,
                              const std::string& valor) {
  const std::string sec = UnaLinea(seccion);
  const std::string cla = UnaLinea(clave);
  const std::string entrada = cla + "=" + UnaLinea(valor);
  auto leidas = LineasDelAlmacen(archivo_);
  if (!leidas) return false;
  std::vector<std::string> lineas = std::move(*leidas);

  bool dentro = false;
  std::optional<size_t> finSeccion;  // where a new key of the section goes
  for (size_t i = 0; i < lineas.size(); ++i) {
    if (auto s = Seccion(lineas[i])) {
      dentro = Igual(*s, sec);
      if (dentro) finSeccion = i + 1;
      continue;
    }
    if (!dentro) continue;
    // Blank lines do not move the insertion point: with "[Varios]", "A=1", "" and "[Otra]" it
    // stays 2, so a new key lands right after "A=1".
    if (!Trim(lineas[i]).empty()) finSeccion = i + 1;
    const auto igual = lineas[i].find('=');
    if (igual != std::string::npos && Igual(Trim(lineas[i].substr(0, igual)), cla)) {
      lineas[i] = entrada;
      return EscribirLineasSecretas(archivo_, lineas);
    }
  }
  if (finSeccion) {
    lineas.insert(lineas.begin() + static_cast<std::ptrdiff_t>(*finSeccion), entrada);
  } else {
    lineas.push_back("[" + sec + "]");
    lineas.push_back(entrada);
  }
  // A bare file name has an empty parent, which stands for the current folder.
  CrearCarpeta(archivo_.parent_path().empty() ? std::filesystem::path(".") : archivo_.parent_path());
  return EscribirLineasSecretas(archivo_, lineas);
}

std::string RegistroMemoria::Leer(const std::string& seccion, const std::string& clave,
                                  const std::string& porDefecto) {
  // Names are compared exactly here, case included.
  const auto it = valores.find(seccion + "\\" + clave);
  return it == valores.end() ? porDefecto : it->second;
}

bool RegistroMemoria::Guardar(const std::string& seccion, const std::string& clave,
                              const std::string& valor) {
  valores[seccion + "\\" + clave] = valor;
  return true;
}

}  // namespace vw
