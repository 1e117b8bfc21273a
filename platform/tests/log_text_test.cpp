/*
 * Checks that TextoDeLog writes control bytes as unpadded hexadecimal between angle brackets and
 * leaves printable text and high bytes as they are.
 */
#include "platform/log_text.h"

#include <gtest/gtest.h>

namespace vw {
namespace {

TEST(TextoDeLog, control_bytes_become_visible_escapes_and_the_rest_stays) {
  struct Caso {
    std::string texto;
    std::string log;
  };
  // The NUL case gives its length, 3, since a plain literal would end at the NUL.
  const Caso casos[] = {
      {"", ""},
      {"Planta 1: 00123", "Planta 1: 00123"},
      {"00\r\n12", "00<D><A>12"},
      {std::string("a\0b", 3), "a<0>b"},
      {"\x02S00123A\x03", "<2>S00123A<3>"},
      {"tab\there", "tab<9>here"},
      {"\x1B[2J", "<1B>[2J"},
      {"del\x7F", "del<7F>"},
      {"comunicaci\xF3n \x80", "comunicaci\xF3n \x80"},  // Windows-1252 letters are text
  };
  for (const Caso& c : casos) EXPECT_EQ(TextoDeLog(c.texto), c.log) << c.log;
}

}  // namespace
}  // namespace vw
