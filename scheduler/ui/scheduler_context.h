#pragma once
// What the scheduler is handed beside the services every window has: the
// start-up values it sets (the configuration group of a scheduled
// communication, the status-bar messages).
#include "app/ui/ui_context.h"
#include "core/startup_state.h"

namespace vw {

struct ContextoPlanificadorUi : ContextoUi {
  EstadoArranque& arranque;
};

}  // namespace vw
