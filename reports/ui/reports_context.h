#pragma once
// What the report windows are handed: the master data (their own windows
// open the master-data editors) and the clocks file, whose presence and
// canteen clocks they list and which the report window reloads.
#include <functional>

#include "config/clock_tables.h"
#include "masterdata/ui/masterdata_context.h"

namespace vw {

struct ContextoListadosUi : ContextoMaestrosUi {
  EstadoConfiguracion& relojes;
  // A session runs: it works on the saved table by its records' places,
  // so the table is not read again under it.
  std::function<bool()> sesionEnCurso = {};
};

}  // namespace vw
