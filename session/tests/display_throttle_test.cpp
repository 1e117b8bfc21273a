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

void Recorrer(LimitadorDibujo& l, const std::vector<Paso>& pasos) {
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

// An interval of 50 ms, 3 changes a drawing, at least one a second.
TEST(LimitadorDibujo, draws_once_enough_changed_and_an_interval_passed_or_after_a_longer_one_anyway) {
  LimitadorDibujo l(50, 3, 1000);
  Recorrer(l, {
                  {1000, false, 0},             // the first change: at the next turn
                  {1000, false, std::nullopt},  // already due
                  {1000, true, {}},
                  // A fast line: the third change makes it due an interval
                  // after the last drawing.
                  {1001, false, 999},
                  {1002, false, std::nullopt},
                  {1010, false, 40},
                  {1020, false, std::nullopt},
                  {1050, true, {}},
                  // A slow line: enough changes come after the interval;
                  // the drawing is due at once then.
                  {1100, false, 950},
                  {1300, false, std::nullopt},
                  {1500, false, 0},
                  {1500, true, {}},
                  // A trickle: drawn a second after the last drawing.
                  {1700, false, 800},
                  {2400, false, std::nullopt},
                  {2500, true, {}},
                  // Long after the last drawing: at once.
                  {4000, false, 0},
                  {4000, true, {}},
                  // A step ended: drawn at once; the intervals count from
                  // that drawing.
                  {4010, false, 990},
                  {4020, true, {}},
                  {4021, false, 999},
              });
}

// The drawings of a transfer of 2,000 records, each reported as two
// changes, on a line that brings a record every `msPorRegistro`; the window
// draws at its first turn once a drawing is due.
int Dibujos(int64_t msPorRegistro) {
  LimitadorDibujo l;
  int dibujos = 0;
  int64_t vence = -1;  // none asked for
  for (int64_t r = 0; r < 2000; ++r) {
    const int64_t ahora = r * msPorRegistro;
    if (vence >= 0 && vence <= ahora) {
      l.Dibujado(ahora);
      ++dibujos;
      vence = -1;
    }
    for (int cambio = 0; cambio < 2; ++cambio) {
      if (const auto demora = l.Cambio(ahora)) vence = ahora + *demora;
    }
  }
  return dibujos;
}

TEST(LimitadorDibujo, a_slow_line_draws_no_more_often_per_record_than_a_fast_one) {
  const int rapida = Dibujos(2);  // 115,200 bps: a record of 18 bytes in under 2 ms
  const int lenta = Dibujos(20);  // 9,600 bps
  EXPECT_LE(lenta, rapida + 1);
  // About once for every kCambiosPorDibujo / 2 records.
  EXPECT_GE(rapida, 2000 / kCambiosPorDibujo);
  EXPECT_LE(rapida, 2000 / (kCambiosPorDibujo / 2) + 1);
}

}  // namespace
}  // namespace vw
