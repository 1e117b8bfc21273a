/*
 * Checks the three functions that turn typed text into a menu's code, time and description, with
 * nullopt for an entry they refuse.
 */
#include "canteen/menu_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vw {
namespace {

using Opcional = std::optional<std::string>;

TEST(MenuEntry, codes_are_whole_numbers_from_1_to_99_in_two_digits) {
  const struct {
    const char* entrada;
    Opcional codigo;
  } casos[] = {
      {"7", "07"},          {"07", "07"},          {" 7", "07"},          {"12abc", "12"},
      {"99", "99"},         {"1", "01"},           {"0", std::nullopt},   {"100", std::nullopt},
      {"-5", std::nullopt}, {"2.5", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
  };
  // Letters after the digits are dropped, so 12abc is 12, but 2.5 is refused rather than cut to 2.
  for (const auto& c : casos) EXPECT_EQ(CodigoMenuIngresado(c.entrada), c.codigo) << c.entrada;
}

TEST(MenuEntry, times_are_completed_to_hours_and_minutes) {
  const struct {
    const char* entrada;
    Opcional hora;
  } casos[] = {
      {"1230", "12:30"},
      {"930", "09:30"},
      {"123", "12:30"},
      {"235", "23:50"},
      {"240", "02:40"},
      {"7:5", "07:50"},
      {":30", "00:30"},
      {"12:", "12:00"},
      {"7:30", "07:30"},
      {"12:3", "12:30"},
      {"12:30", "12:30"},
      {"00:00", "00:00"},
      {"23:59", "23:59"},
      {"24:00", std::nullopt},
      {"12:60", std::nullopt},
      {"12", std::nullopt},
      {"12.30", std::nullopt},
      {":123", std::nullopt},
      {"123:", std::nullopt},
      {"123456", std::nullopt},
      {"", std::nullopt},
      // Only digits reach the clocks: a sign or letters are no time.
      {"-130", std::nullopt},
      {"ab:cd", std::nullopt},
  };
  // Three digits without a colon are hhm if the first two make an hour, else hmm: 123 is 12:30 and
  // 235 is 23:50, but 240 is 02:40 and 930 is 09:30. With a colon, hours are filled on the left
  // and minutes on the right, so 7:5 is 07:50.
  for (const auto& c : casos) EXPECT_EQ(HoraMenuIngresada(c.entrada), c.hora) << c.entrada;
}

TEST(MenuEntry, descriptions_are_trimmed_upper_case_and_not_cut) {
  // The accented letter is a single byte, E9 turning into C9, so the upper case has to reach past
  // ASCII.
  EXPECT_EQ(DescripcionMenuIngresada("  milanesa con pur\xE9 "), "MILANESA CON PUR\xC9");
  const std::string larga(55, 'a');
  EXPECT_EQ(DescripcionMenuIngresada(larga), std::string(55, 'A'));
  EXPECT_EQ(DescripcionMenuIngresada("   "), std::nullopt);
  EXPECT_EQ(DescripcionMenuIngresada(""), std::nullopt);
}

}  // namespace
}  // namespace vw
