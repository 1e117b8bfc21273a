#include "session/display_throttle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vw {
namespace {

// One step of a transfer on the window's clock: a value changed (what the
// throttle answers), or the window drew.
struct Paso {
  int64_t ms;
  bool dibujo;                      // false: a change
  std::optional<int64_t> esperado;  // for a change: the delay, or nothing
};

TEST(LimitadorDibujo, draws_a_change_at_once_then_at_most_once_per_interval) {
  const std::vector<Paso> pasos = {
      {1000, false, 0},             // the first change: at the next turn
      {1000, false, std::nullopt},  // already due: coalesced
      {1000, true, {}},
      {1010, false, 40},            // 10 ms after a drawing: 40 ms more
      {1020, false, std::nullopt},
      {1049, false, std::nullopt},
      {1050, true, {}},
      {1200, false, 0},             // long after the last drawing: at once
      {1200, true, {}},
      {1230, false, 20},
      {1235, true, {}},             // a step ended: drawn at once
      {1236, false, 49},            // the interval counts from that drawing
  };
  LimitadorDibujo l;
  for (const Paso& p : pasos) {
    if (p.dibujo) {
      l.Dibujado(p.ms);
      EXPECT_FALSE(l.Pendiente()) << p.ms;
      continue;
    }
    EXPECT_EQ(l.Cambio(p.ms), p.esperado) << p.ms;
    EXPECT_TRUE(l.Pendiente()) << p.ms;
  }
}

}  // namespace
}  // namespace vw
