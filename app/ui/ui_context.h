#pragma once
// What every window of the program is handed: the shell's services. The
// program folder with its dialogs and time source, the text table and the
// settings, the one wait flag, the run's switches, the caption tables, the
// menu commands, the subsystems the shell reaches and the main window while
// it exists. Nothing of any part's own state: a part's windows get that in
// a context of their own that adds it to this one. The program builds
// them all (program/window_contexts.h), or a test does; windows keep a
// reference.
#include "app/shell/caption_registry.h"
#include "app/ui/menu_hooks.h"
#include "core/shell_state.h"
#include "core/subsystem_hooks.h"
#include "core/switches.h"
#include "core/waits.h"
#include "platform/entorno.h"

class QWidget;

namespace vw {

class ServiciosPrincipal;
class VentanaInstalar;

// The main window as the other windows reach it. The main window fills it
// in while it exists; without one (a test of a single window) it stays
// empty. The shell's own windows use the window itself; the other parts
// go through ContextoUi's Padre and PrincipalMinimizada and through
// `servicios`, so they never depend on the main window itself.
struct VentanaPrincipalUi {
  VentanaInstalar* instalar = nullptr;
  ServiciosPrincipal* servicios = nullptr;
};

// Every member is a reference, so a copy reaches the same program: each
// part's own context (the state its windows work on, beside these) starts
// from a copy of the program's one.
struct ContextoUi {
  const Entorno& entorno;               // the program folder, dialogs, time source, registry
  EstadoShell& shell;                   // texts, language, settings, current operation
  EstadoEspera& espera;                 // the flag the banner's close sets to end every wait
  const Interruptores& interruptores;   // the run's switches (/MINI, /DEMO, ...)
  Subsistemas& subsistemas;
  RegistroTitulos& titulos;
  ManejadoresMenu& menus;
  VentanaPrincipalUi& principal;

  // The parent of the windows the program opens: the main window, or none.
  QWidget* Padre() const;
  // The program was started minimised (/MINI) or its main window is
  // minimised now: windows that would cover it stay minimised too.
  bool PrincipalMinimizada() const;

  const TablaTextos& Textos() const { return shell.textos; }
  int Idioma() const { return shell.IdiomaActual; }
};

}  // namespace vw
