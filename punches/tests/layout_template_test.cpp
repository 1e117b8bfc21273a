/*
 * Checks how a layout template turns a capture line into the bytes of a punch file. Field 12 of a
 * clock's settings is first split into options, type, template and name; the template's fields are
 * then located, and a line builder fills them from the capture. The helpers chain these steps, so
 * a wrong result in the large table may come from the splitting, the locating or the writing, and
 * the smaller tests help tell which.
 */
#include "punches/layout_template.h"

#include <gtest/gtest.h>

#include "core/texts/tabla_textos.h"
#include "punches/punch_lines.h"

namespace vw {
namespace {

// Day, month, hour and minute all differ, so a template that swaps two of them gives a visibly
// wrong text.
constexpr const char* kCaptura = "00123 05/03/24 08:07 12345 20";

// Varies the card, the year and the code. Date, time and clock stay those of kCaptura.
std::string CapturaCon(const char* tarjeta, const char* anio = "24", const char* codigo = "20") {
  return std::string(tarjeta) + " 05/03/" + anio + " 08:07 12345 " + codigo;
}

// The punch-file bytes one capture line gives through a template, keeping
// every code and with no map, menu or translation.
std::string Escribir(std::string_view plantilla, std::string_view linea) {
  PreparacionLineas p;
  auto campos = UbicarCampos(plantilla);
  EXPECT_TRUE(campos.has_value());
  p.campos = *campos;
  // 31 sets the five lowest option bits. The list of kept codes on the next line is made from the
  // same number, so the two have to change together.
  p.opciones = 31;
  p.conservados = CodigosConservados(ListaCodigosConservados(31, Modelo::Kora));
  // The preparation must be complete before the builder is made from it. Agregar then appends to
  // the block, which is why it starts out empty here.
  ConstructorLineas constructor(p);
  std::string bloque;
  constructor.Agregar(linea, bloque);
  return bloque;
}

std::string Plantilla(std::string_view formato) {
  // The prefix makes a whole field 12, so the template is cut out by the same reader that handles
  // real settings. It needs a named string because the reader may rewrite its argument.
  std::string campo12 = "3 0\\" + std::string(formato);
  return LeerFormatoRegistro(campo12)->plantilla;
}

TEST(PlantillaFormato, predefined_layouts_are_the_text_table_constants) {
  TablaTextos t;
  CargarTextosFijos(t);
  // Text table slots in the order of FormatosPredefinidos. The layouts exist in both places, and
  // changing one without the other fails here.
  const int slots[] = {413, 414, 415, 416, 417, 418, 1339};
  for (size_t i = 0; i < FormatosPredefinidos.size(); ++i) {
    SCOPED_TRACE(slots[i]);
    EXPECT_EQ(t[slots[i]], FormatosPredefinidos[i]);
  }
  EXPECT_EQ(t[203], kFormatoRegistroCompleto);
  EXPECT_EQ(t[205], kAperturaNombreFormato);

  // Lengths of the template alone, once the name in parentheses and the blanks before it are cut
  // off.
  const size_t largos[] = {29, 32, 29, 26, 26, 17, 72};
  for (size_t i = 0; i < FormatosPredefinidos.size(); ++i)
    EXPECT_EQ(Plantilla(FormatosPredefinidos[i]).size(), largos[i]) << FormatosPredefinidos[i];
  // The SAP template is 72 long and its last 13 characters, from 59 on, are blanks. Trimming them
  // would shorten every line written with it.
  EXPECT_EQ(Plantilla(kFormatoSap).substr(59), std::string(13, ' '));
}

TEST(PlantillaFormato, field_12_splits_into_options_type_template_and_name) {
  struct Caso {
    std::string campo;
    bool legible;
    const char* opciones;
    const char* tipo;
    const char* plantilla;
    const char* nombre;
  };
  const Caso casos[] = {
      {"3 0\\ttttt dd/mm/yy hh:mm rrrrr cc  (Quorvane)", true, "3", "0",
       "ttttt dd/mm/yy hh:mm rrrrr cc", "(Quorvane)"},
      {"8195 1\\ccc0000  (SAP)", true, "8195", "1", "ccc0000", "(SAP)"},
      {"3 0\\ttttt dd/mm/yy", true, "3", "0", "ttttt dd/mm/yy", ""},
      // Two blanks and "(" end the template even inside quotes.
      {"3 0\\'A  (B)' ttt", true, "3", "0", "'A", "(B)' ttt"},
      {"3 0 ttttt", false, "", "", "", ""},   // no "\"
      {"3\\0 ttttt", false, "", "", "", ""},  // "\" before the blank
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    // The reader takes a string it may change, so it works on a copy, and the end of the loop
    // checks that a readable field was left untouched.
    std::string campo = c.campo;
    const auto f = LeerFormatoRegistro(campo);
    ASSERT_EQ(f.has_value(), c.legible);
    if (!f) continue;
    EXPECT_EQ(f->OpcionesReloj, c.opciones);
    EXPECT_EQ(f->TipoEquipo, c.tipo);
    EXPECT_EQ(f->plantilla, c.plantilla);
    EXPECT_EQ(f->NombreFormato, c.nombre);
    EXPECT_EQ(campo, c.campo);
  }
}

// Options no clock can have (a bit past the clocks editor's 19 boxes, a
// number no int64 holds, no number at all) are none; the writer refuses
// them.
TEST(PlantillaFormato, options_no_clock_can_have_are_no_options) {
  struct Caso {
    std::string campo;
    int64_t opciones;
  };
  // 524287 is 2^19 - 1, all nineteen boxes ticked, and is the highest value accepted; 524288 would
  // need a twentieth. 1e18 would fit an int64 and is still refused for being past that limit.
  const Caso casos[] = {
      {"3 0\\ttttt", 3},
      {"1e300 0\\ttttt", 0},
      {"-1e300 0\\ttttt", 0},
      {"9e99 0\\ttttt", 0},
      {"99999999999999999999 0\\ttttt", 0},
      {"abc 0\\ttttt", 0},
      {"1e18 0\\ttttt", 0},
      {"524287 0\\ttttt", 524287},
      {"524288 0\\ttttt", 0},
  };
  for (const auto& c : casos) {
    std::string campo = c.campo;
    const auto f = LeerFormatoRegistro(campo);
    ASSERT_TRUE(f.has_value()) << c.campo;
    EXPECT_EQ(f->opciones, c.opciones) << c.campo;
    // The text before the blank is kept as it was written even when its number counts as no
    // options.
    EXPECT_EQ(f->OpcionesReloj, c.campo.substr(0, c.campo.find(' '))) << c.campo;
  }
}

TEST(PlantillaFormato, empty_or_blankless_field_12_becomes_the_default_in_place) {
  // What these share is the lack of a blank, even where a "\" is present. A field such as "3\0
  // ttttt", which has its blank but after the "\", is refused and not replaced.
  for (std::string campo : {std::string(), std::string("3"), std::string("12\\ttt")}) {
    SCOPED_TRACE(campo);
    const auto f = LeerFormatoRegistro(campo);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(campo, kFormatoRegistroCompleto);
    EXPECT_EQ(f->opciones, 3);
    EXPECT_EQ(f->plantilla, "ttttt dd/mm/yy hh:mm rrrrr cc");
  }
}

TEST(PlantillaFormato, capture_lines_through_each_layout) {
  struct Caso {
    std::string plantilla;
    std::string captura;
    std::string salida;
  };
  // The expected line, piece by piece: the date and time stand twice and the card is widened to
  // eight digits. The pieces add up to 72 characters, the length of the template, before the line
  // end.
  const std::string sap = " 20" "0000" "202403050807" "00" "202403050807" "00" "00000123" +
                          std::string(8, ' ') + "00000.00" + std::string(13, ' ') + "\r\n";
  // In a card field, capital T marks digits written only if the card has them: TTTtt gives 07 for
  // 7, 123 for 123, and 34567 for 1234567. A T outside such a field is a plain letter and comes
  // out in lower case. A closing ";" is not written and leaves off the line end, as "xTx tttTT;"
  // shows with "xtx 007".
  const Caso casos[] = {
      // The program's own and the outside systems' layouts.
      {Plantilla(kFormatoQuorvane), kCaptura, "00123 05/03/24 08:07 12345 20\r\n"},
      {Plantilla(kFormatoQuorvaneNW), kCaptura, "00000123 05/03/24 08:07 12345 20\r\n"},
      {Plantilla(kFormatoPMS), kCaptura, "00123 05/03/24 08:07 12345 20\r\n"},
      {Plantilla(kFormatoCadiTango), kCaptura, "00123 05/03/24 08:07 45 20\r\n"},
      {Plantilla(kFormatoCronos), kCaptura, "00123 05/03/24 08:07 01 20\r\n"},
      {Plantilla(kFormatoSage), kCaptura, "*200305080700123"},
      {Plantilla(kFormatoSap), kCaptura, sap},
      // A ten-digit card through a five-digit layout keeps its last digits.
      {Plantilla(kFormatoQuorvane), "0000001234 17/05/24 08:03    12 20",
       "01234 17/05/24 08:03    12 20\r\n"},
      // Four-digit years: above 98 is 19yy, the rest 20yy; upper case works.
      {"DD/MM/YYYY", CapturaCon("00123", "99"), "05/03/1999\r\n"},
      {"DD/MM/YYYY", CapturaCon("00123", "98"), "05/03/2098\r\n"},
      {"dd/mm/yyyy", CapturaCon("00123", "00"), "05/03/2000\r\n"},
      {"yy   yyyy", kCaptura, "2024 2024\r\n"},
      {"dd/mm/yy", CapturaCon("1", "99"), "05/03/99\r\n"},
      // Month and time combinations.
      {"ddmm mmhh", kCaptura, "0503 0708\r\n"},
      {"mmdd hhmm", kCaptura, "0305 0807\r\n"},
      {"mm-dd mm:hh", kCaptura, "03-05 07:08\r\n"},
      {"dd-mm hh:mm", kCaptura, "05-03 08:07\r\n"},
      {"dd mm", kCaptura, "05 mm\r\n"},  // a lone mm is letters
      // Second fields.
      {"dd/mm/yy hh:mm ttttt|dd/mm/yy hh:mm ttttt rrrrr rrrrr", kCaptura,
       "05/03/24 08:07 00123|05/03/24 08:07 00123 12345 12345\r\n"},
      // Short runs: clock and code take their last characters; t and tt are letters.
      {"rr cc", CapturaCon("00123", "24", "21"), "45 21\r\n"},
      {"r c", kCaptura, "5 0\r\n"},
      {"tt ttt", kCaptura, "tt 123\r\n"},
      // Literals.
      {"'A''B' ttt", kCaptura, "AB 123\r\n"},
      {"'' 'X' ttt", kCaptura, " X 123\r\n"},
      {"ttt 'xyz", kCaptura, "123 'xyz\r\n"},
      {"'Hora' hh:mm", kCaptura, "Hora 08:07\r\n"},
      // Variable-width cards.
      {"TTTtt dd", CapturaCon("7"), "07 05\r\n"},
      {"TTTtt dd", CapturaCon("123"), "123 05\r\n"},
      {"TTTtt dd", CapturaCon("1234567"), "34567 05\r\n"},
      {"xTx tttTT;", CapturaCon("7"), "xtx 007"},
      {"'T' ttttt", CapturaCon("7"), "T 00007\r\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.plantilla + " <- " + c.captura);
    EXPECT_EQ(Escribir(c.plantilla, c.captura), c.salida);
  }
}

TEST(PlantillaFormato, more_than_twenty_literals_cannot_be_written) {
  std::string veinte;
  // Adjacent quoted pieces count one by one, so this makes twenty literals and not one long one.
  // The twenty-first then makes UbicarCampos give nothing.
  for (int i = 0; i < 20; ++i) veinte += "'x'";
  EXPECT_TRUE(UbicarCampos(veinte + " ttt").has_value());
  EXPECT_FALSE(UbicarCampos(veinte + "'y' ttt").has_value());
}

}  // namespace
}  // namespace vw
