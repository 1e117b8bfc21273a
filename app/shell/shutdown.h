#pragma once
// The one exit routine of the program: the menu "Salir", closing the main
// window, Esc, the scheduler's exit timer and the termination signals all
// end the program through it.
#include "app/shell/main_window_view.h"
#include "app/shell/program_core.h"
#include "core/subsystem_hooks.h"

namespace vw {

enum class ModoSalida {
  Preguntando,   // the operator asked: warn about scheduled captures, may decline
  SinPreguntar,  // a termination signal: nobody is there to answer
};

// Saves the settings and clocks files, asks (Preguntando) whether to end
// although captures are scheduled, closes the on-screen clock and the open
// line, runs the programs registered for the exit, deletes the marker,
// writes "Fin VornWin", gives the folder back and ends the process through
// the view. False, with SalidaCancelada set, when the operator declined
// (both files are saved by then), or when the operator asked from inside a
// wait on the line (Dialogos::DentroDeEspera): then nothing is done and a
// notice that holds nobody says to try again when it ends.
bool MenuSalida(NucleoPrograma& programa, VistaInstalar& vista, Subsistemas& subsistemas,
                ModoSalida modo);

// The exit routine's question while captures are scheduled (text 131 under
// text 106, Yes and No, No the default): true when none are scheduled or
// the operator answers Yes. The scheduler's exit timer asks it too.
bool ConfirmarSalida(NucleoPrograma& programa, Subsistemas& subsistemas);

// A termination signal that arrives before the start-up sequence has ended:
// nothing of the settings has been changed in memory yet, so nothing is
// saved; the marker this copy wrote is deleted, "Fin VornWin" is written
// and the folder is given back. The caller then ends the process.
void AbandonarArranque(NucleoPrograma& programa);

}  // namespace vw
