/*
 * Works out the default period and moves its ends for the two calendars, cutting the dates it sets
 * to midnight so that comparisons go by day alone.
 */
#include "canteen/canteen_period.h"

namespace vw {
namespace {

FechaHora Dia(const FechaHora& f) { return FechaHora{f.anio, f.mes, f.dia, 0, 0, 0}; }

FechaHora NoFuturo(const FechaHora& fecha, const FechaHora& hoy) {
  return Dia(fecha) > Dia(hoy) ? Dia(hoy) : Dia(fecha);
}

}  // namespace

// For 15 March 2024 it goes back to 14 February and gives 1 to 29 February.
PeriodoComedor PeriodoPorDefecto(const FechaHora& hoy) {
  const FechaHora antes = SumarDias(Dia(hoy), -30);
  const FechaHora primero{antes.anio, antes.mes, 1, 0, 0, 0};
  const int mesSiguiente = antes.mes == 12 ? 1 : antes.mes + 1;
  const int anioSiguiente = antes.mes == 12 ? antes.anio + 1 : antes.anio;
  // The day before the next month's first, which gets month lengths and leap years right without a
  // table.
  const FechaHora ultimo = SumarDias(FechaHora{anioSiguiente, mesSiguiente, 1, 0, 0, 0}, -1);
  return {primero, ultimo};
}

PeriodoComedor ElegirDesde(const PeriodoComedor& actual, const FechaHora& fecha, const FechaHora& hoy) {
  PeriodoComedor p = actual;
  p.desde = NoFuturo(fecha, hoy);
  if (p.hasta < p.desde) p.hasta = p.desde;
  return p;
}

PeriodoComedor ElegirHasta(const PeriodoComedor& actual, const FechaHora& fecha, const FechaHora& hoy) {
  PeriodoComedor p = actual;
  p.hasta = NoFuturo(fecha, hoy);
  if (p.desde > p.hasta) p.desde = p.hasta;
  return p;
}

std::string TextoDia(const FechaHora& dia) { return Format(dia, "dd/MM/yyyy"); }

int DiasDelPeriodo(const PeriodoComedor& p) {
  // 1 to 29 February is 29 - 1 + 1 = 29 days.
  const int64_t n = NumeroDia(p.hasta.anio, p.hasta.mes, p.hasta.dia) -
                    NumeroDia(p.desde.anio, p.desde.mes, p.desde.dia) + 1;
  return n > 0 ? static_cast<int>(n) : 0;
}

}  // namespace vw
