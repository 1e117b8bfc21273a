// The NW personnel-search byte: one encoder for the session, the clocks
// editor and the technician console, so a percentage reaches the clock as
// the same byte whoever sends it.
#include <gtest/gtest.h>

#include "config/nw_parameter_block.h"

namespace vw {
namespace {

TEST(CacheoNw, a_percentage_becomes_255_hundredths_of_it_with_the_fraction_dropped) {
  struct Caso {
    double porcentaje;
    const char* byte;
  };
  for (const Caso& c : {
           Caso{0, "00"}, Caso{20, "33"}, Caso{99, "FC"},
           // A fraction is dropped, not rounded: 10 % is 25.5, 1 % 2.55.
           Caso{1, "02"}, Caso{10, "19"}, Caso{30, "4C"}, Caso{50, "7F"}, Caso{50.5, "80"},
           // Not 254, as 100 times 2.55 in binary floating point would give.
           Caso{100, "FF"},
           // Outside 0-100: the nearest end.
           Caso{-5, "00"}, Caso{150, "FF"},
       }) {
    SCOPED_TRACE(c.porcentaje);
    EXPECT_EQ(ByteCacheoNw(c.porcentaje), c.byte);
  }
}

TEST(CacheoNw, every_whole_percentage_gives_its_exact_byte) {
  for (int p = 0; p <= 100; ++p) EXPECT_EQ(CacheoNw(p), p * 255 / 100) << p << " %";
}

}  // namespace
}  // namespace vw
