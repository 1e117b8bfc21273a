// A whole session with no window and no composition root: the program's
// state, the real dialogue and runner, and clocks of the simulator on a
// line in memory, all on the test's fake clock.
#include "app/shell/unattended_session.h"

#include <gtest/gtest.h>

#include "config/clocks_file.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"
#include "tools/clocksim/pc_line.h"
#include "tools/clocksim/simulator.h"

namespace vw {
namespace {

// The caller picks card, day and hour; the rest is fixed. The tests use day 14, the day before the
// date the fixture sets on the clock.
sim::Fichada Fichada(uint64_t tarjeta, int dia, int hora) {
  sim::Fichada f;
  f.tarjeta = tarjeta;
  f.anio = 2024;
  f.mes = 6;
  f.dia = dia;
  f.hora = hora;
  f.minuto = 5;
  f.codigo = "20";
  return f;
}

// The program, the simulator and the line between them on one fake clock. A test calls Relojes to
// create the clocks and their configuration, then runs the session; without that call there is no
// clock at all.
struct Desatendida : ::testing::Test {
  EntornoPrueba ep;
  Programa programa{ep.entorno};
  Subsistemas subsistemas;
  sim::SimuladorRelojes sim{ep.tiempo};
  // Declared before fabrica, which is built with it. It stays at -1 until Relojes opens the line
  // and stores its index.
  int linea = -1;
  sim::FabricaHaciaSimulador fabrica{sim, linea};

  Desatendida() {
    ep.tiempo.FijarFechaHora(FechaHora{2024, 6, 15, 10, 0, 0});
    // Program and simulator share one thread, so the clocks can answer only when the program's
    // waits run this hook. Without it every command would go unanswered.
    ep.bomba.Fijar([this] { sim.Procesar(); });
    auto& shell = programa.shell;
    CargarTextosFijos(shell.textos);
    CargarEspanol(shell.textos);
    shell.IdiomaActual = kIdiomaEspanol;
    // The limit of passes: a clock that fails in the first is tried once more.
    shell.ajustes.MaxIntentos = 2;
    // Taken from the text table, so the texts must be loaded before this line.
    shell.ajustes.RetencionReportes = shell.textos[1992];
    shell.ajustes.RTimerRS = 2;
    shell.ajustes.DirectorioACU = "ACU\\";
    programa.arranque.ConfiguracionElegida = 1;
    programa.relojes.ArchivoConfiguracion = RutaArchivoConfiguracion(ep.entorno);
  }
  // Members are destroyed in reverse order, so sim would go before programa, which still holds the
  // open line.
  ~Desatendida() override {
    programa.enlace.lineas.Comm1.reset();  // before the simulator it leads to
  }

  // Two KORA clocks on one serial line, both in group 1.
  void Relojes(int fichadasPrimero, int fichadasSegundo) {
    sim::ConfiguracionLinea c;
    c.transporte = sim::Transporte::Memoria;
    for (const char* serie : {"00101", "00102"}) {
      sim::ConfiguracionReloj r;
      r.modelo = sim::Modelo::Kora;
      r.serie = serie;
      c.relojes.push_back(r);
    }
    const sim::LineaAbierta l = sim.AgregarLinea(c);
    // A failed ASSERT leaves only this helper and the test that called it goes on, so its later
    // checks may fail too.
    ASSERT_TRUE(l.ok) << l.error;
    linea = l.indice;
    // Cards count up from 500 on the first clock and from 700 on the second, so no punch of one
    // can pass for a punch of the other.
    for (int i = 0; i < fichadasPrimero; ++i) ASSERT_TRUE(sim.AgregarFichada("00101", Fichada(500 + i, 14, 8)));
    for (int i = 0; i < fichadasSegundo; ++i) ASSERT_TRUE(sim.AgregarFichada("00102", Fichada(700 + i, 14, 9)));
    // The serials must be those given to the simulator, as the session finds the clocks through
    // this file. Both clocks write to the same punch file.
    ASSERT_TRUE(EscribirLineas(programa.relojes.ArchivoConfiguracion,
                               {"00101^1^9600^^FICHADAS.TXT^^^0^0^Entrada^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^",
                                "00102^1^9600^^FICHADAS.TXT^^^0^0^Comedor^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^"}));
  }

  std::vector<std::string> Lineas(const std::string& nombre) const {
    // A missing file reads as no lines, so a count fails without stopping the test.
    return LeerLineas(ep.entorno.Archivo(nombre)).value_or(std::vector<std::string>{});
  }
};

TEST_F(Desatendida, every_clock_of_the_group_is_read_written_and_erased_and_the_report_kept) {
  Relojes(3, 2);
  const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  ASSERT_TRUE(r.corrio);
  // Both clocks succeed at the first try, so the second pass that the settings allow is not used.
  EXPECT_EQ(r.pasadas, 1);
  ASSERT_EQ(r.relojes.size(), 2u);
  for (const ResultadoEquipo& e : r.relojes) {
    EXPECT_TRUE(e.ok) << e.motivo;
    EXPECT_TRUE(e.borrado);
  }
  EXPECT_EQ(r.relojes[0].fichadasLeidas, 3);
  EXPECT_EQ(r.relojes[1].fichadasLeidas, 2);
  // 3 punches from the first clock and 2 from the second, in the punch file and again in the
  // history.
  EXPECT_EQ(Lineas("FICHADAS.TXT").size(), 5u);
  EXPECT_EQ(Lineas("ACU/Historic.txt").size(), 5u);
  EXPECT_TRUE(sim.Datos("00101")->fichadas.empty());
  EXPECT_TRUE(sim.Datos("00102")->fichadas.empty());
  EXPECT_NE(r.reporte.find("Registrador: 00102"), std::string::npos) << r.reporte;
  EXPECT_FALSE(ep.Leer("Reportes.his").empty());
  EXPECT_FALSE(r.huboFalla);
  // The session has to leave the program idle: no communication marked as running and no clock
  // marked as connected.
  EXPECT_FALSE(programa.comunicaciones.ComunicacionEnCurso);
  EXPECT_EQ(programa.enlace.RelojConectado, 0);
}

TEST_F(Desatendida, a_silent_clock_is_retried_up_to_the_passes_and_reaches_the_failures_log) {
  Relojes(1, 4);
  sim.CambiarFallas("00102", [](sim::FallasReloj& f) { f.silencio = -1; });
  const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  ASSERT_TRUE(r.corrio);
  EXPECT_EQ(r.pasadas, 2);
  // Two results from the first pass and one from the second, which repeats only the clock that
  // failed.
  ASSERT_EQ(r.relojes.size(), 3u) << "both clocks, then the silent one again";
  EXPECT_TRUE(r.relojes[0].ok);
  EXPECT_FALSE(r.relojes[1].ok);
  EXPECT_FALSE(r.relojes[2].ok);
  EXPECT_EQ(sim.Datos("00102")->fichadas.size(), 4u) << "nothing erased that was not read";
  EXPECT_TRUE(r.huboFalla);
  programa.fallas.Cargar();
  ASSERT_FALSE(programa.fallas.Filas().empty());
  EXPECT_NE(programa.fallas.Filas().back().motivo.find("00102"), std::string::npos);
  EXPECT_FALSE(programa.comunicaciones.ComunicacionEnCurso);
}

TEST_F(Desatendida, the_report_says_in_the_programs_language_what_was_not_done_and_why_a_clock_failed) {
  // Replaces the Spanish texts of the fixture. The language number is changed as well, so that
  // texts and language agree.
  CargarIngles(programa.shell.textos);
  programa.shell.IdiomaActual = kIdiomaIngles;
  programa.shell.ajustes.MaxIntentos = 1;  // one pass: its report holds both clocks
  Relojes(1, 4);
  sim.CambiarFallas("00102", [](sim::FallasReloj& f) { f.silencio = -1; });
  const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  ASSERT_TRUE(r.corrio);
  const std::string historia = ep.Leer("Reportes.his");
  // The steps this build does not do yet, for the clock that communicated.
  EXPECT_NE(historia.find(" Not done: card list, messages and message assignments: not available yet\r\n"),
            std::string::npos)
      << historia;
  EXPECT_NE(historia.find(" Not done: employee list and ticket format: not available yet\r\n"), std::string::npos);
  // Why the other failed, in the event log of its block and in the
  // failures log.
  const std::string porque = "the clock could not be reached: the clock did not answer the command \"A\"";
  // The same reason is looked for in the report and in the failures log, so the two must word it
  // alike.
  EXPECT_NE(historia.find(" Failure: " + porque), std::string::npos) << historia;
  programa.fallas.Cargar();
  ASSERT_FALSE(programa.fallas.Filas().empty());
  EXPECT_NE(programa.fallas.Filas().back().motivo.find("00102"), std::string::npos);
  EXPECT_NE(programa.fallas.Filas().back().motivo.find(porque), std::string::npos)
      << programa.fallas.Filas().back().motivo;
}

// The punch file's folder does not exist: the punches go to the lost-punch
// file, the clock is erased and counts as communicated (not tried again),
// and the report and the failures log say where its punches are.
TEST_F(Desatendida, a_punch_file_that_cannot_be_written_is_a_communicated_clock_and_both_logs_say_why) {
  Relojes(3, 0);
  // Must follow Relojes, which writes this file too. It leaves one clock configured, although the
  // simulator still has two, so a single result is expected.
  ASSERT_TRUE(EscribirLineas(programa.relojes.ArchivoConfiguracion,
                             {"00101^1^9600^^NOHAY/FICHADAS.TXT^^^0^0^Entrada^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^"}));
  const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  ASSERT_TRUE(r.corrio);
  EXPECT_EQ(r.pasadas, 1);
  ASSERT_EQ(r.relojes.size(), 1u);
  EXPECT_TRUE(r.relojes[0].ok) << r.relojes[0].motivo;
  EXPECT_TRUE(r.relojes[0].borrado);
  EXPECT_EQ(Lineas("Perdidas.txt").size(), 3u);
  EXPECT_TRUE(sim.Datos("00101")->fichadas.empty());
  const std::string historia = ep.Leer("Reportes.his");
  EXPECT_EQ(historia.find("No se realiz\xF3 la comunicaci\xF3n"), std::string::npos);
  EXPECT_NE(historia.find(" Aviso: las fichadas quedaron en Perdidas.txt porque no se pudo escribir el archivo de "
                          "fichadas NOHAY/FICHADAS.TXT"),
            std::string::npos)
      << historia;
  // The clock is ok and yet the session reports a failure, because its punches did not reach the
  // file they were meant for.
  EXPECT_TRUE(r.huboFalla);
  programa.fallas.Cargar();
  ASSERT_EQ(programa.fallas.Filas().size(), 1u);
  EXPECT_NE(programa.fallas.Filas()[0].motivo.find("00101: Entrada - las fichadas quedaron en Perdidas.txt"),
            std::string::npos)
      << programa.fallas.Filas()[0].motivo;
}

TEST_F(Desatendida, no_clock_configured_is_a_session_that_does_not_run) {
  // Relojes was not called, so there is neither a clocks file nor a line. The session must end
  // without results and without staying marked as running.
  const ResultadoSesionDesatendida r = CorrerSesionDesatendida(programa, subsistemas, fabrica);
  EXPECT_FALSE(r.corrio);
  EXPECT_TRUE(r.relojes.empty());
  EXPECT_FALSE(programa.comunicaciones.ComunicacionEnCurso);
}

}  // namespace
}  // namespace vw
