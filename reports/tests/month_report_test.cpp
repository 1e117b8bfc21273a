/*
 * Renders a processed sheet in two forms, as fixed-width text lines and as a printed page. SetUp
 * builds the sheet, and a test may then correct punches or add observations, which changes the
 * sheet in memory before it is rendered. Text is compared by whole lines, so each blank counts.
 * The page goes to a recording printer, where pieces are looked up by text and height to check
 * position and font.
 */
#include "reports/month_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/corrections.h"
#include "reports/tests/report_fixture.h"

namespace vw {
namespace {

using prueba::Dia;
using prueba::Linea;
using V = std::vector<std::string>;

// PEREZ JUAN, card 12345, 08:00-17:00 every day; 1 to 3 March 2018
// (Thursday to Saturday). Thursday 08:00-17:00, Friday four punches,
// Saturday none.
struct InformeMes : ::testing::Test {
  prueba::Oficina o;
  TablaTextos textos = prueba::Espanol();
  int64_t d1 = Dia(1, 3, 2018);
  EncabezadoListado e{"EMPRESA S.A.", "Calle 1", "01/03/2018 al 03/03/2018"};
  Planilla p;

  // The employee and both daily files must be in place before Procesar, since p is a copy of the
  // result and does not follow later changes to them.
  void SetUp() override {
    o.Empleado("PEREZ JUAN", "12345", prueba::TodosLosDias("08001700"));
    o.Diario(d1, {Linea("12345", "01/03/18", "08:00"), Linea("12345", "01/03/18", "17:00")});
    o.Diario(d1 + 1, {Linea("12345", "02/03/18", "08:00"), Linea("12345", "02/03/18", "12:00"),
                      Linea("12345", "02/03/18", "13:00"), Linea("12345", "02/03/18", "17:30")});
    p = o.Procesar("12345", {d1, d1 + 2});
  }
};

// Four blanks of left margin, as on the other lines, then the rule.
const std::string kSeparador = "    " + std::string(59, '-');

TEST_F(InformeMes, the_text_block_follows_the_report_layout) {
  const V l = TextoFichadasDelMes(p, e, textos);
  const V esperado{
      "    EMPRESA S.A.",
      "    Calle 1",
      "    Nombre: PEREZ JUAN",
      "    Legajo: 7",
      "    Per\xEDodo: 01/03/2018 al 03/03/2018",
      "    Tarjeta: 12345",
      "    Horario: H1",
      kSeparador,
      "     D\xED" "a     Entr\xF3 Sali\xF3 Entr\xF3 Sali\xF3  Normal  Exced.  Observ.",
      kSeparador,
      // Punches from column 13, the hours from column 40.
      "    jue 01  08:00 17:00                09:00         ",
      "    vie 02  08:00 12:00 13:00 17:30    08:30         ",
      "    s\xE1" "b 03" + std::string(43, ' '),
      kSeparador,
      "    Totales:                           17:30  00:00",
      kSeparador,
      "",
      "",
  };
  // Friday is 4:00 plus 4:30, so 08:30, and with Thursday's 09:00 the total is 17:30. A zero
  // excess is blank on a day but printed as 00:00 in the totals. The day without punches is padded
  // to the same 53 characters as the others.
  EXPECT_EQ(l, esperado);

  // Outside the month and period listings the period line is left out.
  e.periodo.reset();
  // The period line disappears altogether instead of staying blank, so the lines after it move up
  // by one.
  EXPECT_EQ(TextoFichadasDelMes(p, e, textos).size(), esperado.size() - 1);
}

TEST_F(InformeMes, the_text_keeps_each_punch_under_its_column) {
  // A deleted punch leaves its cell empty: the exit stays an exit.
  ASSERT_TRUE(EliminarFichada(p, {2, 2, 2, 2}, 2));
  // Nine punches wrap in lines of four under the first punch.
  for (int c = 3; c <= 9; ++c) ASSERT_TRUE(AplicarHora(p, {1, c, 1, c}, "18:0" + std::to_string(c)));
  const V l = TextoFichadasDelMes(p, e, textos);
  EXPECT_EQ(l[10], "    jue 01  08:00 17:00 18:03 18:04 ");
  EXPECT_EQ(l[11], "            18:05 18:06 18:07 18:08 ");
  // Hours go on the last of the wrapped lines. They are 9:00 plus three pairs of one minute; the
  // ninth punch has no partner and adds nothing.
  EXPECT_EQ(l[12], "            18:09 " + std::string(21, ' ') + "09:03" + std::string(9, ' '));
  // Without the 12:00 exit the 08:00 entry has no pair, so only 13:00 to 17:30 counts.
  EXPECT_EQ(l[13], "    vie 02  08:00       13:00 17:30    04:30         ");
}

TEST_F(InformeMes, totals_of_a_hundred_hours_or_more_fill_their_field) {
  p.TotalNormal = "176:30";
  p.TotalExced = "08:00";
  const V l = TextoFichadasDelMes(p, e, textos);
  // The totals are set directly and printed as they are. The longer one grows to the left, so the
  // minutes stay aligned and the excess keeps its place.
  EXPECT_EQ(l[14], "    Totales:                          176:30  08:00");
}

// Returns the first text piece that matches, over all pages, or null if there is none. A negative
// y accepts any height. The pointer leads into the recorder, so it is good only while that lives
// and nothing more is printed to it.
const ElementoImpreso* Buscar(const ImpresoraGrabadora& imp, const std::string& texto, int64_t y = -1) {
  for (const auto& pagina : imp.paginas)
    for (const auto& el : pagina)
      if (el.tipo == ElementoImpreso::Tipo::Texto && el.texto == texto && (y < 0 || el.y == y)) return &el;
  return nullptr;
}

TEST_F(InformeMes, the_page_places_the_header_days_and_totals) {
  ASSERT_TRUE(AplicarHora(p, {1, 3, 1, 3}, "18:00"));  // added by hand
  // Column 2 of Friday already held 12:00, so this counts as a change, whereas column 3 of
  // Thursday was empty and counts as an addition. The two are printed in different styles.
  ASSERT_TRUE(AplicarHora(p, {2, 2, 2, 2}, "12:10"));  // changed by hand
  ASSERT_TRUE(FijarObservacion(p, 2, "Tr\xE1mite"));
  ImpresoraGrabadora imp;
  ImprimirFichadasDelMes(p, e, textos, imp);
  ASSERT_EQ(imp.paginas.size(), 1u);

  struct Esperado {
    std::string texto;
    int64_t x, y;
    bool negrita, cursiva, subrayado;
    double puntos;
  };
  // Day rows lie 300 apart, 2430 and then 2730, and punch columns 600 apart from 1920. The normal
  // total is 17:40: Thursday's 9:00, as the lone 18:00 adds nothing, plus Friday's 4:10 and 4:30.
  // "Ver (2)" on the row refers to the note that starts with "(2)" at the foot.
  const Esperado casos[] = {
      {"EMPRESA S.A.", 1200, 700, true, false, false, 9.5},
      {"PEREZ JUAN", 6260, 700, true, false, false, 9.5},
      {"Calle 1", 1200, 940, false, false, false, 9.5},
      {"Legajo: 7", 6260, 940, false, false, false, 9.5},
      {"Per\xEDodo: 01/03/2018 al 03/03/2018", 1200, 1420, false, false, false, 9.5},
      {"Tarjeta: 12345", 6260, 1180, false, false, false, 9.5},
      {"Horario: H1", 6260, 1420, false, false, false, 9.5},
      {"Negrita = ", 1200, 14100, true, false, false, 9.5},
      {"Horas normales:", 1200, 11850, false, false, false, 9.5},
      {" 17:40", 3720, 11850, true, false, false, 9.5},
      {"NORMAL EXCED. OBSERVACIONES", 7980, 1900, false, false, false, 8},
      {"ju-01", 1140, 2430, false, false, false, 8},
      {"08:00", 1920, 2430, false, false, false, 8},
      {"17:00", 2520, 2430, false, false, false, 8},
      {"18:00", 3120, 2430, false, true, true, 8},    // added: italic, underlined
      {"12:10", 2520, 2730, true, false, true, 8},    // changed: bold, underlined
      {"09:00", 7980, 2430, true, true, false, 8},
      {"Ver (2)", 9300, 2730, true, true, false, 8},
      {"(2): Tr\xE1mite - ", 1200, 12450, false, false, false, 8},
  };
  for (const auto& c : casos) {
    // The height is part of the search because a time such as 08:00 stands on more than one row.
    const ElementoImpreso* el = Buscar(imp, c.texto, c.y);
    ASSERT_NE(el, nullptr) << c.texto;
    EXPECT_EQ(el->x, c.x) << c.texto;
    EXPECT_EQ(el->fuente.negrita, c.negrita) << c.texto;
    EXPECT_EQ(el->fuente.cursiva, c.cursiva) << c.texto;
    EXPECT_EQ(el->fuente.subrayado, c.subrayado) << c.texto;
    EXPECT_EQ(el->fuente.puntos, c.puntos) << c.texto;
    EXPECT_EQ(el->fuente.nombre, "Courier") << c.texto;
  }
  // The legend's pieces follow one another on the line.
  const ElementoImpreso* modificada = Buscar(imp, "Fichada modificada   ", 14100);
  ASSERT_NE(modificada, nullptr);
  EXPECT_GT(modificada->x, 1200);
  // A zero excess is left off the page.
  EXPECT_EQ(Buscar(imp, "00:00"), nullptr);
}

TEST_F(InformeMes, a_31_day_page_ends_inside_its_frame_and_long_observations_wrap) {
  Planilla mes = o.Procesar("12345", {d1, d1 + 30});
  const std::string larga(150, 'a');
  ASSERT_TRUE(FijarObservacion(mes, 31, larga));
  // Printing takes this option from the sheet itself, so it can be set after processing.
  mes.opciones.NoResaltarCorrecciones = true;
  ImpresoraGrabadora imp;
  ImprimirFichadasDelMes(mes, e, textos, imp);
  // Row 31 lies at 2430 + 30 * 300 = 11430, above the totals at 11850.
  EXPECT_NE(Buscar(imp, "s\xE1-31", 11430), nullptr);
  // The first line holds 100 characters: six for "(31): " and 94 of the text. The other 56 go 300
  // lower, followed by the closing dash.
  const ElementoImpreso* l1 = Buscar(imp, "(31): " + larga.substr(0, 94), 12450);
  const ElementoImpreso* l2 = Buscar(imp, larga.substr(94) + " - ", 12750);
  EXPECT_NE(l1, nullptr);
  EXPECT_NE(l2, nullptr);
  // Corrections not singled out: no legend.
  EXPECT_EQ(Buscar(imp, "Negrita = "), nullptr);
}

}  // namespace
}  // namespace vw
