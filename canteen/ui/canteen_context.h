#pragma once
// What the canteen processing window is handed: the master data (the
// diners are the employees) and the clocks file, read for its canteen
// clocks.
#include "config/clock_tables.h"
#include "masterdata/ui/masterdata_context.h"

namespace vw {

struct ContextoComedorUi : ContextoMaestrosUi {
  const EstadoConfiguracion& relojes;
};

}  // namespace vw
