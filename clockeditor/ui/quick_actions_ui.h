#pragma once
// The clocks editor's quick device actions over the program's link: each
// button first has the editor validate its records and lend the one shown
// to the program's clocks for the action alone, then runs its action with
// the window's cancel token, the progress window for the sends, and shows
// the one message the action gives over the editor (a notice that holds
// nobody while a session waits for the line: DecirEnVentana).
#include <functional>

#include "app/ui/ui_context.h"
#include "clockeditor/actions/quick_actions.h"
#include "clockeditor/ui/clock_editor_window.h"
#include "link/link_context.h"

namespace vw {

struct EnlaceEditor {
  Enlace& enlace;
  // A session in course holds the line: the actions wait for its end.
  std::function<bool()> ComunicacionEnCurso;
  // A send now cut short or that left something out, to the failures log.
  std::function<void(int reloj, const InformeEnvio&)> AnotarFallas;
};

// Sets the window's quick actions (Probar conexión, the two Enviar, Borrar
// Mensajes, Poner en hora, the two Enviar ahora, the parameter sets) and
// the clock-time label.
void ConectarAccionesRapidas(VentanaConfig& ventana, ContextoUi& contexto, EnlaceEditor enlace);

}  // namespace vw
