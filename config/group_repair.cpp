/*
 * Reloads the clock table, repairs old group fields in memory and saves the table once, after the
 * loop.
 */
#include "config/group_repair.h"

namespace vw {

ResultadoGetConfiguraciones GetConfiguraciones(EstadoConfiguracion& estado) {
  ResultadoGetConfiguraciones resultado;
  resultado.lectura = RecargarConfiguraciones(estado);
  for (int i = 1; i <= estado.CantConfig; ++i) {
    if (estado.ConfiguracionArchivo[i][campo::GruposConfiguracion].find('\\') == std::string::npos) {
      continue;
    }
    estado.ConfiguracionArchivo[i][campo::GruposConfiguracion] = "1";
    ++resultado.reparados;
  }
  // With nothing repaired, the file is not written and grabacion stays empty.
  if (resultado.reparados > 0) resultado.grabacion = GrabarConfiguracionesGuardadas(estado);
  return resultado;
}

}  // namespace vw
