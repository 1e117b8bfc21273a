#pragma once
// What the shell's own windows are handed: the services every window has,
// and the program's core that start-up, the main window's activations,
// the configuration groups and the exit work on. No other part's windows
// get it.
#include <functional>

#include "app/shell/program_core.h"
#include "app/ui/ui_context.h"

namespace vw {

struct ContextoShellUi : ContextoUi {
  NucleoPrograma& programa;
  // Ends the process at once (the exit routine's last step). The program
  // ends without running any further handler; a test only records it.
  std::function<void()> terminarProceso;
};

}  // namespace vw
