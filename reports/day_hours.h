#pragma once
// The hours of each day of the month sheet against the employee's schedule,
// the period's totals and the anomaly marks of the scheduled punches, in
// whole minutes. Each run rewrites them from the sheet's punches, so after
// any correction the sheet is simply computed again.
#include "reports/month_sheet.h"

namespace vw {

// `ComputarHorasDelDia`: the normal and excess hours of one row. S is the
// scheduled time of the weekday's slot (none on a holiday), W the time of
// the punch pairs (1, 2), (3, 4), ... whose two cells hold a valid time (a
// pair over midnight counts 24 h more). With T the excess tolerance, U the
// module, N the minimum and M the day's maximum: when W <= S or
// W - S + T < N the normal hours are W (empty when 0) and there is no
// excess; otherwise the normal hours are S (empty when 0) and the excess is
// the largest multiple of U not above W - S + T (0 without a module), capped
// at M on a day with a slot.
void ComputarHorasDelDia(Planilla& p, int fila);

// `ChequearAnormalidades`: for each pair of the weekday's slot (holidays
// included) the punch cells of the same pair: justified ("JS", "JN"),
// missing, an entry later than the scheduled entry plus the late tolerance
// or an exit earlier than the scheduled exit less the early tolerance, or
// within them. A scheduled time left blank expects no punch: its cell is not
// checked. Cells beyond the slot's pairs carry no mark.
void ChequearAnormalidades(Planilla& p, int fila);

// `Sumarizar`: the totals of columns 51 and 52 ("hh:mm", at least two hour
// digits) and the anomaly marks of every row.
void Sumarizar(Planilla& p);

// Every row, the totals and the shown column pairs: what a processing and
// every correction end with.
void Recalcular(Planilla& p);

}  // namespace vw
