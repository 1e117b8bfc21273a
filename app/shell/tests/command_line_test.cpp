/*
 * Checks the two steps that take the program's arguments to its switches: LineaComandosDe joins
 * them into one line, and LeerSwitches searches a line for what it knows. The second test writes
 * its lines by hand, lower case included, so it does not lean on the upper-casing of the first
 * step.
 */
#include "app/shell/command_line.h"

#include <gtest/gtest.h>

namespace vw {
namespace {

TEST(LineaComandos, joins_upper_cases_and_ends_with_one_blank) {
  EXPECT_EQ(LineaComandosDe({}), "");
  // An argument of blanks alone counts as none, so not even the closing blank remains.
  EXPECT_EQ(LineaComandosDe({"  "}), "");
  EXPECT_EQ(LineaComandosDe({"/mini", "/solohacer=6"}), "/MINI /SOLOHACER=6 ");
  EXPECT_EQ(LineaComandosDe({"/dem\xC3\xB3"}), "/DEM\xD3 ");  // UTF-8 in, Windows-1252 kept
}

TEST(LeerSwitches, finds_each_switch_anywhere_in_the_line_in_any_case) {
  struct Caso {
    const char* linea;
    bool demo, mini, monitor, soloDado;
    // 0 both without the switch and with no digits after it; soloDado tells the two apart.
    int64_t solo;
  };
  // The number ends at the first character that is not a digit: 514ABC gives 514.
  const Caso casos[] = {
      {"", false, false, false, false, 0},
      {"/DEMO ", true, false, false, false, 0},
      {"/demo /Mini ", true, true, false, false, 0},
      {"/MONITORCOMM ", false, false, true, false, 0},
      {"/solohacer=6 /mini ", false, true, false, true, 6},
      {"/SOLOHACER= ", false, false, false, true, 0},
      {"/SOLOHACER=X ", false, false, false, true, 0},
      {"/SOLOHACER=514ABC ", false, false, false, true, 514},
      // Inside longer words and without blanks between them, as shortcuts
      // and scheduled tasks have them.
      {"/DEMOX ", true, false, false, false, 0},
      {"/SOLOHACER=6/MINI ", false, true, false, true, 6},
      {"/solohacer=255/demo/monitorcomm ", true, false, true, true, 255},
      {"X/MINIMO A/SOLOHACER=2 ", false, true, false, true, 2},
      // Not the switches themselves.
      {"/MONITOR /SOLOHACER /DEM ", false, false, false, false, 0},
      {"\t/DEMO\t/MINI", true, true, false, false, 0},
  };
  for (const auto& c : casos) {
    const auto s = LeerSwitches(c.linea);
    EXPECT_EQ(s.ModoDemo, c.demo) << c.linea;
    EXPECT_EQ(s.Minimizado, c.mini) << c.linea;
    EXPECT_EQ(s.MonitorComm, c.monitor) << c.linea;
    EXPECT_EQ(s.SoloHacerDado, c.soloDado) << c.linea;
    EXPECT_EQ(s.SoloHacer, c.solo) << c.linea;
  }
}

}  // namespace
}  // namespace vw
