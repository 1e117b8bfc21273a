/*
 * Finds the README beside the executable, hands it to the desktop's viewer and words the message
 * for a failed attempt. RutaManual gives the path AbrirManual takes, and the reason in its result
 * goes into TextoManualNoAbierto.
 */
#include "app/manual.h"

#include <system_error>

#include "platform/cp1252.h"

namespace vw {
namespace {

constexpr int kTextoManualNoAbierto = 101;
constexpr int kTextoDondeEstaElManual = 107;

}  // namespace

std::filesystem::path RutaManual(const std::filesystem::path& carpetaEjecutable) {
  return carpetaEjecutable / kArchivoManual;
}

ResultadoManual AbrirManual(Procesos& procesos, const std::filesystem::path& manual) {
  std::error_code ec;
  const std::string ruta = Win1252DeUtf8(manual.string());
  // With `ec` a failed lookup does not throw; it counts as a missing manual.
  if (!std::filesystem::is_regular_file(manual, ec)) return {false, ruta + ": no existe"};
  const Lanzamiento l = procesos.LanzarArgumentos({kVisorEscritorio, ruta});
  if (!l.ok) return {false, std::string(kVisorEscritorio) + ": " + l.motivo};
  return {true, {}};
}

std::string TextoManualNoAbierto(const TablaTextos& textos, const ResultadoManual& r,
                                 const std::filesystem::path& manual) {
  return textos[kTextoManualNoAbierto] + "\r\n" + r.motivo + "\r\n" + textos[kTextoDondeEstaElManual] +
         Win1252DeUtf8(manual.string());
}

}  // namespace vw
