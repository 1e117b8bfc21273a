// The percentage, the minimum time and the options of a clock record are
// taken only as whole numbers the clock takes as they are written.
#include <gtest/gtest.h>

#include "config/clock_settings.h"

namespace vw {
namespace {

TEST(AjustesDelRegistro, only_whole_numbers_in_range_are_taken_as_written) {
  struct Caso {
    const char* texto;
    std::optional<int> cacheo, tmef;
    std::optional<int64_t> opciones;
  };
  const Caso casos[] = {
      {"0", 0, 0, 0},
      {" 5", 5, 5, 5},
      {"05 ", 5, 5, 5},
      {"100", 100, 100, 100},
      {"101", std::nullopt, 101, 101},
      {"240", std::nullopt, 240, 240},
      {"241", std::nullopt, std::nullopt, 241},
      {"1234", std::nullopt, std::nullopt, 1234},  // not 234
      {"524287", std::nullopt, std::nullopt, 524287},
      {"524288", std::nullopt, std::nullopt, std::nullopt},  // no option box is bit 19
      {"9e99", std::nullopt, std::nullopt, std::nullopt},
      {"1e300", std::nullopt, std::nullopt, std::nullopt},
      {"1e10", std::nullopt, std::nullopt, std::nullopt},
      {"-5", std::nullopt, std::nullopt, std::nullopt},
      {"2.5", std::nullopt, std::nullopt, std::nullopt},
      {"&H10", std::nullopt, std::nullopt, std::nullopt},
      {"99999999999999999999999", std::nullopt, std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt, std::nullopt},
      // An empty field 8 or 9 is 0, as the clocks editor fills an empty box;
      // options that are no number at all are none.
      {"", 0, 0, std::nullopt},
      {"  ", 0, 0, std::nullopt},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(CacheoDelRegistro(c.texto), c.cacheo);
    EXPECT_EQ(TmefDelRegistro(c.texto), c.tmef);
    EXPECT_EQ(OpcionesDelRegistro(c.texto), c.opciones);
  }
}

TEST(AjustesDelRegistro, the_search_command_for_each_percentage_and_model) {
  EXPECT_EQ(ComandoCacheo(ModeloDeNombre("KORAXL"), 100), "WA00064");
  EXPECT_EQ(ComandoCacheo(ModeloDeNombre("VORN"), 100), "W900064");
  EXPECT_EQ(ComandoCacheo(ModeloDeNombre("VRN8"), 100), std::nullopt);
  EXPECT_EQ(ComandoCacheo(ModeloDeNombre("KORA"), 5), "705");
  EXPECT_EQ(ComandoCacheo(ModeloDeNombre("VRN8"), 99), "799");
}

}  // namespace
}  // namespace vw
