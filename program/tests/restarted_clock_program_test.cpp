// A window that holds a clock whose TCP connection dropped while the window
// sat idle (the clock restarted): its next command connects and identifies
// the clock again and goes, without the clock being chosen again. The
// fingerprint windows have their own cases beside their other program
// tests.
#include <QCoreApplication>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program/tests/clocks_in_program.h"

namespace vw::prueba {
namespace {

struct RelojReiniciado : RelojesEnPrograma, ::testing::Test {
  void TearDown() override { Terminar(); }
};

// The technician console of PARAMETRIZAR: "Cacheo" after the clock
// restarted.
TEST_F(RelojReiniciado, the_technician_console_s_next_command_goes_to_its_clock) {
  ASSERT_NO_FATAL_FAILURE(
      Iniciar(Via::Separadas, "127.0.193.", {{sim::Modelo::Vorn, "00881"}, {sim::Modelo::Kora, "00882"}}));
  VentanaParame* v = Consola(0);
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->ModoTecnico());

  ASSERT_TRUE(simulador.ReiniciarReloj("00881"));
  const std::size_t antes = Marca("00881"), antesOtro = Marca("00882");
  p->dialogos.preguntas.clear();
  p->dialogos.textos = {std::string("50")};
  v->Boton(QStringLiteral("Cacheo"))->click();

  const std::vector<std::string> a881 = Desde("00881", antes);
  ASSERT_FALSE(a881.empty());
  EXPECT_EQ(a881.front(), "A") << "identified again first";
  EXPECT_EQ(std::count(a881.begin(), a881.end(), "750"), 1);
  EXPECT_EQ(Desde("00882", antesOtro), std::vector<std::string>{});
  for (const std::string& m : Mensajes()) EXPECT_EQ(m.find("Error"), std::string::npos) << m;
  v->close();
}

}  // namespace
}  // namespace vw::prueba
