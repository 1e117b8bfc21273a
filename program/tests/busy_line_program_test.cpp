// A window's command pressed while another window's command holds the
// line: it is refused with the reason, sends nothing to its clock, and the
// command under way goes on to its end, on its own clock's line.
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program/tests/clocks_in_program.h"

namespace vw::prueba {
namespace {

struct LineaTomada : RelojesEnPrograma, ::testing::Test {
  void TearDown() override { Terminar(); }
};

// The technician console dumps VORN 00851's memory; "Poner en hora" of the
// clocks editor, on KORA 00852, is pressed while the dump waits for a
// block. 00852 is sent nothing and the editor says why; the dump reads
// every block on the line it began on (00851 is not identified again) and
// writes a whole file.
TEST_F(LineaTomada, a_quick_action_pressed_during_a_console_dump_is_refused_and_the_dump_goes_on) {
  ASSERT_NO_FATAL_FAILURE(
      Iniciar(Via::Separadas, "127.0.178.", {{sim::Modelo::Vorn, "00851"}, {sim::Modelo::Kora, "00852"}}));
  VentanaParame* consola = Consola(0);
  ASSERT_NE(consola, nullptr);
  ASSERT_TRUE(consola->ModoTecnico());
  VentanaConfig* editor = Editor(1);
  ASSERT_NE(editor, nullptr);
  auto* barra = consola->findChild<QProgressBar*>(QStringLiteral("PcProc"));
  ASSERT_NE(barra, nullptr);

  // From the event loop once the dump is under way: the click lands in the
  // wait for its next block.
  std::size_t preguntasAntes = 0, preguntasTras = 0;
  bool pulsado = false;
  QObject::connect(barra, &QProgressBar::valueChanged, consola, [&](int n) {
    if (pulsado || n < 5) return;
    pulsado = true;
    QTimer::singleShot(0, consola, [&] {
      preguntasAntes = p->dialogos.preguntas.size();
      QTest::mouseClick(editor->Boton("PonerEnHora"), Qt::LeftButton);
      preguntasTras = p->dialogos.preguntas.size();
    });
  });
  const std::size_t antes1 = Marca("00851"), antes2 = Marca("00852");
  p->dialogos.textos = {std::string("1")};
  consola->Boton(QStringLiteral("GetDump"))->click();

  ASSERT_TRUE(pulsado);
  ASSERT_EQ(preguntasTras, preguntasAntes + 1);
  const std::string negativa = p->dialogos.preguntas[preguntasAntes].texto;
  EXPECT_EQ(negativa.rfind("Otra ventana tiene un comando en curso", 0), 0u) << negativa;
  EXPECT_EQ(Desde("00852", antes2), std::vector<std::string>{});

  const std::string fin = Mensajes().back();
  EXPECT_EQ(fin.rfind("El archivo ", 0), 0u) << fin;
  EXPECT_EQ(fin.find("incompleto"), std::string::npos) << fin;
  const std::vector<std::string> a851 = Desde("00851", antes1);
  EXPECT_EQ(std::count(a851.begin(), a851.end(), "A"), 0) << "the dump's line was never taken";
  editor->close();
}

}  // namespace
}  // namespace vw::prueba
