// A punch ring read from memory (a VORN ring, or the ring of a clock behind
// its module, read in its image), whole runs against the simulator: a
// punch made after the read has passed the ring's records, which an erase
// that takes every record the ring holds takes unread, the pointers after
// the erase unanswered. The erase only moved the transmit (start) pointer:
// the next session reads the punch from behind it and saves it, or says it
// cannot when the memory no longer holds it. And a ring filled to its last
// record is read whole.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>

#include "platform/text_file.h"
#include "punches/unerased_record.h"
#include "session/session_notes.h"
#include "session/tests/killed_child.h"
#include "session/tests/reading_roads.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using namespace prueba;

// A road and a line: the clock's answer after which card 5000 is punched
// (the pointers looked at before the erase, the second "9900C"; the image's
// header, the second "99000", after the parameters' first), and the one
// from which the clock goes mute before the erase ("": the erase itself).
struct TrasElBorrado {
  Camino camino;
  std::string ficharTras;
  int ficharVez;
  std::string mudoDesde;
  Acceso acceso;
  int intentos;  // frames a command gets on that line
};

class RegistrosTrasElPuntero : public ::testing::TestWithParam<TrasElBorrado> {
 protected:
  // The road's clock, 45 punches, card 5000 punched as the road says; with
  // `mudoTrasBorrado`, every frame of the pointers' read after the erase
  // goes unanswered.
  void Preparar(SesionPrueba& p, bool borraTodo, bool mudoTrasBorrado) {
    const TrasElBorrado& c = GetParam();
    p.ajustes.OptiIPMem = c.camino.anillo;
    RelojDePrueba reloj = RelojDelCamino(c.camino, 45);
    reloj.c.fallasIniciales.borraTodo = borraTodo;
    reloj.c.fallasIniciales.ficharTras = c.ficharTras;
    reloj.c.fallasIniciales.ficharVez = c.ficharVez;
    reloj.c.fallasIniciales.tarjetaFichada = 5000;
    if (mudoTrasBorrado) {
      reloj.c.fallasIniciales.silencioDesde = "2";
      reloj.c.fallasIniciales.silencio = c.intentos;
    }
    p.Relojes({reloj});
    Alcanzar(p, c.acceso);
  }
  // Where each card is; no history lines behind a module.
  Conteo Donde(SesionPrueba& p) {
    Conteo n = Contar(p, GetParam().camino);
    if (GetParam().camino.modulo) n.historico = n.archivo;
    return n;
  }
  void PrimeraSesion(SesionPrueba& p) {
    Preparar(p, true, true);
    const ResultadoEquipo r1 = p.Comunicar();
    EXPECT_TRUE(r1.borrado) << TextoNota(r1.motivo, 0);
    EXPECT_EQ(r1.fichadasLeidas, 45);
    EXPECT_TRUE(TieneAviso(r1, Nota::TrasBorradoSinPunteros));
    EXPECT_TRUE(Contiene(FallasDelReporte(p, r1, "00321"), "la pr\xF3xima comunicaci\xF3n lee de la memoria"));
    EXPECT_EQ(p.Datos("00321").fichadas.size(), 0u);
    EXPECT_EQ(Donde(p).historico.count(5000), 0u);
    const auto registro = SinBorrarDe(p.ep.entorno, "00321");
    ASSERT_TRUE(registro && registro->anillo);
  }
};

TEST_P(RegistrosTrasElPuntero, the_punch_the_erase_took_unread_is_read_and_saved_at_the_next_session) {
  SesionPrueba p;
  PrimeraSesion(p);
  const ResultadoEquipo r2 = p.Comunicar();
  EXPECT_TRUE(r2.ok) << TextoNota(r2.motivo, 0);
  ASSERT_TRUE(TieneAviso(r2, Nota::FichadasRecuperadas));
  EXPECT_FALSE(TieneAviso(r2, Nota::SinBorrarNoCoincide));
  std::vector<std::string> reporte;
  const std::vector<std::string> fallas = FallasDelReporte(p, r2, "00321", &reporte);
  EXPECT_TRUE(Contiene(fallas, "se recuperaron 1 fichadas que el borrado anterior se llev\xF3 sin leer"));
  EXPECT_TRUE(Contiene(reporte, "se recuperaron 1 fichadas"));
  EXPECT_TRUE(Contiene(reporte, "Cantidad de registraciones leidas        : 1"));
  EXPECT_EQ(Donde(p).archivo.count(5000), 1u);
  // The ring is empty: nothing is left for the record to speak of.
  EXPECT_FALSE(SinBorrarDe(p.ep.entorno, "00321").has_value());

  p.sim.AgregarFichada("00321", Fichada(6000, 2024, 6, 14, 9, 0));
  const ResultadoEquipo r3 = p.Comunicar();
  EXPECT_TRUE(r3.borrado) << TextoNota(r3.motivo, 0);
  EXPECT_FALSE(TieneAviso(r3, Nota::FichadasRecuperadas));
  const Conteo n = Donde(p);
  EXPECT_EQ(n.enReloj, 0u);
  CadaUnaUnaVez(n, 47);
}

// The session stops right after the clock got the erase, which took
// every record, card 5000 among them: the record written before the erase
// keeps where the read ended, and the next session reads the punch from
// behind the pointer and saves it once, and says nothing of punches
// written twice.
TEST_P(RegistrosTrasElPuntero, a_stop_right_after_the_erase_leaves_the_punch_for_the_next_session) {
  SesionPrueba p;
  Preparar(p, true, false);
  ASSERT_TRUE(EnProcesoQueMuere([&p] {
    p.sim.FijarBitacora([&p](const std::string& t) {
      if (t.find("<- 2 :") == std::string::npos) return;
      // Where the stopped session's time stood.
      EscribirLineas(p.ep.entorno.Archivo("hora.txt"), {std::to_string(p.ep.tiempo.Milisegundos())});
      ::raise(SIGKILL);
    });
    p.Comunicar();
  }));
  // The clock as the stopped session left it: the punch made after the
  // read's records, at the clock's time as the erase came, then the erase
  // of everything.
  const auto hora = p.Lineas("hora.txt");
  ASSERT_EQ(hora.size(), 1u);
  p.ep.tiempo.Avanzar(std::stoll(hora[0]) - p.ep.tiempo.Milisegundos());
  const FechaHora h = p.Datos("00321").hora;
  ASSERT_TRUE(p.sim.AgregarFichada("00321", Fichada(5000, h.anio, h.mes, h.dia, h.hora, h.minuto)));
  ASSERT_TRUE(p.sim.ConReloj("00321", [](sim::RelojSimulado& r) { r.Atender("2"); }));
  ASSERT_EQ(p.Datos("00321").fichadas.size(), 0u);

  const ResultadoEquipo r2 = p.Comunicar();
  EXPECT_TRUE(r2.ok) << TextoNota(r2.motivo, 0);
  EXPECT_TRUE(TieneAviso(r2, Nota::FichadasRecuperadas));
  EXPECT_FALSE(TieneAviso(r2, Nota::SinBorrarNoCoincide));
  EXPECT_EQ(r2.fichadasLeidas, 1);
  CadaUnaUnaVez(Donde(p), 46);
  EXPECT_FALSE(SinBorrarDe(p.ep.entorno, "00321").has_value());
}

// Before the next session more punches came, and the ring came round over
// the memory behind the pointer (here: the record before the unread one
// overwritten): what lies there is not the clock's punch any more, and is
// not written; the report and the failures log say it is lost (two records:
// the punch and the date record the clock wrote before it). The punches in
// the ring are saved once.
TEST_P(RegistrosTrasElPuntero, memory_the_ring_came_round_over_is_said_lost_and_not_written) {
  SesionPrueba p;
  PrimeraSesion(p);
  const AnilloSinBorrar a = *SinBorrarDe(p.ep.entorno, "00321")->anillo;
  p.sim.EscribirMemoria("00321", static_cast<uint32_t>(a.hasta - 4), std::string("\x01\x02\x03\x04", 4));
  p.sim.AgregarFichada("00321", Fichada(6000, 2024, 6, 14, 9, 0));
  const ResultadoEquipo r2 = p.Comunicar();
  EXPECT_TRUE(r2.borrado) << TextoNota(r2.motivo, 0);
  EXPECT_FALSE(TieneAviso(r2, Nota::FichadasRecuperadas));
  const std::vector<std::string> fallas = FallasDelReporte(p, r2, "00321");
  EXPECT_TRUE(Contiene(fallas, "se llev\xF3 2 registros del anillo sin leer"));
  const Conteo n = Donde(p);
  EXPECT_EQ(n.enReloj, 0u);
  EXPECT_EQ(n.historico.count(5000), 0u);
  EXPECT_EQ(n.archivo.count(6000), 1u);
  CadaUnaUnaVez(n, 46);
}

// The erase went unanswered and was not done: the clock holds every punch,
// the one made after the read's records after the saved ones, and the
// transmit pointer has not passed where the read ended. The record's own
// rules skip the saved ones; nothing is read from behind the pointer.
TEST_P(RegistrosTrasElPuntero, an_erase_not_done_leaves_nothing_behind_the_pointer) {
  SesionPrueba p;
  Preparar(p, false, false);
  // From `mudoDesde` on, the clock is mute: the erase and everything after
  // it go unanswered.
  p.vista.alTexto = [&p, mudo = GetParam().mudoDesde](const std::string& t) {
    if (t.rfind("Borrado de", 0) == 0)
      p.sim.CambiarFallas("00321", [&mudo](sim::FallasReloj& f) {
        f.silencioDesde = mudo;
        f.silencio = 40;
      });
  };
  p.Comunicar();
  p.vista.alTexto = nullptr;
  p.sim.CambiarFallas("00321", [](sim::FallasReloj& f) { f.silencio = 0; });
  ASSERT_EQ(p.Datos("00321").fichadas.size(), 46u);

  const ResultadoEquipo r2 = p.Comunicar();
  EXPECT_TRUE(r2.borrado) << TextoNota(r2.motivo, 0);
  EXPECT_FALSE(TieneAviso(r2, Nota::FichadasRecuperadas));
  EXPECT_FALSE(TieneAviso(r2, Nota::RegistrosIrrecuperables));
  EXPECT_FALSE(TieneAviso(r2, Nota::SinBorrarNoCoincide));
  const Conteo n = Donde(p);
  EXPECT_EQ(n.enReloj, 0u);
  CadaUnaUnaVez(n, 46);
}

INSTANTIATE_TEST_SUITE_P(
    Caminos, RegistrosTrasElPuntero,
    ::testing::Values(TrasElBorrado{kAnilloVorn, "9900C", 2, "9900C", Acceso::MemoriaSerie, kIntentosComandoSerie},
                      TrasElBorrado{kAnilloVorn, "9900C", 2, "9900C", Acceso::MemoriaRed, kIntentosComandoRed},
                      TrasElBorrado{kImagenModulo, "99000", 2, "", Acceso::MemoriaSerie, kIntentosComandoSerie},
                      TrasElBorrado{kImagenModulo, "99000", 2, "", Acceso::MemoriaRed, kIntentosComandoRed}),
    [](const auto& info) {
      return std::string(info.param.camino.nombre) + "_" + NombreAcceso(info.param.acceso);
    });

// A ring at 0xD000 filled to its last record from its start: the end
// pointer sits at the top (0xFFF0), one record behind the transmit pointer
// (0xD000) going round. It is full, not empty: every punch is read, saved
// once and erased, and the erase is seen to have taken them all.
TEST(AnilloLleno, is_read_whole_and_erased) {
  SesionPrueba p;
  p.ajustes.OptiIPMem = true;
  constexpr int kRegistros = (0xFFF0 - 0xD000) / 4;
  std::vector<sim::Fichada> f;
  for (int i = 0; i < kRegistros; ++i) f.push_back(Fichada(1000 + i, 2024, 6, 12 + i / 1440, (i / 60) % 24, i % 60));
  RelojDePrueba reloj = Reloj(sim::Modelo::Vorn, "00321", f);
  reloj.c.anilloAlto = true;
  reloj.c.anilloEntero = true;
  p.Relojes({reloj});
  ASSERT_EQ(p.Datos("00321").fichadas.size(), static_cast<size_t>(kRegistros));
  const std::string punteros = p.sim.Memoria("00321", 0x900C, 4).value_or("");
  ASSERT_EQ(punteros, std::string("\xF0\xFF\x00\xD0", 4));

  const ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.borrado) << TextoNota(r.motivo, 0);
  EXPECT_EQ(r.fichadasLeidas, kRegistros);
  const Conteo n = Contar(p, kAnilloVorn);
  EXPECT_EQ(n.enReloj, 0u);
  CadaUnaUnaVez(n, static_cast<size_t>(kRegistros));
  EXPECT_FALSE(SinBorrarDe(p.ep.entorno, "00321").has_value());
}

}  // namespace
}  // namespace vw
