#pragma once
// The gathering of one employee's punches into the month sheet
// (`Get_Horario`, `FichadasDH`, `TraerFichadasDelPeriodo`).
#include <string>
#include <string_view>

#include "masterdata/master_data.h"
#include "reports/daily_index.h"
#include "reports/month_sheet.h"

namespace vw {

// `Get_Horario`: the schedule record of the first employee of the table
// whose card has that numeric value; "" when the card is not there, its
// schedule code is empty or names no schedule.
std::string HorarioDeTarjeta(const DatosMaestros& maestros, std::string_view tarjeta);

// `TraerFichadasDelPeriodo`: fills the rows of the sheet (built for its
// period) with the punches of its card under its schedule.
// Each day D takes, from the daily files of D - 1, D and D + 1 in that
// order and each in file order, the card's lines that belong to D (the
// `FichadasDH` rule):
// - a punch whose instant lies in D's work-day window (work_day.h);
// - a punch whose time is not a time of day, on the day of its own date
//   only, when the employee has a schedule: it shows as it stands and counts
//   no hours;
// - an observation line dated D: the day's observation (the last one wins);
// - never a deletion line.
// The punches fill columns 1, 2, ... in that order; with only the first and
// last wanted, the first and the last of them (the last left empty for a
// single punch). Punches that find no cell stay with the day, hidden, so the
// save writes them back. A line in the windows of two days shows on both.
void TraerFichadasDelPeriodo(Planilla& p, LecturaDiarios& lectura);

}  // namespace vw
