/*
 * Runs two tables of cases against the punch time box: completion on Enter, then the rule applied
 * after each key. Every row stands alone, and a failed check prints the row's input so it can be
 * found in the table.
 */
#include "reports/time_entry.h"

#include <gtest/gtest.h>

namespace vw {
namespace {

TEST(CompletarHoraFichada, short_entries_are_completed_by_length_and_colon) {
  struct Caso {
    const char* tecleado;
    EntradaHora estado;
    const char* texto;
  };
  using E = EntradaHora;
  // A refused entry shows how far it got. "24:" is completed to "24:00" before the hour check
  // refuses it, "1::2:" collapses to "1:2:" and gains its leading zero, while ":830" fits no
  // pattern and comes back as typed.
  const Caso casos[] = {
      {"5", E::Aceptada, "00:05"},    {":", E::Aceptada, "00:00"},     {"45", E::Aceptada, "00:45"},
      {":5", E::Aceptada, "00:05"},   {"8:", E::Aceptada, "08:00"},    {"830", E::Aceptada, "08:30"},
      {":30", E::Aceptada, "00:30"},  {"8:3", E::Aceptada, "08:03"},   {"12:", E::Aceptada, "12:00"},
      {"0830", E::Aceptada, "08:30"}, {"8:30", E::Aceptada, "08:30"},  {"12:3", E::Aceptada, "12:03"},
      {"12:30", E::Aceptada, "12:30"}, {"9", E::Aceptada, "00:09"},   {"17:", E::Aceptada, "17:00"},
      {":830", E::Rechazada, ":830"}, {"830:", E::Rechazada, "830:"},  {"24:", E::Rechazada, "24:00"},
      {"08:60", E::Rechazada, "08:60"}, {"1::2:", E::Rechazada, "01:2:"}, {"12::30", E::Aceptada, "12:30"},
      {"123456", E::Rechazada, "123456"}, {"", E::Vacia, ""},         {"::", E::Aceptada, "00:00"},
  };
  for (const auto& c : casos) {
    const HoraCompletada r = CompletarHoraFichada(c.tecleado);
    EXPECT_EQ(r.estado, c.estado) << c.tecleado;
    EXPECT_EQ(r.texto, c.texto) << c.tecleado;
  }
}

TEST(ReglaTecleoHora, two_characters_get_their_colon_and_only_digits_and_colons_stay) {
  struct Caso {
    const char* antes;
    int cursor;
    const char* despues;
    int cursorDespues;
  };
  // The caret moves back once for each character removed before it: in "12:3x" the x at index 4
  // lies before caret 5, which gives 4.
  const Caso casos[] = {
      {"17", 2, "17:", 3},   // the colon comes at once
      {"08", 2, "08:", 3},   // and again after Backspace shortens "08:"
      {"1", 1, "1", 1},
      {"08:3", 4, "08:3", 4},
      {"0a8", 2, "08", 1},   // the removed character's place keeps the caret
      {"ab", 2, ":", 1},     // two characters get the colon first, then lose the letters
      {"12:3x", 5, "12:3", 4},
  };
  for (const auto& c : casos) {
    // The rule edits both arguments in place, so each row works on its own copies and the table
    // stays intact for the messages.
    std::string texto = c.antes;
    int cursor = c.cursor;
    ReglaTecleoHora(texto, cursor);
    EXPECT_EQ(texto, c.despues) << c.antes;
    EXPECT_EQ(cursor, c.cursorDespues) << c.antes;
  }
}

}  // namespace
}  // namespace vw
