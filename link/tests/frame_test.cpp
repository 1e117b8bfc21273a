#include <gtest/gtest.h>

#include <random>
#include "link/frame.h"

namespace vw {
namespace {

TEST(Trama, command_frame_of_A_to_00123_and_its_check_character) {
  const std::string nueve("\x02S00123A\x03", 9);
  EXPECT_EQ(CalcularBCC(nueve), 0x23);
  EXPECT_EQ(CalcularBCC(nueve + "\x23"), 0);
  EXPECT_EQ(CalcularBCC(""), 0);
  EXPECT_EQ(ArmarTramaComando("00123", "A"), nueve + "\x23");
  EXPECT_EQ(AnalizarRespuesta(ArmarTramaRespuesta("A906151230" "00123"), 18),
            ResultadoRespuesta::Valida);
}

TEST(Trama, checksum_hex_of_parameter_blocks) {
  struct Caso {
    const char* hex;
    int semilla;
    const char* esperado;
  } casos[] = {
      {"0102", 0x55, "56"},  // the worked value
      {"", 0x55, "55"},
      {"FF", 0x00, "FF"},
      {"ff", 0x0F, "F0"},    // lower case digits are hexadecimal too
      {"0G02", 0x55, "57"},  // a pair that is not hexadecimal counts as 0
      {"010", 0x55, "54"},   // a last single digit counts as its own value
      {"000102030405060708090A0B0C0D0E", 0x55, "5A"},
  };
  for (const auto& c : casos) EXPECT_EQ(ChecksumHex(c.hex, c.semilla), c.esperado) << c.hex;
}

TEST(Trama, answers_parsed_by_length_name_what_is_wrong) {
  const std::string buena = ArmarTramaRespuesta("0123456789ABCDE");  // 18 bytes
  std::string bcc = buena;
  bcc[17] ^= 1;
  std::string sinStx = buena;
  sinStx[0] = 'X';
  std::string etxTemprano = ArmarTramaRespuesta("0123456789ABCD");  // 17 bytes, ETX one early
  etxTemprano += "Z";
  std::string largo = std::string(1, STX) + "0123456789ABCDEFGH";  // no ETX within 18
  struct Caso {
    std::string bytes;
    int largo;
    ResultadoRespuesta r;
  } casos[] = {
      {buena, 18, ResultadoRespuesta::Valida},
      {buena + "resto", 18, ResultadoRespuesta::Valida},  // what follows is not looked at
      {buena.substr(0, 17), 18, ResultadoRespuesta::Incompleta},
      {"", 18, ResultadoRespuesta::Incompleta},
      {std::string(1, STX), 18, ResultadoRespuesta::Incompleta},
      {"X", 18, ResultadoRespuesta::MalEnmarcada},  // wrong from the first byte
      {sinStx, 18, ResultadoRespuesta::MalEnmarcada},
      {etxTemprano, 18, ResultadoRespuesta::MalEnmarcada},
      {largo, 18, ResultadoRespuesta::Sobredimensionada},
      {bcc, 18, ResultadoRespuesta::BccErroneo},
      {buena, 2, ResultadoRespuesta::LargoInvalido},
      {buena, 0, ResultadoRespuesta::LargoInvalido},
      {buena, static_cast<int>(kLargoMaximoRespuesta) + 1, ResultadoRespuesta::LargoInvalido},
      {ArmarTramaRespuesta(""), 3, ResultadoRespuesta::Valida},
  };
  for (const auto& c : casos)
    EXPECT_EQ(AnalizarRespuesta(c.bytes, static_cast<std::size_t>(c.largo)), c.r)
        << NombreResultado(c.r) << " for " << c.bytes.size() << " bytes";
}

// Any bytes at all: the parser never reads past what it is given, a valid
// result always means a real frame, and any one changed byte of a real frame
// is caught.
TEST(Trama, random_bytes_never_pass_as_a_frame_they_are_not) {
  std::mt19937 azar(20240611);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int vuelta = 0; vuelta < 5000; ++vuelta) {
    std::size_t largo = 3 + azar() % 40;
    std::string datos;
    std::size_t n = azar() % 60;
    for (std::size_t i = 0; i < n; ++i) datos += static_cast<char>(byte(azar));
    if (vuelta % 3 == 0 && datos.size() >= largo) {
      datos[0] = STX;  // make well-framed ones common
      datos[largo - 2] = ETX;
    }
    ResultadoRespuesta r = AnalizarRespuesta(datos, largo);
    if (r == ResultadoRespuesta::Valida) {
      ASSERT_GE(datos.size(), largo);
      EXPECT_EQ(datos[0], STX);
      EXPECT_EQ(datos[largo - 2], ETX);
      EXPECT_EQ(CalcularBCC(std::string_view(datos).substr(0, largo)), 0);
    }
    if (datos.size() < largo) {
      EXPECT_NE(r, ResultadoRespuesta::Valida);
    }

    std::string hex;
    for (std::size_t i = 0; i < largo - 3; ++i) hex += "0123456789ABCDEF"[azar() % 16];
    std::string trama = ArmarTramaRespuesta(hex);
    ASSERT_EQ(AnalizarRespuesta(trama, largo), ResultadoRespuesta::Valida);
    std::size_t donde = azar() % trama.size();
    char antes = trama[donde];
    trama[donde] = static_cast<char>(byte(azar));
    if (trama[donde] != antes) {
      EXPECT_NE(AnalizarRespuesta(trama, largo), ResultadoRespuesta::Valida);
    }
  }
}

}  // namespace
}  // namespace vw
