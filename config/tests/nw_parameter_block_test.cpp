// The NW personnel-search byte: one encoder for the session, the clocks
// editor and the technician console, so a percentage reaches the clock as
// the same byte whoever sends it.
#include <gtest/gtest.h>

#include "config/nw_parameter_block.h"

namespace vw {
namespace {

TEST(CacheoNw, a_percentage_becomes_2_55_times_it_rounded_half_to_even) {
  struct Caso {
    double porcentaje;
    const char* byte;
  };
  for (const Caso& c : {
           // The bytes the clocks have always been given for these.
           Caso{10, "1A"}, Caso{30, "4C"}, Caso{50, "7F"}, Caso{100, "FF"},
           Caso{0, "00"}, Caso{20, "33"}, Caso{1, "03"}, Caso{70, "B2"}, Caso{99, "FC"},
           // Outside 0-100: the nearest end.
           Caso{-5, "00"}, Caso{150, "FF"},
       }) {
    SCOPED_TRACE(c.porcentaje);
    EXPECT_EQ(ByteCacheoNw(c.porcentaje), c.byte);
  }
}

}  // namespace
}  // namespace vw
