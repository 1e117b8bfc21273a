// The employee file's line: fixed columns other programs read by
// position, and the card comparison every reader of the employees uses.
#include "masterdata/legajo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vw {
namespace {

TEST(ArchivoLegajos, a_line_is_sixty_characters_in_fixed_columns_and_long_values_are_cut) {
  struct Caso {
    Legajo legajo;
    std::string linea;
  };
  const std::vector<Caso> casos = {
      {{"PEREZ JUAN", "123", "456", "ADM"},
       "       456PEREZ JUAN                           123ADM       "},
      // Fields are trimmed before they are padded.
      {{"  ACOSTA ", " 7 ", " 0042 ", " T1 "},
       "      0042ACOSTA                                 7T1        "},
      // A card of 11 digits keeps its last 10, a name of 35 its first 30,
      // an employee number its last 10 and a schedule code of 12 its first 10.
      {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789", "12345678901", "98765432101", "CODIGOLARGO1"},
       "8765432101ABCDEFGHIJKLMNOPQRSTUVWXYZ12342345678901CODIGOLARG"},
      {{"", "", "", ""}, std::string(60, ' ')},
  };
  for (const auto& c : casos) {
    const std::string linea = LineaLegajo(c.legajo);
    EXPECT_EQ(linea, c.linea);
    EXPECT_EQ(linea.size(), 60u);
  }
  // Read back: each field's columns without blanks; the schedule runs to the
  // end of the line, and a short line gives empty fields.
  EXPECT_EQ(LeerLineaLegajo("       456PEREZ JUAN                           123ADM  EXTRA   "),
            (Legajo{"PEREZ JUAN", "123", "456", "ADM  EXTRA"}));
  EXPECT_EQ(LeerLineaLegajo("      0042ACOSTA"), (Legajo{"ACOSTA", "", "0042", ""}));
  EXPECT_EQ(LeerLineaLegajo(""), Legajo{});
}

TEST(ArchivoLegajos, cards_are_the_same_card_when_their_numeric_values_are_equal) {
  struct Caso {
    const char* a;
    const char* b;
    bool igual;
  };
  const std::vector<Caso> casos = {
      {"123", "00123", true},   {"123", "123abc", true},        {"abc", "", true},
      {"123", "1230", false},   {"99999999999999999999", "099999999999999999999", true},
      {" 7", "7", true},        {"99999999999999999999", "99999999999999999998", false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ClaveTarjeta(c.a) == ClaveTarjeta(c.b), c.igual) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace vw
