/*
 * Ties a clock to its saved record by value: the record is read afresh and compared whole, so a
 * changed serial or line breaks the match.
 */
#include "parameters/clock_in_hand.h"

#include "config/configured_clock.h"

namespace vw {

RelojEnMano RelojDelRegistro(const EstadoConfiguracion& config, int indice) {
  if (!TablaRelojes::IndiceValido(indice) || indice > config.CantConfig) return {};
  const ConfiguracionReloj& r = config.ConfiguracionArchivo[indice];
  if (r.Libre()) return {};
  const RelojConfigurado c = LeerReloj(r);
  return {indice, c.serie, c.linea};
}

bool SigueEnSuRegistro(const EstadoConfiguracion& config, const RelojEnMano& reloj) {
  // The zero test keeps an empty `reloj` from matching an empty result.
  return reloj.indice != 0 && RelojDelRegistro(config, reloj.indice) == reloj;
}

}  // namespace vw
