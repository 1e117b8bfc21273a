#include "core/wait_questions.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vw {
namespace {

// One kind of question, asked through the helper; `respuesta` is what the
// operator's answer (Yes, or "x") leaves in `dicho`.
struct Caso {
  const char* nombre;
  std::string tipoFuera;   // the box that waits, outside a wait
  std::string tipoDentro;  // the box that holds nobody, inside one
  std::function<bool(Dialogos&, std::string& dicho)> preguntar;
  std::function<void(DialogosGuionados&)> responder;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

struct ConsultarEnEspera : ::testing::TestWithParam<Caso> {};

// Outside a wait the box waits and its answer comes before the call
// returns; inside one the box stays open holding nobody, and the answer
// comes when the operator gives it.
TEST_P(ConsultarEnEspera, waits_for_its_answer_only_outside_a_wait) {
  const Caso& c = GetParam();
  DialogosGuionados d;
  d.retener = true;
  d.respuestas.push_back(Respuesta::Yes);
  d.textos.push_back("x");
  d.archivos.push_back("x");
  bool enEspera = false;
  d.FijarDentroDeEspera([&] { return enEspera; });

  std::string dicho;
  EXPECT_TRUE(c.preguntar(d, dicho));
  ASSERT_EQ(d.preguntas.size(), 1u);
  EXPECT_EQ(d.preguntas[0].tipo, c.tipoFuera);
  EXPECT_EQ(dicho, "x");

  enEspera = true;
  dicho.clear();
  EXPECT_FALSE(c.preguntar(d, dicho));
  ASSERT_EQ(d.preguntas.size(), 2u);
  EXPECT_EQ(d.preguntas[1].tipo, c.tipoDentro);
  EXPECT_EQ(dicho, "");
  ASSERT_EQ(d.abiertas.size(), 1u);
  c.responder(d);
  EXPECT_EQ(dicho, "x");
}

INSTANTIATE_TEST_SUITE_P(
    Preguntas, ConsultarEnEspera,
    ::testing::Values(
        Caso{"pregunta", "MsgBox", "Preguntar",
             [](Dialogos& d, std::string& dicho) {
               return Consultar(d, Mensaje{"Desea eliminarlo?", "", Botones::YesNo, Icono::Pregunta, kBotonNo},
                                [&dicho](Respuesta r) { dicho = r == Respuesta::Yes ? "x" : "no"; });
             },
             [](DialogosGuionados& d) { d.Responder(Respuesta::Yes); }},
        Caso{"texto", "InputBox", "PedirTexto",
             [](Dialogos& d, std::string& dicho) {
               return ConsultarTexto(d, "Motivo", "", "",
                                     [&dicho](std::optional<std::string> t) { dicho = t.value_or("cancelado"); });
             },
             [](DialogosGuionados& d) { d.Responder(std::optional<std::string>("x")); }},
        Caso{"archivo", "Guardar", "ElegirGuardar",
             [](Dialogos& d, std::string& dicho) {
               return ConsultarArchivoGuardar(d, PedidoArchivo{"Guardar", "", "", ""},
                                              [&dicho](std::optional<std::string> t) { dicho = t.value_or("cancelado"); });
             },
             [](DialogosGuionados& d) { d.Responder(std::optional<std::string>("x")); }}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

// A command's question is put up holding nobody, and the command waits on
// the event pump, whose windows go on meanwhile, until the operator answers.
TEST(PreguntarDesdeComando, waits_on_the_pump_for_the_answer_of_a_box_that_holds_nobody) {
  DialogosGuionados d;
  d.retener = true;
  int pasadas = 0;
  BombaGuionada bomba([&] {
    if (++pasadas == 3) d.Responder(Respuesta::Cancel);
  });
  const Respuesta r =
      PreguntarDesdeComando(d, bomba, Mensaje{"Coloque el dedo en el sensor", "Requiere dedo", Botones::OkCancel});
  EXPECT_EQ(r, Respuesta::Cancel);
  EXPECT_EQ(pasadas, 3);
  ASSERT_EQ(d.preguntas.size(), 1u);
  EXPECT_EQ(d.preguntas[0].tipo, "Preguntar");
  EXPECT_TRUE(d.abiertas.empty());
}

// A command that cannot wait longer takes its question down: the box goes,
// and the answer is the one closing it gives (Cancel of Ok/Cancel). The
// box is the window's that asks.
TEST(PreguntarDesdeComando, a_question_the_command_takes_down_answers_as_closing_it_does) {
  DialogosGuionados d;
  d.retener = true;
  BombaGuionada bomba;
  const auto* ventana = reinterpret_cast<const QWidget*>(&d);
  int miradas = 0;
  const Respuesta r = PreguntarDesdeComando(
      d, bomba, Mensaje{"Coloque el dedo en el sensor", "Requiere dedo", Botones::OkCancel}, ventana,
      [&] { return MiradaPregunta{++miradas == 4, {}}; });
  EXPECT_EQ(r, Respuesta::Cancel);
  EXPECT_EQ(miradas, 4);
  ASSERT_EQ(d.preguntas.size(), 1u);
  EXPECT_EQ(d.preguntas[0].ventana, ventana);
  EXPECT_TRUE(d.abiertas.empty()) << "the box was taken down";
}

// What the command adds to its question while it waits is said in the box,
// under the question, from the look that found it on; found no more, the
// box shows the question alone again.
TEST(PreguntarDesdeComando, the_box_says_under_its_question_what_the_command_adds_meanwhile) {
  DialogosGuionados d;
  d.retener = true;
  BombaGuionada bomba;
  const std::vector<std::string> notas{"", "Una comunicaci\xF3n espera", "Una comunicaci\xF3n espera", ""};
  std::vector<std::string> vistos;
  int miradas = 0;
  PreguntarDesdeComando(d, bomba, Mensaje{"Coloque el dedo en el sensor", "Requiere dedo", Botones::OkCancel},
                        nullptr, [&] {
                          vistos.push_back(d.abiertas.front().texto);
                          const std::size_t i = static_cast<std::size_t>(miradas++);
                          if (i < notas.size()) return MiradaPregunta{false, notas[i]};
                          return MiradaPregunta{true, {}};
                        });
  EXPECT_EQ(vistos, (std::vector<std::string>{"Coloque el dedo en el sensor", "Coloque el dedo en el sensor",
                                              "Coloque el dedo en el sensor\r\n\r\nUna comunicaci\xF3n espera",
                                              "Coloque el dedo en el sensor\r\n\r\nUna comunicaci\xF3n espera",
                                              "Coloque el dedo en el sensor"}));
}

}  // namespace
}  // namespace vw
