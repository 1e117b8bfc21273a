#pragma once
// What the windows of the program share: the program's state, the
// subsystems, the caption tables and the menu commands. Built once by the
// program (AplicacionVornWin) or by a test; windows keep a reference.
#include <functional>

#include "app/shell/caption_registry.h"
#include "app/shell/program.h"
#include "core/subsystem_hooks.h"
#include "app/ui/menu_hooks.h"

namespace vw {

class VentanaInstalar;

struct ContextoUi {
  Programa& programa;
  Subsistemas& subsistemas;
  RegistroTitulos& titulos;
  ManejadoresMenu& menus;
  // Ends the process at once (the exit routine's last step). The program
  // ends without running any further handler; a test only records it.
  std::function<void()> terminarProceso;
  VentanaInstalar* instalar = nullptr;

  const TablaTextos& Textos() const { return programa.shell.textos; }
  int Idioma() const { return programa.shell.IdiomaActual; }
};

}  // namespace vw
