#pragma once
// The two fingerprint windows, one of each generation at most: "Administrar
// huellas" opens the one of the clock in hand, and each window hands over
// to the other when its clock choice finds the other generation's clock.
#include <QPointer>

#include "fingerprint/ui/fingerprint_context.h"

namespace vw {

struct Enlace;
class VentanaABMHuellas;
class VentanaABMHuellasOld;

struct VentanasHuellas {
  QPointer<VentanaABMHuellas> actual;
  QPointer<VentanaABMHuellasOld> anterior;
};

// "Administrar huellas": the older generation's window when the clock in
// hand (`RelojActual`) has option 131072, the current one otherwise.
void MenuAdministrarHuellas(ContextoHuellasUi& contexto, Enlace& enlace, VentanasHuellas& ventanas);
// Each window shown (one at a time), ready to hand over to the other.
void MostrarHuellasActual(ContextoHuellasUi& contexto, Enlace& enlace, VentanasHuellas& ventanas);
void MostrarHuellasAnterior(ContextoHuellasUi& contexto, Enlace& enlace, VentanasHuellas& ventanas);

}  // namespace vw
