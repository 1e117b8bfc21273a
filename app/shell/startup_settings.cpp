// The settings-file steps of start-up and exit (see startup_steps.h).
#include "app/import_older_versions.h"
#include "core/settings_file.h"
#include "app/shell/startup_steps.h"

namespace vw::pasos {
namespace {

void Agregar(std::vector<std::string>& avisos, const std::vector<std::string>& mas) {
  avisos.insert(avisos.end(), mas.begin(), mas.end());
}

}  // namespace

void ImportarAntesDeAjustes(NucleoPrograma& programa, std::vector<std::string>& avisos) {
  Agregar(avisos, PaseDeVersion1(programa.shell, programa.entorno).avisos);
}

std::optional<std::string> LeerAjustes(NucleoPrograma& programa, SelectorIdioma& selector,
                                       std::vector<std::string>& avisos) {
  const auto r = LoadParametrosIni(programa.shell, programa.entorno, selector);
  Agregar(avisos, r.avisos);
  // Lists of older versions taken in before the reading are merged now:
  // the reading would have emptied them.
  if (!programa.shell.importacion.Vacias())
    Agregar(avisos, AplicarImportacionPendiente(programa.shell, programa.entorno).avisos);
  if (r.leido || r.primerInicio) return std::nullopt;
  return r.motivo;
}

void MoverResguardos(NucleoPrograma& programa, std::vector<std::string>& avisos) {
  Agregar(avisos, MoverResguardosAACU(programa.shell.ajustes, programa.entorno).avisos);
}

std::optional<std::string> GuardarAjustes(NucleoPrograma& programa) {
  // An outside edit made since the last one-second check is taken in first,
  // so the save does not write over it.
  RecargarAjustesSiOtroLosCambio(programa.shell, programa.entorno);
  const auto r = SaveParametrosIni(programa.shell, programa.entorno);
  if (r.ok) return std::nullopt;
  return r.motivo;
}

}  // namespace vw::pasos
