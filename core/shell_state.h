#pragma once
// The state of the program shell: the text table, the current language and
// operation, the automatic-start flag and every value of the settings file.
// One object of the program (and one per test) owns it; code receives it by
// reference.
#include <string>
#include "core/import_lists.h"
#include "core/settings_values.h"
#include "core/texts/tabla_textos.h"
#include "core/unwritten_logs.h"

namespace vw {

struct EstadoShell {
  TablaTextos textos;
  // -1 until a language is loaded, then 0 Spanish, 1 Portuguese, 2 English.
  int IdiomaActual = kIdiomaNinguno;
  // Why a window is being loaded ("BEGIN", "CL", "ENTUK", ...).
  std::string OperacionActual;
  // One-shot: the first activation of the main window starts a communication.
  bool EjecucionAutomatica = false;
  ValoresAjustes ajustes;
  // Lists of older versions taken in at start-up and not yet merged into
  // the settings (see import_older_versions.h).
  ListasImportadas importacion;
  // Logs this run could not write, and whether anybody is there to be told.
  LogsNoEscritos logs;
};

}  // namespace vw
