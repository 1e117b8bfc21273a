#pragma once
// The commands of the main window's menus that other parts of the program
// provide. Each is a function the main window calls when its item is
// chosen; an item whose function is not set stands disabled (its window
// does not exist yet). The main window itself handles Auditoría, Salir,
// Lenguaje and Manual.
//
// Items marked "gate" pass the operator-password gate first: the main window
// calls PuertaClave and goes on only when it answers true. While no gate is
// set, the gated items stand disabled too, so nothing behind the password
// opens without it.
#include <functional>
#include <string>

namespace vw {

struct ManejadoresMenu {
  using Accion = std::function<void()>;

  // Archivos
  Accion MenuRegistradores;     // gate; OperacionActual "ECFG"; clocks editor
  Accion MenuConfiguraciones;   // gate; OperacionActual "ECFG"; configuration groups
  Accion MenuEventos;           // gate; events editor
  Accion MenuSuspendidos;       // gate; suspended-cards list
  Accion MenuHabilitados;       // gate; enabled-cards list
  Accion menuSinHuella;         // gate; persons without fingerprint
  Accion MenuABMHuellas;        // gate; fingerprint administration
  Accion MenuComedor;           // gate; canteen menus
  Accion MenuMensajes;          // gate; display messages
  Accion MenuHorarios;          // gate; access schedules
  Accion MenuChangeCodes;       // gate; punch-code translation
  Accion MenuVerFallas;         // failures log (no gate)
  Accion MenuCambioDeClave;     // password change (no gate)
  // Comunicaciones
  Accion MenuComunicar;         // start a session (no gate)
  // The automatic start of the first activation: the same command, for a
  // session nobody at the PC asked for. Not set: MenuComunicar.
  Accion ComunicarAutomatica;
  // gate; capture-time editor, shown over the main window without a loop
  // of its own (it may be chosen inside a session's wait): the main window
  // holds Timer1's ticks back while it is open; `alCerrar` runs once it
  // closed, and the main window then recomputes the next capture. Chosen
  // again while open, it is only brought to the front (`alCerrar` empty).
  std::function<void(Accion alCerrar)> MenuProgMome;
  // Listados (a top item)
  Accion MenuProcesos;          // gate; the report window "Listados"
  // The report window's menus (no gate: the report window passed it):
  // "Ver Empresas", the companies editor; the employees of the current
  // company; the attendance work schedules; the holidays; the canteen
  // processing; the present-now list; the access-control listing. An item
  // whose command is not set stands disabled.
  Accion NewEmpresa;
  Accion MenuLegajos;
  Accion MenuDefHorario;
  Accion MenuFeriados;
  Accion Comedor;
  Accion ListarPresentesYa;
  Accion ProcesarAccesos;
  // The company menu: the choice of a row (0-99), which makes that company
  // current and loads its employees.
  std::function<void(int)> EmpresaX;
  // Avanzado
  Accion MenuRecuperar;         // gate; punch recovery
  Accion MenuParametros;        // gate; device parametrization
  Accion ScheduleProg;          // gate; dependent programs
  // Varios
  Accion CambioHorarioEstacional;  // gate; seasonal time change (modal)
  Accion menuScreenTime;        // on-screen clock (no gate)
  Accion MenuOpcionesVornwin;   // gate; options dialog
  Accion MenuAcercaDe;          // about box (no gate)
  Accion MenuManual;            // the program's manual in the desktop's viewer (no gate)

  // The operator-password gate: true when the command may go on. It may
  // let window events run while it waits for the password window.
  std::function<bool()> PuertaClave;
  // Before the program ends at the operator's request: windows holding work
  // not saved ask about it. False when the operator keeps it (the exit is
  // cancelled).
  std::function<bool()> AntesDeSalir;
  // The operator password was accepted in this run (shows "Cambio de clave").
  std::function<bool()> ClaveAceptada;
  // Enter in the supervisor box (Ctrl+Shift+T) with what was typed
  // (Windows-1252); the main window hides and empties the box afterwards.
  // Without it Ctrl+Shift+T does nothing.
  std::function<void(const std::string&)> SupervisorKey;
  // A button "1" to "8" of the configuration-group question (index 0 to 7).
  std::function<void(int)> SelCFG;
  // The scheduler's ticks (250 ms and 1 s), from the first activation on.
  // The main window shows the date, time and status messages itself.
  Accion Timer1;
  Accion Timer2;
  // The exit timer (every 60 s once started); without it the exit routine
  // runs at each tick.
  Accion TimerSalida;
  // After a change of language: the options window repaints itself.
  Accion RepintarOpciones;
};

}  // namespace vw
