// The one reader of hexadecimal digits.
#include "platform/hex_digits.h"

#include <gtest/gtest.h>

namespace vw {
namespace {

TEST(DigitosHex, digits_in_either_case_and_nothing_else) {
  // The refused characters include the neighbours of the accepted ranges: '/' and ':' around the
  // decimal digits, '@' and 'G' around the capitals. '\xC1' is negative where char is signed.
  const struct {
    char c;
    int valor;
  } casos[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'f', 15}, {'F', 15}, {'G', -1}, {'g', -1},
               {' ', -1}, {'/', -1}, {':', -1}, {'@', -1}, {'\0', -1}, {'\xC1', -1}};
  for (const auto& c : casos) EXPECT_EQ(ValorDigitoHex(c.c), c.valor) << static_cast<int>(c.c);
}

TEST(DigitosHex, a_byte_needs_two_digits_within_the_text) {
  // The second argument counts characters, not bytes, so 2 reads "FF".
  EXPECT_EQ(ByteDeHex("00FF7a", 0), 0x00);
  EXPECT_EQ(ByteDeHex("00FF7a", 2), 0xFF);
  EXPECT_EQ(ByteDeHex("00FF7a", 4), 0x7A);
  EXPECT_EQ(ByteDeHex("00FF7a", 5), -1) << "one digit left";
  EXPECT_EQ(ByteDeHex("0G", 0), -1);
  EXPECT_EQ(ByteDeHex("", 0), -1);
}

}  // namespace
}  // namespace vw
