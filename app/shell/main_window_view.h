#pragma once
// What start-up, activation and exit need of the main window. The Qt window
// implements it; tests implement it with a recorder.
#include "app/shell/menu_rules.h"

namespace vw {

class VistaInstalar {
 public:
  virtual ~VistaInstalar() = default;
  // Captions of the main window from the text table.
  virtual void TraducirInstalar() = 0;
  virtual void Mostrar() = 0;
  // Demonstration mode: maximized, " (DEMO)" after the title.
  virtual void MostrarModoDemo() = 0;
  virtual void Minimizar() = 0;
  virtual void PintarFondo() = 0;
  // The visibility and enabling rules of every activation.
  virtual void AplicarEstadoMenus(const EstadoMenus& estado) = 0;
  // Archivos, Comunicaciones, Avanzado and Varios (the supervisor lock).
  virtual void HabilitarMenusSupervisor(bool habilitar) = 0;
  // Comunicaciones, Listados and Avanzado, by whether clocks are configured.
  virtual void HabilitarMenusRelojes(bool habilitar) = 0;
  // The status-bar messages changed.
  virtual void MensajesEstadoCambiados() = 0;
  // The automatic start's communicate command (a session for the active
  // group, which nobody at the PC asked for).
  virtual void Comunicar() = 0;
  // Starts the scheduler's timers.
  virtual void IniciarTemporizadores() = 0;
  // Before the program ends at the operator's request: every other window
  // closes as its own close box closes it, so an editor holding changes
  // asks about them first. False when one stays open (the operator kept
  // its changes): the exit is given up.
  virtual bool CerrarOtrasVentanas() = 0;
  // Ends the process at once: no handler runs after it.
  virtual void Terminar() = 0;
};

}  // namespace vw
