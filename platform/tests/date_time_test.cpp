/*
 * Pins down the date rules with tables of worked values: day numbers, validity, arithmetic,
 * weekdays, formatting and reading. Dates are turned into a count from 30 December 1899 and back,
 * and several cases sit on either side of that origin, of a leap day or of a year's end, where an
 * off-by-one would show.
 */
#include "platform/date_time.h"

#include <gtest/gtest.h>

namespace vw {
namespace {

TEST(DateTime, serial_day_numbers_match_the_old_runtime_and_round_trip) {
  struct Caso {
    int anio, mes, dia;
    int64_t numero;
  };
  // Day 0 is 30 December 1899. 28 February 1900 is 60 and 1 March is 61, so no number is spent on
  // a 29 February that 1900 did not have. The outermost rows are the years 100 and 9999.
  const Caso casos[] = {
      {1899, 12, 30, 0}, {1899, 12, 31, 1},  {1900, 1, 1, 2},      {1900, 2, 28, 60},
      {1900, 3, 1, 61},  {2000, 2, 29, 36585}, {2000, 3, 1, 36586}, {2024, 2, 29, 45351},
      {2024, 3, 1, 45352}, {1899, 12, 29, -1}, {100, 1, 1, -657434}, {9999, 12, 31, 2958465},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(NumeroDia(c.anio, c.mes, c.dia), c.numero) << c.anio << "-" << c.mes << "-" << c.dia;
    EXPECT_EQ(FechaDeNumeroDia(c.numero), (FechaHora{c.anio, c.mes, c.dia, 0, 0, 0}));
  }
  // Every day of four centuries goes and comes back.
  for (int64_t n = NumeroDia(1900, 1, 1); n < NumeroDia(2300, 1, 1); ++n) {
    const FechaHora f = FechaDeNumeroDia(n);
    // ASSERT stops at the first wrong day; the range holds 146097 days, and a broken rule could
    // otherwise report a failure for each.
    ASSERT_TRUE(FechaValida(f.anio, f.mes, f.dia)) << n;
    ASSERT_EQ(NumeroDia(f.anio, f.mes, f.dia), n);
  }
}

TEST(DateTime, validity_knows_leap_years) {
  EXPECT_TRUE(FechaValida(2024, 2, 29));
  EXPECT_FALSE(FechaValida(2023, 2, 29));
  // A century year is a leap year only when 400 divides it: 1900 is not, 2000 is.
  EXPECT_FALSE(FechaValida(1900, 2, 29));
  EXPECT_TRUE(FechaValida(2000, 2, 29));
  EXPECT_FALSE(FechaValida(2024, 4, 31));
  EXPECT_FALSE(FechaValida(2024, 13, 1));
  EXPECT_FALSE(FechaValida(2024, 0, 1));
  EXPECT_FALSE(FechaValida(2024, 1, 0));
  EXPECT_TRUE(HoraValida(23, 59, 59));
  EXPECT_FALSE(HoraValida(24, 0, 0));
  EXPECT_FALSE(HoraValida(0, 60, 0));
  // Second 60 is refused, so a leap second cannot be represented.
  EXPECT_FALSE(EsValida(FechaHora{2024, 1, 1, 0, 0, 60}));
}

TEST(DateTime, seconds_and_days_cross_months_and_years) {
  const FechaHora f{2023, 12, 31, 23, 59, 30};
  EXPECT_EQ(SumarSegundos(f, 30), (FechaHora{2024, 1, 1, 0, 0, 0}));
  EXPECT_EQ(SumarSegundos(f, -86400), (FechaHora{2023, 12, 30, 23, 59, 30}));
  EXPECT_EQ(SumarDias(FechaHora{2024, 2, 28, 8, 0, 0}, 1), (FechaHora{2024, 2, 29, 8, 0, 0}));
  EXPECT_EQ(SumarDias(FechaHora{2024, 3, 1, 8, 0, 0}, -1), (FechaHora{2024, 2, 29, 8, 0, 0}));
  EXPECT_EQ(FechaHoraDeSegundos(SegundosDesdeOrigen(f)), f);
  // One second before the origin belongs to day -1, at 23:59:59. The division into days must round
  // down; rounding towards zero would give day 0 with a negative time.
  EXPECT_EQ(FechaHoraDeSegundos(-1), (FechaHora{1899, 12, 29, 23, 59, 59}));
}

TEST(DateTime, weekday_counts_from_sunday) {
  EXPECT_EQ(DiaSemana(FechaHora{1899, 12, 30}), 7);  // Saturday
  EXPECT_EQ(DiaSemana(FechaHora{2018, 8, 15}), 4);   // Wednesday
  EXPECT_EQ(DiaSemana(FechaHora{2024, 3, 15}), 6);   // Friday
  EXPECT_EQ(DiaSemana(FechaHora{2024, 3, 17}), 1);   // Sunday
  // This is day -6. With day 0 a Saturday (7), Sunday is a remainder of 1 modulo 7, and -6 gives 1
  // only when the remainder is taken as non-negative.
  EXPECT_EQ(DiaSemana(FechaHora{1899, 12, 24}), 1);  // before the origin
}

TEST(DateTime, format_patterns) {
  // Day, month, hour, minute and second all differ and have one digit, so a swapped field or a
  // missing zero changes the text.
  const FechaHora f{2024, 3, 5, 8, 7, 9};   // Tuesday
  const FechaHora g{2018, 8, 15, 23, 59, 3};  // Wednesday
  struct Caso {
    FechaHora fecha;
    std::string patron;
    std::string texto;
  };
  // The meaning of "mm" depends on what stands before it: for the same moment "hh:mm" gives
  // minutes, 07, while "mm:hh" gives the month, 03. "nn" is minutes in either place. The day of
  // the year is 31 + 29 + 5 = 65.
  const Caso casos[] = {
      {f, "dd/MM/yyyy HH:nn:ss", "05/03/2024 08:07:09"},
      {f, "yyMMdd", "240305"},
      {f, "hhmmss", "080709"},              // mm after the hour is minutes
      {f, "hh:mm", "08:07"},
      {f, "HH:MM", "08:07"},                 // case does not matter for m
      {f, "HH:mm:ss", "08:07:09"},
      {f, "dd/mm/yy", "05/03/24"},           // mm after the day is the month
      {f, "dd/MM/yyyy hh:mm", "05/03/2024 08:07"},
      {f, "mm:hh", "03:08"},                 // before the hour it is still the month
      {f, "d/M/yy h:n:s", "5/3/24 8:7:9"},
      {f, "MMMM", "marzo"},
      {f, "MMM/YYYY", "mar/2024"},
      {f, "dddd dd", "martes 05"},
      {f, "ddd dd", "mar 05"},
      {g, "dddd", "mi\xE9rcoles"},
      {g, "hh:mm AM/PM", "11:59 PM"},
      {f, "h:nn am/pm", "8:07 am"},
      {f, "\"Hoy es\" dd", "Hoy es 05"},     // quoted text is literal
      {f, "\\d dd", "d 05"},
      {f, "yyyy-MM-dd T", "2024-03-05 T"},   // other characters are copied
      {f, "y", "65"},                        // day of the year
      {f, "", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(Format(c.fecha, c.patron), c.texto) << c.patron;
}

TEST(DateTime, format_names_come_from_the_argument) {
  NombresFecha ingles;
  ingles.meses = {"January", "February", "March", "April", "May", "June", "July",
                  "August", "September", "October", "November", "December"};
  ingles.dias = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  const FechaHora f{2024, 3, 5, 8, 7, 9};
  EXPECT_EQ(Format(f, "dddd d MMMM yyyy", ingles), "Tuesday 5 March 2024");
  // Only full names were supplied, so the short forms are cut from them: "Tuesday" gives "Tue".
  EXPECT_EQ(Format(f, "ddd MMM", ingles), "Tue Mar");
}

TEST(DateTime, reading_dates_with_two_digit_year_window) {
  struct Caso {
    std::string texto;
    std::optional<FechaHora> fecha;
  };
  // A two-digit year up to 29 falls in the 2000s and from 30 in the 1900s. Outer blanks are
  // accepted, but a three-digit year, an hour without minutes or a trailing character makes the
  // whole text unreadable, even when the date before it is good.
  const Caso casos[] = {
      {"05/03/24", FechaHora{2024, 3, 5, 0, 0, 0}},
      {"05/03/2024", FechaHora{2024, 3, 5, 0, 0, 0}},
      {"5/3/29", FechaHora{2029, 3, 5, 0, 0, 0}},
      {"5/3/30", FechaHora{1930, 3, 5, 0, 0, 0}},
      {"31/12/99 23:59", FechaHora{1999, 12, 31, 23, 59, 0}},
      {" 29/02/2024 08:07:09 ", FechaHora{2024, 2, 29, 8, 7, 9}},
      {"29/02/23", std::nullopt},
      {"32/01/24", std::nullopt},
      {"05/03/204", std::nullopt},
      {"05-03-24", std::nullopt},
      {"05/03/24 25:00", std::nullopt},
      {"05/03/24 08", std::nullopt},
      {"05/03/24x", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : casos) EXPECT_EQ(LeerFecha(c.texto), c.fecha) << c.texto;
}

}  // namespace
}  // namespace vw
