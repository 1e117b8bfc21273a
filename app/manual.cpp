#include "app/manual.h"

#include <system_error>

#include "platform/cp1252.h"

namespace vw {

std::filesystem::path RutaManual(const std::filesystem::path& carpetaEjecutable) {
  return carpetaEjecutable / kArchivoManual;
}

ResultadoManual AbrirManual(Procesos& procesos, const std::filesystem::path& manual) {
  std::error_code ec;
  const std::string ruta = Win1252DeUtf8(manual.string());
  if (!std::filesystem::is_regular_file(manual, ec)) return {false, ruta + ": no existe"};
  const Lanzamiento l = procesos.LanzarArgumentos({kVisorEscritorio, ruta});
  if (!l.ok) return {false, std::string(kVisorEscritorio) + ": " + l.motivo};
  return {true, {}};
}

}  // namespace vw
