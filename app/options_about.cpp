/*
 * Builds the strings of the about box from numbered slots of the text table, with the version
 * taken from three macros that the compilation must define.
 */
#include "app/options_about.h"

// The build gives the project's version (CMakeLists.txt, `project`).
#if !defined(VORNWIN_VERSION_MAJOR) || !defined(VORNWIN_VERSION_MINOR) || !defined(VORNWIN_VERSION_PATCH)
#error "the build gives the program's version"
#endif

namespace vw {

VersionPrograma VersionDelPrograma() {
  return {VORNWIN_VERSION_MAJOR, VORNWIN_VERSION_MINOR, VORNWIN_VERSION_PATCH};
}

std::string NombreConVersion(const VersionPrograma& version) {
  // The revision is left out here and shown only by LineaVersion: 1.2.3 gives "VornWin 1.2".
  return "VornWin " + std::to_string(version.mayor) + "." + std::to_string(version.menor);
}

std::string TituloAcerca(const TablaTextos& textos) {
  return textos[kTextoAcercaDe] + textos[kTextoNombrePrograma];
}

std::string NotasAcerca(const TablaTextos& textos) {
  std::string notas;
  // The separator goes in front of each notice after the first. An empty slot still adds its own,
  // so it shows as a blank line.
  for (int n = kTextoPrimeraNota; n <= kTextoUltimaNota; ++n) notas += (n > kTextoPrimeraNota ? "\r\n" : "") + textos[n];
  return notas;
}

std::string LineaVersion(const TablaTextos& textos, const VersionPrograma& version,
                         const std::optional<FechaHora>& fechaPrograma) {
  std::string linea = textos[kTextoVersion] + std::to_string(version.mayor) + "." +
                      std::to_string(version.menor) + "." + std::to_string(version.revision);
  if (fechaPrograma) linea += textos[kTextoDel] + Format(*fechaPrograma, "dd/MM/yyyy hh:mm");
  return linea;
}

}  // namespace vw
