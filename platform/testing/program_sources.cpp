/*
 * Walks the tree below a root, pruning excluded folders before they are entered, and returns each
 * C++ source with its contents and its path relative to that root.
 */
#include "platform/testing/program_sources.h"

#include <fstream>
#include <sstream>
#include <string_view>

namespace vw::prueba {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCarpetasLibres[] = {"tests", "tools", "bench"};

bool CarpetaLibre(const fs::directory_entry& carpeta) {
  const std::string nombre = carpeta.path().filename().string();
  if (nombre.starts_with(".")) return true;
  for (std::string_view libre : kCarpetasLibres)
    if (nombre == libre) return true;
  // A build tree inside the sources holds generated code, not ours.
  return fs::exists(carpeta.path() / "CMakeCache.txt");
}

}  // namespace

std::vector<ArchivoFuente> FuentesDelPrograma(const fs::path& raiz) {
  std::vector<ArchivoFuente> fuentes;
  for (auto it = fs::recursive_directory_iterator(raiz); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory()) {
      // Cancels only the descent into this folder; the walk goes on with its siblings. The root
      // itself is never tested, so it is read whatever its name.
      if (CarpetaLibre(*it)) it.disable_recursion_pending();
      continue;
    }
    const fs::path& p = it->path();
    // An exact, case-sensitive match: ".hpp" or ".H" is passed over.
    if (p.extension() != ".cpp" && p.extension() != ".h") continue;
    std::ifstream archivo(p, std::ios::binary);
    std::ostringstream texto;
    texto << archivo.rdbuf();
    fuentes.push_back({fs::relative(p, raiz), texto.str()});
  }
  return fuentes;
}

}  // namespace vw::prueba
