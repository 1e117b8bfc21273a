/*
 * Checks that the fake clock keeps wall, monotonic and slept time apart, and that both clocks
 * refuse impossible dates. The real clock is only asked to set a date it must refuse, so a run
 * leaves the machine's time alone.
 */
#include "platform/time_source.h"

#include <gtest/gtest.h>

namespace vw {
namespace {

TEST(TiempoFalso, sleeping_moves_wall_and_monotonic_time) {
  TiempoFalso t(FechaHora{2024, 12, 31, 23, 59, 59});
  EXPECT_EQ(t.Milisegundos(), 0);
  t.Dormir(400);
  EXPECT_EQ(t.Ahora(), (FechaHora{2024, 12, 31, 23, 59, 59}));  // not yet a whole second
  t.Dormir(600);
  EXPECT_EQ(t.Ahora(), (FechaHora{2025, 1, 1, 0, 0, 0}));
  EXPECT_EQ(t.Milisegundos(), 1000);
  EXPECT_EQ(t.TotalDormido(), 1000);
  t.Dormir(-5);  // a negative wait is no wait
  t.Dormir(0);
  EXPECT_EQ(t.Milisegundos(), 1000);
}

TEST(TiempoFalso, advancing_by_hand_is_not_sleeping) {
  TiempoFalso t;
  t.Avanzar(90'000);
  // 90,000 ms is 1 min 30 s past the default start of 08:00:00.
  EXPECT_EQ(t.Ahora(), (FechaHora{2024, 1, 1, 8, 1, 30}));
  EXPECT_EQ(t.Milisegundos(), 90'000);
  EXPECT_EQ(t.TotalDormido(), 0);
}

TEST(TiempoFalso, setting_the_date_moves_only_the_wall_time) {
  TiempoFalso t;
  t.Avanzar(500);
  EXPECT_TRUE(t.FijarFechaHora(FechaHora{2020, 2, 29, 12, 0, 0}));
  EXPECT_EQ(t.Ahora(), (FechaHora{2020, 2, 29, 12, 0, 0}));
  EXPECT_EQ(t.Milisegundos(), 500);
  // 2021 is not a leap year, so the date set before must stand.
  EXPECT_FALSE(t.FijarFechaHora(FechaHora{2021, 2, 29, 12, 0, 0}));
  EXPECT_EQ(t.Ahora(), (FechaHora{2020, 2, 29, 12, 0, 0}));
}

TEST(TiempoReal, refuses_an_impossible_date_without_touching_the_clock) {
  TiempoReal t;
  EXPECT_FALSE(t.FijarFechaHora(FechaHora{2024, 2, 30, 0, 0, 0}));
  EXPECT_TRUE(EsValida(t.Ahora()));
  const int64_t antes = t.Milisegundos();
  // Equal is allowed: both reads can fall in the same millisecond.
  EXPECT_GE(t.Milisegundos(), antes);
}

}  // namespace
}  // namespace vw
