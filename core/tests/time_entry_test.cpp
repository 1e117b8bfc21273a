#include "core/time_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vw {
namespace {

TEST(FormatearHora, completes_a_partly_typed_time) {
  struct Caso {
    const char* entrada;
    const char* salida;
  } casos[] = {
      {":", "00:"},    {"7", "07:"},    {"3", "03:"},    {"2", "2"},       {"0", "0"},
      {"a", "a"},      {"7:", "07:"},   {"25", "02:5"},  {"24", "02:4"},   {"23", "23:"},
      {"12", "12:"},   {"12:7", "12:07"}, {"12:6", "12:06"}, {"12:5", "12:5"}, {"12:3", "12:3"},
      {"", ""},        {"12:", "12:"},  {"12:30", "12:30"}, {"123456", "123456"},
  };
  for (const auto& c : casos) {
    std::string texto = c.entrada;
    FormatearHora(texto);
    EXPECT_EQ(texto, c.salida) << "'" << c.entrada << "'";
  }
}

// The events editor runs the routine after every keystroke on the text as
// it stands, the new character appended.
std::vector<std::string> Teclear(const std::string& teclas) {
  std::vector<std::string> pasos;
  std::string texto;
  for (char c : teclas) {
    texto += c;
    FormatearHora(texto);
    pasos.push_back(texto);
  }
  return pasos;
}

TEST(FormatearHora, keystrokes_build_the_time_step_by_step) {
  EXPECT_EQ(Teclear("930"), (std::vector<std::string>{"09:", "09:3", "09:30"}));
  EXPECT_EQ(Teclear("195"), (std::vector<std::string>{"1", "19:", "19:5"}));
  EXPECT_EQ(Teclear("26"), (std::vector<std::string>{"2", "02:6"}));
}

}  // namespace
}  // namespace vw
