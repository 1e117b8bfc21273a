/*
 * Checks what may stop the processing of a period, and the title over the punch grid. The
 * validation gives back a single reason, the first that applies, or Ninguno.
 */
#include "reports/processing.h"

#include <gtest/gtest.h>

#include "reports/tests/report_fixture.h"

namespace vw {
namespace {

TEST(ValidarProceso, refuses_in_the_order_of_its_checks) {
  const int64_t d1 = prueba::Dia(1, 3, 2018);
  // Both ends count: marzo has 31 days and is accepted, largo has 32, and alReves ends before it
  // begins.
  const Periodo marzo{d1, d1 + 30}, largo{d1, d1 + 31}, alReves{d1 + 1, d1};
  struct Caso {
    bool modoMes, mesElegido;
    int legajos;
    Periodo periodo;
    int seleccionados;
    RechazoProceso r;
  };
  using R = RechazoProceso;
  // Several cases break more than one rule, to fix which is reported: three employees, 32 days and
  // none selected give PeriodoInvalido, not SinSeleccion.
  const Caso casos[] = {
      {true, false, 0, largo, 0, R::SinMes},         {false, false, 0, largo, 0, R::SinLegajos},
      {false, false, 3, largo, 0, R::PeriodoInvalido}, {false, false, 3, alReves, 1, R::PeriodoInvalido},
      {true, true, 3, marzo, 0, R::SinSeleccion},    {true, true, 3, marzo, 2, R::Ninguno},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ValidarProceso(c.modoMes, c.mesElegido, c.legajos, c.periodo, c.seleccionados), c.r);
}

TEST(TituloPanelFichadas, names_the_listing_and_then_the_employee) {
  TablaTextos textos;
  CargarTextosFijos(textos);
  CargarEspanol(textos);
  prueba::Oficina o;
  o.Empleado("PEREZ JUAN", "12345", prueba::TodosLosDias("08001700"));
  const int64_t d1 = prueba::Dia(1, 3, 2018);
  // A grid without an employee gives a title that ends at the dates.
  const Planilla vacia = ArmarGrillaPeriodo({d1, d1 + 9}, {});
  EXPECT_EQ(TituloPanelFichadas(textos, false, "", vacia), "Marcaciones del 01/03/2018 al 10/03/2018");
  const Planilla p = o.Procesar("12345", {d1, d1 + 30});
  EXPECT_EQ(TituloPanelFichadas(textos, true, "mar/2018", p), "Marcaciones del mes mar/2018 = PEREZ JUAN (7)  H1");
}

}  // namespace
}  // namespace vw
