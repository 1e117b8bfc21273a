#pragma once
// The period of the canteen count: its default and the rules of the two
// calendars. Dates carry no time of day here.
#include <string>

#include "platform/date_time.h"

namespace vw {

struct PeriodoComedor {
  FechaHora desde;
  FechaHora hasta;
  bool operator==(const PeriodoComedor&) const = default;
};

// The calendar month that holds the date 30 days before today: from its
// first to its last day.
PeriodoComedor PeriodoPorDefecto(const FechaHora& hoy);

// A first day chosen in the start calendar (a future date becomes today);
// the last day follows it when it was earlier.
PeriodoComedor ElegirDesde(const PeriodoComedor& actual, const FechaHora& fecha, const FechaHora& hoy);
// A last day chosen in the end calendar (a future date becomes today); the
// first day follows it when it was later.
PeriodoComedor ElegirHasta(const PeriodoComedor& actual, const FechaHora& fecha, const FechaHora& hoy);

// "dd/MM/yyyy", as the date buttons show a day.
std::string TextoDia(const FechaHora& dia);

// Number of days from `desde` to `hasta`, both included (0 when reversed).
int DiasDelPeriodo(const PeriodoComedor& p);

}  // namespace vw
