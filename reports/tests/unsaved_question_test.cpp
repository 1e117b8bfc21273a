#include "reports/unsaved_question.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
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
  Vigencia vida;
  std::optional<bool> parar;
  PreguntarAlSalir(p, Contexto(), vida, [&](bool r) { parar = r; });
  EXPECT_EQ(parar, false);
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

// Inside a wait on the line (a session's) a command that would replace the
// sheet asks nothing: the notice says it waits for the end, the command
// stops and the corrections stay. Without corrections pending it goes on.
TEST_F(Pendientes, inside_a_wait_a_command_asks_nothing_and_stops_with_the_corrections_kept) {
  dialogos().FijarDentroDeEspera([] { return true; });
  EXPECT_TRUE(HuboModi(p, Contexto()));
  ASSERT_EQ(dialogos().preguntas.size(), 1u);
  EXPECT_EQ(dialogos().preguntas[0].tipo, "Aviso");
  EXPECT_TRUE(p.pendiente);
  p.pendiente = false;
  EXPECT_FALSE(HuboModi(p, Contexto()));
  EXPECT_EQ(dialogos().preguntas.size(), 1u);
}

// The window's exit inside a wait: its question holds nobody and stays up;
// the answer saves the corrections pending then, and only while the window
// that asked is there.
TEST_F(Pendientes, the_exit_question_inside_a_wait_holds_nobody_and_its_answer_saves_later) {
  dialogos().FijarDentroDeEspera([] { return true; });
  dialogos().retener = true;
  auto vida = std::make_unique<Vigencia>();
  std::optional<bool> parar;
  PreguntarAlSalir(p, Contexto(), *vida, [&](bool r) { parar = r; });
  ASSERT_EQ(dialogos().abiertas.size(), 1u);
  EXPECT_EQ(dialogos().abiertas[0].texto, textos[1206]);
  EXPECT_FALSE(parar);
  EXPECT_TRUE(p.pendiente);
  ASSERT_TRUE(dialogos().Responder(Respuesta::Yes));
  EXPECT_EQ(parar, false);
  EXPECT_FALSE(p.pendiente);
  EXPECT_EQ(o.Lineas(d5), (V{Linea("12345", "05/03/18", "08:00"), "0000012345 05/03/18 17:00 AGREG 21"}));

  // Asked again, and the window gone before the answer: nothing is saved.
  ASSERT_TRUE(AplicarHora(p, {1, 3, 1, 3}, "18:00"));
  parar.reset();
  PreguntarAlSalir(p, Contexto(), *vida, [&](bool r) { parar = r; });
  vida.reset();
  ASSERT_TRUE(dialogos().Responder(Respuesta::Yes));
  EXPECT_FALSE(parar);
  EXPECT_TRUE(p.pendiente);
  EXPECT_EQ(o.Lineas(d5).size(), 2u);
}

}  // namespace
}  // namespace vw
