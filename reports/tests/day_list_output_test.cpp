#include "reports/day_list_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/tests/report_fixture.h"

namespace vw {
namespace {

using V = std::vector<std::string>;

ListaDelDia Lista(std::vector<V> empleados) {
  ListaDelDia l{" Fichadas del d\xED" "a: 5/3/2018", {{"Nombre", "Tarjeta", "Legajo"}}};
  size_t columnas = 3;
  for (const auto& e : empleados) columnas = std::max(columnas, e.size());
  for (size_t c = 3; c < columnas; ++c) l.filas[0].push_back(c % 2 == 1 ? "Entr\xF3" : "Sali\xF3");
  for (auto& e : empleados) {
    e.resize(columnas);
    l.filas.push_back(e);
  }
  return l;
}

V Fichadas(int n) {
  V v;
  for (int i = 0; i < n; ++i) v.push_back("0" + std::to_string(i % 10) + ":1" + std::to_string(i % 10));
  return v;
}

V Empleado(const std::string& nombre, const std::string& tarjeta, const std::string& legajo, const V& fichadas) {
  V e{nombre, tarjeta, legajo};
  e.insert(e.end(), fichadas.begin(), fichadas.end());
  return e;
}

TEST(TextoFichadasDelDia, follows_the_day_list_layout) {
  const ListaDelDia l = Lista({Empleado("GOMEZ", "77", "5", Fichadas(9)), Empleado("PEREZ", "12345", "7", {})});
  const V lineas = TextoFichadasDelDia(l, "EMPRESA", "Calle 1", prueba::Espanol());
  const std::string sep = "    " + std::string(69, '-');
  const V esperado{
      "    EMPRESA",
      "    Calle 1",
      "    Fichadas del d\xED" "a: 5/3/2018",
      sep,
      // Name from column 5, legajo 31, card 42, punches 51.
      "    Nombre                    Legajo     Tarjeta  ENTRO SALIO ENTRO SALIO",
      sep,
      "    GOMEZ                     5          77       00:10 01:11 02:12 03:13 ",
      std::string(50, ' ') + "04:14 05:15 06:16 07:17 ",
      std::string(50, ' ') + "08:18 ",
      "    PEREZ                     7          12345    ",
      sep,
      "",
      "",
  };
  EXPECT_EQ(lineas, esperado);
}

TEST(TextoFichadasDelDia, cards_are_written_whole_and_names_cut_to_their_column) {
  const ListaDelDia l =
      Lista({Empleado("UN NOMBRE MUY LARGO QUE NO ENTRA", "1234567890", "12345678901", Fichadas(1))});
  const V lineas = TextoFichadasDelDia(l, "E", "", prueba::Espanol());
  // The card column widens to the 10 digits; the punches move with it.
  EXPECT_EQ(lineas[3], "    " + std::string(71, '-'));
  EXPECT_EQ(lineas[4].substr(41, 7), "Tarjeta");
  EXPECT_EQ(lineas[4].substr(52), "ENTRO SALIO ENTRO SALIO");
  EXPECT_EQ(lineas[6], "    UN NOMBRE MUY LARGO QUE N 1234567890 1234567890 00:10 ");
}

TEST(TextoFichadasDelDia, a_row_goes_on_past_an_empty_cell) {
  V fichadas = Fichadas(6);
  fichadas[3] = "";  // a gap in the first group
  fichadas[4] = "";  // the next group starts with an empty cell
  const V lineas = TextoFichadasDelDia(Lista({Empleado("GOMEZ", "77", "5", fichadas)}), "E", "", prueba::Espanol());
  EXPECT_EQ(lineas[6], "    GOMEZ                     5          77       00:10 01:11 02:12       ");
  EXPECT_EQ(lineas[7], std::string(50, ' ') + "      05:15 ");
}

std::vector<const ElementoImpreso*> Textos(const std::vector<ElementoImpreso>& pagina, int64_t x) {
  std::vector<const ElementoImpreso*> v;
  for (const auto& e : pagina)
    if (e.tipo == ElementoImpreso::Tipo::Texto && e.x == x) v.push_back(&e);
  return v;
}

TEST(ImprimirFichadasDelDia, prints_groups_of_four_and_names_a_row_again_on_a_new_page) {
  // 49 employees with one line each, then one with nine punches (three
  // lines): the 51st line of the page is its second one, so its third line
  // opens the next page and names it again.
  std::vector<V> empleados;
  for (int i = 0; i < 49; ++i) empleados.push_back(Empleado("E" + std::to_string(i), "1", "1", Fichadas(2)));
  empleados.push_back(Empleado("LARGO", "1234567890123", "99", Fichadas(9)));
  empleados.push_back(Empleado("SIN FICHADAS", "2", "2", {}));
  ImpresoraGrabadora imp;
  ImprimirFichadasDelDia(Lista(empleados), prueba::Espanol(), imp);
  ASSERT_EQ(imp.paginas.size(), 2u);

  // The header, bold: the title and the column titles.
  const auto titulos = Textos(imp.paginas[0], 900);
  ASSERT_GE(titulos.size(), 2u);
  EXPECT_EQ(titulos[0]->texto, "Fichadas del d\xED" "a: 5/3/2018");
  EXPECT_TRUE(titulos[0]->fuente.negrita);
  EXPECT_EQ(titulos[0]->fuente.nombre, "Arial");
  EXPECT_EQ(titulos[1]->texto, "Nombre");
  EXPECT_EQ(titulos[2]->texto, "E0");
  EXPECT_FALSE(titulos[2]->fuente.negrita);

  // The long card is printed whole.
  const auto tarjetas = Textos(imp.paginas[0], 4200);
  EXPECT_EQ(tarjetas.back()->texto, "1234567890123");
  // Page 1: the row's first line with its key, the second with punches only.
  const auto nombres1 = Textos(imp.paginas[0], 900);
  EXPECT_EQ(nombres1.back()->texto, "LARGO");
  const auto quintas = Textos(imp.paginas[0], 6600);
  EXPECT_EQ(quintas.back()->texto, "04:14");
  EXPECT_NE(quintas.back()->y, nombres1.back()->y);
  // Page 2: the header again, then the row's third line names it again.
  const auto nombres2 = Textos(imp.paginas[1], 900);
  ASSERT_EQ(nombres2.size(), 4u);
  EXPECT_EQ(nombres2[1]->texto, "Nombre");
  EXPECT_EQ(nombres2[2]->texto, "LARGO");
  EXPECT_EQ(nombres2[3]->texto, "SIN FICHADAS");
  const auto novena = Textos(imp.paginas[1], 6600);
  ASSERT_EQ(novena.size(), 2u);  // the title "Entró" and the ninth punch
  EXPECT_EQ(novena[1]->texto, "08:18");
  EXPECT_EQ(novena[1]->y, nombres2[2]->y);
}

TEST(ImprimirFichadasDelDia, a_list_without_punch_columns_prints_one_key_line_each) {
  ImpresoraGrabadora imp;
  ListaDelDia l{" Fichadas del d\xED" "a: 5/3/2018", {{"Nombre", "Tarjeta", "Legajo"}, {"GOMEZ", "77", "5"}, {"PEREZ", "1", "7"}}};
  ImprimirFichadasDelDia(l, prueba::Espanol(), imp);
  ASSERT_EQ(imp.paginas.size(), 1u);
  const auto nombres = Textos(imp.paginas[0], 900);
  ASSERT_EQ(nombres.size(), 4u);
  const int64_t renglon = (nombres[2]->y - nombres[1]->y) / 2;  // the titles' line, then an empty one
  EXPECT_EQ(nombres[2]->texto, "GOMEZ");
  EXPECT_EQ(nombres[3]->y - nombres[2]->y, renglon);
}

}  // namespace
}  // namespace vw
