/*
 * Checks CentrarMensaje against a table of texts, each of which must come back exactly twenty
 * characters wide.
 */
#include "core/display_message.h"

#include <gtest/gtest.h>

namespace vw {
namespace {

TEST(CentrarMensaje, centres_trims_and_cuts_to_twenty) {
  struct Caso {
    std::string texto, esperado;
  };
  // An odd blank goes to the right: "ABC" leaves 17, 8 before and 9 after. The last case is
  // trimmed to 19 letters first, so its blank moves to the end.
  const Caso casos[] = {
      {"HOLA", std::string(8, ' ') + "HOLA" + std::string(8, ' ')},
      {"ABC", std::string(8, ' ') + "ABC" + std::string(9, ' ')},
      {"CINCO", std::string(7, ' ') + "CINCO" + std::string(8, ' ')},
      {"", std::string(20, ' ')},
      {"   ", std::string(20, ' ')},
      {"   HOLA   ", std::string(8, ' ') + "HOLA" + std::string(8, ' ')},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},
      {"ABCDEFGHIJKLMNOPQRSTUV", "ABCDEFGHIJKLMNOPQRST"},
      {" BCDEFGHIJKLMNOPQRST", "BCDEFGHIJKLMNOPQRST "},
  };
  for (const auto& c : casos) EXPECT_EQ(CentrarMensaje(c.texto), c.esperado) << "[" << c.texto << "]";
}

}  // namespace
}  // namespace vw
