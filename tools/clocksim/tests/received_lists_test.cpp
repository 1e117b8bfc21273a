/*
 * Checks that raw bell tables become event lines and that a clock's data becomes indented summary
 * lines.
 */
#include "tools/clocksim/received_lists.h"

#include <gtest/gtest.h>

namespace vw::sim {
namespace {

TEST(ReceivedLists, an_nw_bell_table_reads_back_as_events_file_lines) {
  // The explicit length keeps the zero bytes, at which a plain C string would end.
  const std::string tabla("\x41\x14\xC2\x01\x07" "\x41\xF3\x00\x00\x00" "\xFF\xFF\xFF\xFF\xFF", 15);
  EXPECT_EQ(EventosNwEnMemoria(tabla), (std::vector<std::string>{"7A073010", "0A0000F3"}));
  EXPECT_TRUE(EventosNwEnMemoria(std::string(10, '\0')).empty());
}

TEST(ReceivedLists, the_summary_names_what_the_clock_holds) {
  DatosReloj d;
  d.tarjetas["SUS"] = {"00123", "04567"};
  d.eventos = {"1A080010"};
  d.mensajes[0] = "        HOLA        ";
  // A menu of zeros and blanks still counts as a menu, but not as one with a description.
  d.menus[1] = std::string(16, '0') + std::string(40, ' ');
  d.menus[5] = "0720087002010000" + std::string(32, ' ') + "ALMUERZO";
  const auto l = ResumenListas(d, {});
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[0], "    tarjetas SUS (2): 00123, 04567");
  EXPECT_EQ(l[1], "    eventos (1): 1A080010");
  EXPECT_EQ(l[2], "    mensaje 01: [        HOLA        ]");
  EXPECT_EQ(l[4], "    menus: 2 (1 con descripcion)");
}

}  // namespace
}  // namespace vw::sim
