#pragma once
// The technician commands both consoles have (Parame's and ParamePX's):
// the status readout, the clock's date and time, and the punch erase.
#include <functional>

#include "app/ui/ui_context.h"
#include "link/link_context.h"
#include "parameters/ui/wait_box.h"
#include "session/clock_dialogue_context.h"

namespace vw {

// What a console command works with: the clock, the window's cancel and
// waiting box, and the window's busy mark (set while the call runs).
struct ConsolaReloj {
  ContextoUi& ctx;
  Enlace& e;
  int indice;
  Cancelacion& cancelar;
  CajaEspera& espera;
  bool& ocupado;
};

// Runs `llamada`, a call to the clock, with the waiting box shown and the
// window marked busy; gives back what the call returned.
template <typename F>
auto ConEspera(const ConsolaReloj& c, F llamada) {
  c.ocupado = true;
  EsperaVisible espera(c.espera, c.cancelar);
  auto r = llamada();
  c.ocupado = false;
  return r;
}

// "Inicializar": identifies the clock again and shows its status.
void AccionEstado(ConsolaReloj& c);
// "Fech y hora": asks the date and time and sets the clock's.
void AccionFechaHora(ConsolaReloj& c);
// "Borrar fich.": asks first, then erases the session's way.
void AccionBorrar(ConsolaReloj& c, const std::function<ResultadoEquipo(int, Cancelacion&)>& borrar);

}  // namespace vw
