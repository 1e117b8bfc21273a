#include "scheduler/seasonal_clock_pass.h"

#include "link/command_engine.h"
#include "link/connection.h"
#include "link/link_support.h"
#include "scheduler/seasonal_change.h"

namespace vw {

ResultadoPasadaRelojes PasadaRelojesCambioHorario(Enlace& e,
                                                  const std::function<void(const std::string&)>& mostrarFallo) {
  ResultadoPasadaRelojes r;
  // Nobody can cancel this pass: it has no window of its own.
  const Cancelacion ninguna;
  for (int i = 1; i <= e.config.CantConfig; ++i) {
    e.config.RelojActual = i;
    e.vista.MostrarEspera();
    const ResultadoEnlace conexion = ConectarEquipo(e, i, ninguna);
    e.vista.CerrarEspera();
    if (!conexion) {
      const std::string texto = TextoFalloEnlace(e, conexion);
      if (mostrarFallo && !texto.empty()) mostrarFallo(texto);
      continue;
    }
    ++r.conectados;
    // The PC's time read again for every clock.
    if (EnviarComando(e, i, ComandoHoraReloj(e.entorno.tiempo.Ahora()), ninguna)) ++r.puestosEnHora;
  }
  return r;
}

}  // namespace vw
