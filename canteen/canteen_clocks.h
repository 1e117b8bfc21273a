#pragma once
// The canteen clocks (LectoresComedor): the saved clocks whose option
// number has bit 13 (8192, OpcionEquipoComedor) set. Their punches go to
// the "MC" daily files, and only their lines are counted.
#include <string>
#include <vector>

#include "config/clock_tables.h"

namespace vw {

// The 5-character serials of the canteen clocks among records 1 to
// CantConfig of the saved table, in table order.
std::vector<std::string> LectoresComedor(const EstadoConfiguracion& relojes);

}  // namespace vw
