/*
 * Checks how raw clock lines become punch-file lines. A test fills a PreparacionLineas with the
 * column layout, the option bits, the kept codes and, where needed, a map, menus or translations;
 * ConstructorLineas then takes the raw lines one by one and appends what it accepts to a block of
 * bytes. The lines go in clock order, because the repeat check and the SAP layout both depend on
 * the line before.
 */
#include "punches/punch_lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace vw {
namespace {

constexpr std::string_view kQuorvane = "ttttt dd/mm/yy hh:mm rrrrr cc";

// Tests change p after construction to add a map, menus or a translation. Escribir builds a new
// ConstructorLineas from p on each call, so such changes take effect at the next call, and nothing
// remembered about earlier lines passes from one call to another.
struct Escritor {
  PreparacionLineas p;

  Escritor(std::string_view plantilla, int64_t opciones, std::string_view modelo = "KORA") {
    // The result is dereferenced unchecked, so a test must pass a layout whose fields can be
    // located.
    p.campos = *UbicarCampos(plantilla);
    p.opciones = opciones;
    p.conservados = CodigosConservados(ListaCodigosConservados(opciones, ModeloDeNombre(modelo)));
  }
  // The punch-file bytes of the lines, written in one pass.
  std::string Escribir(const std::vector<std::string>& lineas) const {
    ConstructorLineas c(p);
    std::string bloque;
    for (const auto& l : lineas) c.Agregar(l, bloque);
    return bloque;
  }
};

std::string Linea(const char* codigo, const char* tarjeta = "00123", const char* hora = "08:07") {
  return std::string(tarjeta) + " 05/03/24 " + hora + " 12345 " + codigo;
}

// Takes the two characters before each line end, so it works only with layouts that end in the
// code column, such as kQuorvane, and with blocks whose lines all end in CR LF.
std::string Codigos(const std::string& bloque) {
  // The codes of the written lines, in order.
  std::string codigos;
  size_t inicio = 0;
  while (inicio < bloque.size()) {
    const size_t fin = bloque.find("\r\n", inicio);
    codigos += bloque.substr(fin - 2, 2) + ",";
    inicio = fin + 2;
  }
  return codigos;
}

TEST(LineasFichadas, code_filters_keep_what_the_bits_and_model_ask_for) {
  const std::vector<std::string> lineas = {Linea("20"), Linea("21"), Linea("22"), Linea("F1"),
                                           Linea("26"), Linea("E1"), Linea("S2"), Linea("X1"),
                                           Linea("00"), Linea("MV"), Linea("PE"), Linea("FH")};
  struct Caso {
    int64_t opciones;
    const char* modelo;
    const char* escritos;
  };
  // Written lines keep the order of the input, not that of the code list: with bit 16, "26" comes
  // out before "00" because it was read first. With bits 7 the NWM1 keeps X1 and drops 22; with
  // bits 31 the PX does the reverse.
  const Caso casos[] = {
      {3, "KORA", "20,21,"},
      {3, "NWM1", "20,21,E1,S2,"},
      {7, "NWM1", "20,21,E1,S2,X1,"},
      {4, "KORA", "22,"},
      {8, "KORA", "F1,"},
      {16, "KORA", "26,00,MV,FH,"},
      {31, "PX", "20,21,22,F1,26,E1,S2,00,MV,FH,"},
      {0, "KORA", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.opciones) + " " + c.modelo);
    EXPECT_EQ(Codigos(Escritor(kQuorvane, c.opciones, c.modelo).Escribir(lineas)), c.escritos);
  }
}

TEST(LineasFichadas, no_repeats_drops_only_a_line_equal_to_the_one_before) {
  const std::vector<std::string> lineas = {Linea("20"), Linea("20"), Linea("21"), Linea("20"),
                                           Linea("20") + " $1.00", Linea("20") + " $1.00"};
  // The comparison uses the raw line. The fourth and fifth lines differ only in " $1.00", which
  // this layout does not write, so both stay and look alike in the output; the second and sixth
  // are dropped.
  EXPECT_EQ(Codigos(Escritor(kQuorvane, 3 | OpcionSinRepetidas).Escribir(lineas)), "20,21,20,20,");
  EXPECT_EQ(Codigos(Escritor(kQuorvane, 3).Escribir(lineas)), "20,20,21,20,20,20,");
  // A dropped code still counts as the line before.
  EXPECT_EQ(Codigos(Escritor(kQuorvane, 1 | OpcionSinRepetidas)
                        .Escribir({Linea("20"), Linea("21"), Linea("20")})),
            "20,20,");
}

TEST(LineasFichadas, employee_map_fills_the_employee_run) {
  Escritor e("lll tttt", 1);
  // Keys match by number and not by spelling: card 00123 fits both "123=A1" and "0123=B7". A short
  // employee is right-aligned in the run, so "B7" fills "lll" as " B7".
  e.p.mapa = MapaLegajos({"0999=ZZ", "123=A1", "0123=B7", "77=LONG1234", "sin igual"});
  EXPECT_EQ(e.Escribir({Linea("20", "00123")}), " B7 0123\r\n");  // "0123=B7" sorts first
  EXPECT_EQ(e.Escribir({Linea("20", "77")}), "234 0077\r\n");    // longer: its last characters
  // A card the map does not know keeps its own number; it never takes the
  // employee of the line before.
  EXPECT_EQ(e.Escribir({Linea("20", "00123"), Linea("20", "00456")}), " B7 0123\r\n456 0456\r\n");
}

TEST(LineasFichadas, without_a_map_the_employee_run_holds_the_card) {
  Escritor e("lll tttt", 1);
  EXPECT_EQ(e.Escribir({Linea("20", "00123")}), "123 0123\r\n");
  e.p.mapa = MapaLegajos(std::vector<std::string>{});  // an empty map file is no map
  EXPECT_EQ(e.Escribir({Linea("20", "00123")}), "123 0123\r\n");
}

TEST(LineasFichadas, canteen_clock_appends_the_menu_text) {
  // The text splits at the first "$": "POLLO " is the menu part and "$4.50\$3.00" the price part,
  // and each bit adds its own part. A menu without "$" has no price part, so the price bit alone
  // adds nothing, not even the separating blank.
  const std::vector<std::string> menus = {"01 12:00 14:00    POLLO $4.50\\$3.00",
                                          "03 20:00 22:00    SIN PRECIO"};
  struct Caso {
    int64_t bits;
    const char* codigo;
    const char* salida;
  };
  const Caso casos[] = {
      {0, "01", "00123 01\r\n"},
      {OpcionComedorValor, "01", "00123 01 $4.50\\$3.00\r\n"},
      {OpcionComedorMenu, "01", "00123 01 POLLO \r\n"},
      {OpcionComedorValor | OpcionComedorMenu, "01", "00123 01 POLLO $4.50\\$3.00\r\n"},
      {OpcionComedorValor, "02", "00123 02\r\n"},  // no menu 02
      {OpcionComedorValor, "03", "00123 03\r\n"},  // no "$": nothing
      {OpcionComedorValor | OpcionComedorMenu, "03", "00123 03 SIN PRECIO\r\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.bits) + " " + c.codigo);
    Escritor e("ttttt cc", OpcionOtrosCodigos | OpcionEquipoComedor | c.bits);
    e.p.menus = MenusComedor(menus);
    EXPECT_EQ(e.Escribir({Linea(c.codigo)}), c.salida);
  }
  // Not a canteen clock: no text even with the price bit.
  Escritor e("ttttt cc", OpcionOtrosCodigos | OpcionComedorValor);
  e.p.menus = MenusComedor(menus);
  EXPECT_EQ(e.Escribir({Linea("01")}), "00123 01\r\n");
}

TEST(LineasFichadas, codes_translate_only_through_pairs_of_this_clock) {
  TablaDeCambios tabla;
  tabla.Agregar("20", "99999:77");  // another clock
  tabla.Agregar("20", "12345:E");
  tabla.Agregar("20", "12345:X");   // a later pair for the same code does not win
  tabla.Agregar("21", "12345:LARGO");
  Escritor e("ttttt cc", 3);
  // The pairs are narrowed to one clock here, so 99999:77 cannot reach clock 12345 even though it
  // was added first. Translations are right-aligned in the code column: "E" becomes " E", and
  // "LARGO" keeps its last two characters.
  e.p.traduccion = TraduccionCodigos(tabla, "12345");
  EXPECT_EQ(e.Escribir({Linea("20"), Linea("21")}), "00123  E\r\n00123 GO\r\n");
  Escritor otro("ttttt cc", 3);
  otro.p.traduccion = TraduccionCodigos(tabla, "54321");
  EXPECT_EQ(otro.Escribir({Linea("20")}), "00123 20\r\n");
  // The filter looks at the raw code, not the translated one.
  Escritor filtro("ttttt cc", 1);
  filtro.p.traduccion = TraduccionCodigos(tabla, "12345");
  EXPECT_EQ(filtro.Escribir({Linea("20"), Linea("21")}), "00123  E\r\n");
}

TEST(LineasFichadas, sap_layout_takes_f3_card_and_translated_column) {
  std::string campo12 = "9 0\\" + std::string(kFormatoSap);
  const auto f = LeerFormatoRegistro(campo12);
  Escritor e(f->plantilla, OpcionLectorPrincipal | OpcionTeclasF);
  e.p.sap = f->NombreFormato == kNombreFormatoSap;
  ASSERT_TRUE(e.p.sap);
  TablaDeCambios tabla;
  tabla.Agregar("20", "12345:P15");
  tabla.Agregar("21", "12345:P20");
  e.p.traduccion = TraduccionCodigos(tabla, "12345");

  const std::string cola = std::string(8, ' ') + "00000.00" + std::string(13, ' ') + "\r\n";
  const std::string bloque =
      e.Escribir({Linea("F3", "555"), Linea("20", "123"), Linea("20", "124", "09:30")});
  // The F3 line writes nothing itself, but its card 555 goes into the next line as "00000555" plus
  // "0807", twelve characters that take the place of the second yyyymmddhhmm. The line after that
  // has no F3 before it and repeats its own moment there.
  EXPECT_EQ(bloque,
            "P15" "0000" "202403050807" "20" "00000555" "0807" "20" "00000123" + cola +
            "P15" "0000" "202403050930" "20" "202403050930" "20" "00000124" + cola);

  // Untranslated codes keep "00" in the SAP columns; F3 itself is never written.
  Escritor sinTabla(f->plantilla, OpcionTeclasF | OpcionLectorPrincipal);
  sinTabla.p.sap = true;
  EXPECT_EQ(sinTabla.Escribir({Linea("F3", "555")}), "");
  // F3 went through an earlier Escribir call, so its card is not carried over and the second
  // moment is the punch's own.
  EXPECT_EQ(sinTabla.Escribir({Linea("20", "123")}),
            " 20" "0000" "202403050807" "00" "202403050807" "00" "00000123" + cola);
}

TEST(LineasFichadas, lines_that_are_no_punch_are_reported_not_written) {
  Escritor e(kQuorvane, 31);
  ConstructorLineas c(e.p);
  std::string bloque;
  EXPECT_EQ(c.Agregar("basura", bloque), ConstructorLineas::Paso::Ilegible);
  EXPECT_EQ(c.Agregar("00123 05/03/24", bloque), ConstructorLineas::Paso::Ilegible);
  EXPECT_EQ(c.Agregar(Linea("20"), bloque), ConstructorLineas::Paso::Escrita);
  // All five code bits are set, so PE is refused by the rule for that code and not for want of a
  // bit. The final check on the block shows that neither a refused nor an unreadable line leaves
  // bytes behind.
  EXPECT_EQ(c.Agregar(Linea("PE"), bloque), ConstructorLineas::Paso::Descartada);
  EXPECT_EQ(bloque, "00123 05/03/24 08:07 12345 20\r\n");
}

}  // namespace
}  // namespace vw
