// What lies behind a ring's transmit pointer is taken as what an earlier
// erase took unread only while it can be: punches the clock stamped between
// that read's end and that erase, by the clock's own times. Whole runs
// against the simulator, on the VORN ring read from memory and on the ring
// of a clock behind its module. Session 1 reads 45 punches; card 5000 is
// punched after the read's records, the erase takes everything, and the
// pointers after it go unanswered, so the record of punches saved keeps
// where the read ended. Before session 2 the clock's pointers are moved by
// other hands (its ring laid out again, over an earlier round or memory
// another use left, or set back to its start; its memory cleared) and
// three new punches come. Session 2 writes none of that memory as
// punches: card 5000, still there, is recovered once, and what follows it
// is said not saved, with no word of a loss; where card 5000 is gone, or
// damaged, that punches the erase took may be lost is said.
#include <gtest/gtest.h>

#include <random>

#include "punches/unerased_record.h"
#include "session/session_notes.h"
#include "session/tests/reading_roads.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using namespace prueba;

class AnilloDispuestoDeNuevo : public ::testing::TestWithParam<Camino5000> {
 protected:
  // The clock, 45 punches (over an earlier round's records with `usado`),
  // card 5000 punched after the read, the erase taking every record and
  // the pointers after it unanswered.
  void PrimeraSesion(int64_t adelantoSegundos = 0, bool usado = false) {
    const Camino5000& c = GetParam();
    p.ajustes.OptiIPMem = c.camino.anillo;
    RelojDePrueba reloj = RelojQueTomaSinLeer(c.camino, 45, c.ficharTras);
    reloj.c.adelantoSegundos = adelantoSegundos;
    reloj.c.anilloUsado = usado;
    p.Relojes({reloj});
    const ResultadoEquipo r1 = p.Comunicar();
    ASSERT_TRUE(r1.borrado) << TextoNota(r1.motivo, 0);
    ASSERT_EQ(r1.fichadasLeidas, 45);
    ASSERT_TRUE(TieneAviso(r1, Nota::TrasBorradoSinPunteros));
    ASSERT_EQ(p.Datos("00321").fichadas.size(), 0u);
    const auto registro = SinBorrarDe(p.ep.entorno, "00321");
    ASSERT_TRUE(registro && registro->anillo);
    ASSERT_EQ(registro->anillo->inicio, 0xB000);
  }
  // Where the ring ends now: after card 5000's records.
  uint32_t FinDelAnillo() {
    const std::string punteros = p.sim.Memoria("00321", 0x900C, 2).value_or("");
    EXPECT_EQ(punteros.size(), 2u);
    return punteros.size() == 2 ? static_cast<unsigned char>(punteros[0]) + 256u * static_cast<unsigned char>(punteros[1])
                                : 0;
  }
  // The memory from `desde` to `hasta` as an earlier use of the clock left
  // it: bytes that are no record this ring wrote there.
  void MemoriaDeOtroUso(uint32_t desde, uint32_t hasta) {
    std::mt19937 azar(72);
    std::string bytes;
    for (uint32_t a = desde; a < hasta; ++a) bytes += static_cast<char>(azar() & 0xFF);
    ASSERT_TRUE(p.sim.EscribirMemoria("00321", desde, bytes));
  }
  void NuevasFichadas() {
    for (uint64_t tarjeta : {7000, 7001, 7002})
      ASSERT_TRUE(p.sim.AgregarFichada("00321", Fichada(tarjeta, 2024, 6, 15, 9, static_cast<int>(tarjeta % 60))));
  }
  void Reubicar(uint32_t inicio, std::optional<uint32_t> puntero) {
    ASSERT_TRUE(p.sim.ConReloj("00321", [&](sim::RelojSimulado& r) { ASSERT_TRUE(r.ReubicarAnillo(inicio, puntero)); }));
    NuevasFichadas();
  }
  // Session 2: the clock's new punches saved once and erased; card 5000
  // saved once when `recuperada`, said lost otherwise; nothing else
  // reaches the history, the punch file or the daily files. `nota`, when
  // not Ninguna, is in the report and the failures log, saying `dicho`;
  // both say punches may have been lost only where `perdida`.
  void Sesion2(bool recuperada, Nota nota, const std::string& dicho, bool perdida) {
    const ResultadoEquipo r2 = p.Comunicar();
    EXPECT_TRUE(r2.borrado) << TextoNota(r2.motivo, 0);
    EXPECT_EQ(TieneAviso(r2, Nota::FichadasRecuperadas), recuperada);
    EXPECT_FALSE(TieneAviso(r2, Nota::SinBorrarNoCoincide));
    std::vector<std::string> reporte;
    const std::vector<std::string> fallas = FallasDelReporte(p, r2, "00321", &reporte);
    if (recuperada) {
      EXPECT_TRUE(Contiene(reporte, "se recuperaron 1 fichadas"));
      EXPECT_TRUE(Contiene(fallas, "se recuperaron 1 fichadas"));
    }
    if (nota != Nota::Ninguna) {
      EXPECT_TRUE(TieneAviso(r2, nota));
      EXPECT_TRUE(Contiene(fallas, dicho));
      EXPECT_TRUE(Contiene(reporte, dicho));
    } else {
      EXPECT_FALSE(TieneAviso(r2, Nota::TrasPunteroAjeno));
    }
    const auto diceSiPerdio = [&](const std::vector<std::string>& lineas) {
      EXPECT_EQ(Contiene(lineas, kPuedenPerderse) || Contiene(lineas, kSiSeLlevo), perdida)
          << ::testing::PrintToString(lineas);
    };
    diceSiPerdio(reporte);
    diceSiPerdio(fallas);
    EXPECT_EQ(r2.fichadasLeidas, recuperada ? 4 : 3);
    Conteo n = Contar(p, GetParam().camino);
    if (GetParam().camino.modulo) n.historico = n.archivo;
    EXPECT_EQ(n.enReloj, 0u);
    EXPECT_EQ(n.archivo.count(5000), recuperada ? 1u : 0u);
    CadaUnaUnaVez(n, recuperada ? 49 : 48);
  }

  SesionPrueba p;
  // The words of a possible loss: of punches damaged, or of punches taken
  // where nothing can tell.
  const std::string kPuedenPerderse = "pueden haberse perdido";
  const std::string kSiSeLlevo = "si se llev\xF3 fichadas, pueden haberse perdido";
};

const std::string kNoSeGuardaron = "que el borrado anterior no se llev\xF3, desde el primero que no es una fichada";

// The ring now starts at 0xD000, where the record kept 0xB000. Read from
// memory, the clock says where its ring starts: what lies behind the new
// pointer is not where the read ended, and whether the erase took punches
// cannot be known. Its module holds no such word: the module's copy is
// walked on the usual ring, where card 5000 still lies after the read's
// end, followed by what another use left.
TEST_P(AnilloDispuestoDeNuevo, at_another_start) {
  ASSERT_NO_FATAL_FAILURE(PrimeraSesion());
  ASSERT_NO_FATAL_FAILURE(MemoriaDeOtroUso(FinDelAnillo(), 0xD000));
  ASSERT_NO_FATAL_FAILURE(Reubicar(0xD000, std::nullopt));
  if (GetParam().camino.modulo)
    Sesion2(true, Nota::TrasPunteroAjeno, kNoSeGuardaron, false);
  else
    Sesion2(false, Nota::TrasPunteroSinSaber, "ya no empieza donde empezaba en la lectura anterior", true);
}

// The ring starts where it did, its punches from 0xC000 on: the stretch
// from where the read ended to there holds card 5000 and then what an
// earlier use left, most of it unreadable as punches. The real punch among
// them is recovered; the rest is not, and said; nothing was lost, and no
// loss is said.
TEST_P(AnilloDispuestoDeNuevo, a_real_punch_among_unreadable_records_is_recovered) {
  ASSERT_NO_FATAL_FAILURE(PrimeraSesion());
  ASSERT_NO_FATAL_FAILURE(MemoriaDeOtroUso(FinDelAnillo(), 0xC000));
  ASSERT_NO_FATAL_FAILURE(Reubicar(0xB000, 0xC000));
  Sesion2(true, Nota::TrasPunteroAjeno, kNoSeGuardaron, false);
}

// A ring written round before holds an earlier round's punches in all its
// memory; the 45 were written over the first of them. Laid out again at
// its own start, what lies behind the pointer is card 5000 and then
// thousands of the earlier round's records, readable punches dated a year
// and more before or, counted on from card 5000, days ahead: none of them
// reaches any file, no daily file of a day to come among them.
TEST_P(AnilloDispuestoDeNuevo, over_an_earlier_round_nothing_of_it_is_written) {
  ASSERT_NO_FATAL_FAILURE(PrimeraSesion(0, true));
  ASSERT_NO_FATAL_FAILURE(Reubicar(0xB000, std::nullopt));
  Sesion2(true, Nota::TrasPunteroAjeno, kNoSeGuardaron, false);
}

// Pointers set back to the ring's start, the memory as the clock left it:
// behind the pointer lies card 5000, then memory never written. Card 5000
// is recovered, and nothing else is there to be said.
TEST_P(AnilloDispuestoDeNuevo, pointers_set_back_to_its_start) {
  ASSERT_NO_FATAL_FAILURE(PrimeraSesion());
  ASSERT_NO_FATAL_FAILURE(Reubicar(0xB000, std::nullopt));
  Sesion2(true, Nota::Ninguna, "", false);
}

// The clock's memory cleared after that erase (all zeros, pointers at the
// ring's start): card 5000 is gone with it, and so is the read's last
// record where the read ended. Nothing is written, and the loss is said.
TEST_P(AnilloDispuestoDeNuevo, a_memory_cleared_since_loses_the_punch_and_says_so) {
  ASSERT_NO_FATAL_FAILURE(PrimeraSesion());
  ASSERT_TRUE(p.sim.ConReloj("00321", [](sim::RelojSimulado& r) { ASSERT_TRUE(r.BorrarMemoriaDeFichadas()); }));
  ASSERT_NO_FATAL_FAILURE(NuevasFichadas());
  Sesion2(false, Nota::RegistrosIrrecuperables, "no se pueden recuperar", false);
}

// A memory cleared before the clock's 45 punches were written: what lies
// after card 5000 is zeros, records of card 0. With the pointers set back
// to the ring's start, card 5000 is recovered and no card 0 is written.
TEST_P(AnilloDispuestoDeNuevo, the_card_0_of_a_cleared_memory_is_never_written) {
  const Camino5000& c = GetParam();
  p.ajustes.OptiIPMem = c.camino.anillo;
  p.Relojes({RelojQueTomaSinLeer(c.camino, 0, c.ficharTras)});
  ASSERT_TRUE(p.sim.ConReloj("00321", [](sim::RelojSimulado& r) { ASSERT_TRUE(r.BorrarMemoriaDeFichadas()); }));
  for (const sim::Fichada& f : FichadasDelCamino(c.camino, 45)) ASSERT_TRUE(p.sim.AgregarFichada("00321", f));
  const ResultadoEquipo r1 = p.Comunicar();
  ASSERT_TRUE(TieneAviso(r1, Nota::TrasBorradoSinPunteros)) << TextoNota(r1.motivo, 0);
  ASSERT_NO_FATAL_FAILURE(Reubicar(0xB000, std::nullopt));
  Sesion2(true, Nota::TrasPunteroAjeno, kNoSeGuardaron, false);
  EXPECT_EQ(Contar(p, c.camino).archivo.count(0), 0u);
}

// A clock whose time runs two days ahead of the PC: the punch the erase
// took unread carries a date ahead, and is still recovered, once.
TEST_P(AnilloDispuestoDeNuevo, a_clock_ahead_of_the_pc_still_has_its_punch_recovered) {
  ASSERT_NO_FATAL_FAILURE(PrimeraSesion(2 * 86400));
  const ResultadoEquipo r2 = p.Comunicar();
  EXPECT_TRUE(r2.ok) << TextoNota(r2.motivo, 0);
  EXPECT_TRUE(TieneAviso(r2, Nota::FichadasRecuperadas));
  EXPECT_FALSE(TieneAviso(r2, Nota::TrasPunteroAjeno));
  Conteo n = Contar(p, GetParam().camino);
  if (GetParam().camino.modulo) n.historico = n.archivo;
  CadaUnaUnaVez(n, 46);
  EXPECT_TRUE(Contiene(p.Lineas("VORN.TXT"), " 17/06/24 "));
}

// The record kept by an earlier version knows no clock times: the punch is
// judged by the read's last punch and the clock's time now, recovered, and
// that is said.
TEST_P(AnilloDispuestoDeNuevo, a_record_of_an_earlier_version_is_judged_by_the_clock_now_and_it_is_said) {
  ASSERT_NO_FATAL_FAILURE(PrimeraSesion());
  FichadasSinBorrar r = *SinBorrarDe(p.ep.entorno, "00321");
  r.anillo->relojLectura.clear();
  r.anillo->relojBorrado.clear();
  r.anillo->segundos = -1;
  const RelojSinBorrar reloj = RelojSinBorrarDe(p.config, 1, "00321");
  ASSERT_TRUE(OlvidarSinBorrar(p.ep.entorno, reloj));
  ASSERT_TRUE(GuardarSinBorrar(p.ep.entorno, reloj, r));
  ASSERT_NO_FATAL_FAILURE(NuevasFichadas());
  Sesion2(true, Nota::TomadasSinHoraDeBorrado, "una versi\xF3n anterior del programa", false);
}

// The VORN ring read from memory, its records as the clock wrote them.
class AnilloConFichadaDanada : public AnilloDispuestoDeNuevo {};

// Card 5000's record damaged since that erase: the time record before it
// sets a minute count of day 0, so the punch reads as of an impossible date.
// It may have been a punch the erase took: not written, and that punches
// may have been lost is said. The pointers set back to the ring's start.
TEST_P(AnilloConFichadaDanada, a_damaged_punch_the_erase_took_is_said_possibly_lost) {
  ASSERT_NO_FATAL_FAILURE(PrimeraSesion());
  const uint32_t fin = FinDelAnillo();
  const std::string antes = p.sim.Memoria("00321", fin - 8, 8).value_or("");
  ASSERT_EQ(antes.size(), 8u);
  ASSERT_EQ(static_cast<unsigned char>(antes[2]), 0xFF) << "a time record before card 5000's";
  ASSERT_TRUE(p.sim.EscribirMemoria("00321", fin - 8, std::string("\0\0", 2)));
  ASSERT_NO_FATAL_FAILURE(Reubicar(0xB000, std::nullopt));
  Sesion2(false, Nota::TrasPunteroIlegibles, "registros ilegibles entre lo que el borrado anterior se llev\xF3", true);
}

INSTANTIATE_TEST_SUITE_P(Vorn, AnilloConFichadaDanada, ::testing::Values(kAnillo5000),
                         NombreDelCamino5000);

INSTANTIATE_TEST_SUITE_P(Caminos, AnilloDispuestoDeNuevo,
                         ::testing::Values(kAnillo5000, kModulo5000),
                         NombreDelCamino5000);

}  // namespace
}  // namespace vw
