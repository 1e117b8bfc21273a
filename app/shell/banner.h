#pragma once
// The banner: a text shown for some seconds, or until the operator closes
// it. Closing the banner, by the operator or at the end of its time, ends
// every wait in progress (EsperaCancelada).
#include <string_view>

#include "core/waits.h"

namespace vw {

// The banner window as the logic sees it. Its closing, whoever closes it,
// must set EsperaCancelada of the program's wait state.
class VentanaCartel {
 public:
  virtual ~VentanaCartel() = default;
  virtual void Mostrar(std::string_view texto) = 0;  // not modal
  virtual void Descargar() = 0;
};

// Shows `texto`, waits `segundos` (ended early when the banner is closed)
// and closes the banner.
void MostrarCartel(VentanaCartel& cartel, FuenteTiempo& tiempo, BombaEventos& bomba,
                   EstadoEspera& espera, std::string_view texto, double segundos);

}  // namespace vw
