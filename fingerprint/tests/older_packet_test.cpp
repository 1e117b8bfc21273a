// The older module's packet: its bytes, its two check words, the length
// its first 8 bytes announce and the checks of a packet received.
#include "fingerprint/older_packet.h"

#include <gtest/gtest.h>

#include "fingerprint/older_replies.h"
#include "link/memory.h"

namespace vw::huella::anterior {
namespace {

std::string Hex(std::string_view b) { return HexDeBytes(b); }

// The last two header bytes check the 14 before them. For the flash request the even positions
// give 55^01^05 = 51 and the odd ones 20^01^11^AA = 9A, hence the ending 519A. A packet without
// data stops there, at 16 bytes; one with data adds the data and a second check word.
TEST(OlderPacket, packets_have_the_protocol_s_bytes) {
  Paquete flash;
  flash.Opcode = opcode::EstadoFlash;
  EXPECT_EQ(Hex(ArmarPaquete(flash)), "55200101051100000000000000AA519A");

  Paquete leds;
  leds.Opcode = opcode::Leds;
  leds.Datos = std::string("\x00\x00\x00\x00\x02\x00", 6);
  EXPECT_EQ(Hex(ArmarPaquete(leds)), "55200101071106000000000000AA559A" "000000000200" "0200");

  EXPECT_EQ(Hex(PaqueteAcknowledge()), "55200101003002000000000000AA56BB00000000");
  // The status word travels high byte first, 00 03, and as it is the only data its check word has
  // the same bytes.
  EXPECT_EQ(Hex(Acknowledge(kModuloOcupado)), "55200101003002000000000000AA56BB00030003");
}

// Bytes at even positions are XORed into the high half and those at odd positions into the low
// half: 01 02 03 04 gives 01^03 = 02 and 02^04 = 06, so 0x0206. A last byte without a partner goes
// into the low half: 01 02 03 gives 01 and 02^03 = 01.
TEST(OlderPacket, the_check_word_xors_even_and_odd_bytes_an_odd_last_byte_folding_low) {
  struct Caso {
    std::string bytes;
    uint16_t suma;
  };
  const std::vector<Caso> casos{
      {std::string("\x01\x02\x03", 3), 0x0101},
      {std::string("\x01\x02\x03\x04", 4), 0x0206},
      {std::string("\xFF", 1), 0x00FF},
      {"", 0x0000},
  };
  for (const Caso& c : casos) EXPECT_EQ(CheckSumDe(c.bytes), c.suma) << Hex(c.bytes);
  EXPECT_EQ(Hex(BytesCheckSum(std::string("\x01\x02\x03", 3))), "0101");
}

TEST(OlderPacket, the_first_eight_bytes_tell_the_packet_s_length) {
  std::string h = ArmarHeader(Paquete{});
  // With fewer than 8 bytes the length is not known yet, so the answer is 8, the amount needed to
  // find out.
  EXPECT_EQ(LargoDePaquete(h.substr(0, 7)), 8u);
  EXPECT_EQ(LargoDePaquete(h.substr(0, 8)), 16u);
  h[6] = 0x05;
  h[7] = 0x00;
  // 16 header bytes, 5 of data and 2 of check word make 23.
  EXPECT_EQ(LargoDePaquete(h), 23u);
  // Only the length's low 12 bits count: 0x1005 is 5 data bytes.
  h[7] = 0x10;
  EXPECT_EQ(LargoDePaquete(h), 23u);
}

TEST(OlderPacket, a_received_packet_is_taken_only_when_it_checks_out) {
  Paquete p;
  p.Opcode = opcode::Resultado;
  p.Datos = std::string("\x10\x02\x20\xC6", 4);
  const std::string bien = ArmarPaquete(p);
  const PaqueteLeido leido = PacketAnalisis(bien);
  ASSERT_TRUE(leido);
  EXPECT_EQ(leido.paquete, p);

  std::string cabecera = bien;
  // Byte 15 is the second half of the header's check word.
  cabecera[15] = static_cast<char>(cabecera[15] ^ 1);
  EXPECT_EQ(PacketAnalisis(cabecera).fallo, FalloPaquete::Cabecera);
  EXPECT_EQ(PacketAnalisis(cabecera).paquete, Paquete{});  // nothing of it is taken

  std::string inicio = bien;
  inicio[0] = 0x56;
  EXPECT_EQ(PacketAnalisis(inicio).fallo, FalloPaquete::Cabecera);

  std::string datos = bien;
  // The last byte belongs to the data's check word. The header is still good, so the opcode is
  // kept and only the data are dropped.
  datos.back() = static_cast<char>(datos.back() ^ 1);
  const PaqueteLeido d = PacketAnalisis(datos);
  EXPECT_EQ(d.fallo, FalloPaquete::ChecksumDatos);
  EXPECT_EQ(d.paquete.Opcode, opcode::Resultado);
  EXPECT_TRUE(d.paquete.Datos.empty());

  // A packet must have exactly the announced length: one byte missing, one too many or a cut
  // header are all length failures.
  EXPECT_EQ(PacketAnalisis(bien.substr(0, bien.size() - 1)).fallo, FalloPaquete::Largo);
  EXPECT_EQ(PacketAnalisis(bien + "x").fallo, FalloPaquete::Largo);
  EXPECT_EQ(PacketAnalisis(bien.substr(0, 10)).fallo, FalloPaquete::Largo);
}

TEST(OlderPacket, data_a_length_word_cannot_announce_are_refused) {
  EXPECT_TRUE(CabeEnPaquete(std::string(kMaximoDatos, 'x')));
  EXPECT_FALSE(CabeEnPaquete(std::string(kMaximoDatos + 1, 'x')));
}

}  // namespace
}  // namespace vw::huella::anterior
