/*
 * Checks the options window as plain data, without any window. LlenarOpciones builds a
 * ModeloOpciones from the settings in memory, the click functions change the model and sometimes
 * the settings at once, and AplicarOpciones stores the controls' values. Filling is not read-only:
 * it can switch off the exit after a session and write the history limit back. A message number
 * other than 0 names a text to show. The last test covers the texts of the About window.
 */
#include "app/options_model.h"

#include <gtest/gtest.h>

#include <string>

#include "app/options_about.h"

namespace vw {
namespace {

// Loads the texts and sets IdiomaActual to the same language, so that the state agrees with the
// texts it shows.
EstadoShell Estado(int idioma = kIdiomaEspanol) {
  EstadoShell e;
  CargarTextosFijos(e.textos);
  CargarIdioma(e.textos, idioma);
  e.IdiomaActual = idioma;
  return e;
}

TEST(LlenarOpciones, shows_the_values_in_memory_with_apply_disabled) {
  EstadoShell e = Estado();
  ValoresAjustes& a = e.ajustes;
  a.Ejecucion = 1;
  a.Terminacion = 1;
  a.SimpleEXE = 1;
  a.RelojCadaHora = 0;
  a.RetencionReportes = "1 mes";
  a.ArchivoFlagWriting = "C:\\flag.txt";
  a.OptiIPMem = true;
  const LlenadoOpciones l = LlenarOpciones(a, e.textos);
  EXPECT_EQ(l.mensaje, 0);
  EXPECT_TRUE(l.modelo.AutoEjecucion);
  EXPECT_TRUE(l.modelo.TerminaSolo);
  EXPECT_TRUE(l.modelo.SoloUnaCopia);
  EXPECT_FALSE(l.modelo.ConReloj);
  EXPECT_EQ(l.modelo.LimiteHis, "1 mes");
  EXPECT_EQ(l.modelo.FlagWriting, "C:\\flag.txt");
  EXPECT_TRUE(l.modelo.OptiIPMem);
  EXPECT_FALSE(l.modelo.NoResaltarCorrecciones);
  EXPECT_FALSE(l.modelo.AplicarHabilitado);
  // The list of limits is in the current language, from forever at index 0 to one year at index 7.
  EXPECT_EQ(l.modelo.valoresLimiteHis[0], "Para siempre");
  EXPECT_EQ(l.modelo.valoresLimiteHis[7], "1 a\xF1o");
}

TEST(LlenarOpciones, refuses_exit_after_session_while_captures_are_scheduled) {
  EstadoShell e = Estado();
  e.ajustes.Terminacion = 1;
  // One scheduled entry is enough: a program that ends after a session could not run the captures
  // still to come.
  e.ajustes.ComunicacionesProgramadas.Fijar(0, "08:00");
  const LlenadoOpciones l = LlenarOpciones(e.ajustes, e.textos);
  EXPECT_EQ(l.mensaje, kTextoHayComunicacionesProgramadas);
  EXPECT_FALSE(l.modelo.TerminaSolo);
  EXPECT_EQ(e.ajustes.Terminacion, 0);  // at once, without "Aplicar"
  EXPECT_FALSE(l.modelo.AplicarHabilitado);
}

TEST(LlenarOpciones, an_empty_history_limit_reads_forever_in_the_current_language) {
  const std::pair<int, const char*> casos[] = {
      {kIdiomaEspanol, "Para siempre"}, {kIdiomaPortugues, "Para siempre"}, {kIdiomaIngles, "Forever"}};
  for (const auto& [idioma, texto] : casos) {
    EstadoShell e = Estado(idioma);
    EXPECT_EQ(LlenarOpciones(e.ajustes, e.textos).modelo.LimiteHis, texto);
    // The text is also written back, so the setting is no longer empty after the window was
    // filled.
    EXPECT_EQ(e.ajustes.RetencionReportes, texto);
  }
}

TEST(LlenarOpciones, a_history_limit_stored_under_another_language_shows_in_the_current_one) {
  EstadoShell e = Estado(kIdiomaIngles);
  // A limit from the list in another language is recognised and shown by its counterpart. "3
  // semanas" below is in no list, so it cannot be translated.
  e.ajustes.RetencionReportes = "6 meses";
  EXPECT_EQ(LlenarOpciones(e.ajustes, e.textos).modelo.LimiteHis, "6 months");
  e.ajustes.RetencionReportes = "3 semanas";  // typed by hand: shown as typed
  EXPECT_EQ(LlenarOpciones(e.ajustes, e.textos).modelo.LimiteHis, "3 semanas");
}

TEST(OpcionesClick, some_options_are_taken_at_the_click_others_wait_for_apply) {
  EstadoShell e = Estado();
  ValoresAjustes& a = e.ajustes;
  ModeloOpciones m = LlenarOpciones(a, e.textos).modelo;

  // Stored at once, and yet "Aplicar" is enabled too.
  ClickSoloUnaCopia(m, a, true);
  EXPECT_EQ(a.SimpleEXE, 1);
  EXPECT_TRUE(m.AplicarHabilitado);

  // Put back by hand, to show that the next two clicks store their values without enabling it.
  m.AplicarHabilitado = false;
  ClickOpcionMemoria(m, a, true);
  ClickNoResaltar(m, a, true);
  EXPECT_TRUE(a.OptiIPMem);
  EXPECT_TRUE(a.NoResaltarCorrecciones);
  EXPECT_FALSE(m.AplicarHabilitado);

  m.AutoEjecucion = true;
  ClickHabilitaAplicar(m);
  EXPECT_EQ(a.Ejecucion, 0);  // not before "Aplicar"
  // With nothing scheduled the click is accepted, and 0 means no message; the setting itself still
  // waits for "Aplicar".
  EXPECT_EQ(ClickTerminaSolo(m, a, true), 0);
  EXPECT_EQ(a.Terminacion, 0);

  a.ComunicacionesProgramadas.Fijar(0, "10:30");
  m.TerminaSolo = false;
  // The same click is refused once a capture is scheduled: the text's number comes back and the
  // control stays off.
  EXPECT_EQ(ClickTerminaSolo(m, a, true), kTextoHayComunicacionesProgramadas);
  EXPECT_FALSE(m.TerminaSolo);
}

TEST(AplicarOpciones, stores_the_controls_values_including_a_typed_flag_file) {
  EstadoShell e = Estado();
  ValoresAjustes& a = e.ajustes;
  ModeloOpciones m = LlenarOpciones(a, e.textos).modelo;
  m.AutoEjecucion = true;
  m.TerminaSolo = true;
  m.ConReloj = true;
  m.LimiteHis = "3 semanas";  // typed, kept as typed
  m.FlagWriting = "/tmp/grabando.flg";
  EXPECT_TRUE(AplicarOpciones(m, a));
  EXPECT_EQ(a.Ejecucion, 1);
  EXPECT_EQ(a.Terminacion, 1);
  EXPECT_EQ(a.RelojCadaHora, 1);
  EXPECT_EQ(a.RetencionReportes, "3 semanas");
  EXPECT_EQ(a.ArchivoFlagWriting, "/tmp/grabando.flg");

  m.ConReloj = false;
  // Only ConReloj has changed since the first call, and the result goes from true to false with
  // it.
  EXPECT_FALSE(AplicarOpciones(m, a));
  EXPECT_EQ(a.RelojCadaHora, 0);
}

TEST(ElegirIdiomaOpciones, loads_another_language_and_ignores_the_current_one) {
  EstadoShell e = Estado();
  // False means that nothing was loaded, since Spanish is already the current language.
  EXPECT_FALSE(ElegirIdiomaOpciones(e, kIdiomaEspanol));
  EXPECT_EQ(e.textos[1306], "VORNWIN - Par\xE1metros del programa");
  EXPECT_TRUE(ElegirIdiomaOpciones(e, kIdiomaIngles));
  EXPECT_EQ(e.IdiomaActual, kIdiomaIngles);
  EXPECT_EQ(e.textos[1306], "VORNWIN - Program parameters");
  EXPECT_EQ(e.textos[1215], "XOICMCCS C.W.A. ");  // constants untouched
}

TEST(AcercaTextos, title_notices_and_version_line) {
  const EstadoShell e = Estado();
  EXPECT_EQ(TituloAcerca(e.textos), "Acerca de VORNWIN.EXE");
  const std::string notas = NotasAcerca(e.textos);
  EXPECT_EQ(notas.substr(0, 8), "VornWin:");
  // Three line ends and none after the last line, so the notices are four lines.
  EXPECT_EQ(std::count(notas.begin(), notas.end(), '\n'), 3);
  EXPECT_NE(notas.substr(notas.size() - 2), "\r\n");
  // Day, month and hour are padded to two digits, but the version numbers are not. Without a date
  // the whole part from "del" on is left out.
  EXPECT_EQ(LineaVersion(e.textos, {7, 6, 12}, FechaHora{2024, 3, 5, 14, 7, 0}),
            "Versi\xF3n: 7.6.12 del 05/03/2024 14:07");
  EXPECT_EQ(LineaVersion(e.textos, {7, 6, 0}, std::nullopt), "Versi\xF3n: 7.6.0");
}

}  // namespace
}  // namespace vw
