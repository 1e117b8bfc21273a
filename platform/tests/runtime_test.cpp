/*
 * Exercises functions with the behaviour of Visual Basic's own: Val and Str between text and
 * numbers, Hex, one-based string functions, and Int, Fix and rounding. EnteroLeido is the step
 * between Val and an integer: Val returns a double of any size, and EnteroLeido yields a value
 * only if it lies in the target's range. Most tests are tables of input and expected result, and
 * the failure message shows the input where the table keeps it. The functions share no state, so
 * the order of cases does not matter.
 */
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace vw {
namespace {

TEST(Runtime, val_reads_the_number_a_text_begins_with) {
  struct Caso {
    std::string texto;
    double valor;
  };
  // Blanks are skipped even between digits, so "12 34 x 5" reads 1234 and stops at the x. A comma
  // ends the number, D works as E, an exponent without digits is ignored, and a value beyond a
  // double, "1e999", gives 0. Hexadecimal wraps by width: &H8000 fits 16 bits and reads as -32768,
  // &H10000 needs 32 and stays 65536, and &H100000000 fits neither and gives 0. "&17" is octal, 1
  // * 8 + 7 = 15.
  const Caso casos[] = {
      {"", 0},         {"abc", 0},        {"12", 12},          {"  12abc", 12},
      {" 1 2", 12},    {"\t-3", -3},      {"- 3", -3},         {"+7", 7},
      {"1.5", 1.5},    {".5", 0.5},       {"1.2.3", 1.2},      {"1,5", 1},
      {"1e3", 1000},   {"1D2", 100},      {"2E", 2},           {"1e-2", 0.01},
      {"007", 7},      {"-", 0},          {".", 0},            {"12 34 x 5", 1234},
      {"0", 0},        {"115200", 115200}, {"123456789012345", 123456789012345.0}, {"1234567890123456", 1234567890123456.0},
      {"-999999999999999", -999999999999999.0}, {"12345678901234567", 12345678901234567.0},
      // Numbers too large for any integer stay what they read as.
      {"1e10", 1e10},  {"1e300", 1e300},  {"9e99", 9e99},      {"1e99", 1e99},
      {"99999999999999999999", 1e20},     {"-1e300", -1e300},  {"1e999", 0},
      // Hexadecimal and octal, 16-bit when the value fits, else 32-bit.
      {"&HFF", 255},   {"&hff", 255},     {"&H 1F", 31},       {"&HFFFF", -1},
      {"&H8000", -32768}, {"&H7FFF", 32767}, {"&HA000", -24576}, {"&H10000", 65536},
      {"&HFFFFFFFF", -1}, {"&H7FFFFFFF", 2147483647}, {"&H100000000", 0},
      {"&H1G", 1},     {"&H", 0},         {"&O17", 15},        {"&17", 15},
      {"&", 0},        {"&X1", 0},
  };
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(Val(c.texto), c.valor) << '"' << c.texto << '"';
}

TEST(Runtime, a_read_number_becomes_an_integer_only_within_its_range) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  using O = std::optional<int64_t>;
  const O no;
  struct Caso {
    double v;
    O comoInt, comoInt64, comoUint32;
  };
  // The range is tested on the value before its fraction is dropped. So -0.5 becomes 0 as a signed
  // integer but is refused as unsigned, being below 0, and 1.9 becomes 1 in all three. NaN and the
  // infinities are refused; converting them, or a value out of range, to an integer would be
  // undefined behaviour.
  const Caso casos[] = {
      {0, 0, 0, 0},
      {115200, 115200, 115200, 115200},
      {1.9, 1, 1, 1},
      {-1.9, -1, -1, no},
      {-0.5, 0, 0, no},
      {2147483647, 2147483647, 2147483647, 2147483647},
      {2147483648.0, no, 2147483648, 2147483648},
      {-2147483648.0, -2147483648LL, -2147483648LL, no},
      {-2147483649.0, no, -2147483649LL, no},
      {4294967295.0, no, 4294967295LL, 4294967295LL},
      {4294967296.0, no, 4294967296LL, no},
      {1e10, no, 10000000000LL, no},
      {9e15, no, 9000000000000000LL, no},
      {-9223372036854775808.0, no, std::numeric_limits<int64_t>::min(), no},
      {9223372036854775808.0, no, no, no},  // 2^63: one past int64's largest
      {1e20, no, no, no},
      {9e99, no, no, no},
      {1e300, no, no, no},
      {-1e300, no, no, no},
      {kInf, no, no, no},
      {-kInf, no, no, no},
      {std::numeric_limits<double>::quiet_NaN(), no, no, no},
  };
  for (const auto& c : casos) {
    const auto i = EnteroLeido<int>(c.v);
    const auto u = EnteroLeido<uint32_t>(c.v);
    // Widened to int64_t so that the three results compare with the same optional type.
    EXPECT_EQ(i ? O(*i) : no, c.comoInt) << c.v;
    EXPECT_EQ(EnteroLeido<int64_t>(c.v), c.comoInt64) << c.v;
    EXPECT_EQ(u ? O(*u) : no, c.comoUint32) << c.v;
  }
  // A range of the caller's, such as a network port.
  EXPECT_EQ(EnteroLeido<int>(65535, 0, 65535), 65535);
  // Dropping the fraction would give 65535, which is in range, but the value itself is above the
  // limit.
  EXPECT_EQ(EnteroLeido<int>(65535.5, 0, 65535), std::nullopt);
  EXPECT_EQ(EnteroLeido<int>(-1, 0, 65535), std::nullopt);
  // A limit a double cannot hold exactly does not let its neighbour in.
  constexpr int64_t kTope = (int64_t{1} << 62) - 1;
  // kTope is 2^62 - 1, which as a double rounds up to 2^62, exactly the value passed here. A plain
  // comparison of doubles would find them equal and accept it.
  EXPECT_EQ(EnteroLeido<int64_t>(4611686018427387904.0, 0, kTope), std::nullopt);
  EXPECT_EQ(EnteroLeido<int64_t>(-4611686018427387904.0, -kTope, 0), std::nullopt);
  // What the texts read as, taken into the integers they go into.
  EXPECT_EQ(EnteroLeido<int>(Val("1e10")), std::nullopt);
  // Val keeps such numbers as large doubles, so refusing them is left to EnteroLeido.
  EXPECT_EQ(EnteroLeido<int64_t>(Val("1e300")), std::nullopt);
  EXPECT_EQ(EnteroLeido<int>(Val("9e99")), std::nullopt);
  EXPECT_EQ(EnteroLeido<int64_t>(Val("1e99")), std::nullopt);
  EXPECT_EQ(EnteroLeido<int64_t>(Val("99999999999999999999")), std::nullopt);
  EXPECT_EQ(EnteroLeido<int>(Val("9600")), 9600);
}

TEST(Runtime, str_writes_a_blank_before_zero_and_positive_numbers) {
  EXPECT_EQ(Str(int64_t{53}), " 53");
  EXPECT_EQ(Str(int64_t{0}), " 0");
  EXPECT_EQ(Str(int64_t{-2}), "-2");
  struct Caso {
    double d;
    std::string texto;
  };
  // The blank stands where a minus sign would go, and a fraction has no zero before its point. Up
  // to 15 significant digits are written: 123456789012345 appears in full, while 1e15, one digit
  // longer, takes an exponent of at least two digits.
  const Caso casos[] = {
      {0.0, " 0"},        {1.0, " 1"},          {-2.0, "-2"},          {2.5, " 2.5"},
      {0.5, " .5"},       {-0.25, "-.25"},      {100.0, " 100"},       {1e15, " 1E+15"},
      {123456789012345.0, " 123456789012345"},  {0.0001, " .0001"},    {1e-5, " 1E-05"},
      {1.0 / 3, " .333333333333333"},
  };
  for (const auto& c : casos) EXPECT_EQ(Str(c.d), c.texto) << c.d;
}

TEST(Runtime, hex_is_upper_case_without_padding) {
  struct Caso {
    int64_t n;
    std::string texto;
  };
  // Negative numbers are written as 32-bit two's complement: -24576 is -0x6000, which gives
  // FFFFA000. The positive 0xA000 stays at four digits.
  const Caso casos[] = {{0, "0"}, {10, "A"}, {255, "FF"}, {0xA000, "A000"},
                        {-1, "FFFFFFFF"}, {-24576, "FFFFA000"}, {0x1A2B3C, "1A2B3C"}};
  for (const auto& c : casos) EXPECT_EQ(Hex(c.n), c.texto) << c.n;
}

TEST(Runtime, mid_left_right_count_from_one_and_clip) {
  struct Caso {
    std::string obtenido;
    std::string esperado;
  };
  // Mid with start 0 begins at the first character and still takes the full length, so (0, 2)
  // gives "ab". Lengths that are zero or negative give empty text, and those past the end are
  // clipped.
  const Caso casos[] = {
      {Mid("abcdef", 2), "bcdef"},   {Mid("abcdef", 2, 3), "bcd"},  {Mid("abcdef", 5, 10), "ef"},
      {Mid("abcdef", 7), ""},        {Mid("abcdef", 7, 1), ""},     {Mid("abcdef", 0, 2), "ab"},
      {Mid("abcdef", 3, 0), ""},     {Mid("abcdef", 3, -1), ""},    {Mid("", 1), ""},
      {Left("abc", 2), "ab"},        {Left("abc", 5), "abc"},       {Left("abc", 0), ""},
      {Left("abc", -1), ""},         {Right("abc", 2), "bc"},       {Right("abc", 5), "abc"},
      {Right("00000" + std::string("42"), 5), "00042"},             {Right("abc", 0), ""},
  };
  for (const auto& c : casos) EXPECT_EQ(c.obtenido, c.esperado);
}

TEST(Runtime, instr_finds_one_based_positions) {
  struct Caso {
    int64_t obtenido;
    int64_t esperado;
  };
  // A result counts from the beginning of the text even when the search starts later: from 4, the
  // "c" of "abcabc" is found at 6. Zero means not found. Empty text is found at the start position
  // up to one past the end, so 4 works on "abc" and 5 does not.
  const Caso casos[] = {
      {InStr("abcabc", "c"), 3},      {InStr("abcabc", "x"), 0},    {InStr(4, "abcabc", "c"), 6},
      {InStr(7, "abcabc", "c"), 0},   {InStr(0, "abcabc", "a"), 1}, {InStr("abc", ""), 1},
      {InStr(4, "abc", ""), 4},       {InStr(5, "abc", ""), 0},     {InStr("", "a"), 0},
      {InStr("a/MODULO", "/MODULO"), 2}, {InStrRev("a.b.c", "."), 4}, {InStrRev("abc", "x"), 0},
  };
  for (size_t i = 0; i < std::size(casos); ++i)
    EXPECT_EQ(casos[i].obtenido, casos[i].esperado) << "case " << i;
}

TEST(Runtime, trims_and_fills_use_blanks_only) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  // Tabs are not blanks here and stay, unlike in Val, which skips them.
  EXPECT_EQ(Trim("\ta\t"), "\ta\t");
  EXPECT_EQ(LTrim("  a "), "a ");
  EXPECT_EQ(RTrim(" a  "), " a");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Space(3), "   ");
  EXPECT_EQ(Space(-1), "");
  EXPECT_EQ(String(3, '0'), "000");
}

TEST(Runtime, int_floors_fix_truncates_and_rounding_goes_half_to_even) {
  struct Caso {
    double d;
    double entero;
    double fijo;
    int64_t redondeo;
  };
  // The columns part on negatives and ties: -2.5 gives -3 with Int and -2 with Fix. Rounding sends
  // a tie to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
  const Caso casos[] = {
      {2.5, 2, 2, 2},     {3.5, 3, 3, 4},     {-2.5, -3, -2, -2}, {-3.5, -4, -3, -4},
      {0.5, 0, 0, 0},     {1.5, 1, 1, 2},     {2.4999, 2, 2, 2},  {2.5001, 2, 2, 3},
      {-0.4, -1, 0, 0},   {25.5, 25, 25, 26}, {127.5, 127, 127, 128}, {7.0, 7, 7, 7},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Int(c.d), c.entero) << c.d;
    EXPECT_EQ(Fix(c.d), c.fijo) << c.d;
    EXPECT_EQ(RedondeoBancario(c.d), c.redondeo) << c.d;
  }
  // Banker's rounding of a percentage x 2.55, as a hex byte.
  EXPECT_EQ(Hex(RedondeoBancario(Val("10") * 2.55)), "1A");
  // 30 * 2.55 is 76.5, a tie that goes to the even 76, or 4C.
  EXPECT_EQ(Hex(RedondeoBancario(Val("30") * 2.55)), "4C");
  // The double nearest 2.55 is slightly smaller, and times 50 it lands just under 127.5. It is
  // therefore no tie and gives 127, or 7F, while an exact 127.5 gives 128 in the table above.
  EXPECT_EQ(Hex(RedondeoBancario(Val("50") * 2.55)), "7F");
}

TEST(Runtime, zero_padding_and_digit_test) {
  EXPECT_EQ(Cero(7, 3), "007");
  // The width is exact, not a minimum: a longer number loses its leading digits.
  EXPECT_EQ(Cero(12345, 3), "345");
  EXPECT_EQ(Cero(0, 2), "00");
  EXPECT_TRUE(SonDigitos("0123"));
  // Empty text has no digits, so it is refused rather than accepted for lack of a wrong character.
  EXPECT_FALSE(SonDigitos(""));
  EXPECT_FALSE(SonDigitos("12a"));
  EXPECT_FALSE(SonDigitos(" 12"));
}

}  // namespace
}  // namespace vw
