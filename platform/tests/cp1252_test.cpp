#include "platform/cp1252.h"

#include <gtest/gtest.h>

namespace vw {
namespace {

TEST(Cp1252, every_byte_round_trips_through_utf8) {
  for (int b = 0; b < 256; ++b) {
    const std::string uno(1, static_cast<char>(b));
    const std::string utf8 = Utf8DeWin1252(uno);
    EXPECT_EQ(Win1252DeUtf8(utf8), uno) << "byte " << b;
    if (b >= 0x80) {
      EXPECT_TRUE(PareceUtf8(utf8)) << "byte " << b;
    }
  }
}

TEST(Cp1252, known_characters_convert_both_ways) {
  struct Caso {
    std::string win;
    std::string utf8;
  };
  const Caso casos[] = {
      {"\x80", "\xE2\x82\xAC"},           // euro sign
      {"\x8A", "\xC5\xA0"},               // Š
      {"\x9F", "\xC5\xB8"},               // Ÿ
      {"\x96", "\xE2\x80\x93"},           // en dash
      {"\xF1", "\xC3\xB1"},               // ñ
      {"A\xE1" "B", "A\xC3\xA1" "B"},     // á between ASCII
      {"\x81", "\xC2\x81"},               // unassigned byte keeps its C1 control
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Utf8DeWin1252(c.win), c.utf8);
    EXPECT_EQ(Win1252DeUtf8(c.utf8), c.win);
  }
}

TEST(Cp1252, utf8_without_a_windows1252_byte_becomes_question_mark) {
  EXPECT_EQ(Win1252DeUtf8("a\xE4\xB8\xAD" "b"), "a?b");       // a CJK character
  EXPECT_EQ(Win1252DeUtf8("\xF0\x9F\x98\x80"), "?");          // an emoji
}

TEST(Cp1252, bytes_that_are_not_utf8_are_kept_as_windows1252) {
  EXPECT_EQ(Win1252DeUtf8("a\xF1o"), "a\xF1o");         // lone lead byte
  EXPECT_EQ(Win1252DeUtf8("\xC0\xAF"), "\xC0\xAF");     // overlong '/'
  EXPECT_EQ(Win1252DeUtf8("\xED\xA0\x80"), "\xED\xA0\x80");  // surrogate
  EXPECT_EQ(Win1252DeUtf8("\xC3"), "\xC3");             // cut sequence at the end
}

// UTF-16 with its mark, either byte order: a character with a Windows-1252
// byte becomes it; one without, a lone surrogate and an odd last byte each
// become '?' and are named by place, apart from a '?' the text holds.
TEST(Cp1252, utf16_with_its_mark_becomes_windows1252_and_names_what_has_no_byte) {
  const std::string le = std::string("\xFF\xFE", 2);
  const std::string be = std::string("\xFE\xFF", 2);
  struct Caso {
    std::string bytes;
    std::string texto;
    std::vector<size_t> sinForma;
  };
  const Caso casos[] = {
      {le, "", {}},
      {le + std::string("1\0" "2\0\r\0\n\0", 8), "12\r\n", {}},
      {be + std::string("\0" "1\0" "2", 4), "12", {}},
      {le + std::string("\xF1\0\xAC\x20?\0", 6), "\xF1\x80?", {}},    // n tilde, euro sign, a '?' of the text
      {le + std::string("a\0\x2D\x4E" "b\0", 6), "a?b", {1}},          // a CJK character
      {le + std::string("\x3D\xD8\x00\xDE", 4), "?", {0}},             // a pair: an emoji
      {le + std::string("\x3D\xD8" "a\0", 4), "?a", {0}},               // a lone high half
      {le + std::string("a\0" "b", 3), "a?", {1}},                       // an odd last byte
  };
  for (const Caso& c : casos) {
    const auto t = Win1252DeUtf16(c.bytes);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->texto, c.texto);
    EXPECT_EQ(t->sinForma, c.sinForma) << c.texto;
  }
  for (const std::string& otro : {std::string("12"), std::string("\xEF\xBB\xBF" "1"), std::string("\xFF")})
    EXPECT_FALSE(Win1252DeUtf16(otro).has_value()) << "no UTF-16 mark";
}

TEST(Cp1252, looks_like_utf8_only_with_a_well_formed_high_character) {
  EXPECT_FALSE(PareceUtf8("plain ascii"));
  EXPECT_FALSE(PareceUtf8(""));
  EXPECT_TRUE(PareceUtf8("a\xC3\xB1o"));
  EXPECT_FALSE(PareceUtf8("a\xF1o"));
  EXPECT_FALSE(PareceUtf8("\xC3\xB1\xFF"));
}

TEST(Cp1252, upper_case_table) {
  struct Caso {
    unsigned char minuscula;
    unsigned char mayuscula;
  };
  const Caso casos[] = {
      {'a', 'A'},   {'z', 'Z'},   {0xE1, 0xC1} /* á */, {0xF1, 0xD1} /* ñ */,
      {0xFC, 0xDC} /* ü */, {0xE0, 0xC0} /* à */, {0xFE, 0xDE} /* þ */,
      {0xFF, 0x9F} /* ÿ */, {0x9A, 0x8A} /* š */, {0x9C, 0x8C} /* œ */, {0x9E, 0x8E} /* ž */,
  };
  for (const auto& c : casos) {
    EXPECT_EQ(static_cast<unsigned char>(MayusculaWin1252(static_cast<char>(c.minuscula))),
              c.mayuscula)
        << int{c.minuscula};
    EXPECT_EQ(static_cast<unsigned char>(MinusculaWin1252(static_cast<char>(c.mayuscula))),
              c.minuscula)
        << int{c.mayuscula};
  }
  // No capital of their own, and the signs between the letters stay.
  const unsigned char quedan[] = {0xDF /* ß */, 0xB5 /* µ */, 0xF7 /* ÷ */, 0xD7 /* × */,
                                 '1', '@', '[', 0x80 /* € */};
  for (unsigned char b : quedan) {
    EXPECT_EQ(static_cast<unsigned char>(MayusculaWin1252(static_cast<char>(b))), b) << int{b};
  }
  EXPECT_EQ(static_cast<unsigned char>(MinusculaWin1252(static_cast<char>(0xD7))), 0xD7);
}

TEST(Cp1252, upper_case_of_a_text_and_back) {
  EXPECT_EQ(UCase("a\xF1o \xFF" "x"), "A\xD1O \x9FX");
  EXPECT_EQ(LCase("A\xD1O \x9FX"), "a\xF1o \xFFx");
  EXPECT_EQ(UCase("stra\xDF" "e"), "STRA\xDF" "E");
}

}  // namespace
}  // namespace vw
