#pragma once
// The period of the month and period listings: the twelve months of the
// month list, the month the list proposes, the default period of the period
// listing, and the dates the two calendars give. A period the day table
// cannot hold (more than 31 days) is refused where it is chosen, so the
// listings never hold one.
#include <string>
#include <vector>

#include "platform/date_time.h"
#include "reports/period.h"

namespace vw {

inline constexpr int kMesesLista = 12;

// `CargarMeses`: the months from eleven months back (item 0) to the current
// one (item 11), each "MMM/yyyy" in the language's names. Each is taken
// from a day near the 15th of its month, so none is skipped or repeated.
std::vector<std::string> CargarMeses(const FechaHora& hoy, const NombresFecha& nombres = NombresFecha{});

// The item the month listing starts on: the current month from the 20th
// of the month on, the previous month before.
int MesPropuesto(const FechaHora& hoy);

// `Mes_Click`: the whole month of item `indice` (0 to 11).
Periodo PeriodoDelMes(const FechaHora& hoy, int indice);

// `SeleccionarPeriodo`: from the 21st of the month on, the 1st of the
// month to today; before, the whole previous month.
Periodo PeriodoPropuesto(const FechaHora& hoy);

// A date taken from a calendar.
struct FechaElegida {
  Periodo periodo;          // the period with the date taken, or as it was when refused
  bool rechazada = false;   // the period would exceed 31 days ("Ha seleccionado un período mayor a 31 días")
};

// `CalenDesde_DateClick`: a date later than today becomes today; the end
// moves to the first day when it comes before it.
FechaElegida TomarDesde(const Periodo& actual, int64_t dia, int64_t hoy);
// `CalenHasta_DateClick`: the same for the last day; the first day moves
// back to it when it comes after it.
FechaElegida TomarHasta(const Periodo& actual, int64_t dia, int64_t hoy);

}  // namespace vw
