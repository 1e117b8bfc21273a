#pragma once
// The start-up sequence of the program and the tasks of the main window's
// activations.
#include <string>
#include <vector>

#include "app/shell/main_window_view.h"
#include "app/shell/program_core.h"
#include "core/subsystem_hooks.h"

namespace vw {

class SelectorIdioma;

enum class FinArranque {
  Iniciado,    // the program runs
  OtraCopia,   // another copy works in the program folder: nothing was written
  SinCarpeta,  // the program folder cannot be created or locked
  Declinado,   // the operator stopped at the single-copy question
  Interrumpido,  // a termination signal ended the program during a question
};

struct ResultadoArranque {
  FinArranque fin = FinArranque::Iniciado;
  std::string mensaje;  // shown to the operator when the start-up was refused
  // Nobody was there to answer: the reason is in the trace log, not for a box.
  bool desatendido = false;
};

// The start-up sequence, in its order: program folder and its lock, trace
// line, constant texts, import of older files, settings (asking for the
// language at the very first start), daily-files folder, single-copy check
// and marker, captions, main window shown, default clocks file, command
// line, clocks file and groups, scheduler, restore messages, demonstration
// mode, minimized start, failures log, dependent programs, supervisor lock.
// The working folder must already be the program folder. `argumentos` are
// the program's arguments (without the program's own name).
//
// Copies: with SimpleEXE=1 a copy runs alone, and a second one is refused;
// with SimpleEXE=0 further copies start (the folder lock then guards only
// each communication session, see platform/folder_lock.h). A start with
// nobody to answer (`sinOperador`: no display; or "/SOLOHACER=", as a
// scheduled task starts the program) asks nothing: a refusal goes to the
// trace log and the start ends with OtraCopia, a marker left by a copy that
// no longer runs is passed over, and a first start takes Spanish.
ResultadoArranque Arrancar(NucleoPrograma& programa, VistaInstalar& vista, SelectorIdioma& selector,
                           Subsistemas& subsistemas, const std::vector<std::string>& argumentos,
                           bool sinOperador = false);

// Every activation of the main window: the menu rules, the monitor switch
// and, once per run, the first-activation tasks (background, dump hint,
// older layouts and history, automatic communication, minimized start,
// next capture, scheduler timers). A copy that may share the folder
// shares it once its first activation has done the start-up's work.
void Activar(NucleoPrograma& programa, VistaInstalar& vista, Subsistemas& subsistemas,
             bool claveAceptada);

// Every resize of the main window: minimized or maximized, never between.
// Returns whether the window must be maximized again.
bool CambioDeEstadoVentana(NucleoPrograma& programa, bool minimizada);

// The keyboard toggles of the main window (Ctrl+Shift+C and Ctrl+Shift+I):
// they change the values in memory, which reach the settings file at its
// next writing.
void AlternarRedoEqui(ValoresAjustes& v);
void AlternarOptiIPMem(ValoresAjustes& v);

}  // namespace vw
