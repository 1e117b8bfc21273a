#pragma once
// What every window of the program is handed: the shell's services. The
// program folder with its dialogs and time source, the text table and the
// settings, the one wait flag, the run's switches, the caption tables, the
// menu commands, the subsystems the shell reaches and the main window while
// it exists. The program builds it (program/window_contexts.h), or a test
// does; windows keep a reference.
#include <functional>

#include "app/shell/caption_registry.h"
#include "app/shell/program.h"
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

struct ContextoUi {
  ContextoUi(Programa& p, Subsistemas& s, RegistroTitulos& t, ManejadoresMenu& m, VentanaPrincipalUi& v,
             std::function<void()> terminar = {})
      : programa(p),
        entorno(p.entorno),
        shell(p.shell),
        espera(p.espera),
        interruptores(p.arranque),
        subsistemas(s),
        titulos(t),
        menus(m),
        principal(v),
        terminarProceso(std::move(terminar)) {}

  Programa& programa;
  const Entorno& entorno;               // the program folder, dialogs, time source, registry
  EstadoShell& shell;                   // texts, language, settings, current operation
  EstadoEspera& espera;                 // the flag the banner's close sets to end every wait
  const Interruptores& interruptores;   // the run's switches (/MINI, /DEMO, ...)
  Subsistemas& subsistemas;
  RegistroTitulos& titulos;
  ManejadoresMenu& menus;
  VentanaPrincipalUi& principal;
  // Ends the process at once (the exit routine's last step). The program
  // ends without running any further handler; a test only records it.
  std::function<void()> terminarProceso;

  // The parent of the windows the program opens: the main window, or none.
  QWidget* Padre() const;
  // The program was started minimised (/MINI) or its main window is
  // minimised now: windows that would cover it stay minimised too.
  bool PrincipalMinimizada() const;

  const TablaTextos& Textos() const { return shell.textos; }
  int Idioma() const { return shell.IdiomaActual; }
};

}  // namespace vw
