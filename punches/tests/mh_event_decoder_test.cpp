// The events of an MH fingerprint terminal as capture lines.
#include "punches/mh_event_decoder.h"

#include <gtest/gtest.h>

namespace vw {
namespace {

// Builds the 17 bytes of one record: code, a zero, year, month, day, hour, minute, a 9, the user
// in four bytes, four zeros and a line feed.
std::string Registro(int codigo, uint32_t usuario, int anio = 24, int mes = 12, int dia = 31, int hora = 8,
                     int minuto = 5) {
  std::string r = {static_cast<char>(codigo), 0, static_cast<char>(anio), static_cast<char>(mes),
                   static_cast<char>(dia), static_cast<char>(hora), static_cast<char>(minuto), 9};
  // Lowest byte first: 1234 is 0x04D2 and goes in as D2 04 00 00.
  for (int i = 0; i < 4; ++i) r += static_cast<char>((usuario >> (8 * i)) & 0xFF);
  r += std::string(4, '\0') + "\n";
  return r;
}

TEST(MhEventDecoder, records_become_capture_lines_and_only_39_and_55_are_punches) {
  struct Caso {
    std::string registro, reloj, linea;
    bool fichada;
  };
  // Codes 39 and 55 both end the line in 20; the others here end in 100 plus the code, so 40 gives
  // 140 and 7 gives 107. User 4294967295 fills all 32 bits and must print unsigned.
  const std::vector<Caso> casos{
      {Registro(39, 1234), "12345", "0000001234 31/12/24 08:05 12345 20", true},
      {Registro(55, 1234), "12345", "0000001234 31/12/24 08:05 12345 20", true},
      {Registro(40, 1234), "12345", "0000001234 31/12/24 08:05 12345 140", false},
      {Registro(7, 1234), "12345", "0000001234 31/12/24 08:05 12345 107", false},
      // A clock text with leading blanks goes in unchanged.
      {Registro(39, 7, 5, 1, 2, 3, 4), "  123", "0000000007 02/01/05 03:04   123 20", true},
      {Registro(39, 4294967295u), "00001", "4294967295 31/12/24 08:05 00001 20", true},
      // A value of 100 or more keeps its last two digits.
      {Registro(39, 1, 124, 12, 31, 8, 5), "00001", "0000000001 31/12/24 08:05 00001 20", true},
  };
  for (const Caso& c : casos) {
    const auto linea = LineaEventoMH(c.registro, c.reloj);
    ASSERT_TRUE(linea) << c.linea;
    EXPECT_EQ(*linea, c.linea);
    EXPECT_EQ(EsFichadaMH(*linea), c.fichada) << c.linea;
  }
}

TEST(MhEventDecoder, the_record_of_the_documents_gives_its_line) {
  // The length is passed because the literal holds zero bytes: without it the string would stop
  // after 0x27, one byte long.
  const std::string r("\x27\x00\x18\x0C\x1F\x08\x05\x09\xD2\x04\x00\x00\x00\x00\x00\x00\x0A", 17);
  EXPECT_EQ(LineaEventoMH(r, "12345"), "0000001234 31/12/24 08:05 12345 20");
}

TEST(MhEventDecoder, a_record_of_another_length_gives_no_line) {
  // One byte less, then one byte more, than a whole record's 17.
  EXPECT_FALSE(LineaEventoMH(std::string(16, '\0'), "12345"));
  EXPECT_FALSE(LineaEventoMH(std::string(18, '\0'), "12345"));
}

}  // namespace
}  // namespace vw
