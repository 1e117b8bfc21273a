#pragma once
// The one exit routine of the program: the menu "Salir", closing the main
// window, Esc, the scheduler's exit timer and the termination signals all
// end the program through it.
#include <string>

#include "app/shell/main_window_view.h"
#include "app/shell/program_core.h"
#include "core/subsystem_hooks.h"

namespace vw {

enum class ModoSalida {
  Preguntando,   // the operator asked: warn about scheduled captures, may decline
  SinPreguntar,  // a termination signal: nobody is there to answer
};

// Asked by the operator (Preguntando): while a session runs, or from inside
// a wait on the line (Dialogos::DentroDeEspera), nothing is done and a
// notice that holds nobody says to leave once it ended; otherwise every
// other window of the program is closed as its close box closes it (the
// view's CerrarOtrasVentanas), and one that stays keeps the program.
// Then it saves the settings and clocks files, asks (Preguntando) whether
// to end although captures are scheduled, closes the on-screen clock and
// the open line, runs the programs registered for the exit, deletes the
// marker, writes "Fin VornWin", gives the folder back and ends the process
// through the view. False, with SalidaCancelada set, whenever it does not
// end (when the operator declined the captures' question both files are
// saved by then).
bool MenuSalida(NucleoPrograma& programa, VistaInstalar& vista, Subsistemas& subsistemas,
                ModoSalida modo);

// The exit routine's question while captures are scheduled (text 131 under
// text 106, Yes and No, No the default): true when none are scheduled or
// the operator answers Yes. The scheduler's exit timer asks it too.
bool ConfirmarSalida(NucleoPrograma& programa, Subsistemas& subsistemas);

// The notice of an exit asked for while a session runs: the program stays
// as it is and can be left once the session ended, in the program's
// language.
std::string TextoSalidaTrasSesion(int idioma);

// A termination signal that arrives before the start-up sequence has ended:
// nothing of the settings has been changed in memory yet, so nothing is
// saved; the marker this copy wrote is deleted, "Fin VornWin" is written
// and the folder is given back. The caller then ends the process.
void AbandonarArranque(NucleoPrograma& programa);

}  // namespace vw
