/*
 * Exercises the framing layer from its check character up: building answer and command frames,
 * cutting them out of a byte stream, and taking a command apart. Frames built by the PC-side
 * helpers serve as the reference, so builder, reader and parser are each compared with a second
 * implementation. The reader keeps its state between calls and appends to the caller's event list.
 */
#include "tools/clocksim/frame.h"

#include <gtest/gtest.h>

#include "tools/clocksim/tests/pc_side.h"

namespace vw::sim {
namespace {

TEST(Frame, check_character_is_the_xor_of_every_byte) {
  struct Caso {
    std::string bytes;
    uint8_t bcc;
  };
  // The explicit lengths count each literal's closing NUL, which leaves an xor unchanged.
  // Appending the check 0x23 to the bytes it covers brings the total to 0x00.
  const Caso casos[] = {
      {"", 0x00},
      {std::string("\x02S00123A\x03", 10), 0x23},  // identification of clock 00123
      {std::string("\x02S00123A\x03\x23", 11), 0x00},
      {"\xFF\x0F", 0xF0},
  };
  for (const auto& c : casos) EXPECT_EQ(CalcularBcc(c.bytes), c.bcc) << c.bytes;
}

TEST(Frame, answer_frame_is_stx_data_etx_and_a_check_that_zeroes_the_xor) {
  const std::string t = TramaRespuesta("A51212185900123");
  ASSERT_EQ(t.size(), 18u);
  EXPECT_TRUE(prueba::RespuestaValida(t, 18));
  EXPECT_EQ(prueba::Datos(t), "A51212185900123");
  EXPECT_EQ(TramaComando("00123", "A"), prueba::Trama("00123", "A"));
}

TEST(Frame, reader_cuts_frames_and_replies_out_of_the_stream) {
  LectorTramas lector;
  std::vector<EventoEntrada> eventos;
  // Noise, an ACK, a frame split over two calls, a NAK, and a frame whose
  // check character happens to be STX (a check byte is never a frame start).
  std::string conStx = std::string("\x02S00001", 7);
  std::string texto = "B";
  // Pick a text that makes the check character 0x02.
  for (char c = 'A'; c <= 'z'; ++c) {
    // Without the text, the bytes xor to 0x63, so 'a' (0x61) is the letter that gives 0x02.
    if (CalcularBcc(conStx + c + '\x03') == 0x02) {
      texto = std::string(1, c);
      break;
    }
  }
  const std::string tramaStx = prueba::Trama("00001", texto);
  ASSERT_EQ(tramaStx.back(), '\x02');
  const std::string a = prueba::Trama("00123", "A");
  lector.Agregar("zz\r\n", eventos);
  // The frame is split after its fourth byte, so the reader must hold the partial frame until the
  // next call.
  lector.Agregar(std::string(1, prueba::ACK) + a.substr(0, 4), eventos);
  lector.Agregar(a.substr(4) + std::string(1, prueba::NAK) + tramaStx, eventos);
  ASSERT_EQ(eventos.size(), 4u);
  EXPECT_EQ(eventos[0].tipo, EventoEntrada::Tipo::Ack);
  EXPECT_EQ(eventos[1].trama, a);
  EXPECT_EQ(eventos[2].tipo, EventoEntrada::Tipo::Nak);
  EXPECT_EQ(eventos[3].trama, tramaStx);
}

TEST(Frame, a_new_stx_restarts_a_broken_frame) {
  LectorTramas lector;
  std::vector<EventoEntrada> eventos;
  const std::string a = prueba::Trama("00123", "A");
  lector.Agregar(std::string("\x02S001") + a, eventos);
  // The abandoned start leaves no event of its own.
  ASSERT_EQ(eventos.size(), 1u);
  EXPECT_EQ(eventos[0].trama, a);
}

TEST(Frame, command_frame_is_taken_apart_and_its_check_tested) {
  auto leida = LeerTramaComando(prueba::Trama("00123", "9A000"));
  ASSERT_TRUE(leida);
  EXPECT_EQ(leida->direccion, "00123");
  EXPECT_EQ(leida->texto, "9A000");
  EXPECT_TRUE(leida->bccCorrecto);

  std::string danada = prueba::Trama("00123", "9A000");
  // Flipping one bit of the check alone keeps the layout intact: the frame still parses, but with
  // bccCorrecto false, whereas a malformed one yields no value.
  danada.back() = static_cast<char>(danada.back() ^ 1);
  ASSERT_TRUE(LeerTramaComando(danada));
  EXPECT_FALSE(LeerTramaComando(danada)->bccCorrecto);

  EXPECT_FALSE(LeerTramaComando(std::string("\x02X00123A\x03\x00", 10)));  // no "S"
  EXPECT_FALSE(LeerTramaComando(std::string("\x02S001\x03\x00", 7)));       // too short
}

}  // namespace
}  // namespace vw::sim
