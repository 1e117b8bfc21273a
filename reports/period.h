#pragma once
// The period of a month or period report: its first and last day as day
// numbers (days since 30/12/1899). Row r of the month sheet (from 1) is the
// day desde + r - 1.
#include <cstdint>
#include <string>

#include "platform/date_time.h"

namespace vw {

// The day table holds at most this many days.
inline constexpr int kDiasPeriodo = 31;

struct Periodo {
  int64_t desde = 0;
  int64_t hasta = 0;

  // Days from the first to the last, both counted; 0 or less when the last
  // comes before the first.
  int64_t Dias() const { return hasta - desde + 1; }
  // A period the day table can hold: 1 to 31 days.
  bool Valido() const { return Dias() >= 1 && Dias() <= kDiasPeriodo; }
};

// The day number of a date, and the date of a day number.
int64_t NumeroDeFecha(const FechaHora& f);
FechaHora FechaDeDia(int64_t dia);

// The weekday of a day number, Monday 1 ... Sunday 7.
int DiaSemanaLunes(int64_t dia);

// A day number as "dd/MM/yy" (the dates inside punch records), as
// "dd/MM/yyyy" (the row dates of the sheet) and as "yyMMdd" (daily file names).
std::string FechaCorta(int64_t dia);
std::string FechaLarga(int64_t dia);
std::string FechaArchivo(int64_t dia);

// The day of a "dd/MM/yy" text; two-digit years above 98 are 19yy and the
// others 20yy, as the punch files have them. Nothing unless the text is two
// digits, "/", two digits, "/", two digits naming a real day.
bool LeerFechaCorta(std::string_view texto, int64_t& dia);

// Minutes of a day written "HH:mm": whole days are dropped, as a duration
// shown like a time of day.
std::string HorasMinutos(int minutos);

}  // namespace vw
