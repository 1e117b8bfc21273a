#include "reports/unsaved_question.h"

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

struct Pendientes : ::testing::Test {
  prueba::Oficina o;
  TablaTextos textos;
  int64_t d5 = Dia(5, 3, 2018);
  Planilla p;

  void SetUp() override {
    CargarTextosFijos(textos);
    CargarEspanol(textos);
    o.Empleado("PEREZ", "12345", prueba::TodosLosDias("08001700"));
    o.Diario(d5, {Linea("12345", "05/03/18", "08:00")});
    p = o.Procesar("12345", {d5, d5 + 6});
    ASSERT_TRUE(AplicarHora(p, {1, 2, 1, 2}, "17:00"));
  }
  ContextoInformes Contexto(EscritorDiario escribir = {}) {
    return ContextoInformes{o.p.entorno, textos, 0, std::string(prueba::kACU), std::move(escribir)};
  }
  DialogosGuionados& dialogos() { return o.p.dialogos; }
};

TEST_F(Pendientes, nothing_is_asked_without_pending_corrections) {
  p.pendiente = false;
  EXPECT_FALSE(HuboModi(p, Contexto()));
  EXPECT_TRUE(dialogos().preguntas.empty());
}

TEST_F(Pendientes, cancel_stops_the_command_and_keeps_the_corrections) {
  dialogos().respuestas = {Respuesta::Cancel};
  EXPECT_TRUE(HuboModi(p, Contexto()));
  ASSERT_EQ(dialogos().preguntas.size(), 1u);
  EXPECT_EQ(dialogos().preguntas[0].texto, textos[1073]);
  EXPECT_TRUE(p.pendiente);
  EXPECT_EQ(o.Lineas(d5), V{Linea("12345", "05/03/18", "08:00")});
}

TEST_F(Pendientes, no_drops_the_corrections_without_writing) {
  dialogos().respuestas = {Respuesta::No};
  EXPECT_FALSE(HuboModi(p, Contexto()));
  EXPECT_FALSE(p.pendiente);
  EXPECT_EQ(o.Lineas(d5), V{Linea("12345", "05/03/18", "08:00")});
}

TEST_F(Pendientes, yes_saves_and_lets_the_command_go_on) {
  dialogos().respuestas = {Respuesta::Yes};
  EXPECT_FALSE(PreguntarAlSalir(p, Contexto()));
  EXPECT_EQ(dialogos().preguntas[0].texto, textos[1206]);
  EXPECT_FALSE(p.pendiente);
  EXPECT_EQ(o.Lineas(d5), (V{Linea("12345", "05/03/18", "08:00"), "0000012345 05/03/18 17:00 AGREG 21"}));
}

TEST_F(Pendientes, a_failed_save_is_told_and_stops_the_command_with_the_corrections_kept) {
  dialogos().respuestas = {Respuesta::Yes, Respuesta::Ok};
  EXPECT_TRUE(HuboModi(p, Contexto([](const std::filesystem::path&, const V&) { return false; })));
  ASSERT_EQ(dialogos().preguntas.size(), 2u);
  EXPECT_NE(dialogos().preguntas[1].texto.find("MN180305.ACU"), std::string::npos);
  EXPECT_TRUE(p.pendiente);
  EXPECT_EQ(o.Lineas(d5), V{Linea("12345", "05/03/18", "08:00")});
  // "Aplicar" says the same.
  EXPECT_FALSE(GuardarYAvisar(p, Contexto([](const std::filesystem::path&, const V&) { return false; })));
  EXPECT_TRUE(GuardarYAvisar(p, Contexto()));
  EXPECT_FALSE(p.pendiente);
}

}  // namespace
}  // namespace vw
