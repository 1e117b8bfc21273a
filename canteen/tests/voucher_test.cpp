/*
 * Checks the voucher report in its two forms, lines of a text file and slots on printed pages,
 * against counts taken from punches. The Informe helper carries the data the whole way: it builds
 * a sheet from employees and menus, writes a day file, counts that file into the sheet and makes
 * the report. With employees the report is laid out per employee, with none per menu, so the list
 * passed to Informe picks the layout under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canteen/canteen_count.h"
#include "canteen/tests/canteen_fixture.h"
#include "canteen/voucher_paper.h"
#include "canteen/voucher_text.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"

namespace vw {
namespace {

const TablaTextos kTextos = TextosEspanol();
// Both ends of the period in Informe are this day, and the day file's name there carries it as
// 240516, so the two must be changed together.
const FechaHora kDia{2024, 5, 16, 0, 0, 0};

using Lineas = std::vector<std::string>;

// The sheet counted over one day file.
InformeVales Informe(std::vector<Legajo> legajos, const Lineas& diario,
                     std::vector<std::string> menus = MenusPrueba()) {
  // The day file has to be written before ContarConsumos runs, because the count reads it. Its
  // name joins the prefix MC of the request with the date, and the request names the two clocks
  // the punches below use.
  EntornoPrueba p;
  auto entradas = EntradasPrueba(std::move(legajos));
  entradas.lineasMenus = std::move(menus);
  PlanillaComedor planilla = ArmarPlanilla(entradas, kTextos);
  p.Escribir("ACU/MC240516.ACU", UnirLineas(diario));
  ContarConsumos(p.entorno, {"ACU\\", "MC", {"00900", "00901"}, {kDia, kDia}}, planilla);
  return ArmarInformeVales(planilla, {kDia, kDia});
}

const Lineas kDiario = {LineaComedor("12345", "00900", "05", "02"), LineaComedor("777", "00901", "01", "03")};

TEST(VoucherText, per_employee_table_and_summary) {
  // A zero count is left blank in an employee's row but printed as 0 in the totals, as the 07
  // column shows. The row for undeclared diners is present even when it amounts to nothing.
  const Lineas esperado = {
      "    Vales de comedor del 16/05/2024 al 16/05/2024",
      "    -------------------------------------------------------------------------------------------",
      "    Nombre                             Legajo    Tarjeta     01   05   07     General  Visitas ",
      "    -------------------------------------------------------------------------------------------",
      "    GOMEZ ANA                             101      12345           2           $25,00   $30,00 ",
      "    PEREZ JUAN                            102        777      3                 $7,50    $9,00 ",
      "    -------------------------------------------------------------------------------------------",
      "      Totales de comensales declarados                        3    2    0      $32,50   $39,00 ",
      "    -------------------------------------------------------------------------------------------",
      "      Comensales no declarados                                                  $0,00    $0,00 ",
      "    -------------------------------------------------------------------------------------------",
      "      Totales                                                 3    2    0      $32,50   $39,00 ",
      "    -------------------------------------------------------------------------------------------",
      "",
      "",
      "    Totales por tipo de servicio",
      "    -----------------------------------------------------------------------------",
      "    Descripci\xF3"
      "n                                  Cantidades     General  Visitas ",
      "    -----------------------------------------------------------------------------",
      "    01 DESAYUNO                                     3     0       $7,50    $9,00",
      "    05 MILANESA CON PURE                            2     0      $25,00   $30,00",
      "    07 CENA                                         0     0       $0,00    $0,00",
      "    -----------------------------------------------------------------------------",
      "    *** TOTAL CONSUMIDO ***                                      $32,50   $39,00",
      "    -----------------------------------------------------------------------------",
      "",
      "",
      "",
  };
  EXPECT_EQ(LineasTextoVales(Informe(LegajosPrueba(), kDiario), kTextos, ','), esperado);
}

TEST(VoucherText, per_menu_summary_with_the_undeclared_menus) {
  // Card 999 counts here like 12345, since there are no employees to match against. The punch
  // without a quantity counts as one, and menu 44 is not in the menu list, so its three go to the
  // undeclared row with no amount: 1 + 2 + 0 + 3 = 6 pieces, worth 2.50 + 25.00 = 27.50.
  const Lineas diario = {LineaComedor("12345", "00900", "05", "02"), LineaComedor("999", "00901", "01"),
                         LineaComedor("999", "00901", "44", "03")};
  // The literals are split after an accented byte because a hex escape takes in as many hex digits
  // as follow: \xF3 run together with digo would swallow the d. The descriptions keep their price
  // with its point, while the amounts use the separator passed in.
  const Lineas esperado = {
      "    Vales de comedor del 16/05/2024 al 16/05/2024",
      "    ----------------------------------------------------------------------------",
      "    Totales por tipo de servicio",
      "    -----------------------------------------------------------------------------",
      "    C\xF3"
      "digo  Descripci\xF3"
      "n                      Cantidad    General  Visitas ",
      "    -----------------------------------------------------------------------------",
      "      01    DESAYUNO$2.50                           1       $2,50    $3,00",
      "      05    MILANESA CON PURE$12.50                 2      $25,00   $30,00",
      "      07    CENA$10                                 0       $0,00    $0,00",
      "            Men\xFA"
      "es no declarados                    3       $0,00    $0,00",
      "    -----------------------------------------------------------------------------",
      "            Totales                                 6      $27,50   $33,00",
      "    -----------------------------------------------------------------------------",
      "",
      "",
  };
  EXPECT_EQ(LineasTextoVales(Informe({}, diario), kTextos, ','), esperado);
}

TEST(VoucherText, a_column_grows_rather_than_cut_a_figure) {
  // 99 punches of a menu at 123456,78 make amounts of 11 characters.
  const Lineas menus = {"01  12:00  14:00  BANQUETE$123456,78"};
  // Two punches of 99 give 198 pieces, and 198 x 123456.78 = 24444442.44.
  const Lineas diario(2, LineaComedor("12345", "00900", "01", "99"));
  const InformeVales v = Informe(LegajosPrueba(), diario, menus);
  const Lineas l = LineasTextoVales(v, kTextos, ',');
  EXPECT_NE(l[4].find(" $24444442,44 "), std::string::npos) << l[4];
  EXPECT_NE(l[4].find(" 198 "), std::string::npos) << l[4];
  // Headings, figures and rules keep to the same columns.
  EXPECT_EQ(l[2].size(), l[4].size());
  EXPECT_EQ(l[1].size(), l[4].size());
  // Compares right edges: General is 7 characters long and the amount 12 with its currency sign,
  // so both sums are the position just past the text.
  EXPECT_EQ(l[2].rfind("General") + 7, l[4].rfind("$24444442,44") + 12 - 0);
  // The report closes with a rule and three blank lines, which makes the fifth line from the end
  // the grand total of the summary.
  const std::string total = l[l.size() - 5];
  EXPECT_NE(total.find("$24444442,44"), std::string::npos) << total;
  // Two runs of one count give the same report.
  EXPECT_EQ(LineasTextoVales(v, kTextos, ','), l);
}

TEST(VoucherText, a_menu_description_loses_its_first_price_in_the_per_employee_summary) {
  const Lineas l = LineasTextoVales(Informe(LegajosPrueba(), kDiario), kTextos, '.');
  // Index 20 is the row of menu 05 in the summary. The blanks after the name show that the $12.50
  // of the menu line is gone, and the amount below follows the point passed as separator.
  EXPECT_EQ(l[20].substr(0, 30), "    05 MILANESA CON PURE      ");
  EXPECT_NE(l[20].find("$25.00"), std::string::npos);
}

using Pagina = std::vector<RenglonImpreso>;

// Builds an expected employee row: the name padded to 30, two right-aligned fields of 10 and two
// amounts of 9. A text longer than its field would make the unsigned subtraction wrap round and
// the string constructor throw, so the arguments must fit.
std::string Empleado(const std::string& nombre, const std::string& legajo, const std::string& tarjeta,
                     const std::string& a1, const std::string& a2) {
  auto der = [](const std::string& t, size_t w) { return std::string(w - t.size(), ' ') + t; };
  return nombre + std::string(30 - nombre.size(), ' ') + " " + der(legajo, 10) + " " + der(tarjeta, 10) +
         "   " + der(a1, 9) + der(a2, 9);
}

TEST(VoucherPaper, per_employee_pages) {
  const auto paginas = PaginasVales(Informe(LegajosPrueba(), kDiario), kTextos, ',');
  const std::string titulo = "Vales de comedor del 16/05/2024 al 16/05/2024";
  const std::string titulos = " General  Visitas ";
  ASSERT_EQ(paginas.size(), 2u);
  EXPECT_EQ(
      paginas[0],
      (Pagina{{1, true, titulo},
              {3, true, "Empleado                           Legajo    Tarjeta   " + titulos},
              {5, false, Empleado("GOMEZ ANA", "101", "12345", "$25,00", "$30,00")},
              {6, false, Empleado("PEREZ JUAN", "102", "777", "$7,50", "$9,00")},
              {8, true, "*** TOTAL CONSUMIDO ***" + std::string(32, ' ') + "   $32,50   $39,00"},
              {10, false, "O T R O S   U S U A R I O S  " + std::string(26, ' ') + "    $0,00    $0,00"},
              {12, true, "*** TOTAL CONSUMIDO ***" + std::string(32, ' ') + "   $32,50   $39,00"}}));
  EXPECT_EQ(
      paginas[1],
      (Pagina{{1, true, titulo},
              {3, true, "Totales por tipo de servicio"},
              {5, true,
               "Descripci\xF3"
               "n                                  Cantidades   " +
                   titulos},
              {7, false, "01 DESAYUNO" + std::string(32, ' ') + "     3     0       $7,50    $9,00"},
              {8, false, "05 MILANESA CON PURE" + std::string(23, ' ') + "     2     0      $25,00   $30,00"},
              {9, false, "07 CENA" + std::string(36, ' ') + "     0     0       $0,00    $0,00"},
              {11, true, "*** TOTAL CONSUMIDO ***" + std::string(35, ' ') + "   $32,50   $39,00"}}));
}

TEST(VoucherPaper, a_full_page_of_employees_puts_the_heading_and_the_totals_on_the_next) {
  const auto slots = [](const Pagina& p) {
    std::vector<int> s;
    for (const auto& r : p) s.push_back(r.renglon);
    return s;
  };
  {
    // Employees start on slot 5, so 55 of them fill slots 5 to 59. The totals then move to the
    // next page under a repeated title and headings, and the third page is the summary.
    const auto paginas =
        PaginasVales(Informe(std::vector<Legajo>(55, {"X", "1", "1", ""}), {}), kTextos, ',');
    ASSERT_EQ(paginas.size(), 3u);
    EXPECT_EQ(paginas[0].back().renglon, 59);
    EXPECT_EQ(slots(paginas[1]), (std::vector<int>{1, 3, 6, 8, 10}));
  }
  {
    // 54 employees end on slot 58: the totals fall on 60, 62 and 64.
    const auto paginas =
        PaginasVales(Informe(std::vector<Legajo>(54, {"X", "1", "1", ""}), {}), kTextos, ',');
    ASSERT_EQ(paginas.size(), 2u);
    const auto s = slots(paginas[0]);
    EXPECT_EQ(std::vector<int>(s.end() - 3, s.end()), (std::vector<int>{60, 62, 64}));
  }
}

TEST(VoucherPaper, the_summary_goes_on_over_pages) {
  Lineas menus;
  for (int i = 1; i <= 60; ++i)
    menus.push_back((i < 10 ? "0" : "") + std::to_string(i) + "  12:00  14:00  M$1");
  // Page 0 has the employees and the summary follows. Its rows run from slot 7 to 59, which is 53,
  // so 60 menus leave 7 for the last page.
  const auto porEmpleado = PaginasVales(Informe(LegajosPrueba(), {}, menus), kTextos, ',');
  ASSERT_EQ(porEmpleado.size(), 3u);
  // 53 rows a page; the per-employee continuation has no title line.
  EXPECT_EQ(porEmpleado[1].size(), 3u + 53u);
  EXPECT_EQ(porEmpleado[2][0].renglon, 3);
  EXPECT_EQ(porEmpleado[2][2].renglon, 7);
  // The 7 remaining rows take slots 7 to 13, slot 14 stays blank and the total stands on 15.
  EXPECT_EQ(porEmpleado[2].back().renglon, 7 + 7 + 1);
  const auto porMenu = PaginasVales(Informe({}, {}, menus), kTextos, ',');
  ASSERT_EQ(porMenu.size(), 2u);
  EXPECT_EQ(porMenu[1][0].renglon, 1);
  // Per menu, the amounts of the rows stand six positions left of the headings'.
  EXPECT_EQ(porMenu[0][3].texto.size() + 6, porMenu[0][2].texto.size());
}

TEST(VoucherPaper, lines_are_drawn_in_their_slots_in_8_point_courier) {
  const auto paginas = PaginasVales(Informe(LegajosPrueba(), kDiario), kTextos, ',');
  ImpresoraGrabadora impresora(11520, 14400);
  DibujarVales(paginas, kTextos[432], impresora);
  ASSERT_EQ(impresora.paginas.size(), 2u);
  const auto& e = impresora.paginas[0][2];  // slot 5: (14400 - 2880) / 60 = 192 twips a line
  EXPECT_EQ(e.x, 1200);
  EXPECT_EQ(e.y, 1440 + 5 * 192);
  EXPECT_EQ(e.fuente, (FuenteImpresion{"Courier", 8, false}));
  EXPECT_TRUE(impresora.paginas[0][0].fuente.negrita);
  EXPECT_EQ(impresora.paginas[1].back().y, 1440 + 11 * 192);
}

}  // namespace
}  // namespace vw
