/*
 * Appends a batch of lines to a log, first renaming the log to .old when old and new bytes
 * together would pass the limit.
 */
#include "canteen/canteen_logs.h"

#include <filesystem>
#include <system_error>

#include "platform/text_file.h"

namespace vw {

bool AgregarARegistroComedor(const Entorno& entorno, std::string_view nombre,
                             const std::vector<std::string>& lineas, uintmax_t limite) {
  if (lineas.empty()) return true;
  const auto archivo = entorno.Archivo(nombre);
  uintmax_t nuevos = 0;
  // Two more bytes a line for its CR LF.
  for (const auto& l : lineas) nuevos += l.size() + 2;
  std::error_code ec;
  const uintmax_t actual = std::filesystem::exists(archivo, ec) ? std::filesystem::file_size(archivo, ec) : 0;
  // An empty log is not rotated, so a batch larger than the limit is still written whole.
  if (!ec && actual > 0 && actual + nuevos > limite) {
    auto viejo = archivo;
    viejo.replace_extension(".old");
    std::filesystem::rename(archivo, viejo, ec);
    if (ec) return false;
  }
  return AgregarLineas(archivo, lineas);
}

}  // namespace vw
