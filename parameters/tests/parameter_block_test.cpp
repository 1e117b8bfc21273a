// Decoding a clock's parameter block into the option menus and values,
// from the examples of the block's layout.
#include <gtest/gtest.h>

#include "parameters/parameter_block.h"

namespace vw {
namespace {

// A 128-byte block of zeros with some bytes set.
std::string Bloque(std::initializer_list<std::pair<int, int>> bytes) {
  // Two hex digits hold one byte, so byte k sits at characters 2k and 2k+1, high half first.
  // {0x2D, 0x50} puts '5' at 90 and '0' at 91. Neither number is checked here: offsets must stay
  // below 128 and values below 256, or the writes and the digit lookup run out of range.
  std::string hex(256, '0');
  const char* d = "0123456789ABCDEF";
  for (auto [k, v] : bytes) {
    hex[static_cast<size_t>(2 * k)] = d[v >> 4];
    hex[static_cast<size_t>(2 * k + 1)] = d[v & 15];
  }
  return hex;
}

// What one decode fills, kept together so that the result of one read can be handed to the next.
// The menus start from Diseno(), which already has items marked, so an item found marked need not
// come from the block.
struct Decodificado {
  MenusParametros m = MenusParametros::Diseno();
  VariablesParametros v;
  int digitos = 0;
  std::string borrado;
  bool ok = false;
};

// The state comes in by value: the caller's copy stays as it was, and the returned one shows what
// the decode changed and what it left alone. The total of cards is fixed at 2000, which the
// expected sizes of table 2 below rest on.
Decodificado Decodificar(const std::string& hex, Modelo modelo, Decodificado d = {}) {
  d.ok = DecodificarBloque(hex, modelo, 2000, d.m, d.v, d.digitos, d.borrado);
  return d;
}

// With 0x02 in byte 01 the entry mark set beforehand must survive. The second read, on top of the
// first, has both low bits set (3): that marks the exits and clears the entries.
TEST(Decodificacion, flags_byte_two_leaves_entries_and_exits_as_they_were) {
  Decodificado d;
  d.m.dentrada.marcado = true;
  d = Decodificar(Bloque({{0x01, 0x02}}), Modelo::Vorn, d);
  EXPECT_TRUE(d.m.dentrada.marcado);
  EXPECT_FALSE(d.m.dsalida.marcado);
  d = Decodificar(Bloque({{0x01, 0x03 | 0x04 | 0x10 | 0x40}}), Modelo::Vorn, d);
  EXPECT_FALSE(d.m.dentrada.marcado);
  EXPECT_TRUE(d.m.dsalida.marcado);
  EXPECT_TRUE(d.m.AntiPassBack.marcado && d.m.Abrepuerta.marcado && d.m.regisuspe.marcado);
}

// Byte 06 holds the type as a character, and the menu index does not follow from it: '5' is item 6
// and 'E' is item 5. The loop goes over all 12 items, so a second mark left from the design also
// fails. For 'A' the index -1 matches no item, and the type stays empty.
TEST(Decodificacion, card_type_checks_its_item_or_none) {
  struct Caso {
    int byte;
    int item;  // -1 none
    std::string tipo;
  };
  for (const Caso& c : {Caso{'5', 6, "5"}, Caso{'0', 0, "0"}, Caso{'E', 5, "E"}, Caso{'x', 11, "x"},
                        Caso{'A', -1, ""}}) {
    const Decodificado d = Decodificar(Bloque({{0x06, c.byte}}), Modelo::Kora);
    EXPECT_EQ(d.v.TipoLector, c.tipo) << c.byte;
    for (int i = 0; i < 12; ++i) EXPECT_EQ(d.m.CardType[static_cast<size_t>(i)].marcado, i == c.item) << c.byte;
  }
}

// 0x50 means serial, 0x10 alone parallel, and neither bit the line printer. The three marks are
// checked together since one choice must clear the others.
TEST(Decodificacion, printer_from_byte_2d) {
  struct Caso {
    int byte;
    bool serial, paralela, linea;
  };
  for (const Caso& c : {Caso{0x50, true, false, false}, Caso{0x10, false, true, false}, Caso{0x00, false, false, true}}) {
    const Decodificado d = Decodificar(Bloque({{0x2D, c.byte}}), Modelo::Vorn);
    EXPECT_EQ(d.m.prnticketEPS.marcado, c.serial) << c.byte;
    EXPECT_EQ(d.m.prnticketCIT.marcado, c.paralela) << c.byte;
    EXPECT_EQ(d.m.prnlinea.marcado, c.linea) << c.byte;
  }
}

TEST(Decodificacion, special_cards_of_vorn_and_vrn8_and_kora_keeps_captions) {
  // The number is stored low byte first: 0x05 + 0x01 * 256 = 261.
  Decodificado vorn = Decodificar(Bloque({{0x12, 0x05}, {0x13, 0x01}}), Modelo::Vorn);
  EXPECT_EQ(vorn.v.TarjetaAltasBajas, "261");
  EXPECT_EQ(vorn.m.valorEspecial[AltasBajas], "261");
  EXPECT_EQ(vorn.borrado, "0");
  // The VRN8 keeps the same card at byte 40 instead of 12. The 0x99 in byte 43 lies just past its
  // three bytes and must not get into the number.
  const Decodificado vrn8 = Decodificar(Bloque({{0x40, 0x05}, {0x41, 0x01}, {0x43, 0x99}}), Modelo::Vrn8);
  EXPECT_EQ(vrn8.v.TarjetaAltasBajas, "261");
  // A KORA after the VORN: no cards, the captions as the VORN left them.
  const Decodificado kora = Decodificar(Bloque({}), Modelo::Kora, vorn);
  EXPECT_EQ(kora.v.TarjetaAltasBajas, "");
  EXPECT_EQ(kora.borrado, "");
  EXPECT_EQ(kora.m.valorEspecial[AltasBajas], "261");
}

TEST(Decodificacion, reader_with_fingerprint_sensor_and_fingerprint_cards) {
  // The reader's own byte gives the low eight bits: 0x81 marks items 0 and 7. Byte 48 brings in
  // the values above them, so the sum is 129 + 256 + 512 = 897.
  const Decodificado d = Decodificar(Bloque({{0x06, '9'}, {0x20, 0x81}, {0x48, 0x01}}), Modelo::Vorn);
  EXPECT_EQ(d.v.UsoLector1, 0x81 + 256 + 512);
  EXPECT_TRUE(d.m.Huella1.marcado);
  EXPECT_TRUE(d.m.menulec1[0].marcado && d.m.menulec1[7].marcado && !d.m.menulec1[1].marcado);
  // On a VRN8 byte 48 belongs to the supervisor card: no sensor from it.
  const Decodificado v8 = Decodificar(Bloque({{0x06, '9'}, {0x20, 0x81}, {0x48, 0x01}}), Modelo::Vrn8);
  EXPECT_EQ(v8.v.UsoLector1, 0x81);
  EXPECT_FALSE(v8.m.Huella1.marcado);
}

TEST(Decodificacion, card_format_image) {
  // Bytes 28 to 2C are literal length, literal place, digit count, digit place and image length.
  // Here five digits from place 3 in an image of 10 give three blanks, five stars and two blanks.
  // The literal's characters, when its length is not 0, start at byte 30.
  Decodificado d = Decodificar(Bloque({{0x28, 0}, {0x29, 0}, {0x2A, 5}, {0x2B, 3}, {0x2C, 10}}), Modelo::Kora);
  EXPECT_EQ(d.v.FormatoTarjeta, "___*****__");
  EXPECT_EQ(d.digitos, 5);
  d = Decodificar(Bloque({{0x28, 2}, {0x29, 0}, {0x2A, 5}, {0x2B, 3}, {0x2C, 10}, {0x30, 'A'}, {0x31, 'B'}}),
                  Modelo::Kora);
  EXPECT_EQ(d.v.FormatoTarjeta, "AB_*****__");
  // Digits past the image are dropped; a place past it places nothing.
  EXPECT_EQ(ImagenTarjeta(6, "", 0, 5, 3), "___***");
  EXPECT_EQ(ImagenTarjeta(4, "XY", 9, 3, 7), "____");
}

TEST(Decodificacion, function_keys_sensors_and_door_times_by_model) {
  // F2 not enabled, F1 by card; sensor 1 normally open with door bell.
  const std::string b = Bloque({{0x2D, 0x0D}, {0x26, 0x81}, {0x07, 0x21}, {0x18, 11}, {0x4A, 20}, {0x00, 50}});
  const Decodificado vorn = Decodificar(b, Modelo::Vorn);
  EXPECT_FALSE(vorn.m.fn_xtoc[0].marcado);
  EXPECT_TRUE(vorn.m.fn_xtoc[4].marcado);
  EXPECT_FALSE(vorn.m.fn_xtoc[1].habilitado);
  EXPECT_TRUE(vorn.m.UsoSens1[0].marcado && vorn.m.S1NA.marcado && vorn.m.UsoSens1[1].marcado);
  EXPECT_FALSE(vorn.m.UsoSens2[0].marcado);
  EXPECT_DOUBLE_EQ(vorn.v.TiempoAbrepuerta, 5.5);
  EXPECT_DOUBLE_EQ(vorn.v.TiempoPuertaAbierta, 10);
  EXPECT_EQ(vorn.v.CacheoBloque, 50);
  const Decodificado kora = Decodificar(b, Modelo::Kora);
  EXPECT_DOUBLE_EQ(kora.v.TiempoAbrepuerta, 0x81 / 2.0);
  for (const Item& i : kora.m.fn_xtoc) EXPECT_FALSE(i.habilitado || i.marcado);
  // The sensor items are left as the design has them.
  EXPECT_TRUE(kora.m.UsoSens2[0].marcado);
}

TEST(Decodificacion, double_table_and_its_sizes) {
  // 0x55 in byte 4F turns the double table on. Table 1 is in bytes 4D and 4E, low byte first: 0xB0
  // + 0x04 * 256 = 1200. Table 2 is not stored but is what remains of the total, 2000 - 1200 =
  // 800.
  const Decodificado d =
      Decodificar(Bloque({{0x4F, 0x55}, {0x4D, 0xB0}, {0x4E, 0x04}, {0x41, 0x04}, {0x45, 0x08}}), Modelo::Kora);
  EXPECT_TRUE(d.m.DobleTH.marcado);
  EXPECT_EQ(d.m.tabla1, 1200);
  EXPECT_EQ(d.m.tabla2, 800);
  EXPECT_TRUE(d.m.tablaLector[0][0] && !d.m.tablaLector[0][1] && d.m.tablaLector[2][1]);
  EXPECT_EQ(TotalHabilitados(Bloque({{0x01, 0x10}})), 5000);
}

TEST(Decodificacion, the_size_lists_offer_what_the_block_holds) {
  // 5000 cards (bit 4 of byte 01), 1200 of them in table 1: the lists
  // must be able to show 1200 and 3800, which are no steps of theirs.
  const std::string hex = Bloque({{0x01, 0x10}, {0x4F, 0x55}, {0x4D, 0xB0}, {0x4E, 0x04}});
  // The total has to be taken from the block before decoding, because table 2 is worked out from
  // it: 5000 - 1200 = 3800. With the 2000 of the helper it would come out as 800.
  const int total = TotalHabilitados(hex);
  Decodificado d;
  d.ok = DecodificarBloque(hex, Modelo::Vorn, total, d.m, d.v, d.digitos, d.borrado);
  EXPECT_EQ(d.m.tabla1, 1200);
  EXPECT_EQ(d.m.tabla2, 3800);
  EXPECT_EQ(TamanosTablas(total, d.m.tabla1, d.m.tabla2),
            (std::vector<int>{0, 1000, 1200, 2000, 3000, 3800, 4000, 5000}));
  // Sizes that are already steps, as 2000 and 0 are here, appear once and not twice.
  EXPECT_EQ(TamanosTablas(2000, 2000, 0), (std::vector<int>{0, 500, 1000, 1500, 2000}));
  // A table 1 larger than the total leaves nothing to table 2.
  const Decodificado grande = Decodificar(Bloque({{0x4F, 0x55}, {0x4D, 0x70}, {0x4E, 0x17}}), Modelo::Kora);
  // 0x70 + 0x17 * 256 = 6000, more than the total of 2000. The remainder stops at 0 instead of
  // going to -4000.
  EXPECT_EQ(grande.m.tabla1, 6000);
  EXPECT_EQ(grande.m.tabla2, 0);
}

TEST(Decodificacion, nothing_decoded_from_an_empty_or_bad_block_or_other_model) {
  for (const auto& [hex, modelo] : std::vector<std::pair<std::string, Modelo>>{
           {"", Modelo::Vorn}, {std::string(255, '0') + "G", Modelo::Vorn}, {Bloque({}), Modelo::Px}}) {
    Decodificado d;
    // A mark set beforehand shows whether a refused decode touched the menus. The second block has
    // the right length and its only bad digit is the last one, so the whole text must be checked
    // before anything is stored.
    d.m.dentrada.marcado = true;
    d = Decodificar(hex, modelo, d);
    EXPECT_FALSE(d.ok);
    EXPECT_TRUE(d.m.dentrada.marcado);
  }
}

TEST(Menus, enabled_by_model) {
  MenusParametros m;
  m.modem.habilitado = false;
  HabilitarMenus(Modelo::Vorn, m);
  EXPECT_TRUE(m.Aplicar && m.Tecnico && m.Lectores && m.mcomedor.habilitado);
  EXPECT_FALSE(m.modem.habilitado);  // never enabled by a read
  // The same menus go from VORN to KORA, so what the new model lacks has to be switched off, not
  // just left alone.
  HabilitarMenus(Modelo::Kora, m);
  EXPECT_FALSE(m.mcomedor.habilitado);
  // Fresh menus for this model, so that nothing the VORN enabled can be mistaken for its own.
  MenusParametros nw;
  HabilitarMenus(Modelo::Nwl1, nw);
  EXPECT_TRUE(nw.Misce && nw.Modulos && nw.Tecnico);
  EXPECT_FALSE(nw.Aplicar || nw.Lectores || nw.AntiPassBack.habilitado);
  MenusParametros px;
  HabilitarMenus(Modelo::Px, px);
  EXPECT_TRUE(px.Misce);
  EXPECT_FALSE(px.Aplicar || px.Tecnico);
}

}  // namespace
}  // namespace vw
