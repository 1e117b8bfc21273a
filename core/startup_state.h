#pragma once
// The values the start-up sets from the command line and the settings (the
// switches every subsystem reads are its base), and the main window's own
// run state. One copy, owned by the program; the windows that show or set
// one of them (the status-bar messages, the active configuration group)
// are handed it by reference.
#include <string>
#include <vector>

#include "core/switches.h"

namespace vw {

struct EstadoArranque : Interruptores {
  // The command line, upper-cased and trimmed, followed by one blank.
  std::string LineaComandos;
  int ConfiguracionElegida = 0;  // the active configuration group, 0 none yet

  bool PrimeraActivacion = false;  // the first-activation tasks have run
  bool SalidaCancelada = false;    // the operator declined to exit

  // Status-bar messages shown in turn in the first panel.
  std::vector<std::string> SBList;

  // Run state of the shell itself.
  bool marcaEscrita = false;     // this copy wrote "VWActive"
  bool arranqueCompleto = false; // the start-up sequence has run to its end
  bool terminado = false;        // the exit routine has run; nothing else may
};

}  // namespace vw
