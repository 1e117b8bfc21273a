// The canteen text of a punch line comes from its menu line's prices, found
// by their "$" and "\" wherever the line has them.
#include "punches/canteen_suffix.h"

#include <gtest/gtest.h>

#include "config/clock_options.h"

namespace vw {
namespace {

TEST(SufijoComedor, a_menu_line_written_without_its_time_band_keeps_its_prices) {
  const std::string linea = "01  POLLO$4,50\\$3";  // the description column is empty
  EXPECT_EQ(SufijoPrecioComedor(linea), " $4,50");
  EXPECT_EQ(SufijoComedor(linea, OpcionComedorValor), " $4,50\\$3");
  // Its text stands before the description column: the menu text is empty.
  EXPECT_EQ(SufijoComedor(linea, OpcionComedorMenu), " ");
  EXPECT_EQ(SufijoComedor(linea, OpcionComedorValor | OpcionComedorMenu), " ");
}

}  // namespace
}  // namespace vw
