/*
 * Checks the reversal of byte order in hex text, two characters to a byte. Each function takes one
 * length only, four or eight characters, and answers any other with zeros of its own width.
 */
#include "app/hex_swap.h"

#include <gtest/gtest.h>

namespace vw {
namespace {

TEST(InvertirHex, swaps_byte_pairs_and_gives_zeros_for_any_other_length) {
  struct Caso {
    const char* entrada;
    const char* hex4;
    const char* hex8;
  } casos[] = {
      {"1A2B", "2B1A", "00000000"},
      {"aBcD", "cDaB", "00000000"},  // case is kept as given
      {"AABBCCDD", "0000", "DDCCBBAA"},
      {"ABC", "0000", "00000000"},
      {"", "0000", "00000000"},
      {"AABBCCDDE", "0000", "00000000"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(InvertirHex4(c.entrada), c.hex4) << c.entrada;
    EXPECT_EQ(InvertirHex8(c.entrada), c.hex8) << c.entrada;
  }
}

}  // namespace
}  // namespace vw
