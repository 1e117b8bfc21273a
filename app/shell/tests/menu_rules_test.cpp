#include "app/shell/menu_rules.h"

#include <gtest/gtest.h>

#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

ListaFija<500> Modelos(std::initializer_list<const char*> entradas) {
  ListaFija<500> l;
  int i = 1;
  for (const char* e : entradas) l.Fijar(i++, e);
  return l;
}

TEST(MenusSegunModelos, each_model_enables_its_menus) {
  struct Caso {
    ListaFija<500> modelos;
    MenusPorModelo esperado;
  };
  const Caso casos[] = {
      {Modelos({}), {}},
      {Modelos({"11111=PX"}), {}},
      {Modelos({"11111=KORA"}), {true, false, false, false}},
      {Modelos({"11111=VORN"}), {true, true, true, false}},
      {Modelos({"11111=KORAXL", "22222=VORN"}), {true, true, true, true}},
      // A serial that is not five characters long puts no "=" in column 6.
      {Modelos({"1111=VORN", "123456=KORA"}), {}},
      // The walk stops at the first empty entry.
      {Modelos({"11111=PX", "", "22222=VORN"}), {}},
      // Models are compared exactly.
      {Modelos({"11111=vorn", "22222=VORN8", "33333=KORAX"}), {}},
  };
  for (const auto& c : casos) EXPECT_EQ(MenusSegunModelos(c.modelos), c.esperado) << c.modelos[1];
}

TEST(CalcularEstadoMenus, audit_and_faults_follow_their_files_and_password_its_acceptance) {
  EntornoPrueba prueba;
  auto e = CalcularEstadoMenus(prueba.entorno, {}, false);
  EXPECT_FALSE(e.Auditoria || e.Fallas || e.SepaAuditoria || e.CambioDeClave);

  prueba.Escribir("faultlog.LOG", "x");  // any case, as the names come from elsewhere
  e = CalcularEstadoMenus(prueba.entorno, {}, true);
  EXPECT_FALSE(e.Auditoria);
  EXPECT_TRUE(e.Fallas);
  EXPECT_TRUE(e.SepaAuditoria);
  EXPECT_TRUE(e.CambioDeClave);

  prueba.Escribir("VornWin.aud", "x");
  EXPECT_TRUE(CalcularEstadoMenus(prueba.entorno, {}, false).Auditoria);
}

}  // namespace
}  // namespace vw
