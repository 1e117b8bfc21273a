// The fingerprint module's packet: its bytes, its sum and its numbers.
#include "fingerprint/packet.h"

#include <gtest/gtest.h>

#include "fingerprint/commands.h"

namespace vw::huella {
namespace {

std::string Hex(std::string_view b) { return CV_HEX_TO_ASCII(b); }

TEST(Packet, requests_have_the_bytes_of_the_documents) {
  struct Caso {
    Paquete p;
    std::string hex;
  };
  // The next to last byte is the sum of those before it, modulo 256: 41+01+03+85 = CA in the first
  // case, while the third adds up to 0x14C and keeps 4C. In that one the date packs year 0x18,
  // month 0x0C and day 0x1F from the low byte up, and the time hour 0x17, minute 0x3B and second
  // 0x3B.
  const std::vector<Caso> casos{
      // Reading parameter 133 of terminal 1.
      {{1, comando::LeerParametro, 0, 0, 133}, "41010003000000000000000085CA0A"},
      // Reading event 5 of terminal 2.
      {{2, comando::LeerEvento, 5, 1, 0}, "4102003D05000000010000000086" "0A"},
      // Setting an MH terminal to 31/12/2024 23:59:59.
      {{1, comando::PonerHora, 0x001F0C18, 0x003B3B17, 0}, "4101003A180C1F00173B3B00004C0A"},
  };
  for (const Caso& c : casos) EXPECT_EQ(Hex(ArmarPaquete(c.p)), c.hex);
}

// The 401 bytes are a 15-byte packet, the 384 of the template, its own newline and one closing
// newline. The size field counts the record with its newline: 385 = 0x181, sent as 81 01 00 00.
TEST(Packet, a_template_upload_puts_401_bytes_on_the_line) {
  const std::string registro = std::string(kLargoTemplate, '\x5A') + "\n";
  const std::string b = ArmarPaquete({1, comando::EnrolarTemplate, 7, kLargoRegistroTemplate, bandera::Escanear}, registro);
  ASSERT_EQ(b.size(), 401u);
  EXPECT_EQ(Hex(b.substr(8, 4)), "81010000");
  EXPECT_EQ(b.substr(15, 384), std::string(384, '\x5A'));
  EXPECT_EQ(b.substr(399), "\n\n");
}

TEST(Packet, little_endian_numbers_round_trip) {
  EXPECT_EQ(XF4E1(std::string("\x18\x0C\x1F\x00", 4), 1), 2034712u);
  EXPECT_EQ(XF1E4(2034712), std::string("\x18\x0C\x1F\x00", 4));
  // Fewer than four bytes give 0 instead of a partial number.
  EXPECT_EQ(XF4E1("ab", 1), 0u);
  EXPECT_EQ(CV_HEX_TO_ASCII("AB\n"), "41420A");
  EXPECT_EQ(CV_HEX_TO_ASCII(""), "");
}

TEST(Packet, a_block_is_read_only_when_its_frame_and_sum_are_right) {
  const std::string bien = ArmarPaquete({0x1234, comando::LeerParametro, 0, 0x31, bandera::Exito});
  const auto p = LeerPaquete(bien);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->terminal, 0x1234);
  EXPECT_EQ(p->size, 0x31u);
  EXPECT_EQ(p->flag, bandera::Exito);
  // The address is given in decimal, filled to five digits: 0x1234 is 4660.
  EXPECT_EQ(GetDirSensor(bien), "04660");
  std::string suma = bien;
  // Byte 13 is the sum; the 14-byte cut below keeps it and lacks only the closing newline.
  suma[13] = static_cast<char>(suma[13] + 1);
  std::string inicio = bien;
  inicio[0] = 'B';
  for (const std::string& malo : {suma, inicio, bien.substr(0, 14)}) EXPECT_FALSE(LeerPaquete(malo));
}

}  // namespace
}  // namespace vw::huella
