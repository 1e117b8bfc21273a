#include "app/password_key_file.h"

#include <string>
#include <system_error>

#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

std::filesystem::path RutaArchivoClave(const Entorno& entorno) {
  return entorno.Archivo(kArchivoClave);
}

ArchivoClave LeerArchivoClave(const Entorno& entorno) {
  ArchivoClave archivo;
  const auto ruta = RutaArchivoClave(entorno);
  std::error_code error;
  const auto tipo = std::filesystem::symlink_status(ruta, error).type();
  if (tipo == std::filesystem::file_type::not_found) return archivo;
  // A name that exists but does not read (a folder, no permission, a
  // dangling link) is not a first use: treating it as one would let anybody
  // set a new password.
  const auto lineas = std::filesystem::is_regular_file(ruta, error) ? LeerLineas(ruta) : std::nullopt;
  if (!lineas) {
    archivo.estado = ArchivoClave::Estado::Ilegible;
    return archivo;
  }
  archivo.estado = ArchivoClave::Estado::Leido;
  for (const auto& linea : *lineas) archivo.hashes.push_back(Val(linea));
  return archivo;
}

bool GrabarArchivoClave(const Entorno& entorno, std::string_view textoClave) {
  // A hash of the operator password: nobody else needs to read it.
  return EscribirLineasSecretas(RutaArchivoClave(entorno), {std::string(textoClave)});
}

}  // namespace vw
