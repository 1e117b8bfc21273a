// A record of punches saved from a clock whose erase the clock
// acknowledged, saying it held none of them after it, is kept loose only
// while another clock known to report its serial may be its own (lines
// swapped), and goes unsaid once every such clock showed it holds none of
// its punches, or when the bound drops it. A record whose clock may still
// hold its punches (its erase not acknowledged, or acknowledged by a clock
// that said it still held the last of them, whose acknowledgement it never
// saw) is kept for that clock, and said when the bound drops it, under
// that clock's name, with the line it was on and how many of its punches
// may come back; its clock, back, does write them again. What is to be said
// is kept with the drop: a session stopped before saying it loses nothing,
// and one stopped after says nothing twice. Each session runs through the
// runner, from the clocks file.
#include <gtest/gtest.h>

#include <signal.h>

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
#include "session/tests/killed_child.h"
#include "session/tests/two_clocks_site.h"

namespace vw {
namespace {

using namespace prueba::sitio;

// The drop notes of a session's results.
std::vector<NotaSesion> Descartes(const std::vector<ResultadoEquipo>& resultados) {
  std::vector<NotaSesion> d;
  for (const ResultadoEquipo& r : resultados)
    for (const NotaSesion& n : r.avisos)
      if (n.clave == Nota::SinBorrarSueltoDescartado || n.clave == Nota::SinBorrarSueltoDescartadoUna) d.push_back(n);
  return d;
}

// The failures log's lines that tell a record was dropped (those filed
// under `reloj`, "serial: name", when given).
size_t DescartesEnFallas(const Sitio& s, const std::string& reloj = "") {
  const std::vector<std::string> lineas = s.p.Lineas(std::string(kArchivoRegistroFallas));
  return static_cast<size_t>(std::count_if(lineas.begin(), lineas.end(), [&](const std::string& l) {
    return l.find(": " + reloj + (reloj.empty() ? "" : " - ") + "se descart\xF3 el registro") != std::string::npos ||
           (reloj.empty() && l.find("se descart\xF3 el registro") != std::string::npos);
  }));
}

// A clock's line as the notes name it.
std::string LineaDe(const Sitio& s, const Camino& camino, int n) {
  return camino.acceso == Acceso::Tcp ? s.linea[n][campo::Telefono] : s.linea[n][campo::Puerto];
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
  for (int i = 1; i <= 8; ++i) c.registros.push_back(SueltoAcusadoDe("00888", lineaDeA, i));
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
    const std::string lineaDeB = LineaDe(s, camino, 2);
    EXPECT_EQ(dichos[0].dato, lineaDeB);
    EXPECT_EQ(dichos[0].dato2, std::to_string(kDeB));
    EXPECT_EQ(dichos[0].dato3, "00888 (Reloj B)");
    const std::string texto = TextoNota(dichos[0], 0);
    EXPECT_NE(texto.find("del reloj 00888 (Reloj B), que estaba en la l\xEDnea " + lineaDeB), std::string::npos)
        << texto;
    EXPECT_NE(texto.find("30 de esas fichadas pueden estar todav\xED" "a en ese reloj, y las que tenga se "
                         "escribir\xE1n otra vez"),
              std::string::npos)
        << texto;
    EXPECT_TRUE(VaAlRegistroDeFallas(dichos[0]));
    EXPECT_EQ(DescartesEnFallas(s), 1u);
    EXPECT_EQ(DescartesEnFallas(s, "00888: Reloj B"), 1u);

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

// A site whose clock A lost the acknowledgement of its last punch at
// session 2, of the three it read then (card 3002), and keeps it, as it
// says after the erase ("informa 1 registros todavía"). From session 3 A is
// away for repair, its memory whole, and a loaner of its serial stands on
// its line, the clocks file unchanged, whose erase answers are lost each
// session (it erases; the PC cannot tell), two new punches a session
// (cards 8000 on). The loaner's read shows none of A's punches: A's record
// is kept loose for its clock, as the loaner's records are after it.
struct PrestadoEnLaLineaDeA {
  explicit PrestadoEnLaLineaDeA(const Camino& c) : camino(c), s(c, "00888", "00888") {}
  void HastaElPrestado() {
    s.Sesion();
    s.Fichar(1, 3);
    s.alBorrar = {{1, AlBorrar::PierdeUltimoAcuse}};
    s.Sesion();
    ASSERT_EQ(s.EnReloj(1), 1u) << "card 3002";
    const std::vector<std::string> traza = s.p.Lineas("Trace.Txt");
    ASSERT_TRUE(std::any_of(traza.begin(), traza.end(), [](const std::string& l) {
      return l.find("tras el borrado informa 1 registros todav\xED" "a") != std::string::npos;
    }));
    prestado = s.Prestado(1, 1, Fichadas(8000, 2, 10));
    sesion = 3;
  }
  // Session `sesion`, the next, with its new punches.
  std::vector<ResultadoEquipo> Siguiente() {
    const int n = sesion++;
    if (n > 3) {
      const uint64_t primera = 8000 + 2 * static_cast<uint64_t>(n - 3);
      EXPECT_TRUE(s.p.sim.ConRelojEnLinea(prestado, "00888", [primera](sim::RelojSimulado& r) {
        r.AgregarFichadas(Fichadas(primera, 2, 10));
      }));
    }
    EXPECT_TRUE(s.p.sim.ConRelojEnLinea(prestado, "00888", [](sim::RelojSimulado& r) {
      r.Fallas() = sim::FallasReloj{};
      r.Fallas().perderDesde = "2";
      r.Fallas().perderNumeros = {1};
    }));
    s.Fichar(2, 1);
    return s.Sesion();
  }
  // A back on its line, with a punch more.
  std::vector<ResultadoEquipo> Vuelve() {
    s.Cable(1, 1);
    s.Fichar(1, 1);
    return s.Sesion();
  }
  // The drop notes said of A's record: the one punch that may come back.
  static std::vector<NotaSesion> DeA(const std::vector<NotaSesion>& dichos) {
    std::vector<NotaSesion> r;
    for (const NotaSesion& n : dichos)
      if (n.dato2 == "1") r.push_back(n);
    return r;
  }
  const Camino& camino;
  Sitio s;
  int prestado = -1;
  int sesion = 0;  // the next to run
};

// A's record is dropped while A is away, the oldest of the records that may
// come back once a ninth is kept (ten sessions on): the session that drops
// it says so once, in its report and under A's name in the failures log,
// naming A's line and the one punch that may come back (not the three the
// record keeps). A, back with that punch, writes it again, as said.
TEST(RegistroAcusado, a_record_whose_clock_said_it_kept_its_last_punch_is_said_with_that_punch_when_dropped) {
  for (const Camino& camino : {kCaminos[0], kCaminos[1]}) {
    SCOPED_TRACE(camino.nombre);
    PrestadoEnLaLineaDeA x(camino);
    ASSERT_NO_FATAL_FAILURE(x.HastaElPrestado());
    std::vector<NotaSesion> dichos;
    int dichaEn = 0;
    for (int i = 0; i < 11; ++i) {
      const std::vector<ResultadoEquipo> r = x.Siguiente();
      ASSERT_EQ(r.size(), 2u);
      for (const NotaSesion& n : PrestadoEnLaLineaDeA::DeA(Descartes(r))) {
        dichos.push_back(n);
        dichaEn = x.sesion - 1;
      }
    }
    ASSERT_EQ(dichos.size(), 1u);
    EXPECT_EQ(dichaEn, 11);
    EXPECT_EQ(dichos[0].dato, LineaDe(x.s, camino, 1));
    EXPECT_EQ(dichos[0].dato3, "00888 (Reloj A)");
    const std::string texto = TextoNota(dichos[0], 0);
    EXPECT_NE(texto.find("1 de esas fichadas puede estar todav\xED" "a en ese reloj, y si la tiene se "
                         "escribir\xE1 otra vez"),
              std::string::npos)
        << texto;
    const std::vector<std::string> fallas = x.s.p.Lineas(std::string(kArchivoRegistroFallas));
    EXPECT_EQ(std::count_if(fallas.begin(), fallas.end(),
                            [&](const std::string& l) {
                              return l.find(": 00888: Reloj A - " + texto) != std::string::npos;
                            }),
              1)
        << ::testing::PrintToString(fallas);

    const std::vector<ResultadoEquipo> r = x.Vuelve();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].borrado) << TextoNota(r[0].motivo, 0);
    EXPECT_EQ(x.s.EnReloj(1), 0u);
    x.s.CadaTarjetaUnaVez(kDeA + 3 + 1 + kDeB + 11 + 2 * 11, {3002});
  }
}

// The same site, A back before the bound reaches its record (after three
// sessions of the loaner): A's record names A, a name B does not share, so
// A back on its line finds its kept punch saved beside B, as it does alone
// with its serial; the loaner's records, under A's name too, are not taken
// for it.
TEST(RegistroAcusado, a_clock_back_from_repair_beside_a_twin_finds_its_kept_punch_saved) {
  for (const Camino& camino : {kCaminos[0], kCaminos[1]}) {
    SCOPED_TRACE(camino.nombre);
    PrestadoEnLaLineaDeA x(camino);
    ASSERT_NO_FATAL_FAILURE(x.HastaElPrestado());
    for (int i = 0; i < 3; ++i) ASSERT_EQ(x.Siguiente().size(), 2u);
    const std::vector<ResultadoEquipo> r = x.Vuelve();
    ASSERT_EQ(r.size(), 2u);
    SinDobles(r[0], 1);
    EXPECT_EQ(x.s.EnReloj(1), 0u);
    x.s.CadaTarjetaUnaVez(kDeA + 3 + 1 + kDeB + 3 + 2 * 3);
  }
}

// The same drop, the session that makes it stopped (killed) as A's line's
// erase goes, after its capture wrote the serial's file without the record
// and before its report or the failures log said it: nothing is lost. At
// the next session B is read first and A's line reaches no clock: B's
// dialogue says it, in B's report and under A's name in the failures log.
// Stopped instead right after that line went into the failures log, before
// the file forgot the drop: the session after does not say it a second
// time.
TEST(RegistroAcusado, a_drop_a_stopped_session_did_not_say_is_said_once_by_the_next) {
  for (const bool paradoTrasLaFalla : {false, true}) {
    SCOPED_TRACE(paradoTrasLaFalla ? "stopped again once the failures log had it" : "said at the next session");
    PrestadoEnLaLineaDeA x(kCaminos[1]);
    ASSERT_NO_FATAL_FAILURE(x.HastaElPrestado());
    for (int i = 0; i < 8; ++i) ASSERT_EQ(x.Siguiente().size(), 2u);
    ASSERT_TRUE(DescartesPorDecir(x.s.p.ep.entorno, "00888").empty());
    ASSERT_TRUE(EnProcesoQueMuere([&] {
      x.s.alTexto = [](int indice, const std::string& t) {
        if (indice == 1 && t.rfind("Borrado de", 0) == 0) ::raise(SIGKILL);
      };
      x.Siguiente();
    }));
    const std::vector<SueltoDescartado> porDecir = DescartesPorDecir(x.s.p.ep.entorno, "00888");
    ASSERT_EQ(porDecir.size(), 1u);
    EXPECT_EQ(porDecir[0].fichadas, 1);
    EXPECT_EQ(DescartesEnFallas(x.s), 0u);

    x.s.Configurar({{2, 2}, {1, 1}});
    x.s.Cable(1, 0);
    std::vector<ResultadoEquipo> r;
    if (paradoTrasLaFalla) {
      ASSERT_TRUE(EnProcesoQueMuere([&] {
        x.s.trasFalla = [](const std::string& l) {
          if (l.find("se descart") != std::string::npos) ::raise(SIGKILL);
        };
        x.Siguiente();
      }));
      EXPECT_EQ(DescartesPorDecir(x.s.p.ep.entorno, "00888").size(), 1u);
      r = x.Siguiente();
      ASSERT_EQ(r.size(), 2u);
      EXPECT_TRUE(Descartes(r).empty()) << TextoNota(Descartes(r).front(), 0);
    } else {
      r = x.Siguiente();
      ASSERT_EQ(r.size(), 2u);
      EXPECT_TRUE(Descartes({r[1]}).empty());
      const std::vector<NotaSesion> d = Descartes({r[0]});
      ASSERT_EQ(d.size(), 1u) << "in B's report";
      EXPECT_EQ(d[0].dato2, "1");
      EXPECT_EQ(d[0].dato3, "00888 (Reloj A)");
    }
    EXPECT_TRUE(DescartesPorDecir(x.s.p.ep.entorno, "00888").empty());
    EXPECT_EQ(DescartesEnFallas(x.s), 1u);
    EXPECT_EQ(DescartesEnFallas(x.s, "00888: Reloj A"), 1u);
    r = x.Siguiente();
    EXPECT_TRUE(Descartes(r).empty());
    EXPECT_EQ(DescartesEnFallas(x.s), 1u);
  }
}

// A alone with serial 00888 in the clocks file lost the acknowledgement of
// its last punch, as it says, and is away while a loaner stands on its line.
// The loaner's read shows none of A's punches: A's record is not taken for
// the loaner's, but kept, loose, for its clock. A back, with that punch
// first, skips it as saved: nothing is written twice, nothing is said. When
// the loaner's erase answers are lost instead, the records that may come
// back pile up past the bound: A's, the oldest, goes, said with its one
// punch under A's name, and A, back, writes it again, as said.
TEST(RegistroAcusado, a_lone_clock_that_said_it_kept_its_last_punch_finds_it_saved_after_a_loaner) {
  for (const bool respuestasPerdidas : {false, true}) {
    SCOPED_TRACE(respuestasPerdidas ? "the loaner's erase answers lost" : "the loaner's erases answered");
    Sitio s(kCaminos[1], "00888", "00888");
    s.Configurar({{1, 1}});
    s.Sesion();
    s.Fichar(1, 3);
    s.alBorrar = {{1, AlBorrar::PierdeUltimoAcuse}};
    s.Sesion();
    ASSERT_EQ(s.EnReloj(1), 1u) << "card 3002";
    const int prestado = s.Prestado(1, 1, Fichadas(8000, 2, 10));
    const int sesiones = respuestasPerdidas ? 10 : 3;
    std::vector<NotaSesion> dichos;
    for (int i = 0; i < sesiones; ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(s.p.sim.ConRelojEnLinea(prestado, "00888", [&](sim::RelojSimulado& r) {
        if (i > 0) r.AgregarFichadas(Fichadas(8000 + 2 * static_cast<uint64_t>(i), 2, 10));
        r.Fallas() = sim::FallasReloj{};
        if (respuestasPerdidas) {
          r.Fallas().perderDesde = "2";
          r.Fallas().perderNumeros = {1};
        }
      }));
      const std::vector<ResultadoEquipo> r = s.Sesion();
      ASSERT_EQ(r.size(), 1u);
      for (const NotaSesion& n : r[0].avisos)
        EXPECT_EQ(TextoNota(n, 0).find("dos veces"), std::string::npos) << TextoNota(n, 0);
      for (const NotaSesion& n : Descartes(r))
        if (n.dato2 == "1") dichos.push_back(n);
    }
    s.Cable(1, 1);
    s.Fichar(1, 1);
    const std::vector<ResultadoEquipo> r = s.Sesion();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(s.EnReloj(1), 0u);
    const size_t tarjetas = kDeA + 3 + 1 + 2 * static_cast<size_t>(sesiones);
    if (!respuestasPerdidas) {
      EXPECT_TRUE(dichos.empty());
      SinDobles(r[0], 1);
      s.CadaTarjetaUnaVez(tarjetas);
      continue;
    }
    ASSERT_EQ(dichos.size(), 1u);
    EXPECT_EQ(dichos[0].dato3, "00888 (Reloj A)");
    const std::vector<std::string> fallas = s.p.Lineas(std::string(kArchivoRegistroFallas));
    EXPECT_EQ(std::count_if(fallas.begin(), fallas.end(),
                            [&](const std::string& l) {
                              return l.find(": 00888: Reloj A - " + TextoNota(dichos[0], 0)) != std::string::npos;
                            }),
              1);
    s.CadaTarjetaUnaVez(tarjetas, {3002});
  }
}

// Two clocks of 00888, B never reached; a card is read at A each session
// after the read began (cards 6001 on), so that after each erase A
// acknowledged it says it still holds one record. A's next read gives that
// punch first, stamped while the session that erased ran: A held none of
// the saved ones. Its records go as those of any acknowledged erase, with a
// trace line alone: nothing is said dropped over twenty sessions, and
// nothing is written twice.
TEST(RegistroAcusado, punches_made_during_the_read_cast_no_doubt_on_the_saved_ones) {
  Sitio s(kCaminos[1], "00888", "00888");
  s.Cable(2, 0);
  for (int sesion = 1; sesion <= 20; ++sesion) {
    SCOPED_TRACE(sesion);
    s.Con(1, [sesion](sim::RelojSimulado& r) {
      sim::FallasReloj& f = r.Fallas();
      f.ficharTras = "0";
      f.ficharVez = 1;
      f.tarjetaFichada = 6000 + static_cast<uint64_t>(sesion);
    });
    const std::vector<ResultadoEquipo> r = s.Sesion();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].ok) << TextoNota(r[0].motivo, 0);
    EXPECT_TRUE(Descartes(r).empty()) << TextoNota(Descartes(r).front(), 0);
    EXPECT_EQ(s.EnReloj(1), 1u) << "the card read during the session";
  }
  EXPECT_EQ(DescartesEnFallas(s), 0u);
  const std::vector<std::string> traza = s.p.Lineas("Trace.Txt");
  EXPECT_GT(std::count_if(traza.begin(), traza.end(),
                          [](const std::string& l) { return l.find("se quita el registro") != std::string::npos; }),
            0);
  s.CadaTarjetaUnaVez(kDeA + 19);
}

}  // namespace
}  // namespace vw
