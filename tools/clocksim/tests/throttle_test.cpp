#include "tools/clocksim/throttle.h"

#include <gtest/gtest.h>

#include "tools/clocksim/tests/pc_side.h"

namespace vw::sim {
namespace {

TEST(Throttle, a_byte_takes_ten_bits_of_line_time) {
  struct Caso {
    int bps;
    size_t bytes;
    int64_t ms;  // rounded up
  };
  const Caso casos[] = {
      {9600, 960, 1000}, {9600, 1, 2},    {9600, 35, 37},  {1200, 18, 150},
      {2400, 1, 5},      {115200, 0, 0},  {19200, 192, 100},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(MilisegundosParaBytes(c.bytes, c.bps), c.ms) << c.bps << " " << c.bytes;
  }
  EXPECT_EQ(BytesEnMilisegundos(1000, 9600), 960u);
  EXPECT_EQ(BytesEnMilisegundos(999, 9600), 959u);  // 959.04 bytes: the 960th is not through
  EXPECT_EQ(BytesEnMilisegundos(150, 1200), 18u);
  EXPECT_EQ(BytesEnMilisegundos(10, 0), 0u);
}

TEST(Throttle, queue_lets_bytes_out_at_the_line_pace) {
  ColaSalida cola(1200);  // 8.33 ms a byte
  cola.Agregar(std::string(18, 'x'), 1000);
  bool ajeno = false;
  EXPECT_EQ(cola.Tomar(1008, ajeno).size(), 0u);
  EXPECT_EQ(cola.Tomar(1009, ajeno).size(), 1u);
  EXPECT_EQ(cola.Tomar(1100, ajeno).size(), 11u);  // 12 through after 100 ms
  EXPECT_EQ(cola.Tomar(1150, ajeno).size(), 6u);   // all 18 after 150 ms
  EXPECT_TRUE(cola.Vacia());
  // An idle line saves no credit: a new burst starts paced again.
  cola.Agregar("ab", 5000);
  EXPECT_EQ(cola.Tomar(5008, ajeno).size(), 0u);
  EXPECT_EQ(cola.Tomar(5009, ajeno), "a");
}

TEST(Throttle, delayed_entry_holds_back_what_follows_it) {
  ColaSalida cola;  // no speed limit
  cola.Agregar("\x06", 500);
  cola.Agregar("answer", 0);
  bool ajeno = false;
  EXPECT_EQ(cola.Tomar(499, ajeno), "");
  EXPECT_EQ(cola.Tomar(500, ajeno), "\x06" "answer");
}

TEST(Throttle, own_and_foreign_bytes_leave_in_separate_sends) {
  ColaSalida cola;
  cola.Agregar("a", 0, true);
  cola.Agregar("b", 0, false);
  bool ajeno = false;
  EXPECT_EQ(cola.Tomar(0, ajeno), "a");
  EXPECT_TRUE(ajeno);
  EXPECT_EQ(cola.Tomar(0, ajeno), "b");
  EXPECT_FALSE(ajeno);
}

TEST(Throttle, a_line_at_1200_bps_carries_the_command_and_its_answer_byte_by_byte) {
  prueba::Banco b({prueba::Reloj(Modelo::Kora, "1")}, std::nullopt, 1200);
  b.pc.Enviar(prueba::Trama("00001", "A"));
  // The 10-byte frame takes 83.3 ms to reach the clock, then ACK and 18
  // answer bytes take 8.33 ms each: the ACK is through at 91.7 ms and the
  // last answer byte at 241.7 ms.
  EXPECT_EQ(b.pc.Recibir(91).size(), 0u);
  EXPECT_EQ(b.pc.Recibir(1).size(), 1u);
  EXPECT_EQ(b.pc.Recibir(149).size(), 17u);
  const std::string ultimo = b.pc.Recibir(1);
  ASSERT_EQ(ultimo.size(), 1u);
}

TEST(Throttle, queue_keeps_moments_between_two_milliseconds) {
  ColaSalida cola(9600);  // 1.0417 ms a byte
  // An answer that may start 14 bytes after the 0 ms mark (14.58 ms).
  cola.AgregarEnTick("xy", cola.Ticks(0) + 14 * kTicksPorByte);
  bool ajeno = false;
  EXPECT_EQ(cola.TomarEnTick(cola.TicksDeMicrosegundos(15620), ajeno), "");
  EXPECT_EQ(*cola.ProximoTick(), 15 * kTicksPorByte);
  EXPECT_EQ(cola.TomarEnTick(cola.TicksDeMicrosegundos(15630), ajeno), "x");
  EXPECT_EQ(cola.TomarEnTick(cola.TicksDeMicrosegundos(16660), ajeno), "");
  EXPECT_EQ(cola.TomarEnTick(cola.TicksDeMicrosegundos(16670), ajeno), "y");
  EXPECT_FALSE(cola.ProximoTick());
}

}  // namespace
}  // namespace vw::sim
