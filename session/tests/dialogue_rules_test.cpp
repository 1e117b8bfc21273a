// The dialogue's own rules: its model rule and the one of its card list,
// the last erase as a date, and
// the commands for the time and the NW erase block.
#include <gtest/gtest.h>

#include "link/model_rules.h"
#include "session/clock_dialogue.h"
#include "session/clock_state.h"
#include "session/erase_and_settings.h"

namespace vw {
namespace {

TEST(RecordLayouts, model_rule_of_the_dialogue) {
  struct Caso {
    std::string ident, modelo;
    int digitos;
    bool partida;
  };
  const std::vector<Caso> casos{
      {"A0", "KORA", 5, false},   {"H0", "KORAXL", 5, false}, {"M5", "PX", 5, false},
      {"MH", "previo", 7, false}, {"BO", "PX", 10, false},    {"3C", "R57", 12, false},
      {"C5", "previo", 7, false}, {"A5", "VORN", 5, false},   {"A6", "VORN", 6, false},
      {"A9", "VORN", 4, true},    {"AC", "VORN", 6, true},    {"AX", "VORN", 10, false},
      {"CO", "NWC1", 10, false},  {"LO", "NWL1", 10, false},  {"MO", "NWM1", 10, false},
      {"CE", "NWC1", 10, false},
  };
  // "previo": the model held before (one neither rule gives) stays.
  const Modelo previo = Modelo::Pz;
  for (const auto& c : casos) {
    const ModeloDialogo m = ReglaModeloDialogo(c.ident + "0615123000123", previo, 7);
    EXPECT_EQ(m.modelo, c.modelo == "previo" ? previo : ModeloDeNombre(c.modelo)) << c.ident;
    EXPECT_EQ(m.digitos, c.digitos) << c.ident;
    EXPECT_EQ(m.tarjetaPartida, c.partida) << c.ident;
  }
}

// A card list goes by the connection's rule, an NW clock by the dialogue's:
// "M5" and "M8" are R57 clocks, "BO" a VORN with no digits (5 once the
// list goes), "A9" keeps its nine digits.
TEST(RecordLayouts, model_rule_of_a_card_list) {
  struct Caso {
    std::string ident, modelo;
    int digitos;
  };
  const std::vector<Caso> casos{
      {"M5", "R57", 5},  {"M8", "R57", 8},   {"BO", "VORN", 0}, {"3C", "R57", 12}, {"A9", "VORN", 9},
      {"AX", "VORN", 10}, {"H8", "PX", 8},   {"MH", "MH", 7},   {"C0", "previo", 7}, {"CO", "NWC1", 10},
      {"LO", "NWL1", 10}, {"ME", "NWM1", 10},
  };
  const Modelo previo = Modelo::Pz;
  for (const auto& c : casos) {
    const ModeloDecidido m = ModeloParaLista(c.ident + "0615123000123", previo, 7);
    EXPECT_EQ(m.modelo, c.modelo == "previo" ? previo : ModeloDeNombre(c.modelo)) << c.ident;
    EXPECT_EQ(m.digitos, c.digitos) << c.ident;
  }
}

TEST(RecordLayouts, last_erase_date_rolls_over_as_a_date_serial) {
  EXPECT_EQ(FechaDeUltimoBorrado("06141230", 2024), (FechaHora{2024, 6, 14, 12, 30, 0}));
  EXPECT_EQ(FechaDeUltimoBorrado("", 2024), (FechaHora{2023, 11, 30, 0, 0, 0}));
  EXPECT_EQ(FechaDeUltimoBorrado("13010000", 2024), (FechaHora{2025, 1, 1, 0, 0, 0}));
}

TEST(RecordLayouts, commands_for_the_time_and_the_nw_erase_block) {
  // Sunday 7 January 2024, 23:59:58; Friday 15 March 2024.
  EXPECT_EQ(ComandoHora({2024, 1, 7, 23, 59, 58}, {2024, 1, 7, 23, 59, 58}), "12401070235958");
  EXPECT_EQ(ComandoHora({2024, 3, 15, 8, 30, 0}, {2024, 3, 15, 8, 30, 0}), "12403155083000");
  // Transmit pointer := end pointer 0x8030, year and month twice, checksum.
  const std::string b = BloqueAnilloBorrado("00803018060080000000000000000000", 0x8030, "24", "07");
  EXPECT_EQ(b.substr(0, 30), "008030240700803024070000000000");
  EXPECT_EQ(b.substr(30, 2), "55");
}

}  // namespace
}  // namespace vw
