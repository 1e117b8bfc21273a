// A lone clock whose ring is read from memory (a VORN ring, or its module's
// image), whole runs against the simulator: session 1's erase takes card
// 5000, punched after the read's records, unread, and the pointers after
// it go unanswered. Then the site edits the clock's line (its port) before
// each session. The punch is recovered from behind the pointer once, at
// the next session, and never again: the record it was recovered from is
// the clock's under its new line, and no copy stays under the old one.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "config/configured_clock.h"
#include "punches/unerased_record.h"
#include "session/session_notes.h"
#include "session/tests/killed_child.h"
#include "session/tests/reading_roads.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using namespace prueba;

// A road, and the clock's answer after which card 5000 is punched (the
// pointers' look before the erase, the image's header: the second time).
struct CaminoTomado {
  Camino camino;
  std::string ficharTras;
  friend void PrintTo(const CaminoTomado& c, std::ostream* os) { *os << c.camino.nombre; }
};

class RecuperadasTrasCambiarLinea : public ::testing::TestWithParam<CaminoTomado> {
 protected:
  void PrimeraSesion() {
    const CaminoTomado& c = GetParam();
    p.ajustes.OptiIPMem = c.camino.anillo;
    p.Relojes({RelojQueTomaSinLeer(c.camino, 45, c.ficharTras)});
    const ResultadoEquipo r1 = p.Comunicar();
    ASSERT_TRUE(r1.borrado) << TextoNota(r1.motivo, 0);
    ASSERT_TRUE(TieneAviso(r1, Nota::TrasBorradoSinPunteros));
    ASSERT_EQ(p.Datos("00321").fichadas.size(), 0u);
    ASSERT_TRUE(SinBorrarDe(p.ep.entorno, RelojSinBorrarDe(p.config, 1, "00321")));
  }
  // The clock's line edited: another serial port.
  void Puerto(int n) {
    for (auto* tabla : {&p.config.ConfiguracionArchivo})
      (*tabla)[1][campo::Puerto] = std::to_string(n);
  }
  // Every record kept for the clock's serial names its line now (or none).
  void RegistrosDeSuLinea() {
    const std::string linea = LeerReloj(p.config.ConfiguracionArchivo[1]).linea;
    for (const FichadasSinBorrar& r : LeerSinBorrar(p.ep.entorno)) EXPECT_EQ(r.linea, linea);
  }
  Conteo Donde() {
    Conteo n = Contar(p, GetParam().camino);
    if (GetParam().camino.modulo) n.historico = n.archivo;
    return n;
  }

  SesionPrueba p;
};

TEST_P(RecuperadasTrasCambiarLinea, are_saved_once_over_four_sessions) {
  ASSERT_NO_FATAL_FAILURE(PrimeraSesion());
  for (int sesion = 2; sesion <= 5; ++sesion) {
    SCOPED_TRACE("session " + std::to_string(sesion));
    Puerto(sesion);
    // Punches made since, one or two: a session that erases nothing leaves
    // its record as much as one that erases.
    for (int i = 0; i < sesion % 2 + 1; ++i)
      ASSERT_TRUE(p.sim.AgregarFichada("00321", Fichada(6000 + 10 * sesion + i, 2024, 6, 14, 9 + sesion, i)));
    const ResultadoEquipo r = p.Comunicar();
    EXPECT_TRUE(r.ok) << TextoNota(r.motivo, 0);
    EXPECT_EQ(TieneAviso(r, Nota::FichadasRecuperadas), sesion == 2);
    EXPECT_FALSE(TieneAviso(r, Nota::SinBorrarNoCoincide));
    EXPECT_FALSE(TieneAviso(r, Nota::TrasPunteroAjeno));
    RegistrosDeSuLinea();
    EXPECT_EQ(Donde().archivo.count(5000), 1u);
  }
  CadaUnaUnaVez(Donde(), 45 + 1 + 2 + 1 + 2 + 1);
}

// Session 2 stops right after it saved what it recovered, before the erase
// goes; the line is edited again. Session 3 finds the record under the
// line it named, as the clock's, and writes nothing twice.
TEST_P(RecuperadasTrasCambiarLinea, a_stop_right_after_the_recovery_is_saved_writes_nothing_twice) {
  ASSERT_NO_FATAL_FAILURE(PrimeraSesion());
  Puerto(2);
  ASSERT_TRUE(p.sim.AgregarFichada("00321", Fichada(6000, 2024, 6, 14, 9, 0)));
  ASSERT_TRUE(EnProcesoQueMuere([this] {
    p.sim.FijarBitacora([](const std::string& t) {
      if (t.find("<- 2 :") != std::string::npos) ::raise(SIGKILL);
    });
    p.Comunicar();
  }));
  ASSERT_EQ(Donde().archivo.count(5000), 1u);
  Puerto(3);
  for (int sesion = 3; sesion <= 4; ++sesion) {
    SCOPED_TRACE("session " + std::to_string(sesion));
    const ResultadoEquipo r = p.Comunicar();
    EXPECT_TRUE(r.borrado) << TextoNota(r.motivo, 0);
    EXPECT_FALSE(TieneAviso(r, Nota::FichadasRecuperadas));
    EXPECT_FALSE(TieneAviso(r, Nota::SinBorrarNoCoincide));
    RegistrosDeSuLinea();
    ASSERT_TRUE(p.sim.AgregarFichada("00321", Fichada(6001 + sesion, 2024, 6, 14, 10 + sesion, 0)));
  }
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.borrado) << TextoNota(r.motivo, 0);
  CadaUnaUnaVez(Donde(), 45 + 1 + 1 + 2);
}

INSTANTIATE_TEST_SUITE_P(Caminos, RecuperadasTrasCambiarLinea,
                         ::testing::Values(CaminoTomado{kAnilloVorn, "9900C"}, CaminoTomado{kImagenModulo, "99000"}),
                         [](const auto& info) { return std::string(info.param.camino.nombre); });

}  // namespace
}  // namespace vw
