#pragma once
// Month and weekday names of the program's three languages, for dates the
// windows show (the status bar's "dd-MMMM-yyyy").
#include "platform/date_time.h"

namespace vw {

// 0 Spanish, 1 Portuguese, 2 English; any other value gives Spanish.
NombresFecha NombresFechaIdioma(int idioma);

}  // namespace vw
