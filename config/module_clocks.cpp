/*
 * Tells whether a clock behind a module is the only one, by comparing its trimmed serial and its
 * line with those of the configured records.
 */
#include "config/module_clocks.h"

#include <string>
#include <utility>

#include "config/configured_clock.h"
#include "platform/runtime.h"

namespace vw {

ComunDeModulos ComunDeModulosPara(const EstadoConfiguracion& config, int indice) {
  if (!TablaRelojes::IndiceValido(indice)) return ComunDeModulos::NoAplica;
  const RelojConfigurado propio = LeerReloj(config.ConfiguracionArchivo[indice]);
  if (!propio.detrasDeModulo) return ComunDeModulos::NoAplica;
  const std::pair<std::string, std::string> clave{Trim(propio.serie), propio.linea};
  for (int i = 1; i <= config.CantConfig && TablaRelojes::IndiceValido(i); ++i) {
    const RelojConfigurado r = LeerReloj(config.ConfiguracionArchivo[i]);
    // The clock's own record matches the key, so it needs no skipping; one differing module record
    // settles the answer.
    if (r.detrasDeModulo && std::pair<std::string, std::string>{Trim(r.serie), r.linea} != clave)
      return ComunDeModulos::Indistinto;
  }
  return ComunDeModulos::DelReloj;
}

}  // namespace vw
