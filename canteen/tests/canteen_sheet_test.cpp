/*
 * Checks the canteen sheet from its building to the texts of its cells. ArmarPlanilla takes the
 * inputs of the fixture and picks a layout: a row per employee, a row per menu when there are no
 * employees, or none, with the reason. Some tests then put counts in by hand, have ValorarPlanilla
 * turn them into amounts and set procesada to mark the sheet as counted. TextoCelda and FraseCelda
 * read the result by grid row and column, both from 0.
 */
#include "canteen/canteen_sheet.h"

#include <gtest/gtest.h>

#include "canteen/tests/canteen_fixture.h"

namespace vw {
namespace {

const TablaTextos kTextos = TextosEspanol();

std::string Celda(const PlanillaComedor& p, int f, int c) { return TextoCelda(p, f, c, kTextos, ','); }

std::vector<std::string> Fila(const PlanillaComedor& p, int f) {
  std::vector<std::string> r;
  for (int c = 0; c < p.Columnas(); ++c) r.push_back(Celda(p, f, c));
  return r;
}

using Textos = std::vector<std::string>;

TEST(CanteenSheet, a_company_with_employees_gets_one_row_each_and_one_column_per_menu) {
  const PlanillaComedor p = ArmarPlanilla(EntradasPrueba(), kTextos);
  ASSERT_EQ(p.disposicion, DisposicionComedor::PorEmpleado);
  EXPECT_EQ(p.Columnas(), 3 + 3 + 2);
  // Two employees plus the heading, the declared totals, the other users and the grand totals.
  EXPECT_EQ(p.Filas(), 2 + 4);
  EXPECT_EQ(Fila(p, 0), (Textos{"Nombre", "Legajo", "Tarjeta", "01", "05", "07", "General", "Visitas"}));
  // Nothing is counted yet: an employee's menu cells show 0 while the amount cells stay empty.
  EXPECT_EQ(Fila(p, 1), (Textos{"GOMEZ ANA", "101", "12345", "0", "0", "0", "", ""}));
  EXPECT_EQ(Fila(p, 3), (Textos{"Totales de comensales declarados", "", "", "", "", "", "", ""}));
  EXPECT_EQ(Fila(p, 4), (Textos{"O T R O S   U S U A R I O S  ", "", "", "0", "0", "0", "", ""}));
  EXPECT_EQ(Fila(p, 5), (Textos{"Totales", "", "", "", "", "", "", ""}));
  EXPECT_EQ(p.menus[1].descripcion, "MILANESA CON PURE$12.50");
  // Price levels are numbered from 1, so index 3 is the third price of the line, 9,90, held in
  // cents.
  EXPECT_EQ(p.menus[1].precios[3], 990);
  // Three employee columns and three menu columns come first, which puts title 1 at column 6.
  EXPECT_EQ(p.ColumnaTitulo(1), 6);
}

TEST(CanteenSheet, a_company_without_employees_gets_one_row_per_menu) {
  const PlanillaComedor p = ArmarPlanilla(EntradasPrueba({}), kTextos);
  ASSERT_EQ(p.disposicion, DisposicionComedor::PorMenu);
  EXPECT_EQ(p.Columnas(), 5);
  // Three menus plus the heading, the undeclared menus and the totals.
  EXPECT_EQ(p.Filas(), 3 + 3);
  EXPECT_EQ(Fila(p, 0), (Textos{"C\xF3"
                                "digo",
                                "Descripci\xF3n", "Cantidad", "General", "Visitas"}));
  // The grid shows the menu's price as every amount is shown; the menu
  // keeps its description as the file has it.
  EXPECT_EQ(Fila(p, 1), (Textos{"01", "DESAYUNO$2,50", "", "", ""}));
  EXPECT_EQ(TextoCelda(p, 1, 1, kTextos, '.'), "DESAYUNO$2.50");
  EXPECT_EQ(Fila(p, 4), (Textos{"",
                                "Men\xFA"
                                "es no declarados",
                                "", "", ""}));
  EXPECT_EQ(Fila(p, 5), (Textos{"", "Total de tickets y valores", "", "", ""}));
}

TEST(CanteenSheet, no_sheet_without_canteen_clocks_menus_file_or_room_for_the_employees) {
  auto e = EntradasPrueba();
  e.lectoresComedor.clear();
  EXPECT_EQ(ArmarPlanilla(e, kTextos).motivo, SinPlanilla::SinRelojesComedor);
  e = EntradasPrueba();
  e.hayArchivoMenus = false;
  EXPECT_EQ(ArmarPlanilla(e, kTextos).motivo, SinPlanilla::SinArchivoMenus);
  e = EntradasPrueba(std::vector<Legajo>(kMaxLegajosPlanilla + 1, {"A", "1", "1", ""}));
  const PlanillaComedor p = ArmarPlanilla(e, kTextos);
  EXPECT_EQ(p.disposicion, DisposicionComedor::Ninguna);
  EXPECT_EQ(p.motivo, SinPlanilla::DemasiadosLegajos);
  // A refused sheet still reports a small grid rather than zero rows and columns.
  EXPECT_EQ(p.Filas(), 2);
  EXPECT_EQ(p.Columnas(), 5);
  // The limit itself is accepted; one employee more is refused.
  EXPECT_EQ(
      ArmarPlanilla(EntradasPrueba(std::vector<Legajo>(kMaxLegajosPlanilla, {"A", "1", "1", ""})), kTextos)
          .disposicion,
      DisposicionComedor::PorEmpleado);
}

TEST(CanteenSheet, only_the_first_99_menu_lines_become_menus) {
  auto e = EntradasPrueba({});
  // The lines are all alike, so this also shows that menus with a repeated code are not merged.
  e.lineasMenus.assign(120, "01  12:00  14:00  MENU$1");
  EXPECT_EQ(ArmarPlanilla(e, kTextos).M(), kMaxMenusPlanilla);
}

TEST(CanteenSheet, counts_and_amounts_are_written_as_the_cells_show_them) {
  // A positive count gets a blank where the minus sign would stand, so both take the same width.
  EXPECT_EQ(TextoCantidad(3), " 3");
  EXPECT_EQ(TextoCantidad(-2), "-2");
  EXPECT_EQ(TextoImporte(1250, ','), "$12,50");
  EXPECT_EQ(TextoImporte(5, '.'), "$0.05");
  EXPECT_EQ(TextoImporte(123456789, ','), "$1234567,89");
  EXPECT_EQ(TextoImporte(-990, ','), "-$9,90");
}

TEST(CanteenSheet, status_sentences_per_employee) {
  PlanillaComedor p = ArmarPlanilla(EntradasPrueba(), kTextos);
  // filas[1] is the second employee, seen as grid row 2 because row 0 is the heading;
  // cantidades[1] is menu 05, seen as column 4. Two meals give 2 x 12,50 = 25,00 at level 1 and 2
  // x 15,00 = 30,00 at level 2.
  p.filas[1].cantidades[1] = 2;
  // Amounts are derived from the counts, so this has to come after the change above.
  ValorarPlanilla(p);
  p.procesada = true;
  auto frase = [&](int f, int c) { return FraseCelda(p, f, c, kTextos, ','); };
  EXPECT_EQ(frase(2, 4), "MILANESA CON PURE$12,50 consumidos por PEREZ JUAN");
  EXPECT_EQ(frase(3, 4), "MILANESA CON PURE$12,50 consumidos por Totales de comensales declarados");
  EXPECT_EQ(frase(5, 4), "Total de MILANESA CON PURE$12,50 consumidos");
  EXPECT_EQ(frase(2, 6), "Total consumido por PEREZ JUAN con General: $25,00");
  EXPECT_EQ(frase(5, 7), "Total consumido con Visitas: $30,00");
  EXPECT_EQ(frase(2, 1), "");
}

TEST(CanteenSheet, status_sentences_per_menu) {
  PlanillaComedor p = ArmarPlanilla(EntradasPrueba({}), kTextos);
  auto frase = [&](int f, int c) { return FraseCelda(p, f, c, kTextos, ','); };
  EXPECT_EQ(frase(2, 3), "Valor de MILANESA CON PURE$12,50 consumidos al precio General");
  EXPECT_EQ(frase(5, 4), "Valor total consumido al precio Visitas");
  // The quantity column has no sentence.
  EXPECT_EQ(frase(2, 2), "");
}

TEST(CanteenSheet, new_titles_revalue_a_counted_sheet_from_its_counts) {
  PlanillaComedor p = ArmarPlanilla(EntradasPrueba(), kTextos);
  p.filas[0].cantidades[1] = 1;
  ValorarPlanilla(p);
  p.procesada = true;
  // The third title brings in price level 3, and the one meal of GOMEZ ANA is valued again without
  // a new count: 12,50, 15,00 and 9,90. Now that the sheet is processed, her zero counts show as
  // blanks.
  CambiarTitulos(p, {"A", "B", "C"});
  EXPECT_EQ(p.Columnas(), 3 + 3 + 3);
  EXPECT_EQ(Fila(p, 1), (Textos{"GOMEZ ANA", "101", "12345", "", " 1", "", "$12,50", "$15,00", "$9,90"}));
  EXPECT_EQ(Celda(p, 0, 8), "C");
}

}  // namespace
}  // namespace vw
