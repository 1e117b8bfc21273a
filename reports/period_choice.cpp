/*
 * Turns today's date, a month-list index or a calendar day into a period of day numbers. Whole
 * months are built by one helper. Both calendar functions edit a copy of the current period, so a
 * refusal can hand back the old one untouched.
 */
#include "reports/period_choice.h"

#include <algorithm>

namespace vw {
namespace {

int64_t NumeroHoy(const FechaHora& hoy) { return NumeroDia(hoy.anio, hoy.mes, hoy.dia); }

int UltimoDia(int anio, int mes) {
  int d = 31;
  while (d > 28 && !FechaValida(anio, mes, d)) --d;
  return d;
}

Periodo MesEntero(int anio, int mes) { return {NumeroDia(anio, mes, 1), NumeroDia(anio, mes, UltimoDia(anio, mes))}; }

FechaElegida Elegida(const Periodo& actual, const Periodo& nuevo) {
  // Only the upper limit needs a check: both callers have already made the last day no earlier
  // than the first.
  if (nuevo.Dias() > kDiasPeriodo) return {actual, true};
  return {nuevo, false};
}

}  // namespace

std::vector<std::string> CargarMeses(const FechaHora& hoy, const NombresFecha& nombres) {
  std::vector<std::string> meses;
  // Day 15 of the current month. Steps of 30 days drift slowly enough to stay inside each month:
  // 15 December less 330 days is 19 January in a common year.
  const int64_t base = NumeroHoy(hoy) + 15 - hoy.dia;
  for (int i = 30 * (kMesesLista - 1); i >= 0; i -= 30) meses.push_back(Format(FechaDeNumeroDia(base - i), "MMM/yyyy", nombres));
  return meses;
}

int MesPropuesto(const FechaHora& hoy) { return hoy.dia >= 20 ? kMesesLista - 1 : kMesesLista - 2; }

Periodo PeriodoDelMes(const FechaHora& hoy, int indice) {
  // May fall below 1: in March, item 0 gives 3 + 0 - 11 = -8, which the loop turns into April of
  // the previous year.
  int mes = hoy.mes + indice - (kMesesLista - 1);
  int anio = hoy.anio;
  while (mes < 1) {
    mes += 12;
    --anio;
  }
  return MesEntero(anio, mes);
}

Periodo PeriodoPropuesto(const FechaHora& hoy) {
  if (hoy.dia > 20) return {NumeroDia(hoy.anio, hoy.mes, 1), NumeroHoy(hoy)};
  // With the day at most 20, going back 21 days lands in the previous month: from the 20th on its
  // last day but one, from the 1st on its 8th or later.
  const FechaHora anterior = FechaDeNumeroDia(NumeroHoy(hoy) - 21);
  return MesEntero(anterior.anio, anterior.mes);
}

FechaElegida TomarDesde(const Periodo& actual, int64_t dia, int64_t hoy) {
  Periodo p = actual;
  p.desde = std::min(dia, hoy);
  if (p.hasta < p.desde) p.hasta = p.desde;
  return Elegida(actual, p);
}

FechaElegida TomarHasta(const Periodo& actual, int64_t dia, int64_t hoy) {
  Periodo p = actual;
  p.hasta = std::min(dia, hoy);
  if (p.hasta < p.desde) p.desde = p.hasta;
  return Elegida(actual, p);
}

}  // namespace vw
