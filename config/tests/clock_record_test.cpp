/*
 * Checks the text form of one clock record, the form the clocks file holds. LineaConfiguracion
 * joins twelve fields, each ended by a caret, and PartirLineaConfiguracion splits them again,
 * keeping what follows the twelfth caret so that a full line survives the round trip. Field 12 has
 * parts of its own, read by three small functions. CampoGrabable guards the way in, refusing text
 * that would break this form.
 */
#include "config/clock_record.h"

#include <gtest/gtest.h>

#include "core/texts/tabla_textos.h"

namespace vw {
namespace {

TEST(ConfiguracionReloj, defaults_match_the_text_table_and_the_first_start_line) {
  TablaTextos textos;
  CargarTextosFijos(textos);
  // Must hold before the comparisons: without the language loaded the texts would not be there to
  // compare with.
  ASSERT_TRUE(CargarIdioma(textos, kIdiomaEspanol));
  EXPECT_EQ(kFormatoRegistroPorDefecto, textos[427]);
  EXPECT_EQ(kSerieDesconocida, textos[1390]);

  EXPECT_EQ(LineaConfiguracion(ConfiguracionInicial(textos[1406])),
            "_____^1^9600^^VORN.TXT^^^0^0^Registrador de personal^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^");
  EXPECT_EQ(LineaConfiguracion(ConfiguracionNueva()),
            "_____^1^9600^^^^^0^0^^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^");
}

TEST(PartirLineaConfiguracion, fields_are_the_pieces_ended_by_a_caret) {
  struct Caso {
    const char* linea;
    std::vector<std::string> campos;  // fields 1.. given; the rest must be empty
    std::string sobrante;
    // Counts all the carets, also those past the twelfth: fourteen pieces give 14, though two of
    // them go to sobrante. Text without a closing caret is not counted.
    int piezas;
  } casos[] = {
      {"00001^2^", {"00001", "2"}, "", 2},
      {"A^^C^", {"A", "", "C"}, "", 3},
      {"A^B^xyz", {"A", "B"}, "", 2},  // text after the last caret is no field
      {"00002^1^96", {"00002", "1"}, "", 2},
      {"no caret at all", {}, "", 0},
      {"", {}, "", 0},
      {"^^^", {}, "", 3},
      {"1^2^3^4^5^6^7^8^9^10^11^12^", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, "", 12},
      {"1^2^3^4^5^6^7^8^9^10^11^12^13^14^", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
       "13^14^", 14},
      {"1^2^3^4^5^6^7^8^9^10^11^12^tail", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
       "tail", 12},
  };
  for (const auto& c : casos) {
    const LineaPartida p = PartirLineaConfiguracion(c.linea);
    for (int n = 1; n <= kCamposReloj; ++n) {
      // Fields are numbered from 1 but the vector from 0, hence the n - 1.
      const std::string esperado = n <= static_cast<int>(c.campos.size()) ? c.campos[n - 1] : "";
      EXPECT_EQ(p.registro[n], esperado) << c.linea << " field " << n;
    }
    EXPECT_EQ(p.registro.sobrante, c.sobrante) << c.linea;
    EXPECT_EQ(p.piezas, c.piezas) << c.linea;
    // A line with all its fields comes back unchanged.
    if (c.piezas >= kCamposReloj) {
      // A shorter line would not come back the same, since joining writes all twelve carets.
      EXPECT_EQ(LineaConfiguracion(p.registro), c.linea);
    }
  }
}

// The layout is what follows the first backslash, so "3 0\a\b" keeps "a\b". The type stands just
// before it, after a blank: "1 2 3 0\x" gives options 1 and type "0". With no backslash there is
// neither type nor layout, and options that do not start with a number are 0.
TEST(FormatoRegistro, options_type_and_layout_are_the_parts_of_field_12) {
  struct Caso {
    const char* formato;
    int64_t opciones;
    const char* tipo;
    const char* plantilla;
  } casos[] = {
      {"3 0\\ttttt dd/mm/yy hh:mm rrrrr cc", 3, "0", "ttttt dd/mm/yy hh:mm rrrrr cc"},
      {"263171 1\\*20mmddhhmmttttt;", 263171, "1", "*20mmddhhmmttttt;"},
      {"1 2 3 0\\x", 1, "0", "x"},  // the number stops at the first blank
      {"ttttt dd/mm/yy", 0, "", ""},
      {"7", 7, "", ""},
      {"\\abc", 0, "", "abc"},
      {"3 0\\a\\b", 3, "0", "a\\b"},
      {"", 0, "", ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(OpcionesReloj(c.formato), c.opciones) << c.formato;
    EXPECT_EQ(TipoEquipo(c.formato), c.tipo) << c.formato;
    EXPECT_EQ(PlantillaFormato(c.formato), c.plantilla) << c.formato;
  }
}

TEST(CampoGrabable, a_caret_or_a_line_break_would_split_the_record) {
  EXPECT_TRUE(CampoGrabable("Planta Norte /MODULO"));
  EXPECT_TRUE(CampoGrabable(""));
  // The length is given because a plain literal would end at the NUL and test just "a".
  EXPECT_TRUE(CampoGrabable(std::string("a\0\xFF", 3)));
  EXPECT_FALSE(CampoGrabable("Planta^Norte"));
  EXPECT_FALSE(CampoGrabable("Planta\r"));
  EXPECT_FALSE(CampoGrabable("Planta\nNorte"));
}

}  // namespace
}  // namespace vw
