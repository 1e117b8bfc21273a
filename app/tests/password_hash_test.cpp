#include "app/password_hash.h"

#include <gtest/gtest.h>

#include <string>

namespace vw {
namespace {

const std::string kRelleno = "XOICMCCS C.W.A. ";  // text 1215

// Reference values computed apart from this code, following the arithmetic
// step by step (double precision, true division, round half to even). Files
// written by earlier versions hold these numbers.
TEST(HashClave, matches_the_reference_values) {
  struct Caso {
    std::string entrada;
    int hash;
  };
  const Caso casos[] = {
      {"", 304},                            // the pad alone
      {"abc", 5721},
      {"ABC", 5721},                        // upper-cased first
      {"secreto", 5990},
      {"1234", 2196},
      {"clave\xF1", 3271},                  // ñ upper-cased as Ñ (Windows-1252)
      {"CLAVE\xD1", 3271},
      {"ABCDEFGHIJKLMNOP", 5055},           // 16 characters: no pad
      {"abcdefghijklmnopqrstuvwxyz", 5055}, // only the first 16 count
      {"ABCDEFGHIJKLMNO", 3560},            // 15 characters and one pad character
  };
  for (const auto& c : casos) EXPECT_EQ(HashClave(c.entrada, kRelleno), c.hash) << c.entrada;
}

TEST(TextoClave, is_a_blank_and_the_digits) {
  EXPECT_EQ(TextoClave(304), " 304");
  EXPECT_EQ(TextoClave(0), " 0");
  EXPECT_EQ(TextoClave(9999), " 9999");
}

}  // namespace
}  // namespace vw
