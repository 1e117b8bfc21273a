#pragma once
// What the punch recovery window is handed: the clocks file, whose clocks
// it recovers for.
#include "app/ui/ui_context.h"
#include "config/clock_tables.h"

namespace vw {

struct ContextoFichadasUi : ContextoUi {
  EstadoConfiguracion& relojes;
};

}  // namespace vw
