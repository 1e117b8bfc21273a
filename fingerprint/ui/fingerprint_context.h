#pragma once
// What the fingerprint administration windows are handed: the clocks file
// they choose a clock from, and the command line, whose switches choose the
// module's modes.
#include <string>

#include "app/ui/ui_context.h"
#include "config/clock_tables.h"

namespace vw {

struct ContextoHuellasUi : ContextoUi {
  const EstadoConfiguracion& relojes;
  const std::string& lineaComandos;  // upper-cased, as the start-up keeps it
};

}  // namespace vw
