/*
 * Checks how a canteen period is proposed from today's date, kept in order and not past today when
 * one end is picked, and counted in days.
 */
#include "canteen/canteen_period.h"

#include <gtest/gtest.h>

namespace vw {
namespace {

FechaHora D(int a, int m, int d) { return FechaHora{a, m, d, 0, 0, 0}; }

TEST(CanteenPeriod, the_default_is_the_month_of_the_day_30_days_ago) {
  const struct {
    FechaHora hoy;
    PeriodoComedor periodo;
  } casos[] = {
      {D(2024, 5, 31), {D(2024, 5, 1), D(2024, 5, 31)}}, {D(2023, 3, 2), {D(2023, 1, 1), D(2023, 1, 31)}},
      {D(2024, 3, 2), {D(2024, 2, 1), D(2024, 2, 29)}},  {D(2024, 1, 15), {D(2023, 12, 1), D(2023, 12, 31)}},
      {D(2024, 7, 10), {D(2024, 6, 1), D(2024, 6, 30)}},
  };
  // 2 March 2023 less 30 days is 31 January, so February is skipped; in leap year 2024 the same
  // day gives 1 February.
  for (const auto& c : casos) EXPECT_EQ(PeriodoPorDefecto(c.hoy), c.periodo) << TextoDia(c.hoy);
  EXPECT_EQ(TextoDia(D(2024, 2, 1)), "01/02/2024");
}

TEST(CanteenPeriod, a_chosen_day_moves_the_other_end_and_never_passes_today) {
  const FechaHora hoy = D(2024, 5, 17);
  const PeriodoComedor abril{D(2024, 4, 1), D(2024, 4, 30)};
  EXPECT_EQ(ElegirDesde(abril, D(2024, 5, 3), hoy), (PeriodoComedor{D(2024, 5, 3), D(2024, 5, 3)}));
  EXPECT_EQ(ElegirHasta(abril, D(2024, 3, 20), hoy), (PeriodoComedor{D(2024, 3, 20), D(2024, 3, 20)}));
  EXPECT_EQ(ElegirHasta(abril, D(2024, 9, 1), hoy), (PeriodoComedor{D(2024, 4, 1), hoy}));
  // The future day is cut to today, 17 May; that lies after 30 April, so the end follows it.
  EXPECT_EQ(ElegirDesde(abril, D(2025, 1, 1), hoy), (PeriodoComedor{hoy, hoy}));
  EXPECT_EQ(DiasDelPeriodo(abril), 30);
  // Both ends count: 2 days of January, 29 of February and 2 of March.
  EXPECT_EQ(DiasDelPeriodo({D(2024, 1, 30), D(2024, 3, 2)}), 33);
}

}  // namespace
}  // namespace vw
