#include "canteen/menu_prices.h"

#include <gtest/gtest.h>

#include <string>

namespace vw {
namespace {

// A menu line with the description column given.
std::string Linea(const std::string& descripcion) { return "05  12:00  15:00  " + descripcion; }

TEST(MenuPrices, prices_of_the_description_column_in_cents) {
  const struct {
    const char* columna;
    PreciosNivel precios;
  } casos[] = {
      {"MILANESA$12,50\\$15\\$9,90\\$20", {0, 1250, 1500, 990, 2000}},
      {"MILANESA$12.50\\$15\\$9.90\\$20", {0, 1250, 1500, 990, 2000}},
      {"POLLO$10", {0, 1000}},
      {"FIDEOS\\$8", {0, 0, 800}},
      {"SOPA$5\\\\$7", {0, 500, 0, 700}},
      {"SOPA$5\\7", {0, 500, 700}},
      // A fifth field leaves level 4 unread.
      {"SOPA$5\\$6\\$7\\$8\\$9", {0, 500, 600, 700}},
      {"ENSALADA", {}},
      {"POLLO$ 10", {0, 1000}},
      // Fields without "$" after the first: their own text is the price.
      {"SOPA$5\\7\\8", {0, 500, 700, 800}},
      // A "\" and no "$" at all: the menu text is no price.
      {"2 EMPANADAS\\5", {0, 0, 500}},
  };
  for (const auto& c : casos) EXPECT_EQ(PreciosDeLinea(Linea(c.columna)), c.precios) << c.columna;
}

TEST(MenuPrices, a_price_is_rounded_to_the_cent_once_when_read) {
  EXPECT_EQ(CentavosDeTexto("12.345"), 1235);
  EXPECT_EQ(CentavosDeTexto("12.344"), 1234);
  EXPECT_EQ(CentavosDeTexto("9.99"), 999);
  EXPECT_EQ(CentavosDeTexto("-2.5"), -250);
  EXPECT_EQ(CentavosDeTexto("1 5"), 1500);
  EXPECT_EQ(CentavosDeTexto("12abc"), 1200);
  EXPECT_EQ(CentavosDeTexto("12,50"), 1200);
  EXPECT_EQ(CentavosDeTexto(":30"), 0);
  EXPECT_EQ(CentavosDeTexto(".5"), 50);
  EXPECT_EQ(CentavosDeTexto("99999999999999999999"), kCentavosMaximos);
}

TEST(MenuPrices, the_description_keeps_its_first_price_with_a_point) {
  EXPECT_EQ(DescripcionDeLinea(Linea("MILANESA$12,50\\$15")), "MILANESA$12.50");
  EXPECT_EQ(DescripcionDeLinea(Linea("POLLO$10")), "POLLO$10");
  EXPECT_EQ(DescripcionDeLinea("05  12:00"), "");
}

}  // namespace
}  // namespace vw
