#include "punches/punch_cipher.h"
#include "punches/writer_services.h"
#include "core/settings_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

// A fixed sequence of "random" bytes: x = x * 73 + 41 (mod 256) from a seed.
FuenteAzar Secuencia(uint8_t semilla) {
  auto x = std::make_shared<uint8_t>(semilla);
  return [x] { return *x = static_cast<uint8_t>(*x * 73 + 41); };
}

std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}

uint8_t At(const std::string& s, size_t posicion) { return static_cast<uint8_t>(s[posicion - 1]); }

// Reads an enciphered file back as the format comment in punch_cipher.h describes it: the header must
// say "ENC"; each body byte gives its plain byte from its position and the
// byte before it; a plain line feed is followed by (body byte & 3) fillers.
std::optional<std::string> Descifrar(const std::string& s, const ConstantesCifrado& k = {}) {
  if (s.size() < 4) return std::nullopt;
  if ((At(s, 2) ^ At(s, 1) ^ k.encabezadoE) != 'E' || (At(s, 3) ^ At(s, 2) ^ k.encabezadoN) != 'N' ||
      (At(s, 4) ^ At(s, 3) ^ k.encabezadoC) != 'C')
    return std::nullopt;
  std::string plano;
  for (size_t p = 5; p <= s.size(); ++p) {
    const auto mascara = static_cast<uint8_t>((p * k.multiplicador) & 0xFF);
    const auto x = static_cast<uint8_t>(At(s, p) ^ mascara ^ At(s, p - 1));
    plano.push_back(static_cast<char>(x));
    if (x == 10) {
      p += At(s, p) & 3;
      if (p > s.size()) return std::nullopt;  // fillers cut off
    }
  }
  return plano;
}

TEST(CifradoPunches, format_is_stable_for_a_fixed_random_sequence) {
  // Bytes of the format with the default constants, worked out
  // apart from this code; a change here makes every enciphered file at a
  // site unreadable.
  const auto azar = Secuencia(1);
  const std::string primera = CifrarAgregando("", "A\r\nB\r\n", {}, azar);
  EXPECT_EQ(primera, Bytes({0xAB, 0x49, 0x3B, 0xAD, 0xFD, 0x5E, 0x1F, 0xEC, 0x75, 0x86, 0x7B, 0x2A,
                            0xD9, 0x5F}));
  const std::string segunda = CifrarAgregando(primera, "C\r\n", {}, azar);
  EXPECT_EQ(segunda, Bytes({0xEB, 0x09, 0x7B, 0xED, 0xBD, 0x1E, 0x5F, 0xAC, 0x35, 0xC6, 0x3B, 0x6A,
                            0x99, 0x1F, 0x6F, 0xB2, 0xD5, 0x69}));
}

TEST(CifradoPunches, deciphers_to_every_section_appended_in_order) {
  const std::vector<std::string> secciones = {
      "00123 05/03/24 08:07 12345 20\r\n00124 05/03/24 08:09 12345 21\r\n",
      "",
      "\n\n\n\n\n\n\n\n",
      std::string("bytes \x00\xFF\x0A\x0D\x80 any", 15),
      "no line end",
  };
  for (const auto& azar : {Secuencia(7), Secuencia(200), AzarDelSistema()}) {
    std::string cifrado, esperado;
    for (const auto& s : secciones) {
      cifrado = CifrarAgregando(cifrado, s, {}, azar);
      esperado += s;
      ASSERT_EQ(Descifrar(cifrado), esperado);
    }
  }
  // Other constants give another file that reads back only with them.
  const ConstantesCifrado otras{0x01, 0x02, 0x03, 0x05};
  const std::string cifrado = CifrarAgregando("", secciones[0], otras, Secuencia(7));
  EXPECT_EQ(Descifrar(cifrado, otras), secciones[0]);
  EXPECT_NE(cifrado, CifrarAgregando("", secciones[0], {}, Secuencia(7)));
}

TEST(CifradoPunches, a_new_file_is_header_body_and_fillers_with_the_method_in_bits_2_to_4) {
  const std::string plano = "line one\r\nline two\r\nline three\r\n";
  for (uint8_t semilla = 0; semilla < 40; ++semilla) {
    const std::string c = CifrarAgregando("", plano, {}, Secuencia(semilla));
    EXPECT_GE(c.size(), 4 + plano.size());
    EXPECT_LE(c.size(), 4 + plano.size() + 3 * 3);
    uint8_t x = semilla;  // the first draw is the method number
    x = static_cast<uint8_t>(x * 73 + 41);
    EXPECT_EQ((At(c, 1) >> 2) & 7, x & 7);
  }
  EXPECT_EQ(CifrarAgregando("", "", {}, Secuencia(3)).size(), 4u);
}

TEST(CifradoPunches, appending_renews_the_key_rechains_the_file_and_keeps_its_length) {
  const auto azar = Secuencia(1);
  const std::string antes = CifrarAgregando("", "A\r\nB\r\n", {}, azar);
  const std::string despues = CifrarAgregando(antes, "", {}, azar);  // renews the key only
  ASSERT_EQ(despues.size(), antes.size());
  EXPECT_EQ(At(despues, 1) & 0x1F, At(antes, 1) & 0x1F);
  ASSERT_NE(At(despues, 1), At(antes, 1));  // this draw renews bits 5 to 7
  for (size_t p = 2; p <= antes.size(); ++p) EXPECT_NE(At(despues, p), At(antes, p)) << p;
  EXPECT_EQ(Descifrar(despues), "A\r\nB\r\n");
}

TEST(EncriptarArchivo, appends_to_the_enciphered_file_as_the_format_in_memory_does) {
  EntornoPrueba p;
  const auto cifrado = p.entorno.Archivo("PUNCH.ENC");
  const auto azar = Secuencia(9);
  const auto referencia = Secuencia(9);

  ASSERT_TRUE(EncriptarArchivo(cifrado, "first\r\n", {}, azar));
  std::string esperado = CifrarAgregando("", "first\r\n", {}, referencia);
  EXPECT_EQ(p.Leer("PUNCH.ENC"), esperado);
  ASSERT_TRUE(EncriptarArchivo(cifrado, "second\r\n", {}, azar));
  esperado = CifrarAgregando(esperado, "second\r\n", {}, referencia);
  EXPECT_EQ(p.Leer("PUNCH.ENC"), esperado);
  EXPECT_EQ(Descifrar(p.Leer("PUNCH.ENC")), "first\r\nsecond\r\n");
  // One file, and no temporary one left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(p.temporal.Ruta()),
                          std::filesystem::directory_iterator()),
            1);

  // A target that exists but cannot be read is not replaced.
  std::filesystem::create_directory(p.entorno.Archivo("DIR.ENC"));
  EXPECT_FALSE(EncriptarArchivo(p.entorno.Archivo("DIR.ENC"), "x\r\n", {}, azar));
  EXPECT_TRUE(std::filesystem::is_directory(p.entorno.Archivo("DIR.ENC")));
}

TEST(CifradoAgregado, the_old_file_may_come_in_pieces_of_any_size) {
  std::string viejo;
  for (int i = 0; i < 300; ++i) viejo += "00123 05/03/24 08:07 12345 20\r\n";
  viejo = CifrarAgregando("", viejo, {}, Secuencia(4));
  const std::string entero = CifrarAgregando(viejo, "C\r\n", {}, Secuencia(11));
  for (std::size_t pieza : {1u, 7u, 8u, 9u, 4096u}) {
    const auto azar = Secuencia(11);
    CifradoAgregado c({}, azar);
    std::string s = viejo;
    for (std::size_t p = 0; p < s.size(); p += pieza) c.Recifrar(s.data() + p, std::min(pieza, s.size() - p));
    s += c.Agregar("C\r\n");
    EXPECT_EQ(s, entero) << pieza;
  }
}

}  // namespace
}  // namespace vw

namespace vw {
namespace {

// The settings keep the constants as numbers; the defaults there must be
// the cipher's own, or files written before a settings file existed could
// not be read back.
TEST(ConstantesDeAjustes, the_settings_defaults_are_the_cipher_defaults) {
  EXPECT_EQ(ConstantesDeAjustes(kConstantesCifradoPorDefecto), ConstantesCifrado{});
}

}  // namespace
}  // namespace vw
