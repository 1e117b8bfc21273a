#include "scheduler/seasonal_clock_pass.h"

#include "link/command_engine.h"
#include "link/connection.h"
#include "scheduler/seasonal_change.h"

namespace vw {

ResultadoPasadaRelojes PasadaRelojesCambioHorario(Enlace& e) {
  ResultadoPasadaRelojes r;
  for (int i = 1; i <= e.config.CantConfig; ++i) {
    e.config.RelojActual = i;
    e.vista.MostrarEspera();
    bool ok = false;
    ConectarEquipo(e, ok);
    e.vista.CerrarEspera();
    if (!ok) continue;
    ++r.conectados;
    // The PC's time read again for every clock.
    EnviarComando(e, i, ComandoHoraReloj(e.entorno.tiempo.Ahora()), ok);
    if (ok) ++r.puestosEnHora;
  }
  return r;
}

}  // namespace vw
