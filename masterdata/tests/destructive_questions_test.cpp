// Enter on a question whose Yes destroys something answers No: the default
// button of every such question is No. (A question with no scripted answer
// takes its default button, as Enter does.)
#include <gtest/gtest.h>

#include "masterdata/company_editor.h"
#include "masterdata/employee_editor.h"
#include "masterdata/holiday_editor.h"
#include "masterdata/schedule_editor.h"
#include "masterdata/tests/editor_fixture.h"

namespace vw {
namespace {

TEST(PreguntasDestructivas, enter_keeps_the_employee_the_holiday_the_company_and_the_schedule) {
  Edicion c;
  c.datos.legajos.Agregar(Legajo{"ACOSTA", "1", "123", "ADM"});
  EditorLegajos legajos(c.e);
  legajos.Eliminar(1, [](int) {});
  EXPECT_EQ(c.datos.legajos.CantLegajos(), 1);
  EXPECT_EQ(c.datos.legajos[1].Nombre, "ACOSTA");

  c.datos.feriados = {Feriado{"25/12/2024", "25/12/2024", "Navidad"}};
  EXPECT_EQ(Fin<bool>([&](auto h) { EliminarFeriado(c.e, 1, c.vida, h); }), false);
  EXPECT_EQ(c.datos.feriados.size(), 1u);

  c.datos.empresas[0] = Empresa{"Uno", "A", "Emples00.TXT"};
  EXPECT_EQ(Fin<bool>([&](auto h) { EliminarEmpresa(c.e, 0, c.vida, h); }), false);
  EXPECT_EQ(c.datos.empresas[0].Nombre, "Uno");

  // A schedule the checks refuse: "Desea eliminar este horario" answered
  // by Enter keeps it on screen, nothing written.
  EdicionHorarios horarios;
  horarios.Cargar(c.p.entorno.carpeta);
  PantallaHorario p = horarios.Mostrar();
  p.DescriHorario = "Oficina";
  const auto a = Fin<EdicionHorarios::Aplicacion>([&](auto h) { horarios.Aplicar(c.e, p, h); });
  ASSERT_TRUE(a);
  EXPECT_EQ(a->aplicado, EdicionHorarios::Aplicado::Rechazado);
  EXPECT_FALSE(a->validado);
  EXPECT_NE(c.Preguntas().back().find("eliminar este horario"), std::string::npos) << c.Preguntas().back();
  EXPECT_FALSE(c.p.Existe("Horarios.Txt"));
  EXPECT_EQ(c.Preguntas().size(), 4u);
}

}  // namespace
}  // namespace vw
