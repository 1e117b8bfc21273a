// The daily-file line: what its writers put down reads back field by field,
// whatever the card's width, and a clock field meets a serial by value.
#include <gtest/gtest.h>

#include "platform/date_time.h"
#include "punches/capture_line.h"
#include "punches/daily_line.h"

namespace vw {
namespace {

struct Campos {
  std::string tarjeta, hora, reloj, codigo, sufijo;
  int minuto;
};

// The accessors take the line together with what was read from it, so both must come from the same
// text. Each piece is copied into a std::string of its own and stays valid once the line is gone.
Campos Leer(const std::string& linea) {
  const LineaDiaria l = LeerLineaDiaria(linea);
  return {l.tarjeta, std::string(HoraDe(linea, l)), std::string(RelojDe(linea, l)), std::string(CodigoDe(linea, l)),
          std::string(SufijoDe(linea, l)), l.minuto};
}

TEST(LineaDiaria, a_downloaded_punch_reads_back_field_by_field) {
  // As a session writes it: the capture line of clock 123, then its daily line.
  const std::string captura = FormarLineaCaptura("77", 5, "17/05/24", "08:03", "123", "01", " $4.50");
  const auto linea = LineaAcumulada(captura);
  ASSERT_TRUE(linea);
  // The card grows to ten digits with zeros. Of the three blanks before 123, one is the separator
  // and two fill the five-wide clock field, which is why reloj reads back below as "  123" and not
  // "123".
  EXPECT_EQ(*linea, "0000000077 17/05/24 08:03   123 01 $4.50");
  const LineaDiaria l = LeerLineaDiaria(*linea);
  EXPECT_EQ(l.clase, ClaseLinea::Fichada);
  EXPECT_EQ(l.dia, NumeroDia(2024, 5, 17));
  const Campos c = Leer(*linea);
  EXPECT_EQ(c.tarjeta, "77");
  EXPECT_EQ(c.hora, "08:03");
  EXPECT_EQ(c.minuto, 8 * 60 + 3);
  EXPECT_EQ(c.reloj, "  123");
  EXPECT_EQ(c.codigo, "01");
  EXPECT_EQ(c.sufijo, " $4.50");
  // The record is all that follows the card and its blank, the same shape of text that
  // LineaDeRegistro takes in the next test.
  EXPECT_EQ(RegistroDe(*linea, l), "17/05/24 08:03   123 01 $4.50");
  // A card of another width is read alike.
  EXPECT_EQ(Leer("12345 17/05/24 08:03 00123 20").tarjeta, "12345");
  EXPECT_EQ(Leer("12345 17/05/24 08:03 00123 20").reloj, "00123");
}

TEST(LineaDiaria, the_correction_lines_read_back_as_what_they_are) {
  const std::string corregida = LineaDeRegistro("12", "17/05/24 08:10 MODIF 20");
  const std::string observacion = LineaObservacion(" 12 ", "17/05/24", "LLEGO TARDE");
  const std::string borrado = LineaBorrado("12", "17/05/24", "08:03");
  EXPECT_EQ(corregida, "0000000012 17/05/24 08:10 MODIF 20");
  // An observation carries 99:99 in the time place. That is no minute of a day, so it reads back
  // as -1, and the blanks around the card are gone before the zeros are added.
  EXPECT_EQ(observacion, "0000000012 17/05/24 99:99 OBSER LLEGO TARDE");
  EXPECT_EQ(borrado, "0000000012 17/05/24 08:03 DELET xx");
  // MODIF stands where the clock would, yet the line still counts as a punch. OBSER and DELET in
  // that same place give classes of their own.
  EXPECT_EQ(LeerLineaDiaria(corregida).clase, ClaseLinea::Fichada);
  const LineaDiaria o = LeerLineaDiaria(observacion);
  EXPECT_EQ(o.clase, ClaseLinea::Observacion);
  EXPECT_EQ(o.minuto, -1);
  EXPECT_EQ(TextoObservacion(observacion, o), "LLEGO TARDE");
  EXPECT_EQ(LeerLineaDiaria(borrado).clase, ClaseLinea::Borrado);
  EXPECT_EQ(Leer(borrado).codigo, "xx");
}

TEST(LineaDiaria, fields_are_found_without_a_real_date_and_not_without_a_date_at_all) {
  const std::string sinDia = "0000000077 31/02/24 12:00 00124 01";
  const LineaDiaria l = LeerLineaDiaria(sinDia);
  // 31 February has the shape of a date but is no day, so the class is SinFormato while campos
  // stays true and the fields can still be taken.
  EXPECT_EQ(l.clase, ClaseLinea::SinFormato);
  EXPECT_TRUE(l.campos);
  EXPECT_EQ(Leer(sinDia).reloj, "00124");  // the canteen count reads it
  // None of these yields fields: nothing at all, a card alone, a date with dashes, and a line with
  // no card whose day has one digit. The accessor must then give an empty text.
  for (const char* linea : {"", "0000000077", "0000000077 17-05-24 12:00", "7/05/24 12:00 00124 01"}) {
    EXPECT_FALSE(LeerLineaDiaria(linea).campos) << linea;
    EXPECT_EQ(RelojDe(linea, LeerLineaDiaria(linea)), "") << linea;
  }
}

TEST(MismoReloj, numbers_by_value_and_any_other_text_as_it_stands) {
  struct Caso {
    const char* campo;
    const char* serie;
    bool mismo;
  };
  // Leading blanks and leading zeros do not count, so "  123" equals "00123". A blank inside, as
  // in "1 23", makes the field text, and five blanks are not the number zero.
  const Caso casos[] = {
      {"  123", "00123", true},  {"00123", "00123", true}, {"  123", "123", true},
      {"  123", "00124", false}, {"    0", "00000", true}, {"SERIE", "SERIE", true},
      {"MODIF", "00000", false}, {"_____", "_____", true}, {"  123", "_____", false},
      {"1 23", "00123", false},  {"AB   ", "AB   ", true}, {"     ", "00000", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(MismoReloj(c.campo, c.serie), c.mismo) << c.campo << " / " << c.serie;
}

}  // namespace
}  // namespace vw
