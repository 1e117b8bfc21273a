// The older module's configuration block: the values the technician sees,
// the changes written back, and the password never sent back nor kept.
#include "fingerprint/older_module_config.h"

#include <gtest/gtest.h>

#include "link/memory.h"
#include "platform/testing/entorno_prueba.h"

namespace vw::huella::anterior {
namespace {

// Builds a 64-byte block with numbers stored low byte first: 00 01 at offset 18 is 0x0100 = 256,
// and 80 25 00 00 at offset 38 is 0x2580 = 9600. Each value differs, so one read at a wrong offset
// shows up.
std::string Bloque() {
  std::string b(64, '\0');
  b.replace(2, 6, "SECRET");
  b[18] = 0x00;
  b[19] = 0x01;  // 256
  b[20] = 2;
  b[24] = 1;
  b.replace(38, 4, std::string("\x80\x25\x00\x00", 4));  // 9600
  b.replace(42, 4, std::string("\x00\xC2\x01\x00", 4));  // 115200
  b[60] = 0x33;  // a byte of the module's own
  return b;
}

TEST(OlderModuleConfig, the_values_read_at_their_offsets) {
  const auto c = LeerConfiguracion(Bloque());
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->hayClave);
  EXPECT_EQ(c->valores, (std::array<uint32_t, 5>{256, 2, 1, 9600, 115200}));
  // The last value takes offsets 42 to 45, so 45 bytes end one short of it and the whole block is
  // refused.
  EXPECT_FALSE(LeerConfiguracion(std::string(45, '\0')));
}

TEST(OlderModuleConfig, a_change_puts_the_values_in_place_zeroes_the_password_and_keeps_the_rest) {
  const auto c = CambiarConfiguracion(Bloque(), {"16384", "3", "2", "57600", "162500"});
  ASSERT_FALSE(c.invalido);
  // 16384 is 0x4000, stored as 00 40; below, 57600 is 0xE100, stored as 00 E1 00 00.
  EXPECT_EQ(HexDeBytes(c.datos.substr(18, 2)), "0040");
  EXPECT_EQ(HexDeBytes(c.datos.substr(38, 4)), "00E10000");
  // All 16 bytes from offset 2 must be zero, not just the six that held SECRET.
  EXPECT_EQ(c.datos.substr(2, 16), std::string(16, '\0'));
  EXPECT_EQ(c.datos[60], 0x33);
  EXPECT_EQ(c.datos.size(), 64u);

  // 70000 does not fit the two bytes at offset 18, whose limit is 65535.
  EXPECT_EQ(CambiarConfiguracion(Bloque(), {"70000", "3", "2", "9600", "9600"}).invalido,
            ValorConfiguracion::TamanoDatosPersona);
  EXPECT_EQ(CambiarConfiguracion(Bloque(), {"256", "3", "x", "9600", "9600"}).invalido,
            ValorConfiguracion::NivelSeguridad);
}

TEST(OlderModuleConfig, mc_txt_keeps_both_blocks_without_the_password) {
  EntornoPrueba ep;
  const auto c = CambiarConfiguracion(Bloque(), {"256", "2", "1", "9600", "115200"});
  ASSERT_TRUE(GuardarConfiguracionModulo(ep.entorno.carpeta, Bloque(), c.datos));
  const std::string texto = ep.Leer("MC.txt");
  // The file holds hex text, so the password is searched for in its hex form; a search for the
  // plain word would pass even if it had leaked.
  EXPECT_EQ(texto.find(HexDeBytes("SECRET")), std::string::npos);
  EXPECT_EQ(texto, HexDeBytes(SinClave(Bloque())) + "\r\n" + HexDeBytes(c.datos) + "\r\n");
}

}  // namespace
}  // namespace vw::huella::anterior
