/*
 * Checks the three steps that add raw key events to an X input selection without losing what the
 * toolkit selected there: read the device's mask from the server's reply, set or clear the raw key
 * bits, and build the request with the result. The order matters because a new selection replaces
 * the client's old mask for that device and window, so the bits already there must be sent again.
 */
#include "app/ui/raw_key_selection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace vw {
namespace {

// Event type n is bit n of the mask: 13 and 14 give 0x2000 + 0x4000.
constexpr std::uint32_t kCrudas = 0x6000;  // raw key press and release
// Bits 1, 11 and 12: 0x2 + 0x800 + 0x1000.
constexpr std::uint32_t kDelToolkit = 0x1802;  // device changed, hierarchy, property

// The server's reply naming these masks, each a device and its words.
std::vector<unsigned char> Respuesta(const std::vector<std::pair<std::uint16_t, MascaraEventosX>>& mascaras) {
  // A 32-byte header comes first: 1 in byte 0 marks a reply, bytes 4 to 7 hold the length and
  // bytes 8 and 9 the number of masks.
  std::vector<unsigned char> r(32, 0);
  r[0] = 1;
  const auto n = static_cast<std::uint16_t>(mascaras.size());
  std::memcpy(r.data() + 8, &n, 2);
  for (const auto& [dispositivo, palabras] : mascaras) {
    const auto largo = static_cast<std::uint16_t>(palabras.size());
    r.insert(r.end(), reinterpret_cast<const unsigned char*>(&dispositivo),
             reinterpret_cast<const unsigned char*>(&dispositivo) + 2);
    r.insert(r.end(), reinterpret_cast<const unsigned char*>(&largo), reinterpret_cast<const unsigned char*>(&largo) + 2);
    for (std::uint32_t w : palabras)
      r.insert(r.end(), reinterpret_cast<const unsigned char*>(&w), reinterpret_cast<const unsigned char*>(&w) + 4);
  }
  // The length counts 4-byte units after the header: masks of one and two words take 8 + 12 bytes,
  // so 5.
  const auto palabras = static_cast<std::uint32_t>((r.size() - 32) / 4);
  std::memcpy(r.data() + 4, &palabras, 4);
  return r;
}

TEST(SeleccionDeTeclasCrudas, the_toolkits_bits_stay_whatever_the_program_asks_or_stops_asking) {
  // Device 1 comes first, so reaching device 0 means stepping over an entry by its own word count.
  const std::vector<unsigned char> r = Respuesta({{1, {0xFF}}, {0, {kDelToolkit, 0x10}}});
  const auto mascara = MascaraDeDispositivo(r, 0);
  ASSERT_TRUE(mascara);
  EXPECT_EQ(*mascara, (MascaraEventosX{kDelToolkit, 0x10}));
  const MascaraEventosX con = ConTeclasCrudas(*mascara, true);
  EXPECT_EQ(con, (MascaraEventosX{kDelToolkit | kCrudas, 0x10}));
  EXPECT_TRUE(PideTeclasCrudas(con));
  EXPECT_EQ(ConTeclasCrudas(con, false), *mascara);
  EXPECT_FALSE(PideTeclasCrudas(*mascara));
  // Nothing asked for that device yet: the raw keys alone, then nothing.
  EXPECT_EQ(ConTeclasCrudas({}, true), MascaraEventosX{kCrudas});
  // Once its last bit is cleared the mask is empty, not one zero word.
  EXPECT_TRUE(ConTeclasCrudas(MascaraEventosX{kCrudas}, false).empty());
}

TEST(SeleccionDeTeclasCrudas, a_reply_is_read_only_when_whole) {
  // A whole reply without the device gives an empty mask, which differs from the missing value an
  // unreadable reply gives.
  EXPECT_EQ(MascaraDeDispositivo(Respuesta({}), 0), MascaraEventosX{});
  EXPECT_EQ(MascaraDeDispositivo(Respuesta({{2, {7}}}), 0), MascaraEventosX{});
  std::vector<unsigned char> cortada = Respuesta({{0, {kDelToolkit}}});
  // Leaves 39 of 40 bytes, while the header still announces two units.
  cortada.pop_back();
  EXPECT_FALSE(MascaraDeDispositivo(cortada, 0));
  std::vector<unsigned char> mentida = Respuesta({{0, {kDelToolkit}}});
  // Byte 34 starts the word count: 9 words would need 36 bytes and only 4 follow.
  mentida[34] = 9;  // a mask longer than the reply
  EXPECT_FALSE(MascaraDeDispositivo(mentida, 0));
  std::vector<unsigned char> error = Respuesta({});
  error[0] = 0;
  EXPECT_FALSE(MascaraDeDispositivo(error, 0));
}

TEST(SeleccionDeTeclasCrudas, the_request_carries_the_whole_mask) {
  const std::vector<unsigned char> p = PedidoElegirEventos(0x1234, 0, {kDelToolkit | kCrudas, 0x10});
  // 12 bytes of header, 4 for the device and word count, and 8 for two words; the length field
  // holds 24 / 4 = 6.
  ASSERT_EQ(p.size(), 24u);
  std::uint16_t largo = 0, mascaras = 0, palabras = 0;
  std::uint32_t ventana = 0, primera = 0;
  std::memcpy(&largo, p.data() + 2, 2);
  std::memcpy(&ventana, p.data() + 4, 4);
  std::memcpy(&mascaras, p.data() + 8, 2);
  std::memcpy(&palabras, p.data() + 14, 2);
  std::memcpy(&primera, p.data() + 16, 4);
  EXPECT_EQ(p[1], 46);
  EXPECT_EQ(largo, 6);
  EXPECT_EQ(ventana, 0x1234u);
  EXPECT_EQ(mascaras, 1);
  EXPECT_EQ(palabras, 2);
  EXPECT_EQ(primera, kDelToolkit | kCrudas);
  EXPECT_EQ(PedidoElegirEventos(1, 0, {}).size(), 20u) << "nothing asked: one empty word";
}

}  // namespace
}  // namespace vw
