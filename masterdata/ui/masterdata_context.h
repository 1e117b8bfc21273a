#pragma once
// What the master-data windows are handed: the services every window has,
// and the master data they show and edit. The report and canteen windows,
// which read the same data and open these windows, build on it.
#include "app/ui/ui_context.h"
#include "masterdata/master_data.h"

namespace vw {

struct ContextoMaestrosUi : ContextoUi {
  DatosMaestros& maestros;  // companies, employees, schedules, holidays, anomaly codes
};

}  // namespace vw
