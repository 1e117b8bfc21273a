/*
 * Checks the canteen count from daily punch files to the texts on the sheet. Conteo holds a
 * temporary folder, the request and the sheet; a test changes the request or rebuilds the sheet
 * before Contar, which fills that same sheet. The sheet has a row per employee, or a row per menu
 * when there are no employees. The expected amounts rest on three menus, each with two prices: 01
 * at 2,50 and 3,00, 05 at 12,50 and 15,00, 07 at 10,00 and 0.
 */
#include "canteen/canteen_count.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "canteen/tests/canteen_fixture.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "punches/capture_line.h"
#include "punches/daily_files.h"
#include "punches/punch_codes.h"

namespace vw {
namespace {

const TablaTextos kTextos = TextosEspanol();

FechaHora D(int a, int m, int d) { return FechaHora{a, m, d, 0, 0, 0}; }

struct Conteo {
  EntornoPrueba p;
  PlanillaComedor planilla;
  // Folder, file prefix, canteen clocks and a period of one day: only MC240516.ACU is read unless
  // a test changes the request.
  PedidoConteo pedido{"ACU\\", "MC", {"00900", "00901"}, {D(2024, 5, 16), D(2024, 5, 16)}};

  // With the default employees, columns 3, 4 and 5 count menus 01, 05 and 07, and the last two
  // columns are the amounts at each price.
  explicit Conteo(std::vector<Legajo> legajos = LegajosPrueba())
      : planilla(ArmarPlanilla(EntradasPrueba(std::move(legajos)), kTextos)) {}

  void Diario(const std::string& nombre, const std::vector<std::string>& lineas) {
    p.Escribir("ACU/" + nombre, UnirLineas(lineas));
  }
  ResultadoConteo Contar() { return ContarConsumos(p.entorno, pedido, planilla); }
  // The last argument is the decimal separator, hence "$12,50" in the expected texts.
  std::string Celda(int f, int c) const { return TextoCelda(planilla, f, c, kTextos, ','); }
  std::vector<std::string> Fila(int f) const {
    std::vector<std::string> r;
    for (int c = 0; c < planilla.Columnas(); ++c) r.push_back(Celda(f, c));
    return r;
  }
};

using Textos = std::vector<std::string>;

// Three of the five lines count. "05" and "5 " have the same value and share column 4, so 2 x
// 12,50 = 25,00; the quantity "03" of menu 01 gives 3 x 2,50 = 7,50.
TEST(CanteenCount, punches_of_canteen_clocks_go_to_their_employee_and_menu_by_value) {
  Conteo c;
  c.Diario("MC240516.ACU", {
                               LineaComedor("12345", "00900", "05"), LineaComedor("12345", "00901", "5 "),
                               LineaComedor("777", "00900", "01", "03"),
                               LineaComedor("777", "00555", "01"),  // not a canteen clock
                               "0000000777 16/05/24 12:30 009",    // too short for a clock
                           });
  const auto r = c.Contar();
  EXPECT_EQ(r.lineasComedor, 3);
  EXPECT_TRUE(r.menuDesconocido.empty());
  EXPECT_TRUE(r.comensalDesconocido.empty());
  EXPECT_EQ(c.Fila(1), (Textos{"GOMEZ ANA", "101", "12345", "", " 2", "", "$25,00", "$30,00"}));
  EXPECT_EQ(c.Fila(2), (Textos{"PEREZ JUAN", "102", "777", " 3", "", "", "$7,50", "$9,00"}));
  // The totals rows show " 0" for a menu nobody took, where the rows of diners leave the cell
  // blank.
  EXPECT_EQ(c.Fila(3),
            (Textos{"Totales de comensales declarados", "", "", " 3", " 2", " 0", "$32,50", "$39,00"}));
  EXPECT_EQ(c.Fila(4), (Textos{"O T R O S   U S U A R I O S  ", "", "", "", "", "", "$0,00", "$0,00"}));
  EXPECT_EQ(c.Fila(5), (Textos{"Totales", "", "", " 3", " 2", " 0", "$32,50", "$39,00"}));
}

TEST(CanteenCount, what_the_daily_file_writer_puts_down_counts_for_the_clock_of_that_serial) {
  // As a session hands them over: the clock field is the serial's number
  // right-aligned with blanks ("  900"), the canteen clocks are "00900" and
  // "00901".
  Conteo c;
  c.p.Escribir("RelojTmp.txt", FormarLineaCaptura("12345", 5, "16/05/24", "12:30", "900", "05") + "\r\n" +
                                   FormarLineaCaptura("777", 5, "16/05/24", "12:31", "901", "01", "03") + "\r\n" +
                                   FormarLineaCaptura("777", 5, "16/05/24", "12:32", "555", "01") + "\r\n");
  // Has to come before the count, since it makes the day's file in ACU that Contar reads; without
  // it the checks below would mean nothing, so a failure ends the test.
  ASSERT_TRUE(AcumularPorDia(c.p.entorno, c.p.temporal.Ruta() / "RelojTmp.txt", OpcionEquipoComedor, "ACU\\").ok);
  const auto r = c.Contar();
  EXPECT_EQ(r.lineasComedor, 2);
  EXPECT_EQ(c.Fila(1), (Textos{"GOMEZ ANA", "101", "12345", "", " 1", "", "$12,50", "$15,00"}));
  EXPECT_EQ(c.Fila(2), (Textos{"PEREZ JUAN", "102", "777", " 3", "", "", "$7,50", "$9,00"}));
}

// The diner is looked at first: `nadie` has neither a known card nor a known menu and goes to the
// diners' log alone. `otro` is logged too, yet its known menu still counts in the row of other
// users, 2 x 10,00 = 20,00.
TEST(CanteenCount, unknown_menus_and_diners_are_kept_for_their_logs) {
  Conteo c;
  const std::string menuDesconocido = LineaComedor("12345", "00900", "33");
  const std::string nadie = LineaComedor("999", "00900", "33");
  const std::string otro = LineaComedor("999", "00900", "07", "02");
  c.Diario("MC240516.ACU", {menuDesconocido, nadie, otro});
  const auto r = c.Contar();
  EXPECT_EQ(r.menuDesconocido, (Textos{menuDesconocido}));
  EXPECT_EQ(r.comensalDesconocido, (Textos{nadie, otro}));
  EXPECT_EQ(c.Fila(1), (Textos{"GOMEZ ANA", "101", "12345", "", "", "", "$0,00", "$0,00"}));
  EXPECT_EQ(c.Fila(4), (Textos{"O T R O S   U S U A R I O S  ", "", "", "", "", " 2", "$20,00", "$0,00"}));
  EXPECT_EQ(c.Fila(5), (Textos{"Totales", "", "", " 0", " 0", " 2", "$20,00", "$0,00"}));
}

// A blank field or one that starts with a blank counts as 1, while "00" and "A1" count as 0. That
// 0 is shown as " 0", unlike the empty cell of a menu without punches.
TEST(CanteenCount, quantity_field) {
  const struct {
    const char* campo;
    const char* cantidad;
  } casos[] = {{"02", " 2"}, {"1 ", " 1"}, {"", " 1"},   {" 2", " 1"},
               {"00", " 0"}, {"A1", " 0"}, {"12", " 12"}};
  for (const auto& caso : casos) {
    Conteo c;
    c.Diario("MC240516.ACU", {LineaComedor("12345", "00900", "07", caso.campo)});
    c.Contar();
    EXPECT_EQ(c.Celda(1, 5), caso.cantidad) << "[" << caso.campo << "]";
  }
}

// The punch on card 0 goes to the employee in row 1 and stays out of the unknown diners.
TEST(CanteenCount, a_card_of_value_0_is_nobody_unless_an_employee_has_it) {
  Conteo c({{"SIN TARJETA", "1", "", ""}, {"PEREZ JUAN", "2", "777", ""}});
  c.Diario("MC240516.ACU", {LineaComedor("0", "00900", "01")});
  auto r = c.Contar();
  EXPECT_TRUE(r.comensalDesconocido.empty());
  EXPECT_EQ(c.Celda(1, 3), " 1");
}

TEST(CanteenCount, two_menus_with_one_code_count_in_the_first) {
  Conteo c;
  auto e = EntradasPrueba();
  e.lineasMenus.push_back("05  18:00  19:00  OTRO$1");
  c.planilla = ArmarPlanilla(e, kTextos);
  c.Diario("MC240516.ACU", {LineaComedor("12345", "00900", "05")});
  c.Contar();
  EXPECT_EQ(c.Celda(1, 4), " 1");
  // A fourth menu moves the amounts one column to the right, so column 6 is a menu count here and
  // must stay blank.
  EXPECT_EQ(c.Celda(1, 6), "");
}

// An empty employee list gives the sheet by menu: code, description, count and two amounts. Menu
// 44 adds its 3 tickets to the total of 6 but no money: 2,50 + 25,00 = 27,50.
TEST(CanteenCount, per_menu_the_card_is_not_looked_at_and_unknown_menus_are_undeclared) {
  Conteo c(std::vector<Legajo>{});
  c.Diario("MC240516.ACU", {
                               LineaComedor("12345", "00900", "05", "02"),
                               LineaComedor("999", "00901", "01"),
                               LineaComedor("999", "00901", "44", "03"),
                           });
  const auto r = c.Contar();
  EXPECT_TRUE(r.comensalDesconocido.empty());
  EXPECT_TRUE(r.menuDesconocido.empty());
  EXPECT_EQ(c.Fila(1), (Textos{"01", "DESAYUNO$2,50", " 1", "$2,50", "$3,00"}));
  EXPECT_EQ(c.Fila(2), (Textos{"05", "MILANESA CON PURE$12,50", " 2", "$25,00", "$30,00"}));
  EXPECT_EQ(c.Fila(3), (Textos{"07", "CENA$10,00", "", "$0,00", "$0,00"}));
  // The literal is split after \xFA because a hex escape takes in every hex digit that follows,
  // and the "e" is one.
  EXPECT_EQ(c.Fila(4), (Textos{"",
                               "Men\xFA"
                               "es no declarados",
                               " 3", "", ""}));
  EXPECT_EQ(c.Fila(5), (Textos{"", "Total de tickets y valores", " 6", "$27,50", "$33,00"}));
}

// 2 days of January, 29 of February in a leap year and 2 of March make 33. The file of 3 March
// lies outside the period, and the one named in lower case must be found, so 3 of the 4 punches
// count.
TEST(CanteenCount, a_period_of_months_is_read_day_by_day_and_a_second_run_gives_the_same) {
  Conteo c;
  c.pedido.periodo = {D(2024, 1, 30), D(2024, 3, 2)};
  c.Diario("MC240130.ACU", {LineaComedor("12345", "00900", "01")});
  c.Diario("mc240229.acu", {LineaComedor("12345", "00900", "01")});
  c.Diario("MC240302.ACU", {LineaComedor("12345", "00900", "01")});
  c.Diario("MC240303.ACU", {LineaComedor("12345", "00900", "01")});
  int ultimo = 0, total = 0;
  const auto r = ContarConsumos(c.p.entorno, c.pedido, c.planilla, [&](int h, int t) {
    ultimo = h;
    total = t;
  });
  EXPECT_EQ(r.dias, 33);
  EXPECT_EQ(ultimo, 33);
  EXPECT_EQ(total, 33);
  EXPECT_EQ(c.Celda(1, 3), " 3");
  const auto antes = c.Fila(5);
  // The second run uses the sheet already filled; counts that did not start again from zero would
  // double here.
  c.Contar();
  EXPECT_EQ(c.Fila(5), antes);
}

TEST(CanteenCount, the_prefix_chooses_the_attendance_or_the_canteen_files) {
  EXPECT_EQ(PrefijoConteo(0), "MC");
  EXPECT_EQ(PrefijoConteo(1), "MN");
  Conteo c;
  c.Diario("MC240516.ACU", {LineaComedor("12345", "00900", "01")});
  c.Diario("MN240516.ACU", {LineaComedor("12345", "00900", "07", "04")});
  // Both files exist for the day, so the blank under menu 01 proves that the MC file was not read.
  c.pedido.prefijo = PrefijoConteo(1);
  c.Contar();
  EXPECT_EQ(c.Celda(1, 3), "");
  EXPECT_EQ(c.Celda(1, 5), " 4");
}

TEST(CanteenCount, a_daily_file_that_cannot_be_read_is_reported_and_the_others_counted) {
  Conteo c;
  c.pedido.periodo = {D(2024, 5, 15), D(2024, 5, 16)};
  // A directory under the daily file's name exists but cannot be read as a file; the day after it
  // must still be counted.
  std::filesystem::create_directories(c.p.entorno.Archivo("ACU/MC240515.ACU"));
  c.Diario("MC240516.ACU", {LineaComedor("12345", "00900", "01")});
  const auto r = c.Contar();
  EXPECT_EQ(r.diariosIlegibles, (Textos{"MC240515.ACU"}));
  EXPECT_EQ(c.Celda(1, 3), " 1");
}

// Without menus the sheet has no count columns, so the amounts follow the card directly. The known
// card 12345 lands in the menus' log and the unknown card 4 in the diners' log.
TEST(CanteenCount, with_no_menus_every_line_is_unknown_and_every_amount_zero) {
  Conteo c;
  auto e = EntradasPrueba();
  e.lineasMenus.clear();
  c.planilla = ArmarPlanilla(e, kTextos);
  c.Diario("MC240516.ACU", {LineaComedor("12345", "00900", "01"), LineaComedor("4", "00900", "01")});
  const auto r = c.Contar();
  EXPECT_EQ(r.menuDesconocido.size(), 1u);
  EXPECT_EQ(r.comensalDesconocido.size(), 1u);
  EXPECT_EQ(c.Fila(5), (Textos{"Totales", "", "", "$0,00", "$0,00"}));
}

// A default sheet stops the count before the first day: no day is counted, although a daily file
// is there, and the sheet is not marked as processed.
TEST(CanteenCount, a_sheet_that_was_not_built_is_left_alone) {
  Conteo c;
  c.planilla = PlanillaComedor{};
  c.Diario("MC240516.ACU", {LineaComedor("12345", "00900", "01")});
  const auto r = c.Contar();
  EXPECT_EQ(r.dias, 0);
  EXPECT_FALSE(c.planilla.procesada);
}

}  // namespace
}  // namespace vw
