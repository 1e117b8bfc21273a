#include "core/wait_notice.h"

#include <gtest/gtest.h>

#include "core/texts/tabla_textos.h"

namespace vw {
namespace {

// Inside a wait nothing is asked: a notice says the action waits for the
// end; outside one the caller asks as usual and nothing is said.
TEST(NoPreguntarEnEspera, says_the_action_waits_only_inside_a_wait) {
  DialogosGuionados d;
  bool enEspera = false;
  d.FijarDentroDeEspera([&] { return enEspera; });
  EXPECT_FALSE(NoPreguntarEnEspera(d, kIdiomaEspanol));
  EXPECT_TRUE(d.preguntas.empty());
  enEspera = true;
  for (int idioma : {kIdiomaEspanol, kIdiomaPortugues, kIdiomaIngles}) {
    EXPECT_TRUE(NoPreguntarEnEspera(d, idioma));
    ASSERT_FALSE(d.preguntas.empty());
    EXPECT_EQ(d.preguntas.back().tipo, "Aviso");
    EXPECT_EQ(d.preguntas.back().texto, TextoEsperaFinDeLinea(idioma));
  }
  EXPECT_NE(TextoEsperaFinDeLinea(kIdiomaPortugues), TextoEsperaFinDeLinea(kIdiomaEspanol));
}

}  // namespace
}  // namespace vw
