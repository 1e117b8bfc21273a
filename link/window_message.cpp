/*
 * Picks the box or the passing notice from the link's state at the moment of the call.
 */
#include "link/window_message.h"

#include "link/link_support.h"

namespace vw {

// An empty SesionEnEspera hook counts as no session waiting.
std::optional<SesionesEnEspera> SesionesQueEsperan(const Enlace& e) {
  return e.estado.SesionEnEspera ? e.estado.SesionEnEspera() : std::nullopt;
}

void DecirEnVentana(Dialogos& dialogos, const Enlace& e, const Mensaje& m, const QWidget* ventana) {
  if (LineaLibre(e, 0) && !SesionesQueEsperan(e)) dialogos.MsgBoxSobre(ventana, m);
  else dialogos.AvisoSobre(ventana, m);
}

}  // namespace vw
