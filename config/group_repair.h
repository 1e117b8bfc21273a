#pragma once
// Start-up reading of the clocks file, with the repair of group fields of
// the older form: a field 11 holding a "\" belongs to no group the program
// knows, and becomes group 1.
#include <optional>

#include "config/clocks_file.h"

namespace vw {

struct ResultadoGetConfiguraciones {
  ResultadoLecturaRelojes lectura;
  int reparados = 0;                             // records whose field 11 became "1"
  std::optional<ResultadoGrabacion> grabacion;   // the rewrite, when something was repaired
};

// RecargarConfiguraciones when the file exists; then every clock whose saved
// field 11 holds "\" gets "1", and the file is written when
// at least one did.
ResultadoGetConfiguraciones GetConfiguraciones(EstadoConfiguracion& estado);

}  // namespace vw
