#pragma once
// The technician's access code of the day: built from the date alone,
// never stored; the day of the month, the month and the year's last two
// digits added together (a number of at most three digits).
#include <string_view>
#include "platform/date_time.h"

namespace vw {

int CodigoTecnicoDelDia(const FechaHora& hoy);

// The entry read as a decimal number (up to the first character that
// cannot continue it; empty is 0) equals today's code.
bool ClaveTecnicaCorrecta(std::string_view entrada, const FechaHora& hoy);

}  // namespace vw
