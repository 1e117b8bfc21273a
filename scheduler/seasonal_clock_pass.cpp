#include "scheduler/seasonal_clock_pass.h"

#include "link/clock_in_hand.h"
#include "link/connection.h"
#include "link/link_support.h"
#include "link/request_outcome.h"
#include "punches/capture_safekeeping.h"
#include "scheduler/seasonal_change.h"
#include "session/session_notes.h"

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
    // The clock as this connection read it: whatever the waits of its
    // command let another window reach meanwhile, the time goes to it and
    // its own record learns it.
    const RelojEnMano reloj = RelojLeido(e, i);
    // The PC's time read again for every clock.
    const std::string comando = ComandoHoraReloj(e.entorno.tiempo.Ahora());
    const ResultadoEnlace puesta = EnviarAlReloj(e, reloj, comando, ninguna);
    if (puesta) ++r.puestosEnHora;
    // Saved punches the clock may still hold can be made again once its
    // time goes back: the record of them learns it.
    const std::string serie = SerieDelReloj(reloj);
    if (PudoHacerse(puesta) &&
        !PuestaEnHoraSinBorrar(e.entorno, RelojSinBorrarDe(e.config, i, serie), HoraDeComando(comando), "", {}) &&
        mostrarFallo)
      mostrarFallo(TextoHoraNoAnotada(kIdiomaEspanol, serie));
  }
  return r;
}

}  // namespace vw
