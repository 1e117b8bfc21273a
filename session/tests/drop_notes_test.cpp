// The note that a record of punches saved and not yet erased was dropped
// past the bound is said only where punches of it may come back, names the
// clock the record came from (as the record keeps it, whatever the clocks
// file holds now), and, when that clock is back with them, the punches
// written again are said there. Each session runs through the runner, from
// the clocks file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "config/clocks_file.h"
#include "config/configured_clock.h"
#include "config/kept_for_clock.h"
#include "platform/text_file.h"
#include "punches/unerased_record.h"
#include "punches/unerased_record_file.h"
#include "session/failures_log.h"
#include "session/kept_for_clock.h"
#include "session/tests/killed_child.h"
#include "session/tests/two_clocks_site.h"

namespace vw {
namespace {

using namespace prueba::sitio;

bool EsDescarte(const NotaSesion& n) {
  return n.clave == Nota::SinBorrarSueltoDescartado || n.clave == Nota::SinBorrarSueltoDescartadoUna;
}
bool EsVuelta(const NotaSesion& n) {
  return n.clave == Nota::SinBorrarDescartadasEscritas || n.clave == Nota::SinBorrarDescartadaEscrita;
}
std::vector<NotaSesion> Notas(const std::vector<ResultadoEquipo>& resultados, bool (*cual)(const NotaSesion&)) {
  std::vector<NotaSesion> d;
  for (const ResultadoEquipo& r : resultados)
    for (const NotaSesion& n : r.avisos)
      if (cual(n)) d.push_back(n);
  return d;
}

// The session `sesion` of the busy site below at its live clocks: a card
// read before it (cards 3001 on at A, 5001 on at B) and another while its
// capture runs (cards 6001 on at A, 6501 on at B); every second read is cut
// short after its first `cortadaTras` records (nothing more crosses the
// line).
void Ocupado(Sitio& s, const std::vector<int>& vivos, int sesion, int cortadaTras = 1) {
  for (const int reloj : vivos)
    s.Con(reloj, [&](sim::RelojSimulado& r) {
      r.AgregarFichadas(Fichadas((reloj == 1 ? 3000 : 5000) + static_cast<uint64_t>(sesion), 1, 9));
      sim::FallasReloj& f = r.Fallas();
      f.ficharTras = "0";
      f.tarjetaFichada = (reloj == 1 ? 6000 : 6500) + static_cast<uint64_t>(sesion);
      if (sesion % 2 == 0) {
        f.perderDesde = "0";
        for (int n = 3 + cortadaTras; n <= 400; ++n) f.perderNumeros.push_back(n);
      }
    });
}

// A busy site: a card is read at each live clock before each session
// (cards 3001 on at A, 5001 on at B) and another while its capture runs
// (cards 6001 on at A, 6501 on at B), so after each erase it acknowledged
// it says it still holds one record; every second read is cut short after
// its first record, as a serial line that breaks now and then does. The
// cut read leaves the record of the erase before loose; the next whole
// read gives that card first, stamped while that session ran: the clock
// held none of the saved punches, and nothing of the record can come
// back. Over 23 sessions nothing is said dropped, for a lone clock, for
// two live clocks of one serial, beside an out-of-service twin and for a
// lone clock whose line is edited on the way alike, and every card is
// written once.
TEST(NotaDeDescarte, a_busy_clock_whose_reads_are_cut_now_and_then_has_no_drop_said) {
  struct Caso {
    const char* nombre;
    std::vector<std::pair<int, int>> relojes;
    bool bVivo;
    int lineaEditada;  // the session before which A's line is edited to the site's third line (0: none)
  };
  for (const Caso& caso : {Caso{"a lone clock", {{1, 1}}, false, 0},
                           Caso{"two live clocks of one serial", {{1, 1}, {2, 2}}, true, 0},
                           Caso{"beside an out-of-service twin", {{1, 1}, {2, 2}}, false, 0},
                           Caso{"a lone clock whose line is edited", {{1, 1}}, false, 9}}) {
    SCOPED_TRACE(caso.nombre);
    Sitio s(kCaminos[1], "00888", "00888");
    s.Configurar(caso.relojes);
    if (caso.relojes.size() == 2 && !caso.bVivo) s.Cable(2, 0);
    const std::vector<int> vivos = caso.bVivo ? std::vector<int>{1, 2} : std::vector<int>{1};
    for (int sesion = 1; sesion <= 23; ++sesion) {
      SCOPED_TRACE(sesion);
      if (sesion == caso.lineaEditada) {
        s.Configurar({{1, 3}});
        s.p.config.ConfiguracionArchivo[1][campo::Ubicacion] = "Reloj A";
        ASSERT_TRUE(GrabarConfiguracionesGuardadas(s.p.config).Ok());
      }
      Ocupado(s, vivos, sesion);
      const std::vector<ResultadoEquipo> r = s.Sesion();
      ASSERT_EQ(r.size(), caso.relojes.size());
      EXPECT_EQ(r[0].borrado, sesion % 2 == 1) << TextoNota(r[0].motivo, 0);
      const std::vector<NotaSesion> d = Notas(r, EsDescarte);
      EXPECT_TRUE(d.empty()) << TextoNota(d.front(), 0);
    }
    EXPECT_EQ(s.p.ep.Leer(kArchivoRegistroFallas).find("se descart"), std::string::npos);
    for (const int reloj : vivos) EXPECT_EQ(s.EnReloj(reloj), 1u) << "the card read during the last session";
    s.CadaTarjetaUnaVez(kDeA + 23 + 22 + (caso.bVivo ? kDeB + 23 + 22 : 0));
  }
}

// The busy site above, its sessions an hour apart, while the clock's line
// (port 1 or 3), its location ("Reloj A" or "Entrada") or both are edited
// back and forth before every second session: by hand, as an operator
// edits VornW.cfg, or in the clocks editor (its Aplicar: the file written,
// and what is kept for each clock it moved or renamed moved with it). A
// record left loose with its doubt by a cut read, or the clock's own record
// of an erase after which its line was edited, names the line and the
// location the clock had; the clock's next whole read, which gives first
// the card read during that session, is its own clock's all the same (the
// line it named is no configured clock's now and its location is this
// clock's alone, or the editor told the clock's new line and location),
// and nothing of the record can come back: it goes, unsaid. Before, each
// edit left one such record for good, and from the ninth on the bound
// dropped them with a note that punches might be written again. Beside a
// live twin on its own line (its cut reads give two records: one punch
// alone does not tell whose a record of another line is) the same holds,
// and the twin's records are untouched. Every card is written once.
TEST(NotaDeDescarte, a_busy_clock_whose_line_or_location_is_edited_again_and_again_has_no_drop_said) {
  enum class Edicion { Linea, Ubicacion, Ambas };
  struct Caso {
    const char* nombre;
    Edicion edicion;
    bool enEditor;
    int paridad;  // edited before each session from the third on whose number leaves this remainder by 2
    bool gemelo;  // clock B of 00888 live on line 2, just as busy
    int cortadaTras = 1;  // records a cut read gives
  };
  for (const Caso& caso : {Caso{"its line edited by hand after a cut read", Edicion::Linea, false, 1, false},
                           Caso{"its line edited by hand after a whole read", Edicion::Linea, false, 0, false},
                           Caso{"its line edited in the clocks editor", Edicion::Linea, true, 1, false},
                           Caso{"its location renamed in the clocks editor", Edicion::Ubicacion, true, 1, false},
                           Caso{"both edited in the clocks editor after a whole read", Edicion::Ambas, true, 0, false},
                           Caso{"its line edited by hand beside a live twin", Edicion::Linea, false, 1, true, 2}}) {
    SCOPED_TRACE(caso.nombre);
    Sitio s(kCaminos[1], "00888", "00888");
    std::vector<std::pair<int, int>> relojes = {{1, 1}};
    if (caso.gemelo) relojes.push_back({2, 2});
    s.Configurar(relojes);
    const std::vector<int> vivos = caso.gemelo ? std::vector<int>{1, 2} : std::vector<int>{1};
    int linea = 1;
    std::string ubicacion = "Reloj A";
    for (int sesion = 1; sesion <= 23; ++sesion) {
      SCOPED_TRACE(sesion);
      if (sesion >= 3 && sesion % 2 == caso.paridad) {
        if (caso.edicion != Edicion::Ubicacion) linea = linea == 1 ? 3 : 1;
        if (caso.edicion != Edicion::Linea) ubicacion = ubicacion == "Reloj A" ? "Entrada" : "Reloj A";
        const TablaRelojes antes = s.p.config.TablaEnArchivo;
        ConfiguracionReloj& a = s.p.config.ConfiguracionArchivo[1];
        for (const int campo : {campo::Puerto, campo::Velocidad, campo::Telefono}) a[campo] = s.linea[linea][campo];
        a[campo::Ubicacion] = ubicacion;
        ASSERT_TRUE(GrabarConfiguracionesGuardadas(s.p.config).Ok());
        s.Cable(linea, 1);
        if (caso.enEditor) {
          EXPECT_TRUE(MudarLoGuardado(s.p.ep.entorno,
                                      CambiosDeLinea(antes, s.p.config.ConfiguracionArchivo, s.p.config.CantConfig))
                          .empty());
        }
      }
      s.p.ep.tiempo.Avanzar(3600 * 1000);
      Ocupado(s, vivos, sesion, caso.cortadaTras);
      const std::vector<ResultadoEquipo> r = s.Sesion();
      ASSERT_EQ(r.size(), vivos.size());
      for (const ResultadoEquipo& x : r) EXPECT_EQ(x.borrado, sesion % 2 == 1) << TextoNota(x.motivo, 0);
      const std::vector<NotaSesion> d = Notas(r, EsDescarte);
      EXPECT_TRUE(d.empty()) << TextoNota(d.front(), 0);
    }
    EXPECT_EQ(s.p.ep.Leer(kArchivoRegistroFallas).find("se descart"), std::string::npos);
    for (const int reloj : vivos) EXPECT_EQ(s.EnReloj(reloj), 1u) << "the card read during the last session";
    s.CadaTarjetaUnaVez(kDeA + 23 + 22 + (caso.gemelo ? kDeB + 23 + 22 : 0));
  }
}

// Clock A of 00888 loses the acknowledgement of its last punch (card
// 3002), keeps it and says so. A is then away, and clock B of 00888 is
// moved onto A's line in the clocks file, its name with it; there B's
// erase answers are lost for ten sessions (it erases; the PC cannot tell).
// A's record is kept for A while those pile up; the bound drops it, the
// oldest, and the session that does says so: the drop notes of A's record.
std::vector<NotaSesion> HastaQueSeDescartaElDeA(Sitio& s) {
  s.Sesion();
  s.Fichar(1, 3);
  s.alBorrar = {{1, AlBorrar::PierdeUltimoAcuse}};
  s.Sesion();
  EXPECT_EQ(s.EnReloj(1), 1u) << "card 3002";

  s.Configurar({{2, 1}});
  s.p.config.ConfiguracionArchivo[1][campo::Ubicacion] = "Reloj B";
  EXPECT_TRUE(GrabarConfiguracionesGuardadas(s.p.config).Ok());
  std::vector<NotaSesion> deA;
  for (int sesion = 1; sesion <= 10; ++sesion) {
    SCOPED_TRACE(sesion);
    s.Fichar(2, 1);
    s.alBorrar = {{1, AlBorrar::HechoSinRespuesta}};
    const std::vector<ResultadoEquipo> r = s.Sesion();
    EXPECT_EQ(r.size(), 1u);
    // B's own records may be dropped too, named after B.
    for (const NotaSesion& n : Notas(r, EsDescarte))
      if (n.dato3 != "00888 (Reloj B)") deA.push_back(n);
  }
  return deA;
}

// The drop names A, the line it was on and its one punch, in the report
// and under A's name in the failures log, not B, whose dialogue says it. A
// back on its line with that punch writes it again, as said, and its
// report and the failures log say that one punch may be written twice.
TEST(NotaDeDescarte, names_the_clock_the_record_came_from_and_says_its_punch_written_again_when_it_is_back) {
  for (const Camino& camino : {kCaminos[0], kCaminos[1]}) {
    SCOPED_TRACE(camino.nombre);
    Sitio s(camino, "00888", "00888");
    const std::vector<NotaSesion> deA = HastaQueSeDescartaElDeA(s);
    ASSERT_EQ(deA.size(), 1u);
    EXPECT_EQ(deA[0].clave, Nota::SinBorrarSueltoDescartadoUna);
    EXPECT_EQ(deA[0].dato3, "00888 (Reloj A)");
    const std::string lineaDeA =
        camino.acceso == Acceso::Tcp ? s.linea[1][campo::Telefono] : s.linea[1][campo::Puerto];
    EXPECT_EQ(deA[0].dato, lineaDeA);
    const std::string texto = TextoNota(deA[0], 0);
    EXPECT_EQ(texto,
              "se descart\xF3 el registro de fichadas guardadas y no borradas del reloj 00888 (Reloj A), que estaba "
              "en la l\xEDnea " + lineaDeA + ", porque su n\xFAmero de serie ten\xED" "a m\xE1s de 8 registros de "
              "relojes que no est\xE1n en su l\xEDnea: 1 de esas fichadas puede estar todav\xED" "a en ese reloj, y "
              "si la tiene se escribir\xE1 otra vez");
    const std::vector<std::string> fallas = s.p.Lineas(std::string(kArchivoRegistroFallas));
    EXPECT_EQ(std::count_if(fallas.begin(), fallas.end(),
                            [&](const std::string& l) { return l.find(": 00888: Reloj A - " + texto) != std::string::npos; }),
              1)
        << ::testing::PrintToString(fallas);

    // A is back on its line, B on its own.
    s.Configurar({{1, 1}, {2, 2}});
    s.Fichar(1, 1);
    const std::vector<ResultadoEquipo> r = s.Sesion();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].borrado) << TextoNota(r[0].motivo, 0);
    const std::vector<NotaSesion> vueltas = Notas({r[0]}, EsVuelta);
    ASSERT_EQ(vueltas.size(), 1u);
    EXPECT_EQ(vueltas[0].clave, Nota::SinBorrarDescartadaEscrita);
    EXPECT_EQ(vueltas[0].dato, "1");
    EXPECT_NE(TextoNota(vueltas[0], 0).find("puede quedar escrita dos veces"), std::string::npos);
    EXPECT_TRUE(VaAlRegistroDeFallas(vueltas[0]));
    EXPECT_TRUE(Notas({r[1]}, EsVuelta).empty());
    EXPECT_EQ(s.EnReloj(1), 0u);
    s.CadaTarjetaUnaVez(kDeA + 3 + 1 + kDeB + 10, {3002});

    // Said once: the session after says nothing of it.
    s.Fichar(1, 1);
    EXPECT_TRUE(Notas(s.Sesion(), EsVuelta).empty());
  }
}

// A back on its line with the punch its dropped record kept writes it
// again, and the program stops (is killed) in that session: as the punch
// file takes it, before A's erase, as the erase reaches A (A erases; its
// answer is never read), or once A's erase is done, before the report. The
// drop keeps what the return did until it is said: the next session says
// once, in A's report and under A in the failures log, that the punch was
// written again; B's says nothing of it, and nor does the session after.
// The punch is in the punch file twice, as said, never three times.
TEST(NotaDeDescarte, a_return_a_stopped_session_did_not_say_is_said_once_by_the_next) {
  enum class Parada { AlEscribirse, AntesDelBorrado, AlBorrarse, TrasElBorrado };
  struct Caso {
    const char* nombre;
    Parada parada;
  };
  for (const Caso& caso : {Caso{"as the punch file takes it", Parada::AlEscribirse},
                           Caso{"before the erase", Parada::AntesDelBorrado},
                           Caso{"as the erase reaches the clock", Parada::AlBorrarse},
                           Caso{"after the erase", Parada::TrasElBorrado}}) {
    SCOPED_TRACE(caso.nombre);
    const Parada parada = caso.parada;
    Sitio s(kCaminos[1], "00888", "00888");
    ASSERT_EQ(HastaQueSeDescartaElDeA(s).size(), 1u);
    s.Configurar({{1, 1}, {2, 2}});
    s.Fichar(1, 1);
    ASSERT_TRUE(EnProcesoQueMuere([&] {
      if (parada == Parada::AlEscribirse) s.p.servicios.escritor.escribir = EscribirYMorir;
      // A is read first: the first erase is A's.
      if (parada == Parada::AlBorrarse)
        s.p.sim.FijarBitacora([](const std::string& t) {
          if (t.rfind("00888 <- 2 :", 0) == 0) ::raise(SIGKILL);
        });
      bool borrando = false;
      s.alTexto = [&borrando, parada](int indice, const std::string& t) {
        if (indice != 1) return;
        const bool borrado = t.rfind("Borrado de", 0) == 0;
        if (borrado && parada == Parada::AntesDelBorrado) ::raise(SIGKILL);
        // The step's end, once its erase is answered and its record noted.
        if (borrando && !borrado && parada == Parada::TrasElBorrado) ::raise(SIGKILL);
        borrando = borrando || borrado;
      };
      s.Sesion();
    }));
    // What the killed session's erase did to A (the clock lives in this
    // process).
    if (parada == Parada::AlBorrarse || parada == Parada::TrasElBorrado)
      s.Con(1, [](sim::RelojSimulado& r) {
        r.Atender("B");
        r.Atender("2");
      });
    EXPECT_EQ(s.p.ep.Leer(kArchivoRegistroFallas).find("se escribi\xF3 otra vez"), std::string::npos);

    const std::vector<ResultadoEquipo> r = s.Sesion();
    ASSERT_EQ(r.size(), 2u);
    const std::vector<NotaSesion> vueltas = Notas({r[0]}, EsVuelta);
    ASSERT_EQ(vueltas.size(), 1u) << "in A's report";
    EXPECT_EQ(vueltas[0].clave, Nota::SinBorrarDescartadaEscrita);
    EXPECT_EQ(vueltas[0].dato, "1");
    EXPECT_TRUE(Notas({r[1]}, EsVuelta).empty());
    const std::vector<std::string> fallas = s.p.Lineas(std::string(kArchivoRegistroFallas));
    EXPECT_EQ(std::count_if(fallas.begin(), fallas.end(),
                            [&](const std::string& l) {
                              return l.find(": 00888: Reloj A - " + TextoNota(vueltas[0], 0)) != std::string::npos;
                            }),
              1)
        << ::testing::PrintToString(fallas);
    EXPECT_EQ(s.EnReloj(1), 0u);

    s.Fichar(1, 1);
    EXPECT_TRUE(Notas(s.Sesion(), EsVuelta).empty());
    EXPECT_EQ(s.p.ep.Leer(kArchivoRegistroFallas).find(TextoNota(vueltas[0], 0)),
              s.p.ep.Leer(kArchivoRegistroFallas).rfind(TextoNota(vueltas[0], 0)));
    s.CadaTarjetaUnaVez(kDeA + 3 + 2 + kDeB + 10, {3002});
  }
}

// The notes agree in number with the punches they count, in each
// language.
TEST(NotaDeDescarte, its_words_agree_in_number_in_each_language) {
  struct Caso {
    Nota clave;
    const char* cuantas;
    int idioma;
    const char* dice;
  };
  const Caso casos[] = {
      {Nota::SinBorrarSueltoDescartadoUna, "1", 0, "1 de esas fichadas puede estar todav\xED" "a en ese reloj, y si la tiene se escribir\xE1 otra vez"},
      {Nota::SinBorrarSueltoDescartado, "3", 0, "3 de esas fichadas pueden estar todav\xED" "a en ese reloj, y las que tenga se escribir\xE1n otra vez"},
      {Nota::SinBorrarSueltoDescartadoUna, "1", 1, "1 dessas marca\xE7\xF5" "es pode estar ainda nesse rel\xF3gio, e se a tiver ser\xE1 gravada de novo"},
      {Nota::SinBorrarSueltoDescartado, "3", 1, "3 dessas marca\xE7\xF5" "es podem estar ainda nesse rel\xF3gio, e as que tiver ser\xE3o gravadas de novo"},
      {Nota::SinBorrarSueltoDescartadoUna, "1", 2, "1 of those punches may still be in that clock, and if it holds it, it will be written again"},
      {Nota::SinBorrarSueltoDescartado, "3", 2, "3 of those punches may still be in that clock, and those it holds will be written again"},
      {Nota::SinBorrarDescartadaEscrita, "1", 0, "se escribi\xF3 otra vez y puede quedar escrita dos veces"},
      {Nota::SinBorrarDescartadasEscritas, "3", 0, "se escribieron otra vez y pueden quedar escritas dos veces"},
      {Nota::SinBorrarDescartadaEscrita, "1", 1, "foi gravada de novo e pode ficar gravada duas vezes"},
      {Nota::SinBorrarDescartadasEscritas, "3", 1, "foram gravadas de novo e podem ficar gravadas duas vezes"},
      {Nota::SinBorrarDescartadaEscrita, "1", 2, "it was written again and may be written twice"},
      {Nota::SinBorrarDescartadasEscritas, "3", 2, "they were written again and may be written twice"},
  };
  for (const Caso& c : casos) {
    NotaSesion n;
    n.clave = c.clave;
    const bool descarte = EsDescarte(n);
    (descarte ? n.dato2 : n.dato) = c.cuantas;
    n.dato = descarte ? "1" : n.dato;
    n.dato3 = "00888 (Reloj A)";
    const std::string texto = TextoNota(n, c.idioma);
    EXPECT_NE(texto.find(c.dice), std::string::npos) << texto;
    EXPECT_EQ(texto.find('{'), std::string::npos) << texto;
  }
}

}  // namespace
}  // namespace vw

namespace vw {
namespace {

// A drop the previous version made and could not say before it stopped
// (its "D" block names no clock's location, and keeps nothing of the
// punches): A's next session, the first of this version, says it naming
// the serial alone, the line it gives, and files it under A, whose
// dialogue says it; and takes it out of the file, as there is nothing to
// know those punches by.
TEST(NotaDeDescarte, a_drop_the_previous_version_left_unsaid_names_no_clock_it_cannot_tell) {
  Sitio s(kCaminos[1], "00888", "00888");
  s.Configurar({{1, 1}});
  s.Sesion();
  const std::filesystem::path ruta = s.p.ep.entorno.Archivo(ArchivoSinBorrar("00888"));
  ContenidoSinBorrar c = InterpretarSinBorrar(LeerLineas(ruta).value_or(std::vector<std::string>{}));
  c.descartados.push_back({"00888", LeerReloj(s.p.config.ConfiguracionArchivo[1]).linea, 2, "20240614090000"});
  const std::vector<std::string> lineas = LineasSinBorrar(c);
  // As the previous version wrote it: its "D" line and the digest that
  // closes it, nothing more.
  const auto d = std::find_if(lineas.begin(), lineas.end(), [](const std::string& l) { return l.rfind("D ", 0) == 0; });
  ASSERT_NE(d, lineas.end());
  ASSERT_EQ(lineas.end() - d, 2);
  ASSERT_TRUE(EscribirLineas(ruta, lineas));

  s.Fichar(1, 1);
  const std::vector<ResultadoEquipo> r = s.Sesion();
  ASSERT_EQ(r.size(), 1u);
  const std::vector<NotaSesion> dichos = Notas(r, EsDescarte);
  ASSERT_EQ(dichos.size(), 1u);
  EXPECT_EQ(dichos[0].clave, Nota::SinBorrarSueltoDescartado);
  EXPECT_EQ(dichos[0].dato3, "00888");
  EXPECT_NE(TextoNota(dichos[0], 0).find("del reloj 00888, que estaba en la l\xEDnea 1, porque"), std::string::npos)
      << TextoNota(dichos[0], 0);
  const std::string fallas = s.p.ep.Leer(kArchivoRegistroFallas);
  EXPECT_NE(fallas.find(": 00888: Reloj A - " + TextoNota(dichos[0], 0)), std::string::npos) << fallas;
  EXPECT_TRUE(DescartesPorDecir(s.p.ep.entorno, "00888").empty());
  EXPECT_EQ(s.p.ep.Leer(ArchivoSinBorrar("00888")).find("\nD "), std::string::npos);
  s.Fichar(1, 1);
  EXPECT_TRUE(Notas(s.Sesion(), EsDescarte).empty());
}

}  // namespace
}  // namespace vw
