// The dependent programs' runner: entries matched to their trigger by
// meaning in any language, run in position order, waited for or not, and
// a program that cannot run shown in the banner without stopping the rest.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/entorno_prueba.h"
#include "platform/testing/procesos_prueba.h"
#include "scheduler/dependent_programs.h"

namespace vw {
namespace {

// The runner works on simulated processes and a fake clock, so waits of many seconds take no real
// time. The members it is built from are declared before it, because members are initialised in
// the order declared.
struct Ejecutor {
  EntornoPrueba ep;
  EstadoShell shell;
  EstadoEspera espera;
  ProcesosPrueba procesos{ep.tiempo};
  std::vector<std::string> carteles;
  EjecutorDependientes ejecutor{ep.entorno, shell, espera, procesos,
                                ServiciosDependientes{[this](const std::string& t, double s) {
                                  // Stands in for the banner: the text is kept for the test and
                                  // the seconds it would be shown pass on the fake clock.
                                  carteles.push_back(t);
                                  ep.tiempo.Dormir(static_cast<int64_t>(s * 1000));
                                }}};

  explicit Ejecutor(int idioma = kIdiomaEspanol) {
    CargarTextosFijos(shell.textos);
    CargarIdioma(shell.textos, idioma);
    shell.IdiomaActual = idioma;
  }
  // Replaces the whole list, so the position of an entry is its place in the vector, counted from
  // 1.
  void Entradas(const std::vector<std::string>& e) {
    shell.ajustes.ProgramasDependientes.Vaciar();
    for (const auto& x : e) shell.ajustes.ProgramasDependientes.Agregar(x);
  }
};

TEST(ProgramasDependientes, entries_run_for_their_trigger_in_any_language_the_program_runs_in) {
  // Entries made under Spanish, Portuguese (its texts for the triggers) and
  // English, with a change of case and blanks.
  const std::vector<std::string> entradas = {
      "Previo a cada comunicaci\xF3n:antes.sh",
      "Before each communication:antes-en.sh",
      "  after EACH communication :despues.sh",
      "Al salir del VornWin:salir.sh",
  };
  // The same entries are run under each language: the trigger is recognised by its meaning, not by
  // comparing it with the current language's text.
  for (int idioma : {kIdiomaEspanol, kIdiomaPortugues, kIdiomaIngles}) {
    Ejecutor e(idioma);
    e.Entradas(entradas);
    e.ejecutor.Ejecutar(Disparador::PrevioCada);
    EXPECT_EQ(e.procesos.Comandos(), (std::vector<std::string>{"antes.sh", "antes-en.sh"})) << idioma;
    // This trigger is stored with blanks around it and in mixed case, and must still match.
    e.ejecutor.Ejecutar(Disparador::PosteriorCada);
    e.ejecutor.Ejecutar(Disparador::PrevioSesion);  // nothing registered
    EXPECT_EQ(e.procesos.Comandos(), (std::vector<std::string>{"antes.sh", "antes-en.sh", "despues.sh"})) << idioma;
  }
}

TEST(ProgramasDependientes, a_program_waited_for_holds_the_caller_until_it_ends_one_only_started_does_not) {
  Ejecutor e;
  // "::" asks to wait for the program, ":" only to start it.
  e.Entradas({"Previo a sesi\xF3n de comunicaciones::copia.sh /x", "Previo a sesi\xF3n de comunicaciones:aviso.sh"});
  // The first value is how many milliseconds the process runs, the second its exit code, and the
  // third whether starting it fails.
  e.procesos.comportamientos["copia.sh /x"] = {7000, 0, false};
  e.procesos.comportamientos["aviso.sh"] = {60000, 0, false};
  int bombeos = 0;
  // Counts the turns given to the windows. At least one must come during the wait, or the program
  // would look frozen.
  e.ep.bomba.Fijar([&] { ++bombeos; });
  const int64_t antes = e.ep.tiempo.Milisegundos();
  e.ejecutor.Ejecutar(Disparador::PrevioSesion);
  ASSERT_EQ(e.procesos.lanzados.size(), 2u);
  // The second starts only after the first ended, 7 s later; the windows
  // kept running meanwhile. The one not waited for does not hold anything.
  EXPECT_EQ(e.procesos.lanzados[1].momentoMs - e.procesos.lanzados[0].momentoMs, 7000);
  EXPECT_EQ(e.ep.tiempo.Milisegundos() - antes, 7000);
  EXPECT_GT(bombeos, 0);
  // aviso.sh still has nearly all of its 60 seconds to run, but a program that is only started
  // does not count as in progress.
  EXPECT_FALSE(e.ejecutor.EnCurso());
}

TEST(ProgramasDependientes, only_positions_1_to_10_run_in_position_order) {
  Ejecutor e;
  std::vector<std::string> entradas;
  // One entry more than the ten positions that run, so p11 shows the limit.
  for (int i = 1; i <= 11; ++i) entradas.push_back("Al ejecutarse el VornWin:p" + std::to_string(i));
  e.Entradas(entradas);
  e.ejecutor.Ejecutar(Disparador::AlEjecutarse);
  std::vector<std::string> esperados;
  for (int i = 1; i <= 10; ++i) esperados.push_back("p" + std::to_string(i));
  EXPECT_EQ(e.procesos.Comandos(), esperados);
}

TEST(ProgramasDependientes, a_program_that_cannot_run_shows_the_banner_and_the_next_one_still_runs) {
  Ejecutor e;
  e.ep.Escribir("bin/existe.sh", "#!/bin/sh\n");
  // Only this script gets the execute permission. The other file exists without it, which
  // separates "not executable" from "not found".
  std::filesystem::permissions(e.ep.entorno.Archivo("bin/existe.sh"), std::filesystem::perms::owner_all);
  e.ep.Escribir("bin/sin-permiso.sh", "#!/bin/sh\n");
  e.Entradas({
      "Al salir del VornWin:C:\\BIN\\COPIA.BAT",      // a path of another system
      "Al salir del VornWin:bin/sin-permiso.sh",      // not executable
      "Al salir del VornWin:bin/existe.sh uno",
      "Al salir del VornWin:no-arranca",
      "Al salir del VornWin::falta-en-el-path",
      "Al salir del VornWin sin dos puntos",          // no trigger to split off
      "Al salir del VornWin:\"bin/existe.sh\" dos",
  });
  // This one fails on starting. The next starts but ends with the "not found" code, which can be
  // seen only because its "::" makes the runner wait for its end.
  e.procesos.comportamientos["no-arranca"] = {0, 0, true};
  e.procesos.comportamientos["falta-en-el-path"] = {100, kCodigoNoEncontrado, false};
  e.ejecutor.Ejecutar(Disparador::AlSalir);
  // The first two are refused before any process is started, so they are missing here. The entry
  // without a colon is skipped and gives no banner either.
  EXPECT_EQ(e.procesos.Comandos(), (std::vector<std::string>{"bin/existe.sh uno", "no-arranca", "falta-en-el-path",
                                                              "\"bin/existe.sh\" dos"}));
  // Two refusals before the start and two failures after trying, in the order of the entries.
  ASSERT_EQ(e.carteles.size(), 4u);
  EXPECT_EQ(e.carteles[0], "No se pudo ejecutar\r\nC:\\BIN\\COPIA.BAT");
  EXPECT_EQ(e.carteles[1], "No se pudo ejecutar\r\nbin/sin-permiso.sh");
  EXPECT_EQ(e.carteles[2], "No se pudo ejecutar\r\nno-arranca");
  EXPECT_EQ(e.carteles[3], "No se pudo ejecutar\r\nfalta-en-el-path");
  // The trace holds the same message on one line, with a blank where the banner has a line break.
  EXPECT_NE(e.ep.Leer("Trace.Txt").find("No se pudo ejecutar C:\\BIN\\COPIA.BAT"), std::string::npos);
}

TEST(ProgramasDependientes, an_entry_is_matched_by_its_trigger_not_by_a_trigger_named_in_its_command) {
  Ejecutor e;
  // The command names another trigger in its parameters. Only the part before the first colon may
  // decide, or this program would run both before and after each communication.
  e.Entradas({"Previo a cada comunicaci\xF3n:registrar.sh 'Posterior a cada comunicaci\xF3n'"});
  e.ejecutor.Ejecutar(Disparador::PosteriorCada);
  EXPECT_TRUE(e.procesos.lanzados.empty());
  e.ejecutor.Ejecutar(Disparador::PrevioCada);
  EXPECT_EQ(e.procesos.lanzados.size(), 1u);
}

}  // namespace
}  // namespace vw
