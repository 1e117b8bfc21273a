// The punch records of the clocks as capture lines: the record-by-record
// frames with the year rule, the sequence check and the canteen price, the
// NW ring and the VORN ring.
#include "punches/record_decoders.h"

#include <gtest/gtest.h>

#include "punches/vorn_ring_decoder.h"
#include "platform/runtime.h"

namespace vw {
namespace {

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

TEST(RecordDecoders, year_rule_dates_each_frame_against_the_pc_date) {
  struct Caso {
    FechaHora pc;
    std::string mes, dia, esperado;
  };
  const FechaHora junio{2018, 6, 15, 9, 0, 0};
  const std::vector<Caso> casos{
      {junio, "06", "10", "10/06/18"},
      {junio, "06", "20", "20/05/17"},
      {junio, "07", "03", "03/06/18"},
      {junio, "07", "20", "20/05/17"},
      {junio, "08", "25", "25/08/17"},
      {{2018, 12, 31, 9, 0, 0}, "01", "02", "02/12/18"},
      {{2019, 1, 5, 9, 0, 0}, "12", "31", "31/12/18"},
      {{2019, 1, 5, 9, 0, 0}, "01", "20", "20/12/18"},
      {{2000, 3, 5, 9, 0, 0}, "11", "20", "20/11/99"},
  };
  for (const auto& c : casos) {
    const MesAnio m = InferirAnio(c.mes, c.dia, FechasParaAnio(c.pc));
    EXPECT_EQ(c.dia + "/" + m.mes + "/" + m.anio, c.esperado) << c.mes << "/" << c.dia;
  }
}

TEST(RecordDecoders, record_frame_becomes_a_capture_line) {
  const FechasPc pc = FechasParaAnio({2018, 6, 15, 9, 0, 0});
  // Code 20, June 10 at 08:05, card field of 5.
  RegistroFrame r = DecodificarRegistro("200610080501234", 5, "  123", pc);
  EXPECT_EQ(r.linea, "01234 10/06/18 08:05   123 20");
  EXPECT_EQ(r.sello, "06100805");
  EXPECT_EQ(r.fechaHora, "10/06/18 08:05");
  // A card field shorter than the width is padded from the left.
  r = DecodificarRegistro("2106100805123", 5, "  123", pc);
  EXPECT_EQ(r.linea, "00123 10/06/18 08:05   123 21");
  EXPECT_EQ(CampoRelojNumerico("00123"), "  123");
  EXPECT_EQ(CampoRelojNumerico("12345"), "12345");
  // A serial that reads as no number an int64 holds gives the clock field of
  // one that is no number.
  EXPECT_EQ(CampoRelojNumerico("1e300"), "    0");
  EXPECT_EQ(CampoRelojNumerico("9e99"), "    0");
  EXPECT_EQ(CampoRelojNumerico("abcde"), "    0");
}

TEST(RecordDecoders, sequence_check_flags_a_step_back_but_not_the_year_end) {
  EXPECT_TRUE(FueraDeSecuencia("06101159", "06101200"));
  EXPECT_FALSE(FueraDeSecuencia("06101200", "06101159"));
  EXPECT_FALSE(FueraDeSecuencia("01010001", "12312359"));
  EXPECT_FALSE(FueraDeSecuencia("06101200", "06101200"));
}

TEST(RecordDecoders, card_width_by_model_and_layout) {
  EXPECT_EQ(AnchoTarjeta(ModeloDeNombre("KORA"), 5, ""), 5);
  EXPECT_EQ(AnchoTarjeta(ModeloDeNombre("PX"), 4, ""), 5);
  EXPECT_EQ(AnchoTarjeta(ModeloDeNombre("R57"), 12, ""), 12);
  EXPECT_EQ(AnchoTarjeta(ModeloDeNombre("NWC1"), 10, "3 0\\tttttttt dd/mm/yy"), 8);
  EXPECT_EQ(AnchoTarjeta(ModeloDeNombre("NWL1"), 10, "3 0\\ttttt dd/mm/yy"), 5);
  EXPECT_EQ(AnchoTarjeta(ModeloDeNombre("NWM1"), 10, "3 0\\tt dd/mm/yy"), 2);
  EXPECT_EQ(AnchoTarjeta(ModeloDeNombre("NWM1"), 10, "3 0\\" + std::string(15, 't')), 8);
}

TEST(RecordDecoders, nw_ring_block_and_its_segments) {
  // End pointer 0x8030, transmit 0x8000: one segment of 48 bytes.
  BloqueAnillo b = LeerBloqueAnilloNw("00803018060080000000000000000000");
  ASSERT_TRUE(b.valido);
  EXPECT_EQ(b.fin, 0x8030);
  EXPECT_EQ(b.transmision, 0x8000);
  EXPECT_EQ(b.anio, "18");
  EXPECT_EQ(b.mes, "06");
  EXPECT_EQ(BytesSegmentos(SegmentosAnilloNw(0x8000, 0x8030)), 48);
  // Wrapped: 0xFFF4 to the top, then 0x8000 to 0x800C.
  auto s = SegmentosAnilloNw(0xFFF4, 0x800C);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].desde, 0xFFF4);
  EXPECT_EQ(s[0].bytes, 12);
  EXPECT_EQ(s[1].desde, 0x8000);
  EXPECT_EQ(s[1].bytes, 12);
  EXPECT_TRUE(SegmentosAnilloNw(0x9000, 0x9000).empty());
  // Pointers outside the ring, as a blank memory gives them, are refused.
  EXPECT_FALSE(LeerBloqueAnilloNw("00FFFF00000000000000000000000000").valido);
  EXPECT_FALSE(LeerBloqueAnilloNw("00001000000000100000000000000000").valido);
}

TEST(RecordDecoders, nw_records_date_records_and_month_rollover) {
  // Date record 18/06, then a punch of minute 22085 (day 15, 08:05) with
  // code index 2 (S1) and card bits 27-24 = 5.
  std::string ring = Bytes({0, 0, 0x18, 0x06, 0, 0}) + Bytes({0x45, 0, 0x04, 0xD2, 0x56, 0x45});
  DecodificacionNw d = DecodificarAnilloNw(ring, "17", "01", 8, "  123");
  ASSERT_EQ(d.lineas.size(), 1u);
  EXPECT_EQ(d.lineas[0].linea, "83887314 15/06/18 08:05   123 S1");
  EXPECT_EQ(d.anio, "18");
  EXPECT_EQ(d.mes, "06");
  // Day 28 then day 2: the second is in the next month (and year).
  const int m28 = 28 * 1440, m2 = 2 * 1440;
  ring = Bytes({0, 0, 0x24, 0x12, 0, 0}) + Bytes({0xE0, 0, 0, 7, m28 >> 8, m28 & 255}) +
         Bytes({0, 0, 0, 7, m2 >> 8, m2 & 255});
  d = DecodificarAnilloNw(ring, "00", "00", 10, "  123");
  ASSERT_EQ(d.lineas.size(), 2u);
  EXPECT_EQ(d.lineas[0].linea, "000000007 28/12/24 00:00   123 X4");
  EXPECT_EQ(d.lineas[1].fechaHora, "02/01/25 00:00");
  EXPECT_EQ(d.mes, "01");
  EXPECT_EQ(d.anio, "25");
  // After day 20 a day 10 stays in the month; a bad date record changes nothing.
  const int m20 = 20 * 1440, m10 = 10 * 1440;
  ring = Bytes({0, 0, 0xA0, 0x13, 0, 0}) + Bytes({0, 0, 0, 1, m20 >> 8, m20 & 255}) +
         Bytes({0, 0, 0, 1, m10 >> 8, m10 & 255}) + Bytes({1, 2, 3});
  d = DecodificarAnilloNw(ring, "24", "03", 8, "  123");
  ASSERT_EQ(d.lineas.size(), 2u);
  EXPECT_EQ(d.lineas[1].fechaHora, "10/03/24 00:00");
}

TEST(RecordDecoders, vorn_ring_pointers_and_ranges) {
  // Parameter block: month 0x12 at byte 3, end 0xB110 at 12-13, transmit
  // 0xB100 at 14-15, counter 11520 at 16-17 (low byte first).
  std::string hex(256, '0');
  auto poner = [&](int byte, const std::string& dos) { hex.replace(2 * byte, 2, dos); };
  poner(3, "12");
  poner(12, "10");
  poner(13, "B1");
  poner(14, "00");
  poner(15, "B1");
  poner(16, "00");
  poner(17, "2D");
  PunterosAnilloVorn p = LeerPunterosAnillo(hex, "00");
  ASSERT_TRUE(p.valido) << p.parametrosIlegibles;
  EXPECT_EQ(p.mes, 12);
  EXPECT_EQ(p.contador, 11520);
  auto t = TramosAnillo(p);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].desde, 0xB100);
  EXPECT_EQ(t[0].hasta, 0xB10C);
  // Wrapped: transmit 0xFFE0, end 0xB008 with the ring at 0xB000.
  poner(12, "08");
  poner(13, "B0");
  poner(14, "E0");
  poner(15, "FF");
  t = TramosAnillo(LeerPunterosAnillo(hex, "00"));
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].desde, 0xFFE0);
  EXPECT_EQ(t[0].hasta, 0xFFEC);
  EXPECT_EQ(t[1].desde, 0xB000);
  EXPECT_EQ(t[1].hasta, 0xB004);
  // End pointer 0xFFF8 with the ring at 0xD000 stands for 0xD008.
  poner(12, "F8");
  poner(13, "FF");
  poner(14, "00");
  poner(15, "D0");
  p = LeerPunterosAnillo(hex, "01");
  EXPECT_EQ(p.fin, 0xD008);
  // A pointer outside the ring or off a record is refused.
  poner(14, "02");
  poner(15, "D0");
  EXPECT_FALSE(LeerPunterosAnillo(hex, "01").valido);
  poner(14, "00");
  poner(15, "90");
  EXPECT_FALSE(LeerPunterosAnillo(hex, "01").valido);
}

// An end pointer equal to the transmit pointer is an empty ring; one at
// the top (0xFFF0) with the transmit pointer at the ring's start is a full
// one, the whole ring to read. Both pointers at the top: empty.
TEST(RecordDecoders, vorn_ring_full_to_the_top_is_not_empty) {
  auto punteros = [](const std::string& fin, const std::string& transmision) {
    std::string hex(256, '0');
    hex.replace(24, 4, fin);
    hex.replace(28, 4, transmision);
    return LeerPunterosAnillo(hex, "00");
  };
  const PunterosAnilloVorn lleno = punteros("F0FF", "00B0");
  ASSERT_TRUE(lleno.valido);
  const auto t = TramosAnillo(lleno);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].desde, 0xB000);
  EXPECT_EQ(t[0].hasta, 0xFFEC);
  EXPECT_EQ(DistanciaEnAnillo(lleno, lleno.transmision, lleno.fin), 0x4FF0);
  EXPECT_EQ(DistanciaEnAnillo(lleno, 0xFFF0, 0xFFF0), 0);
  EXPECT_EQ(DistanciaEnAnillo(lleno, 0xFFF0, 0xB008), 8);
  EXPECT_EQ(DistanciaEnAnillo(lleno, 0xC000, 0xFFF0), 0xFFF0 - 0xC000);
  for (const auto& [fin, transmision] : {std::pair{"00B0", "00B0"}, std::pair{"F0FF", "F0FF"}}) {
    const PunterosAnilloVorn vacio = punteros(fin, transmision);
    ASSERT_TRUE(vacio.valido);
    EXPECT_TRUE(TramosAnillo(vacio).empty()) << fin;
    EXPECT_EQ(DistanciaEnAnillo(vacio, vacio.transmision, vacio.fin), 0) << fin;
  }
}

// Where the pointers stand after an erase, from the transmit pointer the
// read began at, when the read took `leido` bytes.
TEST(RecordDecoders, vorn_ring_pointers_after_an_erase_stand_past_the_read) {
  struct Caso {
    const char* nombre;
    int64_t desde, leido, fin, transmision;
    AvanceAnillo esperado;
  };
  constexpr int64_t S = 0x4FF0;
  const Caso casos[] = {
      {"nada_borrado", 0xB100, 0x40, 0xB140, 0xB100, {0, 0x40, false}},
      {"borrado_lo_leido", 0xB100, 0x40, 0xB140, 0xB140, {0x40, 0x40, false}},
      {"borrado_con_uno_mas", 0xB100, 0x40, 0xB144, 0xB144, {0x44, 0x44, false}},
      {"borrado_en_parte", 0xB100, 0x40, 0xB140, 0xB120, {0x20, 0x40, false}},
      // A clock that lays its punches again after the erase may end a little
      // earlier than the read did.
      {"fin_antes_tras_borrar", 0xB000, 0x144, 0xB140, 0xB13C, {0x13C, 0x140, false}},
      {"lleno_sin_borrar", 0xB000, S, 0xFFF0, 0xB000, {0, S, false}},
      {"lleno_borrado_todo", 0xB000, S, 0xB000, 0xB000, {S, S, false}},
      {"lleno_borrado_todo_en_el_tope", 0xB000, S, 0xFFF0, 0xFFF0, {S, S, false}},
      {"lleno_borrado_y_una_nueva", 0xB000, S, 0xB004, 0xB000, {S, S + 4, false}},
      {"fin_por_el_tope", 0xB100, 0x40, 0xB010, 0xB144, {0x44, S - 0xF0, false}},
      {"fin_paso_el_comienzo", 0xB100, 0x40, 0xB120, 0xB140, {0x40, S + 0x20, true}},
      {"transmision_detras", 0xB100, 0x40, 0xB140, 0xB0F0, {S - 0x10, S + 0x40, true}},
  };
  for (const Caso& c : casos) {
    std::string hex(256, '0');
    auto palabra = [&](size_t byte, int64_t v) {
      hex.replace(2 * byte, 4, Right("00" + Hex(v & 0xFF), 2) + Right("00" + Hex(v >> 8), 2));
    };
    palabra(12, c.fin);
    palabra(14, c.transmision);
    const PunterosAnilloVorn q = LeerPunterosAnillo(hex, "00");
    ASSERT_TRUE(q.valido) << c.nombre;
    const AvanceAnillo a = AvanceDesde(q, c.desde, c.leido);
    EXPECT_EQ(a.transmision, c.esperado.transmision) << c.nombre;
    EXPECT_EQ(a.fin, c.esperado.fin) << c.nombre;
    EXPECT_EQ(a.vuelta, c.esperado.vuelta) << c.nombre;
  }
}

// Decoding goes on from where an earlier decoding left: the month, the
// minute counter and a code still to be given.
TEST(RecordDecoders, vorn_ring_decoding_goes_on_from_the_state_left) {
  const FechaHora hoy{2024, 6, 15, 9, 0, 0};
  const std::string d = Bytes({'E', '1', 0xF2, 0}) + Bytes({0x00, 0x2D, 0xFF, 0x06}) + Bytes({9, 0, 0x00, 5});
  const DecodificacionAnillo primera = DecodificarAnilloVorn(d.substr(0, 4), 10, 6, 100, 5, "00123", hoy);
  EXPECT_EQ(primera.final.codigo, "E1");
  const DecodificacionAnillo segunda =
      DecodificarAnilloVorn(std::string_view(d).substr(4), 10, primera.final, 5, "00123", hoy);
  ASSERT_EQ(segunda.fichadas.size(), 1u);
  EXPECT_EQ(segunda.fichadas[0].linea, "00009 08/06/24 00:05 00123 E1");
  EXPECT_EQ(segunda.final.contador, 11525);
  EXPECT_TRUE(segunda.final.codigo.empty());
}

TEST(RecordDecoders, vorn_ring_records_become_lines) {
  const FechaHora hoy{2024, 6, 15, 9, 0, 0};
  // Date record (December, counter 11520 = day 8 00:00), punch 60 minutes
  // later with card bytes 21 86 A0: code 22, card 100000.
  std::string d = Bytes({0x00, 0x2D, 0xFF, 0x12}) + Bytes({0xA0, 0x86, 0x21, 0x3C});
  DecodificacionAnillo r = DecodificarAnilloVorn(d, 1, 6, 0, 5, "00123", hoy);
  ASSERT_EQ(r.fichadas.size(), 1u);
  EXPECT_EQ(r.contados, 1);
  EXPECT_EQ(r.fichadas[0].linea, "00000 08/12/23 01:00 00123 22");
  r = DecodificarAnilloVorn(d, 1, 6, 0, 10, "00123", hoy);
  EXPECT_EQ(r.fichadas[0].linea.substr(0, 10), "0000100000");
  // A code record, a canteen record, and the count that stops the read.
  d = Bytes({'E', '1', 0xF2, 0}) + Bytes({5, 0, 0x00, 10}) + Bytes({0x05, 0x02, 0xF1, 0}) +
      Bytes({6, 0, 0x10, 5}) + Bytes({7, 0, 0x00, 1}) + Bytes({8, 0, 0x00, 1});
  r = DecodificarAnilloVorn(d, 3, 6, 1440 * 3, 5, "00123", hoy);
  ASSERT_EQ(r.fichadas.size(), 3u);
  EXPECT_EQ(r.contados, 3);
  EXPECT_EQ(r.fichadas[0].linea, "00005 03/06/24 00:10 00123 E1");
  EXPECT_EQ(r.fichadas[1].linea, "00006 03/06/24 00:15 00123 0502");
  EXPECT_EQ(r.fichadas[2].linea, "00007 03/06/24 00:16 00123 20");
  // A record of another kind counts but writes nothing.
  d = Bytes({1, 0, 0xF5, 0}) + Bytes({9, 0, 0x00, 0});
  r = DecodificarAnilloVorn(d, 2, 6, 0, 5, "00123", hoy);
  EXPECT_EQ(r.contados, 2);
  EXPECT_EQ(r.fichadas.size(), 1u);
}

TEST(RecordDecoders, canteen_price_of_a_record_by_record_punch) {
  const MenusComedor menus({"01  12:00  14:00  Almuerzo $12.50\\$15", "02  20:00  22:00  Cena \\ $9",
                            "03  08:00  09:00  Desayuno $3"});
  EXPECT_EQ(SufijoComedorRegistro(menus, "01"), " $12.50");
  EXPECT_EQ(SufijoComedorRegistro(menus, "02"), "");
  EXPECT_EQ(SufijoComedorRegistro(menus, "03"), " $3");
  EXPECT_EQ(SufijoComedorRegistro(menus, "04"), "");
}

}  // namespace
}  // namespace vw
