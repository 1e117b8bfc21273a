#pragma once
// What the windows of the program share: the program's state, the
// subsystems, the caption tables and the menu commands. Built once by the
// program (AplicacionVornWin) or by a test; windows keep a reference.
#include <functional>

#include "app/shell/caption_registry.h"
#include "app/shell/program.h"
#include "core/subsystem_hooks.h"
#include "app/ui/menu_hooks.h"

class QWidget;

namespace vw {

class ServiciosPrincipal;
class VentanaInstalar;

struct ContextoUi {
  Programa& programa;
  Subsistemas& subsistemas;
  RegistroTitulos& titulos;
  ManejadoresMenu& menus;
  // Ends the process at once (the exit routine's last step). The program
  // ends without running any further handler; a test only records it.
  std::function<void()> terminarProceso;
  // The main window, set while it exists: the shell's own windows use it
  // directly; the other parts go through Padre, PrincipalMinimizada and
  // principal, so they never depend on the main window itself.
  VentanaInstalar* instalar = nullptr;
  ServiciosPrincipal* principal = nullptr;

  // The parent of the windows the program opens: the main window, or none.
  QWidget* Padre() const;
  // The program was started minimised (/MINI) or its main window is
  // minimised now: windows that would cover it stay minimised too.
  bool PrincipalMinimizada() const;

  const TablaTextos& Textos() const { return programa.shell.textos; }
  int Idioma() const { return programa.shell.IdiomaActual; }
};

}  // namespace vw
