/*
 * Filters the saved clock table by option bit into a list of serials.
 */
#include "canteen/canteen_clocks.h"

#include "punches/punch_codes.h"

namespace vw {

std::vector<std::string> LectoresComedor(const EstadoConfiguracion& relojes) {
  std::vector<std::string> series;
  // Ends at the first index IndiceValido rejects, even when CantConfig is larger.
  for (int i = 1; i <= relojes.CantConfig && TablaRelojes::IndiceValido(i); ++i) {
    const ConfiguracionReloj& r = relojes.ConfiguracionArchivo[i];
    if (OpcionesReloj(r[campo::FormatoRegistro]) & OpcionEquipoComedor)
      series.push_back(r[campo::NumeroSerie]);
  }
  return series;
}

}  // namespace vw
