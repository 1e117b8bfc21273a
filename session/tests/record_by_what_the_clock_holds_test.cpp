// A clock's record of the punches saved from it and not yet erased is the
// one whose saved punches are the clock's first ones, whatever line it
// names: two clocks that report one serial keep theirs when their lines are
// swapped between two sessions, when one is taken out and the other put on
// its line, when a record names no line or a line no clock has now. And a
// clock taken out of the clocks file for a while keeps its record: put
// back, its saved punches are not written again. Each session runs through
// the runner, from the clocks file, as the program runs one; every punch
// ends once in the history, the punch file and the daily files, and no
// report says a punch may be written twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/clocks_file.h"
#include "punches/unerased_loose.h"
#include "punches/unerased_record.h"
#include "session/tests/two_clocks_site.h"

namespace vw {
namespace {

using prueba::PorTarjeta;
using namespace prueba::sitio;

// Both clocks report 00888; session 1 saves their punches, and each erase
// goes unanswered, or the clock keeps the last punch, its acknowledgement
// lost, or it is erased. Before session 2 the site changes (and the clocks
// may take new punches); session 2 reads each clock that is configured:
// each skips its own saved punches and writes its new ones, whichever
// record names which line. A single punch kept does not tell whose record
// of another line it is (a person may have punched both clocks in the same
// minute): each clock writes it again, and says it may be written twice.
TEST(RegistroPorLoQueTiene, two_clocks_of_one_serial_each_find_their_own_record_whatever_line_it_names) {
  struct Caso {
    const char* nombre;
    AlBorrar a, b;                              // session 1's erases
    std::vector<std::pair<int, int>> relojes;   // configured in session 2: (clock, line)
    std::function<void(Sitio&)> cambio;         // besides, before session 2
    bool anillo;                                // also on the ring road
    bool nuevas;                                // punches made before session 2 (A 3, B 2)
  };
  const std::vector<Caso> casos{
      {"lines swapped", AlBorrar::NoContesta, AlBorrar::NoContesta, {{1, 2}, {2, 1}}, nullptr, true, false},
      {"lines swapped, punches made since", AlBorrar::NoContesta, AlBorrar::NoContesta, {{2, 1}, {1, 2}}, nullptr,
       true, true},
      {"lines swapped, the last acknowledgements lost", AlBorrar::PierdeUltimoAcuse, AlBorrar::PierdeUltimoAcuse,
       {{2, 1}, {1, 2}}, nullptr, false, true},
      {"lines swapped, B erased", AlBorrar::NoContesta, AlBorrar::Borra, {{2, 1}, {1, 2}}, nullptr, true, true},
      {"A taken out, B put on A's line", AlBorrar::NoContesta, AlBorrar::NoContesta, {{2, 1}}, nullptr, true, false},
      {"B moved to a line no clock had", AlBorrar::NoContesta, AlBorrar::NoContesta, {{1, 1}, {2, 3}}, nullptr,
       true, false},
      {"an earlier version's record of B, naming no line", AlBorrar::Borra, AlBorrar::NoContesta, {{1, 1}, {2, 2}},
       [](Sitio& s) { prueba::ComoVersionAnterior(s.p.ep.entorno, RelojSinBorrarDe(s.p.config, 2, "00888")); },
       true, true},
  };
  for (const Camino& camino : kCaminos) {
    for (const Caso& caso : casos) {
      if (camino.anillo && !caso.anillo) continue;
      SCOPED_TRACE(std::string(camino.nombre) + ": " + caso.nombre);
      Sitio s(camino, "00888", "00888");
      s.alBorrar = {{1, caso.a}, {2, caso.b}};
      s.Sesion();
      ASSERT_EQ(s.EnReloj(1), Quedan(caso.a, kDeA));
      ASSERT_EQ(s.EnReloj(2), Quedan(caso.b, kDeB));
      if (caso.cambio) caso.cambio(s);
      const int nuevasA = caso.nuevas ? 3 : 0, nuevasB = caso.nuevas ? 2 : 0;
      s.Fichar(1, nuevasA);
      s.Fichar(2, nuevasB);
      s.Configurar(caso.relojes);
      const std::vector<ResultadoEquipo> r = s.Sesion();
      ASSERT_EQ(r.size(), caso.relojes.size());
      const bool unaQueda = caso.a == AlBorrar::PierdeUltimoAcuse;
      bool conA = false;
      for (size_t i = 0; i < r.size(); ++i) {
        const int reloj = caso.relojes[i].first;
        SCOPED_TRACE(reloj == 1 ? "A" : "B");
        conA = conA || reloj == 1;
        if (unaQueda) {
          EXPECT_TRUE(r[i].borrado) << TextoNota(r[i].motivo, 0);
          EXPECT_TRUE(prueba::TieneAviso(r[i], Nota::SinBorrarIndistinto));
        } else {
          SinDobles(r[i], static_cast<int>(reloj == 1 ? Quedan(caso.a, kDeA) : Quedan(caso.b, kDeB)));
        }
        EXPECT_EQ(s.EnReloj(reloj), 0u);
      }
      s.CadaTarjetaUnaVez(static_cast<size_t>(kDeA + kDeB + nuevasB + (conA ? nuevasA : 0)),
                          unaQueda ? std::set<uint64_t>{1000 + kDeA - 1, 2000 + kDeB - 1} : std::set<uint64_t>{});
    }
  }
}

// A person punches both clocks of serial 00888 in the same minute: A's
// punch is the last one session 1 saved from A (its erase unanswered), and
// B's, made after B's erase, is B's first. B is read first in session 2:
// that one punch does not make A's record B's, so B's punch is written (and
// may be, B says, one written twice), and A still skips all it saved.
TEST(RegistroPorLoQueTiene, a_punch_equal_to_one_another_clock_of_the_serial_saved_is_written) {
  for (const Camino& camino : kCaminos) {
    SCOPED_TRACE(camino.nombre);
    Sitio s(camino, "00888", "00888");
    s.alBorrar = {{1, AlBorrar::NoContesta}, {2, AlBorrar::Borra}};
    s.Sesion();
    ASSERT_EQ(s.EnReloj(1), static_cast<size_t>(kDeA));
    ASSERT_EQ(s.EnReloj(2), 0u);
    s.Con(2, [](sim::RelojSimulado& r) { r.AgregarFichadas({Fichada(1000 + kDeA - 1, 2024, 6, 14, 7, kDeA - 1)}); });
    s.Configurar({{2, 2}, {1, 1}});
    const std::vector<ResultadoEquipo> r = s.Sesion();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].borrado) << TextoNota(r[0].motivo, 0);
    EXPECT_TRUE(prueba::TieneAviso(r[0], Nota::SinBorrarIndistinto));
    SinDobles(r[1], kDeA);
    EXPECT_EQ(s.EnReloj(1), 0u);
    EXPECT_EQ(s.EnReloj(2), 0u);
    s.CadaTarjetaUnaVez(kDeA + kDeB, {1000 + kDeA - 1});
  }
}

// Both clocks of serial 00888 have their rings read from memory; in
// session 1 each erase takes a punch made after the read (cards 7001 on A,
// 7002 on B) unread, and the pointers after it go unanswered: each record
// keeps where its clock's read ended. Then the site changes: each clock,
// at its first session since, finds the punch behind its pointer from its
// own record, by what its memory holds where that read ended, not from the
// record of the line it is on now, and saves it once; a session after that
// recovers nothing again.
TEST(RegistroPorLoQueTiene, each_clock_recovers_what_its_own_erase_took_unread_whatever_line_it_is_on) {
  struct Caso {
    const char* nombre;
    std::vector<std::vector<std::pair<int, int>>> sesiones;  // sessions 2 and 3: (clock, line)
  };
  const std::vector<Caso> casos{
      {"lines as they were", {{{1, 1}, {2, 2}}, {{1, 1}, {2, 2}}}},
      {"lines swapped, A read first", {{{1, 2}, {2, 1}}, {{1, 2}, {2, 1}}}},
      {"lines swapped, B read first", {{{2, 1}, {1, 2}}, {{2, 1}, {1, 2}}}},
      {"A taken out, B on A's line, A back on B's", {{{2, 1}}, {{2, 1}, {1, 2}}}},
  };
  const Camino& camino = kCaminos[2];
  ASSERT_TRUE(camino.anillo);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Sitio s(camino, "00888", "00888");
    s.alBorrar = {{1, AlBorrar::TomaSinLeer}, {2, AlBorrar::TomaSinLeer}};
    for (const ResultadoEquipo& r : s.Sesion())
      EXPECT_TRUE(prueba::TieneAviso(r, Nota::TrasBorradoSinPunteros)) << TextoNota(r.motivo, 0);
    ASSERT_EQ(s.EnReloj(1), 0u);
    ASSERT_EQ(s.EnReloj(2), 0u);
    std::set<int> recuperados;
    int tarjetas = kDeA + kDeB + 2;
    for (size_t sesion = 0; sesion < caso.sesiones.size(); ++sesion) {
      SCOPED_TRACE("session " + std::to_string(sesion + 2));
      s.Configurar(caso.sesiones[sesion]);
      for (const auto& [reloj, linea] : caso.sesiones[sesion]) s.Fichar(reloj, 1);
      tarjetas += static_cast<int>(caso.sesiones[sesion].size());
      const std::vector<ResultadoEquipo> r = s.Sesion();
      ASSERT_EQ(r.size(), caso.sesiones[sesion].size());
      for (size_t i = 0; i < r.size(); ++i) {
        const int reloj = caso.sesiones[sesion][i].first;
        SCOPED_TRACE(reloj == 1 ? "A" : "B");
        EXPECT_EQ(prueba::TieneAviso(r[i], Nota::FichadasRecuperadas), recuperados.insert(reloj).second);
        EXPECT_FALSE(prueba::TieneAviso(r[i], Nota::RegistrosIrrecuperables));
        SinDobles(r[i], 0);
        EXPECT_EQ(s.EnReloj(reloj), 0u);
      }
    }
    s.CadaTarjetaUnaVez(static_cast<size_t>(tarjetas));
  }
}

// Two clocks of different serials, each alone with its serial, whose rings
// are read from memory: each erase of session 1 takes a punch unread (the
// pointers after it unanswered). Then the two swap addresses, session
// after session: each recovers its punch once, from its own record, which
// is then the record of the line it is on, and nothing is recovered or
// written twice over four sessions.
TEST(RegistroPorLoQueTiene, clocks_of_two_serials_swapping_lines_recover_what_their_erase_took_once) {
  const Camino& camino = kCaminos[2];
  ASSERT_TRUE(camino.anillo);
  Sitio s(camino, "00321", "00456");
  s.alBorrar = {{1, AlBorrar::TomaSinLeer}, {2, AlBorrar::TomaSinLeer}};
  for (const ResultadoEquipo& r : s.Sesion())
    EXPECT_TRUE(prueba::TieneAviso(r, Nota::TrasBorradoSinPunteros)) << TextoNota(r.motivo, 0);
  std::set<int> recuperados;
  for (int sesion = 2; sesion <= 5; ++sesion) {
    SCOPED_TRACE("session " + std::to_string(sesion));
    const bool cruzados = sesion % 2 == 0;
    s.Configurar(cruzados ? std::vector<std::pair<int, int>>{{1, 2}, {2, 1}}
                          : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}});
    s.Fichar(1, 1);
    s.Fichar(2, 1);
    const std::vector<ResultadoEquipo> r = s.Sesion();
    ASSERT_EQ(r.size(), 2u);
    for (size_t i = 0; i < r.size(); ++i) {
      const int reloj = static_cast<int>(i) + 1;
      SCOPED_TRACE(reloj == 1 ? "A" : "B");
      EXPECT_EQ(prueba::TieneAviso(r[i], Nota::FichadasRecuperadas), recuperados.insert(reloj).second);
      SinDobles(r[i], 0);
      EXPECT_EQ(s.EnReloj(reloj), 0u);
    }
  }
  s.CadaTarjetaUnaVez(kDeA + kDeB + 2 + 8);
}

// Both clocks of serial 00888 write to punch files of their own (A.TXT,
// B.TXT), which cannot be written in session 1: every punch goes to
// Perdidas.txt, under the same clock field. Session 2 puts each clock's
// lost punches back into its own punch file, whichever is read first.
TEST(RegistroPorLoQueTiene, the_lost_punches_of_two_clocks_of_one_serial_each_go_back_to_their_own_clock) {
  const Camino& camino = kCaminos[0];
  for (const bool aPrimero : {true, false}) {
    SCOPED_TRACE(aPrimero ? "A first" : "B first");
    Sitio s(camino, "00888", "00888");
    const auto archivos = [&s](const std::vector<std::pair<int, int>>& relojes) {
      s.Configurar(relojes);
      for (size_t i = 0; i < relojes.size(); ++i)
        s.p.config.ConfiguracionArchivo[static_cast<int>(i) + 1][campo::ArchivoRegistraciones] =
            relojes[i].first == 1 ? "A.TXT" : "B.TXT";
      ASSERT_TRUE(GrabarConfiguracionesGuardadas(s.p.config).Ok());
    };
    archivos({{1, 1}, {2, 2}});
    for (const char* f : {"A.TXT", "B.TXT"}) std::filesystem::create_directory(s.p.ep.entorno.Archivo(f));
    for (const ResultadoEquipo& r : s.Sesion()) EXPECT_TRUE(r.enPerdidas);
    ASSERT_EQ(s.p.Lineas("Perdidas.txt").size(), static_cast<size_t>(kDeA + kDeB + 2));
    for (const char* f : {"A.TXT", "B.TXT"}) std::filesystem::remove(s.p.ep.entorno.Archivo(f));

    archivos(aPrimero ? std::vector<std::pair<int, int>>{{1, 1}, {2, 2}}
                      : std::vector<std::pair<int, int>>{{2, 2}, {1, 1}});
    s.Fichar(1, 1);
    s.Fichar(2, 1);
    for (const ResultadoEquipo& r : s.Sesion()) SinDobles(r, 0);
    std::map<uint64_t, int> a, b;
    for (int i = 0; i <= kDeA; ++i) a[static_cast<uint64_t>(i < kDeA ? 1000 + i : 3000)] = 1;
    for (int i = 0; i <= kDeB; ++i) b[static_cast<uint64_t>(i < kDeB ? 2000 + i : 5000)] = 1;
    EXPECT_EQ(PorTarjeta(s.p.Lineas("A.TXT")), a);
    EXPECT_EQ(PorTarjeta(s.p.Lineas("B.TXT")), b);
    EXPECT_FALSE(s.p.ep.Existe("Perdidas.txt"));
  }
}

// A's last erase goes unanswered; A is then taken out of the clocks file
// for a session (being repaired), with its memory kept, and put back. Its
// saved punches are not written again: beside a clock of another serial,
// beside a clock of its own serial, and when that clock (its own erase
// unanswered too) took A's line meanwhile and A comes back on the other.
TEST(RegistroPorLoQueTiene, a_clock_taken_out_for_a_session_keeps_its_record_until_it_is_back) {
  struct Caso {
    const char* nombre;
    std::string serieB;
    std::vector<std::pair<int, int>> sinA;  // session 2, A out
    std::vector<std::pair<int, int>> conA;  // session 3, A back
    AlBorrar b;                             // B's erase in session 1
  };
  const std::vector<Caso> casos{
      {"another serial", "00456", {{2, 2}}, {{1, 1}, {2, 2}}, AlBorrar::Borra},
      {"one serial", "00888", {{2, 2}}, {{1, 1}, {2, 2}}, AlBorrar::Borra},
      {"one serial, B on A's line meanwhile", "00888", {{2, 1}}, {{2, 1}, {1, 2}}, AlBorrar::NoContesta},
  };
  for (const Camino& camino : kCaminos) {
    for (const Caso& caso : casos) {
      SCOPED_TRACE(std::string(camino.nombre) + ": " + caso.nombre);
      Sitio s(camino, "00888", caso.serieB);
      s.alBorrar = {{1, AlBorrar::NoContesta}, {2, caso.b}};
      s.Sesion();
      ASSERT_EQ(s.EnReloj(1), static_cast<size_t>(kDeA));
      ASSERT_EQ(s.EnReloj(2), Quedan(caso.b, kDeB));
      s.Configurar(caso.sinA);
      s.Fichar(2, 2);
      const std::vector<ResultadoEquipo> sinA = s.Sesion();
      ASSERT_EQ(sinA.size(), 1u);
      SinDobles(sinA[0], static_cast<int>(Quedan(caso.b, kDeB)));
      EXPECT_TRUE(std::filesystem::exists(s.p.ep.entorno.Archivo(ArchivoSinBorrar("00888"))));

      s.Configurar(caso.conA);
      s.Fichar(1, 3);
      s.Fichar(2, 1);
      const std::vector<ResultadoEquipo> conA = s.Sesion();
      ASSERT_EQ(conA.size(), 2u);
      for (size_t i = 0; i < conA.size(); ++i) {
        const int reloj = caso.conA[i].first;
        SCOPED_TRACE(reloj == 1 ? "A" : "B");
        SinDobles(conA[i], reloj == 1 ? kDeA : 0);
        EXPECT_EQ(s.EnReloj(reloj), 0u);
      }
      s.CadaTarjetaUnaVez(kDeA + 3 + kDeB + 3);
    }
  }
}

// Two clocks of one serial, session after session, each erase done: the
// record each keeps after its erase (the clock may still hold the last
// punches) is no longer its own once its clock holds none of them, and
// goes once both clocks showed so. The serial's file holds each clock's
// record and at most the one made loose last, until the other clock's next
// read: it does not grow.
TEST(RegistroPorLoQueTiene, records_of_two_clocks_of_one_serial_do_not_pile_up) {
  for (const Camino& camino : kCaminos) {
    SCOPED_TRACE(camino.nombre);
    Sitio s(camino, "00888", "00888");
    for (int sesion = 1; sesion <= 4; ++sesion) {
      SCOPED_TRACE(sesion);
      if (sesion > 1) {
        s.Fichar(1, 2);
        s.Fichar(2, 1);
      }
      for (const ResultadoEquipo& r : s.Sesion()) SinDobles(r, 0);
      const std::vector<FichadasSinBorrar> registros = LeerSinBorrar(s.p.ep.entorno);
      EXPECT_LE(registros.size(), 3u);
    }
    s.CadaTarjetaUnaVez(kDeA + kDeB + 3 * 3);
  }
}

// B's erase goes unanswered: it keeps the punches session 1 saved. B then
// goes for repair and a loaner set to B's serial is put on B's line, the
// clocks file unchanged, for two sessions; then B is back, its memory
// whole. The loaner's punches are written, B's record is kept meanwhile
// (loose: the loaner is not the clock it is of), and B writes none of its
// saved punches again: alone with its serial, and beside A of the same
// serial (which shows it holds none of B's punches either).
TEST(RegistroPorLoQueTiene, a_loaner_on_an_absent_clock_s_line_leaves_that_clock_s_record_for_its_return) {
  for (const Camino& camino : kCaminos) {
    for (const std::string serieB : {"00456", "00888"}) {
      SCOPED_TRACE(std::string(camino.nombre) + ", B " + serieB);
      Sitio s(camino, "00888", serieB);
      s.alBorrar = {{1, AlBorrar::Borra}, {2, AlBorrar::NoContesta}};
      s.Sesion();
      ASSERT_EQ(s.EnReloj(2), static_cast<size_t>(kDeB));
      const int prestado = s.Prestado(2, 2, Fichadas(8000, 5, 10));
      for (int sesion = 2; sesion <= 3; ++sesion) {
        SCOPED_TRACE(sesion);
        s.Fichar(1, 1);
        if (sesion == 3) {
          ASSERT_TRUE(s.p.sim.ConRelojEnLinea(prestado, serieB, [](sim::RelojSimulado& r) {
            r.AgregarFichadas(Fichadas(8100, 1, 11));
          }));
        }
        for (const ResultadoEquipo& r : s.Sesion()) SinDobles(r, 0);
      }
      s.Cable(2, 2);
      s.Fichar(1, 1);
      s.Fichar(2, 1);
      const std::vector<ResultadoEquipo> r = s.Sesion();
      ASSERT_EQ(r.size(), 2u);
      SinDobles(r[0], 0);
      SinDobles(r[1], kDeB);
      EXPECT_EQ(s.EnReloj(2), 0u);
      s.CadaTarjetaUnaVez(kDeA + 3 + kDeB + 1 + 5 + 1);
    }
  }
}

// B, configured beside A with the same serial, is never reached; A is read
// session after session, and each time its record of the session before
// becomes loose (B has not shown it does not hold them). Eight such are
// kept. When A's erase answers are lost, A may not be the clock those
// records are of: the ninth makes the oldest go, and A's report and the
// failures log say which, and that its clock, if it still holds those
// punches, would write them again. When A acknowledged each erase and said
// it held none after it, the record of each was A's own, erased since:
// past the bound they go with a trace line alone, session after session,
// and nothing is said.
TEST(RegistroPorLoQueTiene, records_of_no_known_clock_are_bounded_and_the_one_that_goes_is_said) {
  const Camino& camino = kCaminos[1];
  for (const bool acusados : {false, true}) {
    SCOPED_TRACE(acusados ? "erases acknowledged" : "erase answers lost");
    Sitio s(camino, "00888", "00888");
    s.Cable(2, 0);
    const int sesiones = acusados ? 22 : 10;
    for (int sesion = 1; sesion <= sesiones; ++sesion) {
      SCOPED_TRACE(sesion);
      if (sesion > 1) s.Con(1, [sesion](sim::RelojSimulado& r) { r.AgregarFichadas(Fichadas(3000 + sesion, 1, 10)); });
      if (!acusados) s.alBorrar = {{1, AlBorrar::HechoSinRespuesta}};
      const std::vector<ResultadoEquipo> r = s.Sesion();
      ASSERT_EQ(r.size(), 2u);
      EXPECT_TRUE(r[0].ok) << TextoNota(r[0].motivo, 0);
      const auto dicho = std::find_if(r[0].avisos.begin(), r[0].avisos.end(), [](const NotaSesion& n) {
        return n.clave == Nota::SinBorrarSueltoDescartado || n.clave == Nota::SinBorrarSueltoDescartadoUna;
      });
      size_t sueltos = 0;
      for (const FichadasSinBorrar& x : LeerSinBorrar(s.p.ep.entorno)) sueltos += x.suelto ? 1 : 0;
      const size_t esperando = acusados && sesion > 1 ? 1 : 0;
      EXPECT_EQ(sueltos, std::min(static_cast<size_t>(sesion - 1), kSueltosPorSerie + esperando));
      if (acusados || sesion < sesiones) {
        EXPECT_EQ(dicho, r[0].avisos.end()) << TextoNota(*dicho, 0);
        continue;
      }
      ASSERT_NE(dicho, r[0].avisos.end());
      EXPECT_EQ(dicho->dato, "1");
      EXPECT_EQ(dicho->dato2, std::to_string(kDeA)) << "the oldest: session 1's";
      EXPECT_EQ(dicho->dato3, "00888 (Reloj A)");
      EXPECT_NE(TextoNota(*dicho, 0).find("y las que tenga se escribir\xE1n otra vez"), std::string::npos)
          << TextoNota(*dicho, 0);
      EXPECT_TRUE(VaAlRegistroDeFallas(*dicho));
    }
    const std::string fallas = s.p.ep.Leer(kArchivoRegistroFallas);
    EXPECT_EQ(fallas.find("se descart") != std::string::npos, !acusados) << fallas;
    if (acusados) {
      const std::string traza = s.p.ep.Leer("Trace.Txt");
      EXPECT_NE(traza.find("cuyo borrado su reloj confirm\xF3"), std::string::npos);
    }
    s.CadaTarjetaUnaVez(kDeA + static_cast<size_t>(sesiones) - 1);
  }
}

// The clocks file as edited by hand: each clock record on its line, as
// Configurar puts it, keeps its own clock's name.
void APorMano(Sitio& s, const std::vector<std::pair<int, int>>& relojes) {
  s.Configurar(relojes);
  const std::string modulo = s.modulo ? " /MODULO" : "";
  for (size_t i = 0; i < relojes.size(); ++i)
    s.p.config.ConfiguracionArchivo[static_cast<int>(i) + 1][campo::Ubicacion] =
        (relojes[i].first == 1 ? "Reloj A" : "Reloj B") + modulo;
  ASSERT_TRUE(GrabarConfiguracionesGuardadas(s.p.config).Ok());
}

// A of 00888 loses the acknowledgement of its last punch (card 3002) at the
// erase, keeps it and says so; B of 00888 is live on its own line. Then, by
// hand in the clocks file, A's address is edited (to the site's third line,
// as deleting A and adding it again there leaves it), or B is moved onto A's
// old line and A to the third. A's record names A by its location, which B
// does not share: it is A's wherever its line went. A's next read, which
// gives that punch first, finds it saved, whichever clock is read first: it
// is written once, and nothing says a record does not tell whose it is. (One
// punch alone does not tell whose a record is; its location does.)
TEST(RegistroPorLoQueTiene, a_record_naming_its_clock_is_its_own_after_its_line_is_edited_by_hand) {
  struct Caso {
    const char* nombre;
    std::vector<std::pair<int, int>> relojes;  // (clock, line), in the order read
  };
  for (const Camino& camino : {kCaminos[0], kCaminos[1]}) {
    for (const Caso& caso : {Caso{"A's line edited", {{1, 3}, {2, 2}}},
                             Caso{"A deleted and added again on another line, after B", {{2, 2}, {1, 3}}},
                             Caso{"B put on A's old line, B read first", {{2, 1}, {1, 3}}},
                             Caso{"B put on A's old line, A read first", {{1, 3}, {2, 1}}}}) {
      SCOPED_TRACE(std::string(camino.nombre) + ": " + caso.nombre);
      Sitio s(camino, "00888", "00888");
      s.Sesion();
      s.Fichar(1, 3);
      s.alBorrar = {{1, AlBorrar::PierdeUltimoAcuse}};
      s.Sesion();
      ASSERT_EQ(s.EnReloj(1), 1u) << "card 3002";

      ASSERT_NO_FATAL_FAILURE(APorMano(s, caso.relojes));
      s.Fichar(1, 1);
      s.Fichar(2, 1);
      const std::vector<ResultadoEquipo> r = s.Sesion();
      ASSERT_EQ(r.size(), 2u);
      for (size_t i = 0; i < r.size(); ++i) {
        const int reloj = caso.relojes[i].first;
        SCOPED_TRACE(reloj == 1 ? "A" : "B");
        SinDobles(r[i], reloj == 1 ? 1 : 0);
        EXPECT_EQ(s.EnReloj(reloj), 0u);
      }
      s.CadaTarjetaUnaVez(kDeA + 3 + 1 + kDeB + 1);
    }
  }
}

// A and B of 00888, each behind a module of its own. A's erase is
// acknowledged, and the read of its ring's start pointer after it goes
// unanswered: A's record keeps every punch saved and where its image's read
// ended. A's address is then edited by hand. Its next whole read gives none
// of those punches: A holds none of them, as its acknowledged erase said,
// and its record, which names A by its location, goes the way the record
// of A's line would: loose, until B's read in that session shows it holds
// none of them either. Nothing of it is kept after that session, as
// nothing is of a clock alone with its serial.
TEST(RegistroPorLoQueTiene, a_module_clock_moved_by_hand_after_an_unread_erase_lets_its_old_record_go) {
  for (const bool solo : {false, true}) {
    SCOPED_TRACE(solo ? "alone with its serial" : "beside a twin");
    Sitio s(kModulosTcp, "00888", "00888");
    if (solo) {
      ASSERT_NO_FATAL_FAILURE(APorMano(s, {{1, 1}}));
    }
    s.Con(1, [](sim::RelojSimulado& r) {
      r.Fallas().silencioDesde = "2";
      r.Fallas().silencio = kIntentosComandoRed;
    });
    const std::vector<ResultadoEquipo> primera = s.Sesion();
    ASSERT_TRUE(primera[0].borrado) << TextoNota(primera[0].motivo, 0);
    ASSERT_TRUE(prueba::TieneAviso(primera[0], Nota::TrasBorradoSinPunteros));
    const std::vector<FichadasSinBorrar> antes = LeerSinBorrar(s.p.ep.entorno);
    ASSERT_EQ(antes.size(), 1u);
    ASSERT_EQ(antes[0].ubicacion, "Reloj A /MODULO");
    ASSERT_TRUE(antes[0].borradoAcusado);

    std::vector<std::pair<int, int>> relojes{{1, 3}};
    if (!solo) relojes.push_back({2, 2});
    ASSERT_NO_FATAL_FAILURE(APorMano(s, relojes));
    for (int sesion = 2; sesion <= 3; ++sesion) {
      SCOPED_TRACE(sesion);
      for (const auto& [reloj, linea] : relojes) s.Fichar(reloj, 1);
      for (const ResultadoEquipo& r : s.Sesion()) SinDobles(r, 0);
      EXPECT_TRUE(LeerSinBorrar(s.p.ep.entorno).empty());
    }
    s.CadaTarjetaUnaVez(kDeA + 2 + (solo ? 0 : kDeB + 2));
  }
}

}  // namespace
}  // namespace vw
