// Punches an erase took unread that the guard behind the transmit pointer
// refuses are not written, and the report and the failures log say they
// may have been lost, never that the erase did not take them. Whole runs
// against the simulator, on the VORN ring read from memory and on the ring
// of a clock behind its module: session 1 reads 45 punches, a card is read
// at the clock after the read passed the ring's records, the erase takes
// everything and the pointers after it go unanswered; session 2 reads what
// lies behind the pointer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "punches/unerased_record.h"
#include "session/session_notes.h"
#include "session/tests/reading_roads.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using namespace prueba;

const std::string kPuedenPerderse = "pueden haberse perdido";
const std::string kNoSeLlevo = "que el borrado anterior no se llev\xF3";

class RechazadasTrasElPuntero : public ::testing::TestWithParam<Camino5000> {
 protected:
  // Session 1: the clock's 45 punches saved and the erase sent; `juntas`
  // punches of cards 5000 on made at once after the read, which the erase
  // takes unread; the clock's identification gives a time `atraso` seconds
  // behind its own, which is `hora` when given.
  void PrimeraSesion(int juntas, int64_t atraso, std::optional<FechaHora> hora = std::nullopt) {
    const Camino5000& c = GetParam();
    p.ajustes.OptiIPMem = c.camino.anillo;
    RelojDePrueba reloj = RelojQueTomaSinLeer(c.camino, 45, c.ficharTras);
    reloj.c.fallasIniciales.fichadasJuntas = juntas;
    reloj.c.fallasIniciales.horaDadaAtrasada = atraso;
    reloj.c.hora = hora;
    p.Relojes({reloj});
    const ResultadoEquipo r1 = p.Comunicar();
    ASSERT_TRUE(r1.borrado) << TextoNota(r1.motivo, 0);
    ASSERT_EQ(r1.fichadasLeidas, 45);
    ASSERT_TRUE(TieneAviso(r1, Nota::TrasBorradoSinPunteros));
    ASSERT_EQ(p.Datos("00321").fichadas.size(), 0u);
    const auto registro = SinBorrarDe(p.ep.entorno, "00321");
    ASSERT_TRUE(registro && registro->anillo);
  }
  Conteo Donde() {
    Conteo n = Contar(p, GetParam().camino);
    if (GetParam().camino.modulo) n.historico = n.archivo;
    return n;
  }
  // The note of records that may be punches the erase took, as the result
  // keeps it, and both logs' lines: each says they may have been lost, none
  // says the erase did not take them.
  NotaSesion DichoPerdido(const ResultadoEquipo& r2) {
    std::vector<std::string> reporte;
    const std::vector<std::string> fallas = FallasDelReporte(p, r2, "00321", &reporte);
    EXPECT_FALSE(TieneAviso(r2, Nota::TrasPunteroAjeno));
    const auto dice = [](const std::vector<std::string>& lineas) {
      EXPECT_TRUE(Contiene(lineas, kPuedenPerderse)) << ::testing::PrintToString(lineas);
      EXPECT_FALSE(Contiene(lineas, kNoSeLlevo)) << ::testing::PrintToString(lineas);
    };
    dice(reporte);
    dice(fallas);
    for (const NotaSesion& n : r2.avisos)
      if (n.clave == Nota::TrasPunteroDudosos) return n;
    ADD_FAILURE() << "no note of records that may be punches the erase took";
    return {};
  }
  // Session 2 after a first that let the erase take card 5000 unread: the
  // punch is not written, and said as one that may have been lost; each of
  // the 45 saved is written once.
  void SegundaConUnaPerdida() {
    const ResultadoEquipo r2 = p.Comunicar();
    EXPECT_TRUE(r2.ok) << TextoNota(r2.motivo, 0);
    EXPECT_FALSE(TieneAviso(r2, Nota::FichadasRecuperadas));
    EXPECT_EQ(DichoPerdido(r2).dato, "1");
    const Conteo n = Donde();
    EXPECT_EQ(n.archivo.count(5000), 0u);
    CadaUnaUnaVez(n, 45);
  }

  SesionPrueba p;
};

// The clock's time the program went by is a module's copy of it, 300 s
// old: the punch the erase took looks stamped after that erase. It is not
// written, and said as a punch that may have been lost.
TEST_P(RechazadasTrasElPuntero, a_punch_that_looks_stamped_after_the_erase_is_said_possibly_lost) {
  ASSERT_NO_FATAL_FAILURE(PrimeraSesion(1, 300));
  SegundaConUnaPerdida();
}

// The same across a month's end: the clock's own time is 01/07 00:05, the
// time the program went by 15 minutes behind it, so the erase is noted at
// 30/06 about 23:53 and the punch it took is stamped on 01/07 a few minutes
// after midnight. Counted on the calendar that is minutes after the erase,
// not a day and more (June has 30 days): a punch that may have been lost.
TEST_P(RechazadasTrasElPuntero, a_punch_stamped_just_past_a_months_end_is_said_possibly_lost) {
  ASSERT_NO_FATAL_FAILURE(PrimeraSesion(1, 900, FechaHora{2024, 7, 1, 0, 5, 0}));
  SegundaConUnaPerdida();
}

// A hundred punches in the same minute, more than the clock can stamp in
// the time between the read and the erase: those within that number are
// saved once, and the others said as punches that may have been lost.
TEST_P(RechazadasTrasElPuntero, punches_beyond_what_the_clock_can_stamp_are_said_possibly_lost) {
  ASSERT_NO_FATAL_FAILURE(PrimeraSesion(100, 0));
  const ResultadoEquipo r2 = p.Comunicar();
  EXPECT_TRUE(r2.ok) << TextoNota(r2.motivo, 0);
  EXPECT_TRUE(TieneAviso(r2, Nota::FichadasRecuperadas));
  const int recuperadas = r2.fichadasLeidas;
  EXPECT_GT(recuperadas, 0);
  EXPECT_LT(recuperadas, 100);
  EXPECT_EQ(DichoPerdido(r2).dato, std::to_string(100 - recuperadas));
  const Conteo n = Donde();
  CadaUnaUnaVez(n, 45 + static_cast<size_t>(recuperadas));
  for (int i = 0; i < recuperadas; ++i) EXPECT_EQ(n.archivo.count(5000 + static_cast<uint64_t>(i)), 1u) << i;
}

INSTANTIATE_TEST_SUITE_P(Caminos, RechazadasTrasElPuntero,
                         ::testing::Values(kAnillo5000, kModulo5000),
                         NombreDelCamino5000);

}  // namespace
}  // namespace vw
