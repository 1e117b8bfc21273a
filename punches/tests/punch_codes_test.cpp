/*
 * Pins which punch codes each option bit keeps for a clock model. The first test compares the
 * comma-ended text that ListaCodigosConservados builds; the second hands such text to
 * CodigosConservados and asks it about single codes.
 */
#include "punches/punch_codes.h"

#include <gtest/gtest.h>

namespace vw {
namespace {

TEST(CodigosFichada, kept_codes_list_follows_the_bits_and_the_model) {
  struct Caso {
    int64_t opciones;
    const char* modelo;
    const char* lista;
  };
  // Bit 4 gives X codes for NWC1 but 22 to 25 for PX, although PX shares the E and S codes of bit
  // 1 with NWM1. Bits 32, 64 and 128 add no code.
  const Caso casos[] = {
      {0, "KORA", ""},
      {1, "KORA", "20,"},
      {1, "NWM1", "E1,E2,S1,S2,20,"},
      {1, "PX", "E1,E2,S1,S2,20,"},
      {3, "KORA", "20,21,"},
      {4, "NWC1", "X1,X2,X3,X4,"},
      {4, "PX", "22,23,24,25,"},
      {8, "", "F1,F2,F3,F4,"},
      {32 | 64 | 128, "KORA", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.opciones);
    EXPECT_EQ(ListaCodigosConservados(c.opciones, ModeloDeNombre(c.modelo)), c.lista);
  }
  const std::string otros = ListaCodigosConservados(16, ModeloDeNombre("KORA"));
  EXPECT_EQ(otros.substr(0, 30), " 0, 1, 2, 3, 4, 5, 6, 7, 8, 9,");
  EXPECT_NE(otros.find("19,26,"), std::string::npos);
  EXPECT_EQ(otros.substr(otros.size() - 9), "MV,PA,FH,");
}

TEST(CodigosFichada, other_codes_bit_keeps_00_to_19_and_26_to_99_but_never_PE) {
  // The list spells the low codes with a blank, as in " 7", yet a punch that carries "07" must
  // still be kept.
  const CodigosConservados otros(ListaCodigosConservados(16, ModeloDeNombre("KORA")));
  for (const char* c : {"00", "07", "19", "26", "27", "99", "MV", "PA", "FH"}) {
    SCOPED_TRACE(c);
    EXPECT_TRUE(otros.Conserva(c));
  }
  for (const char* c : {"20", "21", "22", "25", "F1", "E1", "X1", "PE"}) {
    SCOPED_TRACE(c);
    EXPECT_FALSE(otros.Conserva(c));
  }
  const CodigosConservados todos(ListaCodigosConservados(31, ModeloDeNombre("NWM1")));
  EXPECT_FALSE(todos.Conserva("PE"));
  EXPECT_TRUE(todos.Conserva("X3"));
  EXPECT_TRUE(todos.Conserva("S2"));
  EXPECT_FALSE(todos.Conserva("22"));  // NW models refuse with X codes
}

}  // namespace
}  // namespace vw
