/*
 * Picks the fingerprint window by the option of the clock in hand and reuses one that is already
 * open. The QPointers in `ventanas` turn null when their window is destroyed, which is how a later
 * call knows to create another.
 */
#include "fingerprint/ui/fingerprint_windows.h"

#include "config/clock_options.h"
#include "config/clock_record.h"
#include "config/configured_clock.h"
#include "fingerprint/ui/abm_huellas_old_window.h"
#include "fingerprint/ui/abm_huellas_window.h"

namespace vw {

namespace {

// The range test runs first: a `RelojActual` of 0 or above `CantConfig` reads no record and gives
// false, hence the current window.
bool RelojAnterior(const EstadoConfiguracion& c) {
  return c.RelojActual >= 1 && c.RelojActual <= c.CantConfig &&
         LeerReloj(c.ConfiguracionArchivo[c.RelojActual]).Opcion(OpcionModuloAnterior);
}

template <typename V>
bool Mostrar(QPointer<V>& ventana) {
  if (ventana.isNull()) return false;
  ventana->show();
  ventana->raise();
  ventana->activateWindow();
  return true;
}

}  // namespace

void MostrarHuellasAnterior(ContextoHuellasUi& contexto, Enlace& enlace, VentanasHuellas& ventanas) {
  if (Mostrar(ventanas.anterior)) return;
  ventanas.anterior = new VentanaABMHuellasOld(contexto, enlace, ventanas, contexto.Padre());
  // Closing destroys the window and so empties `anterior`.
  ventanas.anterior->setAttribute(Qt::WA_DeleteOnClose);
  ventanas.anterior->show();
}

void MostrarHuellasActual(ContextoHuellasUi& contexto, Enlace& enlace, VentanasHuellas& ventanas) {
  MenuABMHuellas(contexto, enlace, ventanas.actual);
  if (ventanas.actual.isNull()) return;
  // The lambda holds references, so all three objects must outlive the window.
  ventanas.actual->AbrirGeneracionAnterior = [&contexto, &enlace, &ventanas] {
    MostrarHuellasAnterior(contexto, enlace, ventanas);
  };
}

void MenuAdministrarHuellas(ContextoHuellasUi& contexto, Enlace& enlace, VentanasHuellas& ventanas) {
  if (RelojAnterior(contexto.relojes)) MostrarHuellasAnterior(contexto, enlace, ventanas);
  else MostrarHuellasActual(contexto, enlace, ventanas);
}

}  // namespace vw
