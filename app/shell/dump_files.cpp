/*
 * Lists the dump files, summarizes one and words the question asked before a deletion, which is
 * left to the caller.
 */
#include "app/shell/dump_files.h"

#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace vw {

std::vector<std::string> ListarDumps(const std::filesystem::path& carpeta) {
  return ListarArchivos(carpeta, kPatronDumps);
}

std::string ResumenDump(const std::filesystem::path& archivo) {
  const auto lineas = LeerLineas(archivo);
  if (!lineas) return "";
  std::string texto;
  for (size_t i = 1; i < lineas->size() && i <= 8; ++i) {
    if (i > 1) texto += "\r\n";
    texto += (*lineas)[i];
  }
  return texto;
}

std::string PreguntaBorrarDump(std::string_view nombre) {
  return "Removiendo el DUMP: " + std::string(nombre) +
         "\r\nRecuerde enviarlo antes de eliminarlo.\r\nDesea eliminarlo de todas formas.";
}

}  // namespace vw
