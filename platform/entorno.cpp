/*
 * Finds a file by resolving its name against the program folder.
 */
#include "platform/entorno.h"

#include "platform/program_folder.h"

namespace vw {

std::filesystem::path Entorno::Archivo(std::string_view nombre) const {
  return ResolverNombre(carpeta, nombre);
}

}  // namespace vw
