/*
 * Checks how a report period comes out of today's date: the list of twelve months, the whole month
 * behind each list index, the month and period proposed, and the rules for moving one end of a
 * period. Today is an argument in each case, so the results don't depend on the machine's clock.
 * Periods are pairs of day numbers with both ends included.
 */
#include "reports/period_choice.h"

#include <gtest/gtest.h>

#include <set>

namespace vw {
namespace {

// Both helpers take day, month, year, the order the cases are read in, and turn it round for the
// year-first FechaHora and NumeroDia.
FechaHora F(int d, int m, int a) { return {a, m, d, 10, 0, 0}; }
int64_t N(int d, int m, int a) { return NumeroDia(a, m, d); }

TEST(CargarMeses, twelve_months_oldest_first_none_skipped_or_repeated) {
  // The 31st and 29th matter here: stepping back from 31 March by keeping the day number would ask
  // for 31 February, which can roll over into March and repeat it.
  for (const FechaHora& hoy : {F(1, 3, 2018), F(31, 3, 2018), F(10, 1, 2018), F(31, 12, 2019), F(29, 2, 2020)}) {
    const auto meses = CargarMeses(hoy);
    ASSERT_EQ(meses.size(), 12u);
    EXPECT_EQ(std::set<std::string>(meses.begin(), meses.end()).size(), 12u);
    EXPECT_EQ(meses[11], Format(hoy, "MMM/yyyy"));
  }
  const auto enero = CargarMeses(F(10, 1, 2018));
  EXPECT_EQ(enero[0], "feb/2017");
  EXPECT_EQ(enero[10], "dic/2017");
  EXPECT_EQ(enero[11], "ene/2018");
}

TEST(PeriodoDelMes, each_item_is_its_whole_month) {
  struct Caso {
    FechaHora hoy;
    int indice;
    Periodo periodo;
  };
  const Caso casos[] = {
      {F(10, 1, 2018), 0, {N(1, 2, 2017), N(28, 2, 2017)}},   // January, index 0: February of the year before
      {F(10, 1, 2018), 11, {N(1, 1, 2018), N(31, 1, 2018)}},  // the current month
      {F(15, 3, 2020), 10, {N(1, 2, 2020), N(29, 2, 2020)}},  // a leap February
      {F(15, 3, 2100), 10, {N(1, 2, 2100), N(28, 2, 2100)}},  // 2100 is no leap year
      {F(31, 5, 2018), 10, {N(1, 4, 2018), N(30, 4, 2018)}},
  };
  for (const auto& c : casos) {
    const Periodo p = PeriodoDelMes(c.hoy, c.indice);
    EXPECT_EQ(p.desde, c.periodo.desde);
    EXPECT_EQ(p.hasta, c.periodo.hasta);
  }
}

TEST(PeriodosPropuestos, the_month_list_turns_on_the_20th_and_the_period_on_the_21st) {
  // On 19 March index 10, February, is proposed, and from the 20th index 11, March itself.
  EXPECT_EQ(MesPropuesto(F(19, 3, 2018)), 10);
  EXPECT_EQ(MesPropuesto(F(20, 3, 2018)), 11);

  struct Caso {
    FechaHora hoy;
    Periodo periodo;
  };
  // From the 21st the period runs from the 1st to today, not to the month's end; before that it is
  // the whole previous month, so 5 January 2018 gives December 2017.
  const Caso casos[] = {
      {F(21, 3, 2018), {N(1, 3, 2018), N(21, 3, 2018)}},
      {F(31, 3, 2018), {N(1, 3, 2018), N(31, 3, 2018)}},
      {F(20, 3, 2018), {N(1, 2, 2018), N(28, 2, 2018)}},
      {F(1, 3, 2020), {N(1, 2, 2020), N(29, 2, 2020)}},
      {F(5, 1, 2018), {N(1, 12, 2017), N(31, 12, 2017)}},
  };
  for (const auto& c : casos) {
    const Periodo p = PeriodoPropuesto(c.hoy);
    EXPECT_EQ(p.desde, c.periodo.desde) << Format(c.hoy, "dd/MM/yyyy");
    EXPECT_EQ(p.hasta, c.periodo.hasta) << Format(c.hoy, "dd/MM/yyyy");
  }
}

TEST(Calendarios, dates_move_the_other_end_and_a_period_over_31_days_is_refused) {
  const int64_t hoy = N(20, 4, 2018);
  // March already fills the limit of 31 days, so moving either end outwards by one day makes 32.
  const Periodo marzo{N(1, 3, 2018), N(31, 3, 2018)};

  // A first day after the last one: a one-day period.
  FechaElegida r = TomarDesde({N(1, 3, 2018), N(5, 3, 2018)}, N(10, 3, 2018), hoy);
  EXPECT_FALSE(r.rechazada);
  EXPECT_EQ(r.periodo.desde, N(10, 3, 2018));
  EXPECT_EQ(r.periodo.hasta, N(10, 3, 2018));
  r = TomarHasta({N(10, 3, 2018), N(20, 3, 2018)}, N(2, 3, 2018), hoy);
  EXPECT_EQ(r.periodo.desde, N(2, 3, 2018));
  EXPECT_EQ(r.periodo.hasta, N(2, 3, 2018));

  // A date after today becomes today.
  r = TomarHasta({N(10, 4, 2018), N(12, 4, 2018)}, N(25, 4, 2018), hoy);
  EXPECT_EQ(r.periodo.hasta, hoy);

  // Exactly 31 days is taken; 32 is refused and the period stays as it was.
  r = TomarHasta({N(1, 3, 2018), N(2, 3, 2018)}, N(31, 3, 2018), hoy);
  EXPECT_FALSE(r.rechazada);
  EXPECT_EQ(r.periodo.Dias(), 31);
  r = TomarHasta(marzo, N(1, 4, 2018), hoy);
  EXPECT_TRUE(r.rechazada);
  EXPECT_EQ(r.periodo.desde, marzo.desde);
  EXPECT_EQ(r.periodo.hasta, marzo.hasta);
  r = TomarDesde(marzo, N(28, 2, 2018), hoy);
  EXPECT_TRUE(r.rechazada);
  EXPECT_EQ(r.periodo.desde, marzo.desde);
}

}  // namespace
}  // namespace vw
