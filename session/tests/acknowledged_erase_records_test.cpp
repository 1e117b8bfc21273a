// A record of punches saved from a clock whose erase the clock
// acknowledged is kept loose only while another clock known to report its
// serial may be its own (lines swapped), and goes unsaid once every such
// clock showed it holds none of its punches. A record whose clock may still
// hold its punches (its erase not acknowledged, or acknowledged by a clock
// that lost the acknowledgement of its last punch and kept it) is said when
// the bound drops it, with the line its clock was on, and its clock, back,
// does write them again. Each session runs through the runner, from the
// clocks file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "config/clocks_file.h"
#include "config/configured_clock.h"
#include "platform/text_file.h"
#include "punches/unerased_loose.h"
#include "punches/unerased_record.h"
#include "punches/unerased_record_file.h"
#include "punches/tests/unerased_record_fixture.h"
#include "session/tests/two_clocks_site.h"

namespace vw {
namespace {

using namespace prueba::sitio;

// The drop notes of a session's results.
std::vector<NotaSesion> Descartes(const std::vector<ResultadoEquipo>& resultados) {
  std::vector<NotaSesion> d;
  for (const ResultadoEquipo& r : resultados)
    for (const NotaSesion& n : r.avisos)
      if (n.clave == Nota::SinBorrarSueltoDescartado) d.push_back(n);
  return d;
}

// The failures log's lines that tell a record was dropped.
size_t DescartesEnFallas(const Sitio& s) {
  const std::vector<std::string> lineas = s.p.Lineas(std::string(kArchivoRegistroFallas));
  return static_cast<size_t>(std::count_if(lineas.begin(), lineas.end(), [](const std::string& l) {
    return l.find("se descart\xF3 el registro") != std::string::npos;
  }));
}

// The records of the serial's file whose clock acknowledged their erase
// and that are no configured clock's own (loose).
size_t SueltosAcusados(const Sitio& s) {
  size_t n = 0;
  for (const FichadasSinBorrar& r : LeerSinBorrar(s.p.ep.entorno)) n += r.suelto && r.borradoAcusado ? 1 : 0;
  return n;
}

// Clock record 2 is the one the program adds before its clock is installed
// (or the first start's): serial "_____", on a line with no clock.
void SinSerieNiReloj(Sitio& s) {
  s.Cable(2, 0);
  s.p.config.ConfiguracionArchivo[2][campo::NumeroSerie] = std::string(kSerieDesconocida);
  ASSERT_TRUE(GrabarConfiguracionesGuardadas(s.p.config).Ok());
}

// What an earlier version left in the serial's file after session 1 of
// such a site: eight records of A's line that A had acknowledged the erase
// of, loose, waiting for the clock of unknown serial to show it does not
// hold them.
void SueltosDeUnaVersionAnterior(Sitio& s) {
  const std::filesystem::path ruta = s.p.ep.entorno.Archivo(ArchivoSinBorrar("00888"));
  ContenidoSinBorrar c = InterpretarSinBorrar(LeerLineas(ruta).value_or(std::vector<std::string>{}));
  const std::string lineaDeA = LeerReloj(s.p.config.ConfiguracionArchivo[1]).linea;
  for (int i = 1; i <= 8; ++i) {
    FichadasSinBorrar r;
    r.serie = "00888";
    r.resumen = ResumenBytes("");
    r.quedadas = {{ResumenBytes(std::to_string(i)), true}};
    r.suelto = true;
    r.sueltoDe = lineaDeA;
    r.sueltoDesde = "2024061" + std::to_string(i) + "090000";
    r.vistoPor = {lineaDeA};
    r.borradoPropio = r.borradoAcusado = true;
    c.registros.push_back(r);
  }
  ASSERT_TRUE(EscribirLineas(ruta, LineasSinBorrar(c)));
}

// A (00888) beside a clock of unknown serial that is never reached, for 12
// sessions, each with a new punch on A: A's record of the session before,
// whose erase it acknowledged, is its own (no other clock is known to report
// its serial), and goes; none is kept loose, none is said dropped, and the
// trace does not call it possibly another's. Also after A's first 8 erase
// answers were lost: the 8 records those leave stay, and no record after
// them is dropped or said. And such records an earlier version kept loose
// go at A's next read, unsaid.
TEST(RegistroAcusado, beside_a_clock_of_unknown_serial_never_reached_nothing_is_said_dropped) {
  struct Caso {
    const char* nombre;
    int perdidas;    // sessions whose erase answer is lost, from the first
    bool anteriores;  // after session 1, what an earlier version left
  };
  for (const Caso& caso : {Caso{"every erase answered", 0, false}, Caso{"the first 8 erase answers lost", 8, false},
                           Caso{"records an earlier version kept loose", 0, true}}) {
    SCOPED_TRACE(caso.nombre);
    Sitio s(kCaminos[1], "00888", "00888");
    ASSERT_NO_FATAL_FAILURE(SinSerieNiReloj(s));
    for (int sesion = 1; sesion <= 12; ++sesion) {
      SCOPED_TRACE(sesion);
      if (sesion > 1) s.Fichar(1, 1);
      if (sesion == 2 && caso.anteriores) {
        ASSERT_NO_FATAL_FAILURE(SueltosDeUnaVersionAnterior(s));
        ASSERT_EQ(SueltosAcusados(s), 8u);
      }
      if (sesion <= caso.perdidas) s.alBorrar = {{1, AlBorrar::HechoSinRespuesta}};
      const std::vector<ResultadoEquipo> r = s.Sesion();
      ASSERT_EQ(r.size(), 2u);
      EXPECT_TRUE(r[0].ok) << TextoNota(r[0].motivo, 0);
      if (sesion > caso.perdidas) SinDobles(r[0], 0);
      EXPECT_TRUE(Descartes(r).empty()) << TextoNota(Descartes(r).front(), 0);
      EXPECT_EQ(SueltosAcusados(s), 0u);
      EXPECT_LE(LeerSinBorrar(s.p.ep.entorno).size(), static_cast<size_t>(1 + std::min(sesion - 1, caso.perdidas)));
    }
    EXPECT_EQ(DescartesEnFallas(s), 0u);
    // Said of the records whose erase went unacknowledged alone.
    const std::vector<std::string> traza = s.p.Lineas("Trace.Txt");
    EXPECT_EQ(std::count_if(traza.begin(), traza.end(),
                            [](const std::string& l) { return l.find("se conserva sin l\xEDnea") != std::string::npos; }),
              caso.perdidas);
    s.CadaTarjetaUnaVez(kDeA + 11);
  }
}

// Two clocks of 00888, A's erase done but its answer lost in sessions 1 to
// 9, then five sessions as usual. The records those nine erases leave stay
// loose (A may not be the clock they are of), within the bound: the oldest,
// session 1's, goes once a ninth is kept, and that is said, once. The
// records each clock's acknowledged erase leaves go with nothing said, and
// no punch is written twice.
TEST(RegistroAcusado, after_erase_answers_lost_on_a_shared_serial_later_records_go_unsaid) {
  Sitio s(kCaminos[1], "00888", "00888");
  std::vector<NotaSesion> dichos;
  for (int sesion = 1; sesion <= 14; ++sesion) {
    SCOPED_TRACE(sesion);
    if (sesion > 1) {
      s.Fichar(1, 1);
      s.Fichar(2, 1);
    }
    if (sesion <= 9) s.alBorrar = {{1, AlBorrar::HechoSinRespuesta}};
    const std::vector<ResultadoEquipo> r = s.Sesion();
    ASSERT_EQ(r.size(), 2u);
    SinDobles(r[1], 0);
    if (sesion > 9) SinDobles(r[0], 0);
    const std::vector<NotaSesion> d = Descartes(r);
    dichos.insert(dichos.end(), d.begin(), d.end());
    // The clocks' own, those the bound keeps, and one the last save made
    // loose after an acknowledged erase, waiting for the other clock's turn.
    EXPECT_LE(LeerSinBorrar(s.p.ep.entorno).size(), 2 + kSueltosPorSerie + 1);
  }
  ASSERT_EQ(dichos.size(), 1u);
  EXPECT_EQ(dichos[0].dato, "1") << "A's line";
  EXPECT_EQ(dichos[0].dato2, std::to_string(kDeA)) << "session 1's, unacknowledged";
  EXPECT_EQ(DescartesEnFallas(s), 1u);
  s.CadaTarjetaUnaVez(kDeA + kDeB + 2 * 13);
}

// Where punches may really be written again, the drop is said, with the
// line the clock was on: B's erase is not done (B keeps its 30 punches); B
// goes for repair and a loaner of its serial takes its line, the clocks
// file unchanged, whose erase answers are lost for nine sessions. Nine
// records of no known clock then stand, B's the oldest: it goes, and the
// loaner's report and the failures log say so, naming B's line. B, back on
// its line with its memory whole, writes those 30 punches again, as said.
TEST(RegistroAcusado, a_record_whose_clock_may_still_hold_its_punches_is_said_when_dropped) {
  for (const Camino& camino : {kCaminos[0], kCaminos[1]}) {
    SCOPED_TRACE(camino.nombre);
    Sitio s(camino, "00888", "00888");
    s.alBorrar = {{2, AlBorrar::NoContesta}};
    s.Sesion();
    ASSERT_EQ(s.EnReloj(2), static_cast<size_t>(kDeB));
    const int prestado = s.Prestado(2, 2, Fichadas(8000, 1, 10));
    std::vector<NotaSesion> dichos;
    for (int sesion = 2; sesion <= 10; ++sesion) {
      SCOPED_TRACE(sesion);
      s.Fichar(1, 1);
      ASSERT_TRUE(s.p.sim.ConRelojEnLinea(prestado, "00888", [sesion](sim::RelojSimulado& r) {
        if (sesion > 2) r.AgregarFichadas(Fichadas(8000 + static_cast<uint64_t>(sesion), 1, 10));
        r.Fallas() = sim::FallasReloj{};
        r.Fallas().perderDesde = "2";
        r.Fallas().perderNumeros = {1};
      }));
      const std::vector<ResultadoEquipo> r = s.Sesion();
      ASSERT_EQ(r.size(), 2u);
      SinDobles(r[0], 0);
      for (const NotaSesion& n : Descartes(r)) dichos.push_back(n);
      EXPECT_TRUE(Descartes({r[0]}).empty()) << "said by the save that dropped it, the loaner's";
    }
    ASSERT_EQ(dichos.size(), 1u);
    const std::string lineaDeB = camino.acceso == Acceso::Tcp
                                     ? s.linea[2][campo::Telefono]
                                     : s.linea[2][campo::Puerto];
    EXPECT_EQ(dichos[0].dato, lineaDeB);
    EXPECT_EQ(dichos[0].dato2, std::to_string(kDeB));
    const std::string texto = TextoNota(dichos[0], 0);
    EXPECT_NE(texto.find("del reloj que estaba en la l\xEDnea " + lineaDeB), std::string::npos) << texto;
    EXPECT_NE(texto.find("si ese reloj todav\xED" "a las tiene, se escribir\xE1n otra vez"), std::string::npos)
        << texto;
    EXPECT_TRUE(VaAlRegistroDeFallas(dichos[0]));
    EXPECT_EQ(DescartesEnFallas(s), 1u);

    // B is back: what was said happens.
    s.Cable(2, 2);
    s.Fichar(1, 1);
    const std::vector<ResultadoEquipo> r = s.Sesion();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[1].borrado) << TextoNota(r[1].motivo, 0);
    EXPECT_EQ(s.EnReloj(2), 0u);
    std::set<uint64_t> dos;
    for (uint64_t t = 2000; t < 2000 + kDeB; ++t) dos.insert(t);
    s.CadaTarjetaUnaVez(kDeA + 10 + kDeB + 9, dos);
  }
}

// A's erase at session 3 is acknowledged, but the acknowledgement of its
// last punch is lost and A keeps it. A is then away, and B is moved by hand
// onto A's line, the clocks file unchanged, so B's own line reaches no
// clock. A's record waits, loose, for B's line to show it is not its own,
// beside the records B leaves on A's line; when the bound drops it, B's
// report and the failures log say so, naming A's line. A, back with that
// punch, writes it again, as said.
TEST(RegistroAcusado, a_record_whose_clock_lost_its_last_acknowledgement_is_said_when_dropped) {
  for (const Camino& camino : {kCaminos[0], kCaminos[1]}) {
    SCOPED_TRACE(camino.nombre);
    Sitio s(camino, "00888", "00888");
    const std::string lineaDeA =
        camino.acceso == Acceso::Tcp ? s.linea[1][campo::Telefono] : s.linea[1][campo::Puerto];
    std::string deA;  // A's record, loose
    int dichaEn = 0;
    for (int sesion = 1; sesion <= 16; ++sesion) {
      SCOPED_TRACE(sesion);
      if (sesion > 1) {
        if (sesion <= 3 || sesion == 16) s.Fichar(1, 1);
        s.Fichar(2, 1);
      }
      if (sesion == 3) s.alBorrar = {{1, AlBorrar::PierdeUltimoAcuse}};
      if (sesion == 4) {
        ASSERT_EQ(s.EnReloj(1), 1u) << "card 3001, whose acknowledgement A never saw";
        s.Cable(1, 2);
        s.Cable(2, 0);
      }
      if (sesion == 16) {
        ASSERT_TRUE(deA.empty()) << "dropped while A was away";
        s.Cable(1, 1);
        s.Cable(2, 2);
      }
      const std::vector<ResultadoEquipo> r = s.Sesion();
      ASSERT_EQ(r.size(), 2u);
      if (sesion == 4) {
        deA = SueltoAcusado(s.p.ep.entorno);
        ASSERT_FALSE(deA.empty()) << "A's record, loose once B on its line showed it holds none of it";
      }
      if (deA.empty() || SigueElRegistro(s.p.ep.entorno, deA)) continue;
      // The session that dropped it says so, naming A's line.
      deA.clear();
      dichaEn = sesion;
      const std::vector<NotaSesion> d = Descartes(r);
      ASSERT_EQ(d.size(), 1u);
      EXPECT_EQ(d[0].dato, lineaDeA);
      EXPECT_EQ(d[0].dato2, "1");
      EXPECT_TRUE(VaAlRegistroDeFallas(d[0]));
    }
    EXPECT_GT(dichaEn, 4);
    EXPECT_GE(DescartesEnFallas(s), 1u);
    EXPECT_EQ(s.EnReloj(1), 0u);
    EXPECT_EQ(s.EnReloj(2), 0u);
    s.CadaTarjetaUnaVez(kDeA + kDeB + 3 + 15, {3001});
  }
}

}  // namespace
}  // namespace vw
