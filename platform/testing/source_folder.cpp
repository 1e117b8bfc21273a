/*
 * Makes a relative source path absolute through VW_BUILD_ROOT, then folds its ".." parts and drops
 * the file name.
 */
#include "platform/testing/source_folder.h"

namespace vw::prueba {

std::filesystem::path CarpetaDelFuente(const char* archivo) {
  std::filesystem::path ruta(archivo);
  if (ruta.is_relative()) ruta = std::filesystem::path(VW_BUILD_ROOT) / ruta;
  return ruta.lexically_normal().parent_path();
}

}  // namespace vw::prueba
