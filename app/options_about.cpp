#include "app/options_about.h"

namespace vw {

std::string TituloAcerca(const TablaTextos& textos) {
  return textos[kTextoAcercaDe] + textos[kTextoNombrePrograma];
}

std::string NotasAcerca(const TablaTextos& textos) {
  return textos[2] + "\r\n" + textos[3] + "\r\n" + textos[4] + "\r\n" + textos[5];
}

std::string LineaVersion(const TablaTextos& textos, const VersionPrograma& version,
                         const std::optional<FechaHora>& fechaPrograma) {
  std::string linea = textos[kTextoVersion] + std::to_string(version.mayor) + "." +
                      std::to_string(version.menor) + "." + std::to_string(version.revision);
  if (fechaPrograma) linea += textos[kTextoDel] + Format(*fechaPrograma, "dd/MM/yyyy hh:mm");
  return linea;
}

}  // namespace vw
