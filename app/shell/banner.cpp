/*
 * Shows the banner, waits and unloads it; Descargar runs even when the operator already closed it.
 */
#include "app/shell/banner.h"

namespace vw {

void MostrarCartel(VentanaCartel& cartel, FuenteTiempo& tiempo, BombaEventos& bomba,
                   EstadoEspera& espera, std::string_view texto, double segundos) {
  cartel.Mostrar(texto);
  Esperar(tiempo, bomba, espera, segundos);
  cartel.Descargar();
}

}  // namespace vw
