/*
 * Exercises two dialog implementations that need no screen. DialogosGuionados answers from lists
 * the test fills, records what was asked in preguntas and, with retener set, keeps callback
 * questions open until Responder is called. DialogosSinOperador answers at once with the default
 * button or no value, and hands a line of text to the callback it was built with.
 */
#include "platform/dialogs.h"

#include <gtest/gtest.h>

namespace vw {
namespace {

TEST(DialogosGuionados, answers_in_order_then_the_default_button) {
  DialogosGuionados d;
  d.respuestas = {Respuesta::No, Respuesta::Retry};
  EXPECT_EQ(d.MsgBox("uno", Botones::YesNo), Respuesta::No);
  EXPECT_EQ(d.MsgBox("dos", Botones::RetryCancel), Respuesta::Retry);
  // Script exhausted: the default button answers.
  struct Caso {
    Botones botones;
    int porDefecto;
    Respuesta respuesta;
  };
  // The default is a one-based button position: 2 on YesNo gives No, and 0, below the range, gives
  // the first button, Abort.
  const Caso casos[] = {
      {Botones::Ok, 1, Respuesta::Ok},
      {Botones::YesNo, 1, Respuesta::Yes},
      {Botones::YesNo, 2, Respuesta::No},
      {Botones::YesNoCancel, 3, Respuesta::Cancel},
      {Botones::OkCancel, 9, Respuesta::Cancel},  // out of range: last button
      {Botones::AbortRetryIgnore, 0, Respuesta::Abort},
  };
  for (const auto& c : casos)
    EXPECT_EQ(d.MsgBox("x", c.botones, "", Icono::Ninguno, c.porDefecto), c.respuesta);
  // Scripted and defaulted questions are both recorded, so the count is 2 + 6 = 8.
  ASSERT_EQ(d.preguntas.size(), 2u + std::size(casos));
  EXPECT_EQ(d.preguntas[0].tipo, "MsgBox");
  EXPECT_EQ(d.preguntas[0].texto, "uno");
}

TEST(DialogosGuionados, inputs_and_files_come_from_their_own_scripts) {
  DialogosGuionados d;
  d.textos = {std::string("1234"), std::nullopt};
  d.archivos = {std::string("/tmp/a.txt")};
  EXPECT_EQ(d.InputBox("Clave", "", ""), std::optional<std::string>("1234"));
  EXPECT_EQ(d.InputBox("Otra", "", ""), std::nullopt);
  // With the script used up the result is no value; the suggested text "ini" is not returned.
  EXPECT_EQ(d.InputBox("Sin guion", "", "ini"), std::nullopt);
  EXPECT_EQ(d.AbrirArchivo(PedidoArchivo{"Abrir lista", "", "", ""}),
            std::optional<std::string>("/tmp/a.txt"));
  // The single scripted file went to the open dialog, which leaves none for this one.
  EXPECT_EQ(d.GuardarArchivo(PedidoArchivo{"Guardar", "", "", ""}), std::nullopt);
  ASSERT_EQ(d.preguntas.size(), 5u);
  EXPECT_EQ(d.preguntas[0].tipo, "InputBox");
  EXPECT_EQ(d.preguntas[3].tipo, "Abrir");
  EXPECT_EQ(d.preguntas[3].texto, "Abrir lista");
  EXPECT_EQ(d.preguntas[4].tipo, "Guardar");
}

// The questions that hold nobody: answered from the script at once, or
// left open until the test answers them; an answer that comes after the
// object that asked went is dropped.
TEST(DialogosGuionados, questions_that_hold_nobody_are_answered_now_or_when_the_test_says) {
  DialogosGuionados d;
  d.respuestas = {Respuesta::Yes};
  std::vector<std::string> vistas;
  d.Preguntar(Mensaje{"Eliminar?", "", Botones::YesNo, Icono::Pregunta, 2},
              [&](Respuesta r) { vistas.push_back(r == Respuesta::Yes ? "si" : "no"); });
  EXPECT_EQ(vistas, std::vector<std::string>{"si"});

  // From here on the callbacks wait in abiertas, so vistas keeps its one entry until Responder
  // runs.
  d.retener = true;
  d.Preguntar(Mensaje{"Otra?", "", Botones::YesNo, Icono::Pregunta, 2},
              [&](Respuesta r) { vistas.push_back(r == Respuesta::Yes ? "si" : "no"); });
  d.ElegirArchivoGuardar(PedidoArchivo{"Guardar", "", "", ""},
                         [&](std::optional<std::string> n) { vistas.push_back(n.value_or("-")); });
  EXPECT_EQ(vistas.size(), 1u);
  ASSERT_EQ(d.abiertas.size(), 2u);
  // An answer of the wrong kind is refused and leaves the question open, which is why the next
  // call can still answer it.
  EXPECT_FALSE(d.Responder(std::optional<std::string>("x")));  // the oldest is a question
  EXPECT_TRUE(d.Responder(Respuesta::No));
  EXPECT_TRUE(d.Responder(std::optional<std::string>("a.txt")));
  // Both held questions have been answered by now, so nothing is left to take this one.
  EXPECT_FALSE(d.Responder(Respuesta::Yes));
  EXPECT_EQ(vistas, (std::vector<std::string>{"si", "no", "a.txt"}));
  EXPECT_EQ(d.preguntas.back().tipo, "ElegirGuardar");

  // Mientras ties the callback to the life of the Vigencia, and resetting it plays an asker that
  // went away first. Responder still returns true, since the question was open, but llegada stays
  // false.
  auto vida = std::make_unique<Vigencia>();
  bool llegada = false;
  d.Preguntar(Mensaje{"Tarde?", "", Botones::YesNo, Icono::Pregunta, 1},
              vida->Mientras([&](Respuesta) { llegada = true; }));
  vida.reset();
  EXPECT_TRUE(d.Responder(Respuesta::Yes));
  EXPECT_FALSE(llegada);
}

TEST(DialogosSinOperador, answers_at_once_with_the_default_and_leaves_a_line_for_each_question) {
  std::vector<std::string> anotadas;
  DialogosSinOperador d([&](const std::string& t) { anotadas.push_back(t); });
  // Default 2 of YesNo is No. In the noted line the carriage return and the line feed each become
  // a blank, which keeps it on one line, and a title goes before the text when there is one.
  EXPECT_EQ(d.MsgBox(Mensaje{"Ya existe una copia\r\nDesea seguir?", "ATENCION", Botones::YesNo,
                             Icono::Pregunta, 2}),
            Respuesta::No);
  EXPECT_EQ(d.MsgBox("Listo"), Respuesta::Ok);
  EXPECT_EQ(d.InputBox("Grupo?", "", "1"), std::nullopt);
  EXPECT_EQ(d.AbrirArchivo(PedidoArchivo{"Abrir lista", "", "", ""}), std::nullopt);
  EXPECT_EQ(anotadas, (std::vector<std::string>{"Sin pantalla: ATENCION: Ya existe una copia  Desea seguir?",
                                                "Sin pantalla: Listo", "Sin pantalla: Grupo?",
                                                "Sin pantalla: Abrir lista"}));
}

}  // namespace
}  // namespace vw
