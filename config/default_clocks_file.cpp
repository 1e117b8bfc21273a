/*
 * Turns one default record into a line of text and writes it, unless a file is already there.
 */
#include "config/default_clocks_file.h"

#include <system_error>

#include "config/clock_record.h"
#include "platform/text_file.h"

namespace vw {

ArchivoInicial CrearArchivoConfiguracionInicial(const std::filesystem::path& archivo,
                                                std::string_view ubicacion) {
  std::error_code error;
  // exists() also returns false when the lookup fails, so error is tested before anything is
  // written.
  if (std::filesystem::exists(archivo, error) || error) {
    return error ? ArchivoInicial::Fallido : ArchivoInicial::YaExistia;
  }
  const std::string linea = LineaConfiguracion(ConfiguracionInicial(ubicacion));
  return EscribirLineas(archivo, {linea}) ? ArchivoInicial::Creado : ArchivoInicial::Fallido;
}

}  // namespace vw
