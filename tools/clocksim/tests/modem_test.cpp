// The modem personality on an in-memory line, stepped with a fake clock.
#include <gtest/gtest.h>

#include "tools/clocksim/tests/pc_side.h"

namespace vw::sim {
namespace {

using prueba::ACK;
using prueba::Banco;
using prueba::Reloj;

ConfiguracionModem Modem(ResultadoMarcado r = ResultadoMarcado::Conecta) {
  ConfiguracionModem m;
  m.resultado = r;
  m.demoraMarcadoMs = 8000;
  m.velocidad = "9600";
  return m;
}

TEST(Modem, at_commands_answer_ok_and_echo_until_turned_off) {
  Banco b({Reloj(Modelo::Vorn, "1")}, Modem());
  b.pc.Enviar("ATV1Q0E0\r\n");
  EXPECT_EQ(b.pc.Recibir(), "ATV1Q0E0\r\r\nOK\r\n");  // echoed up to its CR, then the answer
  b.pc.Enviar("ATL3M1X4&D2\r\n");
  EXPECT_EQ(b.pc.Recibir(), "\r\nOK\r\n");
}

TEST(Modem, dial_answers_after_its_delay_and_then_carries_frames) {
  Banco b({Reloj(Modelo::Vorn, "1")}, Modem());
  b.pc.Enviar("ATE0\r");
  b.pc.Recibir();
  // Before the call is up a frame is only noise to the modem.
  EXPECT_EQ(b.pc.Comando("00001", "A").acuse, 0);
  b.pc.Enviar("ATD5551234\r");
  EXPECT_EQ(b.pc.Recibir(7999), "");
  EXPECT_EQ(b.pc.Recibir(1), "\r\nCONNECT 9600\r\n");
  EXPECT_EQ(b.sim.LlamadasModem(b.linea), 1);
  EXPECT_EQ(b.pc.Pedir("00001", "A", 18).substr(10, 5), "00001");
}

TEST(Modem, failed_dials_give_their_result_and_stay_in_command_mode) {
  struct Caso {
    ResultadoMarcado r;
    const char* texto;
  };
  const Caso casos[] = {{ResultadoMarcado::Ocupado, "\r\nBUSY\r\n"},
                        {ResultadoMarcado::SinTono, "\r\nNO DIALTONE\r\n"},
                        {ResultadoMarcado::SinPortadora, "\r\nNO CARRIER\r\n"},
                        {ResultadoMarcado::Mudo, ""}};
  for (const auto& c : casos) {
    Banco b({Reloj(Modelo::Kora, "1")}, Modem(c.r));
    b.pc.Enviar("ATE0\r");
    b.pc.Recibir();
    b.pc.Enviar("ATD123\r");
    EXPECT_EQ(b.pc.Recibir(8000), c.texto);
    b.pc.Enviar("AT\r");
    EXPECT_EQ(b.pc.Recibir(), "\r\nOK\r\n") << c.texto;
  }
}

TEST(Modem, a_noisy_line_brings_a_byte_every_200_ms_from_the_dial_until_the_hang_up) {
  Banco b({Reloj(Modelo::Kora, "1")}, Modem(ResultadoMarcado::Ruido));
  b.pc.Enviar("ATE0\r");
  b.pc.Recibir();
  b.pc.Enviar("ATD123\r");
  EXPECT_EQ(b.pc.Recibir(199), "");
  EXPECT_EQ(b.pc.Recibir(60 * 1000), std::string(300, '~'));
  b.sim.CerrarDesdePc(b.linea);
  b.pc.Recibir();
  EXPECT_EQ(b.pc.Recibir(5000), "");
}

TEST(Modem, closing_the_line_hangs_up) {
  ConfiguracionModem m = Modem();
  m.demoraMarcadoMs = 0;
  Banco b({Reloj(Modelo::Kora, "1")}, m);
  b.pc.Enviar("ATDMANUAL\r");  // whatever follows ATD, the modem dials
  b.pc.Recibir(1);
  ASSERT_EQ(b.pc.Comando("00001", "A").acuse, ACK);
  b.sim.CerrarDesdePc(b.linea);
  b.pc.Recibir();
  // Back in command mode: the frame is only echoed, no clock hears it.
  b.pc.Enviar(prueba::Trama("00001", "A"));
  EXPECT_EQ(b.pc.Recibir(), prueba::Trama("00001", "A"));
  b.pc.Enviar("AT\r");
  EXPECT_EQ(b.pc.Recibir(), "AT\r\r\nOK\r\n");      // echo is on again after a hang-up
}

}  // namespace
}  // namespace vw::sim
