// What lies behind a ring's transmit pointer is taken as what an earlier
// erase took unread only while it can be: whole runs against the simulator,
// on the VORN ring read from memory and on the ring of a clock behind its
// module. Session 1 reads 45 punches; card 5000 is punched after the read's
// records, the erase takes everything, and the pointers after it go
// unanswered, so the record of punches saved keeps where the read ended.
// Before session 2 the clock's ring is laid out again (its memory kept,
// holding what an earlier use left there) and three new punches come.
// Session 2 must not write that memory as punches: it says why it recovers
// nothing, and saves the new punches once.
#include <gtest/gtest.h>

#include <random>

#include "punches/unerased_record.h"
#include "session/session_notes.h"
#include "session/tests/reading_roads.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using namespace prueba;

// The road's clock, read as the ring road or through its module, and the
// answer after which card 5000 is punched (the second: the pointers looked
// at before the erase, the image's header).
struct Camino5000 {
  Camino camino;
  std::string ficharTras;
  friend void PrintTo(const Camino5000& c, std::ostream* os) { *os << c.camino.nombre; }
};

class AnilloDispuestoDeNuevo : public ::testing::TestWithParam<Camino5000> {
 protected:
  // The clock, 45 punches, card 5000 punched after the read, the erase
  // taking every record and the pointers after it unanswered.
  void PrimeraSesion(int64_t adelantoSegundos = 0) {
    const Camino5000& c = GetParam();
    p.ajustes.OptiIPMem = c.camino.anillo;
    RelojDePrueba reloj = RelojDelCamino(c.camino, 45);
    reloj.c.adelantoSegundos = adelantoSegundos;
    reloj.c.fallasIniciales.borraTodo = true;
    reloj.c.fallasIniciales.ficharTras = c.ficharTras;
    reloj.c.fallasIniciales.ficharVez = 2;
    reloj.c.fallasIniciales.tarjetaFichada = 5000;
    reloj.c.fallasIniciales.silencioDesde = "2";
    reloj.c.fallasIniciales.silencio = kIntentosComandoSerie;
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
  void Reubicar(uint32_t inicio, std::optional<uint32_t> puntero) {
    ASSERT_TRUE(p.sim.ConReloj("00321", [&](sim::RelojSimulado& r) { ASSERT_TRUE(r.ReubicarAnillo(inicio, puntero)); }));
    for (uint64_t tarjeta : {7000, 7001, 7002})
      ASSERT_TRUE(p.sim.AgregarFichada("00321", Fichada(tarjeta, 2024, 6, 15, 9, static_cast<int>(tarjeta % 60))));
  }
  // Session 2 recovers nothing and says why (`nota`, in the report and
  // the failures log); nothing but the clock's punches reaches the punch
  // file and the daily files, each once, and card 5000 is lost, said.
  void NadaRecuperado(Nota nota, const std::string& dicho) {
    const ResultadoEquipo r2 = p.Comunicar();
    EXPECT_TRUE(r2.borrado) << TextoNota(r2.motivo, 0);
    EXPECT_TRUE(TieneAviso(r2, nota));
    EXPECT_FALSE(TieneAviso(r2, Nota::FichadasRecuperadas));
    EXPECT_FALSE(TieneAviso(r2, Nota::SinBorrarNoCoincide));
    std::vector<std::string> reporte;
    EXPECT_TRUE(Contiene(FallasDelReporte(p, r2, "00321", &reporte), dicho));
    EXPECT_TRUE(Contiene(reporte, dicho));
    EXPECT_EQ(r2.fichadasLeidas, 3);
    Conteo n = Contar(p, GetParam().camino);
    if (GetParam().camino.modulo) n.historico = n.archivo;
    EXPECT_EQ(n.enReloj, 0u);
    EXPECT_EQ(n.archivo.count(5000), 0u);
    CadaUnaUnaVez(n, 48);
  }

  SesionPrueba p;
};

// The ring now starts at 0xD000, where the record kept 0xB000. Read from
// memory, the clock says where its ring starts: what lies behind the new
// pointer is not where the read ended. Its module holds no such word: the
// stretch up to the new pointer decodes mostly to records that are no
// punch.
TEST_P(AnilloDispuestoDeNuevo, at_another_start_nothing_is_recovered_and_it_is_said) {
  ASSERT_NO_FATAL_FAILURE(PrimeraSesion());
  ASSERT_NO_FATAL_FAILURE(MemoriaDeOtroUso(FinDelAnillo(), 0xD000));
  ASSERT_NO_FATAL_FAILURE(Reubicar(0xD000, std::nullopt));
  if (GetParam().camino.modulo)
    NadaRecuperado(Nota::TrasPunteroIlegible, "no es lo que el borrado anterior se llev\xF3 sin leer");
  else
    NadaRecuperado(Nota::TrasPunteroSinSaber, "ya no empieza donde empezaba en la lectura anterior");
}

// The ring starts where it did, its punches from 0xC000 on: the stretch
// from where the read ended to there holds card 5000 and then what an
// earlier use left, which decodes mostly to records that are no punch.
TEST_P(AnilloDispuestoDeNuevo, mostly_unreadable_memory_behind_the_pointer_is_not_recovered_and_it_is_said) {
  ASSERT_NO_FATAL_FAILURE(PrimeraSesion());
  ASSERT_NO_FATAL_FAILURE(MemoriaDeOtroUso(FinDelAnillo(), 0xC000));
  ASSERT_NO_FATAL_FAILURE(Reubicar(0xB000, 0xC000));
  NadaRecuperado(Nota::TrasPunteroIlegible, "no es lo que el borrado anterior se llev\xF3 sin leer");
}

// A clock whose time runs two days ahead of the PC: the punch the erase
// took unread carries a date ahead, and is still recovered, once.
TEST_P(AnilloDispuestoDeNuevo, a_clock_ahead_of_the_pc_still_has_its_punch_recovered) {
  ASSERT_NO_FATAL_FAILURE(PrimeraSesion(2 * 86400));
  const ResultadoEquipo r2 = p.Comunicar();
  EXPECT_TRUE(r2.ok) << TextoNota(r2.motivo, 0);
  EXPECT_TRUE(TieneAviso(r2, Nota::FichadasRecuperadas));
  EXPECT_FALSE(TieneAviso(r2, Nota::TrasPunteroIlegible));
  Conteo n = Contar(p, GetParam().camino);
  if (GetParam().camino.modulo) n.historico = n.archivo;
  CadaUnaUnaVez(n, 46);
  EXPECT_TRUE(Contiene(p.Lineas("VORN.TXT"), " 17/06/24 "));
}

INSTANTIATE_TEST_SUITE_P(Caminos, AnilloDispuestoDeNuevo,
                         ::testing::Values(Camino5000{kAnilloVorn, "9900C"}, Camino5000{kImagenModulo, "99000"}),
                         [](const auto& info) { return std::string(info.param.camino.nombre); });

}  // namespace
}  // namespace vw
