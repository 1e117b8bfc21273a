// The configuration listing of the 24-bit-address models and its way back.
#include <gtest/gtest.h>

#include "parameters/console24.h"

namespace vw {
namespace {

std::string Bloque() {
  std::string b;
  for (int k = 0; k < 1024; ++k) {
    const char* d = "0123456789ABCDEF";
    b += d[(k >> 4) & 15];
    b += d[k & 15];
  }
  return b;
}

TEST(Consola24, listing_lines) {
  std::string b = Bloque();
  b.replace(0x40, 2, "1F");
  const Listado24 l = ListarConfiguracion24(
      {"020 Tipo de lector", "030-033 Clave", "034-040 libre", "comentario", "388-3FF fin libre", "3A0 no leida"}, b);
  ASSERT_EQ(l.lineas.size(), 2u);
  EXPECT_EQ(l.lineas[0], "020    =  1F   Tipo de lector");
  EXPECT_EQ(l.lineas[1], "030-033=  30313233    Clave");
  EXPECT_TRUE(l.completo);
  EXPECT_FALSE(ListarConfiguracion24({"020 x"}, b).completo);
}

TEST(Consola24, listing_back_into_the_bytes) {
  const std::string b = Bloque();
  const Listado24 l = ListarConfiguracion24({"020-100 a", "101-386 b", "387 c", "400 fin"}, b);
  const Imagen24 img = ArmarConfiguracion24(l.lineas, b.size());
  ASSERT_TRUE(img.hex) << img.motivo;
  EXPECT_EQ(*img.hex, b.substr(64, 1742));
  // A free range goes out as FF; a value typed in lower case as typed.
  const Imagen24 libre = ArmarConfiguracion24({"020    =  ab   x", "387    =  00   y"}, b.size());
  ASSERT_TRUE(libre.hex);
  EXPECT_EQ(libre.hex->substr(0, 4), "abFF");
}

TEST(Consola24, refused_listings) {
  const std::size_t largo = 2048;
  EXPECT_FALSE(ArmarConfiguracion24({"020    =  00   x"}, largo).hex);             // no 387
  EXPECT_FALSE(ArmarConfiguracion24({"020    =  zz   x", "387    =  00"}, largo).hex);  // not hex
  EXPECT_FALSE(ArmarConfiguracion24({"400    =  00   x", "387    =  00"}, largo).hex);  // past the block
  EXPECT_FALSE(ArmarConfiguracion24({"387    =  00"}, 128).hex);                    // no block read
  EXPECT_EQ(ListadoPx(Bloque()), (std::vector<std::string>{"0C", "20", "21", "22", "23", "24", "26", "27", "28"}));
}

}  // namespace
}  // namespace vw
