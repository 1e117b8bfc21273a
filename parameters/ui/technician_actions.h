#pragma once
// The technician commands both consoles have (Parame's and ParamePX's):
// the status readout, the clock's date and time, and the punch erase.
#include <functional>

#include "app/ui/ui_context.h"
#include "link/clock_in_hand.h"
#include "link/link_context.h"
#include "parameters/ui/wait_box.h"
#include "session/clock_dialogue_context.h"

namespace vw {

// What a console command works with: the window's clock as it read it
// (a readout may decide its model anew), the window's cancel and waiting
// box, the window's busy mark (set while the call runs), and the window
// itself, over which its messages stand.
struct ConsolaReloj {
  ContextoUi& ctx;
  Enlace& e;
  RelojEnMano& reloj;
  Cancelacion& cancelar;
  CajaEspera& espera;
  bool& ocupado;
  const QWidget* ventana = nullptr;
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

// Each says so, and sends nothing more, when the clock's record holds
// another clock now, another clock answers for it on its line, or a
// session or another window's command holds the line. A held line is found
// before anything is asked, and said without a box that waits for its Ok:
// the button was pressed inside that one's wait (LineaParaConsola). What
// each says at its end stands over the console (DecirEnVentana): a
// session asked for meanwhile waits for the line, and a box that waited
// for its Ok would hold it once it began.
// "Inicializar": identifies the clock again and shows its status.
void AccionEstado(ConsolaReloj& c);
// "Fech y hora": asks the date and time and sets the clock's; its record
// of punches saved learns the time set back.
void AccionFechaHora(ConsolaReloj& c);
// "Borrar fich.": asks first, then erases the session's way.
void AccionBorrar(ConsolaReloj& c, const std::function<ResultadoEquipo(int, Cancelacion&)>& borrar);
// The words when the clock cannot be sent anything (NadaEnviado: another
// clock in its record or on its line, or the line held).
std::string TextoSinSuReloj(const ConsolaReloj& c, const ResultadoEnlace& r);
// Says why the clock was sent nothing (NadaEnviado): a held line in a
// notice that holds nobody's wait, another clock in a message box over the
// console (a notice while a session waits).
void AvisarSinSuReloj(const ConsolaReloj& c, const ResultadoEnlace& r);
// Whether a console command may take the line now. While a session or
// another window's command holds it the command runs inside that one's
// wait: nothing is asked or sent, and the refusal is said
// (AvisarSinSuReloj) without holding that wait.
bool LineaParaConsola(const ConsolaReloj& c);

}  // namespace vw
