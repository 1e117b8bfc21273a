/*
 * Checks how link traffic becomes text in the monitor log. The first test covers the escaping of
 * bytes alone; the others write through GrabarMonitorComm into the test environment and look at
 * the file it leaves.
 */
#include <gtest/gtest.h>

#include "core/texts/tabla_textos.h"
#include "link/frame.h"
#include "link/monitor_log.h"
#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

struct Monitor : ::testing::Test {
  Monitor() { CargarTextosFijos(textos); }
  TablaTextos textos;
  EntornoPrueba ep;
};

TEST_F(Monitor, bytes_outside_printable_ascii_are_written_as_hex_codes) {
  // The # is the check byte of the first frame: 23 hex, the XOR of the bytes before it, STX and
  // ETX included. Codes have no leading zero, so NUL is <0>.
  struct Caso {
    std::string datos;
    const char* esperado;
  } casos[] = {
      {ArmarTramaComando("00123", "A"), "<2>S00123A<3>#"},
      {std::string(1, ACK), "<6>"},
      {std::string(1, NAK), "<15>"},
      {"\x7F", "<7F>"},
      {" ~", " ~"},
      {std::string("\0\xFF", 2), "<0><FF>"},
      {"Abrir COMM # 1", "Abrir COMM # 1"},
  };
  for (const auto& c : casos) EXPECT_EQ(EscaparMonitor(textos, c.datos), c.esperado);
}

TEST_F(Monitor, one_line_per_call_with_time_direction_and_data) {
  ep.tiempo.FijarFechaHora(FechaHora{2024, 3, 5, 14, 7, 9});
  EXPECT_TRUE(GrabarMonitorComm(ep.entorno, textos, true, ArmarTramaComando("00123", "A"), 0));
  EXPECT_TRUE(GrabarMonitorComm(ep.entorno, textos, true, std::string(1, ACK), 1));
  EXPECT_TRUE(GrabarMonitorComm(ep.entorno, textos, true, "DTR = False", 9));
  // A direction without a label writes no line, yet the call still succeeds.
  EXPECT_TRUE(GrabarMonitorComm(ep.entorno, textos, true, "nada", 4));  // unknown direction
  EXPECT_EQ(ep.Leer("mntrcomm.txt"),
            "05/03/24 14:07:09 : OUT:  <2>S00123A<3>#\r\n"
            "05/03/24 14:07:09 : IN :  <6>\r\n"
            "05/03/24 14:07:09 : ---:  DTR = False\r\n");
}

TEST_F(Monitor, with_the_switch_off_no_file_is_touched) {
  // Logging that is switched off also counts as success.
  EXPECT_TRUE(GrabarMonitorComm(ep.entorno, textos, false, "x", 0));
  EXPECT_FALSE(ep.Existe("mntrcomm.txt"));
}

}  // namespace
}  // namespace vw
