/*
 * Checks how a punch line is split into fields, how it is written, and how card numbers are
 * compared. Reading and completeness are separate questions: a line can give fields and still fail
 * CapturaCompleta.
 */
#include "punches/capture_line.h"

#include <gtest/gtest.h>

#include "punches/canteen_suffix.h"

namespace vw {
namespace {

TEST(LineaCaptura, fields_are_found_from_the_first_blank_whatever_the_card_width) {
  struct Caso {
    const char* linea;
    const char* tarjeta;
    const char* codigo;
    const char* sufijo;
  };
  // The code is two characters and the rest is the suffix, its leading blank included: "0102"
  // gives "01" and "02".
  const Caso casos[] = {
      {"00123 05/03/24 08:07 12345 20", "00123", "20", ""},                // KORA, five digits
      {"0000001234 17/05/24 08:03    12 20", "0000001234", "20", ""},     // MH, ten digits
      {"00077 05/03/24 12:00 12345 01 $4.50", "00077", "01", " $4.50"},   // canteen price
      {"00077 05/03/24 12:00 12345 0102", "00077", "01", "02"},           // ring quantity
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linea);
    const auto campos = LeerLineaCaptura(c.linea);
    ASSERT_TRUE(campos.has_value());
    EXPECT_EQ(campos->tarjeta, c.tarjeta);
    EXPECT_EQ(campos->codigo, c.codigo);
    EXPECT_EQ(campos->sufijo, c.sufijo);
    EXPECT_TRUE(CapturaCompleta(*campos));
  }
  const auto mh = LeerLineaCaptura("0000001234 17/05/24 08:03    12 20");
  EXPECT_EQ(mh->dia, "17");
  EXPECT_EQ(mh->mes, "05");
  EXPECT_EQ(mh->anio, "24");
  EXPECT_EQ(mh->hora, "08");
  EXPECT_EQ(mh->minuto, "03");
  // The clock field keeps its padding, five characters in all.
  EXPECT_EQ(mh->reloj, "   12");
}

TEST(LineaCaptura, a_line_without_blank_or_too_short_for_its_code_is_no_punch) {
  EXPECT_FALSE(LeerLineaCaptura("0012305/03/24").has_value());
  EXPECT_FALSE(LeerLineaCaptura("").has_value());
  // The first blank is there, so fields are found, but the code has one digit of its two.
  const auto corta = LeerLineaCaptura("00123 05/03/24 08:07 12345 2");
  ASSERT_TRUE(corta.has_value());
  EXPECT_FALSE(CapturaCompleta(*corta));
}

TEST(LineaCaptura, cards_compare_by_numeric_value) {
  EXPECT_EQ(ValorTarjeta("00123"), ValorTarjeta("123"));
  // Leading zeros go, but a card of zeros keeps one.
  EXPECT_EQ(ValorTarjeta("00000"), "0");
  EXPECT_EQ(ValorTarjeta(" 1 23"), "123");  // blanks do not count, as in Val
  EXPECT_EQ(ValorTarjeta("12A3"), "12");
  EXPECT_EQ(ValorTarjeta("12345678901234567890"), "12345678901234567890");  // no rounding
}

TEST(LineaCaptura, written_lines_pad_the_card_and_the_clock) {
  // The card is padded with zeros and the clock with blanks, both to five here.
  EXPECT_EQ(FormarLineaCaptura("123", 5, "05/03/24", "08:07", "12", "20"),
            "00123 05/03/24 08:07    12 20");
  // A card wider than asked keeps its last digits: "1234567" becomes "34567".
  EXPECT_EQ(FormarLineaCaptura("1234567", 5, "05/03/24", "08:07", "00012", "01", " $4.50"),
            "34567 05/03/24 08:07 00012 01 $4.50");
  // Only the first price is taken, up to the "\" that leads to the next, with a blank before it.
  EXPECT_EQ(SufijoPrecioComedor("01 12:00 14:00    MENU DEL DIA $12.50\\$9.00"), " $12.50");
  EXPECT_EQ(SufijoPrecioComedor("01 12:00 14:00    MENU"), "");
}

}  // namespace
}  // namespace vw
