// The menus file as the canteen editor saves it reaches every reader alike:
// the editor itself when it opens again, the canteen processing (codes,
// descriptions, prices), the session (the menus it sends to a canteen
// clock and the price it gives a downloaded canteen punch) and the
// punch-file writer (the canteen text of a punch line).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canteen/canteen_sheet.h"
#include "canteen/menu_editor.h"
#include "config/clock_options.h"
#include "config/clock_record.h"
#include "platform/testing/command_end.h"
#include "punches/canteen_menus_file.h"
#include "punches/canteen_suffix.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

constexpr const char* kFormato = "\\ttttt dd/mm/yy hh:mm rrrrr cc";

// The operator adds three menus in the editor and applies them.
std::vector<LineaMenuComedor> GuardarMenus(SesionPrueba& p) {
  EditorMenus editor(p.ep.entorno, p.textos, kIdiomaEspanol);
  editor.Cargar();
  // Description, code, start and end, as the operator types them.
  const std::vector<std::vector<std::string>> menus = {
      {"Milanesa con pure$12,50\\$15", "5", "12:00", "1500"},
      {"Fideos\\$8", "12", "20:00", "22:00"},
      {"ensalada", "7", "930", "11:30"},
  };
  for (const auto& entradas : menus) {
    for (const auto& e : entradas) p.ep.dialogos.textos.push_back(e);
    EXPECT_TRUE(Fin<std::optional<int>>([&](auto h) { editor.Agregar(h); }).value_or(std::nullopt));
  }
  EXPECT_TRUE(editor.Aplicar());
  return editor.Filas();
}

// A canteen clock holding one punch of each menu and one of a code the file
// does not have.
void RelojDeComedor(SesionPrueba& p, int64_t opciones) {
  p.Relojes({Reloj(sim::Modelo::Vorn, "00123",
                   {Fichada(7, 2024, 6, 14, 12, 30, "05"), Fichada(7, 2024, 6, 14, 20, 30, "12"),
                    Fichada(8, 2024, 6, 14, 10, 0, "07"), Fichada(8, 2024, 6, 14, 10, 5, "09")})},
            std::to_string(opciones) + " 0" + kFormato);
}

class MenusDelEditor : public ::testing::Test {
 protected:
  void SetUp() override { filas = GuardarMenus(p); }

  SesionPrueba p;
  std::vector<LineaMenuComedor> filas;
};

TEST_F(MenusDelEditor, the_file_holds_the_menus_in_code_order_and_opens_again_as_saved) {
  EXPECT_EQ(p.Lineas("Comedor.dat"), (std::vector<std::string>{
                                         "05  12:00  15:00  MILANESA CON PURE$12,50\\$15",
                                         "07  09:30  11:30  ENSALADA",
                                         "12  20:00  22:00  FIDEOS\\$8",
                                     }));
  EditorMenus otra(p.ep.entorno, p.textos, kIdiomaEspanol);
  otra.Cargar();
  EXPECT_EQ(otra.Filas(), filas);
  EXPECT_FALSE(otra.Modificado());
}

TEST_F(MenusDelEditor, the_canteen_processing_takes_codes_descriptions_and_prices) {
  const ArchivoMenus archivo = LeerArchivoMenus(p.ep.entorno);
  ASSERT_EQ(archivo.estado, EstadoArchivoMenus::Leido);
  EntradasPlanilla entradas{{"00123"}, true, archivo.lineas, {Legajo{"PEREZ JUAN", "100", "7", ""}}, {"General"}};
  const PlanillaComedor planilla = ArmarPlanilla(entradas, p.textos);
  ASSERT_EQ(planilla.M(), 3);
  const struct {
    const char* codigo;
    const char* descripcion;
    PreciosNivel precios;
  } esperados[] = {
      {"05", "MILANESA CON PURE$12.50", {0, 1250, 1500}},
      {"07", "ENSALADA", {}},
      {"12", "FIDEOS", {0, 0, 800}},
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(esperados[i].codigo);
    EXPECT_EQ(planilla.menus[i].codigo, esperados[i].codigo);
    EXPECT_EQ(planilla.menus[i].descripcion, esperados[i].descripcion);
    EXPECT_EQ(planilla.menus[i].precios, esperados[i].precios);
  }
}

TEST_F(MenusDelEditor, a_session_sends_the_menus_and_prices_the_downloaded_punches) {
  RelojDeComedor(p, OpcionEquipoComedor | 3);
  const ResultadoEquipo r = p.Comunicar();
  ASSERT_TRUE(r.ok) << r.motivo;

  // Each menu under its own code, with its band in minutes of the day and
  // its description right-aligned; every other number empty.
  const auto d = p.Datos("00123");
  ASSERT_EQ(d.menus.size(), 99u);
  const std::string vacio = std::string(16, '0') + std::string(40, ' ');
  EXPECT_EQ(d.menus.at(5), "0720090002010000" + std::string(16, ' ') + "MILANESA CON PURE$12,50\\");
  EXPECT_EQ(d.menus.at(7), "0570069002010000" + std::string(32, ' ') + "ENSALADA");
  EXPECT_EQ(d.menus.at(12), "1200132002010000" + std::string(33, ' ') + "FIDEOS\\");
  for (int n : {1, 4, 6, 8, 11, 13, 99}) EXPECT_EQ(d.menus.at(n), vacio) << n;

  // Price 1 follows the code in the daily file; a menu without price 1, or
  // a code without a menu, leaves the punch as it came.
  EXPECT_EQ(p.Lineas("ACU/MC240614.ACU"), (std::vector<std::string>{
                                              "0000000007 14/06/24 12:30   123 05 $12,50",
                                              "0000000007 14/06/24 20:30   123 12",
                                              "0000000008 14/06/24 10:00   123 07",
                                              "0000000008 14/06/24 10:05   123 09",
                                          }));
}

// The writer takes the same file, with the text each clock's canteen bits
// ask for after the punches of menus 05, 12 and 07 (never after 09).
TEST(MenusDelEditorAlEscritor, the_punch_file_carries_the_menu_text_the_clock_asks_for) {
  const struct {
    int64_t bits;
    const char *menu05, *menu12, *menu07;
  } casos[] = {
      {OpcionComedorValor, " $12,50\\$15", " $8", ""},
      {OpcionComedorMenu, " MILANESA CON PURE", " FIDEOS\\", ""},
      {OpcionComedorValor | OpcionComedorMenu, " MILANESA CON PURE$12,50\\$15", " FIDEOS\\$8", " ENSALADA"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.bits);
    SesionPrueba p;
    GuardarMenus(p);
    RelojDeComedor(p, OpcionEquipoComedor | OpcionOtrosCodigos | c.bits);
    const ResultadoEquipo r = p.Comunicar();
    ASSERT_TRUE(r.ok) << r.motivo;
    EXPECT_EQ(p.Lineas("VORN.TXT"), (std::vector<std::string>{
                                        std::string("00007 14/06/24 12:30   123 05") + c.menu05,
                                        std::string("00007 14/06/24 20:30   123 12") + c.menu12,
                                        std::string("00008 14/06/24 10:00   123 07") + c.menu07,
                                        "00008 14/06/24 10:05   123 09",
                                    }));
  }
}

}  // namespace
}  // namespace vw
