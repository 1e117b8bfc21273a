#pragma once
// The program's core: the program folder with its services and the state
// the shell itself works on (settings and texts, the clocks file, the wait
// flag, the start-up values, the password gate, the folder lock). Start-up
// and exit take this much; the program object (program/program.h) adds
// each subsystem's state to it. A test of the shell builds its own in a
// temporary folder.
#include <optional>

#include "app/password_gate.h"
#include "config/clock_tables.h"
#include "core/shell_state.h"
#include "core/startup_state.h"
#include "core/waits.h"
#include "platform/entorno.h"
#include "platform/folder_lock.h"

namespace vw {

struct NucleoPrograma {
  explicit NucleoPrograma(const Entorno& e) : entorno(e) {}
  NucleoPrograma(const NucleoPrograma&) = delete;
  NucleoPrograma& operator=(const NucleoPrograma&) = delete;

  const Entorno& entorno;
  EstadoShell shell;
  EstadoConfiguracion relojes;
  EstadoEspera espera;
  EstadoArranque arranque;
  EstadoClave claves;  // the operator-password gate
  // Held from the first moment of the start-up to the end of the exit.
  std::optional<CerrojoCarpeta> cerrojo;
};

}  // namespace vw
