/*
 * Converts between day numbers, calendar dates and their text forms, and formats minutes as a
 * clock time.
 */
#include "reports/period.h"

#include "platform/runtime.h"
#include "punches/daily_line.h"

namespace vw {

int64_t NumeroDeFecha(const FechaHora& f) { return NumeroDia(f.anio, f.mes, f.dia); }
FechaHora FechaDeDia(int64_t dia) { return FechaDeNumeroDia(dia); }

// Adding 7 before the second remainder keeps earlier days in range: day 1 gives 7, a Sunday.
int DiaSemanaLunes(int64_t dia) {
  // Day 2 (01/01/1900) was a Monday.
  return static_cast<int>(((dia - 2) % 7 + 7) % 7) + 1;
}

std::string FechaCorta(int64_t dia) { return Format(FechaDeDia(dia), "dd/MM/yy"); }
std::string FechaLarga(int64_t dia) { return Format(FechaDeDia(dia), "dd/MM/yyyy"); }
std::string FechaArchivo(int64_t dia) { return Format(FechaDeDia(dia), "yyMMdd"); }

bool LeerFechaCorta(std::string_view t, int64_t& dia) { return LeerFechaDiaria(t, dia); }

std::string HorasMinutos(int minutos) {
  // Wraps into one day: -30 gives 23:30 and 1500 gives 01:00.
  const int m = ((minutos % 1440) + 1440) % 1440;
  return Cero(m / 60, 2) + ":" + Cero(m % 60, 2);
}

}  // namespace vw
