#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/testing/file_size_limit.h"
#include "punches/unerased_record.h"
#include "session/tests/runner_fixture.h"

namespace vw::prueba {
namespace {

// Counts occurrences in one text. The search resumes one character after the last match, not after
// its end, so overlapping matches count too: "aa" is found twice in "aaa".
int Contar(const std::string& texto, const std::string& buscado) {
  int n = 0;
  for (size_t i = texto.find(buscado); i != std::string::npos; i = texto.find(buscado, i + 1)) ++n;
  return n;
}

// Counts lines, not occurrences: a line that holds the text twice adds one. Use Contar where
// repeats inside a single text matter.
int ContarLineas(const std::vector<std::string>& lineas, const std::string& buscado) {
  return static_cast<int>(std::count_if(lineas.begin(), lineas.end(), [&](const std::string& l) {
    return l.find(buscado) != std::string::npos;
  }));
}

// Both clocks get the same groups text, so a test that opens the session for another group leaves
// the two of them unchecked together.
std::vector<std::string> DosRelojes(const std::string& grupos = "1") {
  return {LineaReloj("00001", "Planta 1", grupos), LineaReloj("00002", "Planta 2", grupos)};
}

// Appears once in the history for a clock whose communication counts as made, so its count is the
// number of such clocks in the last pass.
const char kLeidas[] = "Cantidad de registraciones leidas";
// Accented letters are written as single bytes (\xF3), as the program writes them to its files; a
// UTF-8 literal would not match. The text stops before the number so that a test can append the
// attempts it expects.
const char kNoSeRealizo[] = "No se realiz\xF3 la comunicaci\xF3n. Intentos efectuados: ";

TEST(Corrida, first_pass_starts_after_the_countdown_of_the_menu_or_the_scheduler) {
  // The second value is the simulated millisecond of the first call, segundos * 1000 + 100: 11
  // gives 11100 and 1 gives 1100. Two lengths show that the start follows the countdown given and
  // is not fixed.
  for (const auto& [segundos, inicio] : {std::pair{11, 11100}, std::pair{1, 1100}}) {
    CorridaPrueba s({LineaReloj("00001", "Planta 1")});
    ASSERT_EQ(s.Abrir(segundos), CorridaSesion::Carga::Lista);
    EXPECT_TRUE(s.comunicaciones.ComunicacionEnCurso);
    ASSERT_TRUE(s.UnTick());
    EXPECT_EQ(s.vista.estados.back(),
              TextoCuentaRegresiva(s.T(), 1, segundos - 1));  // the first tick shows one second less
    s.Correr();
    ASSERT_EQ(s.comunicador.momentos.size(), 1u);
    EXPECT_EQ(s.comunicador.momentos[0], inicio) << segundos;
  }
}

TEST(Corrida, failed_clock_is_retried_after_180_seconds_and_only_it) {
  CorridaPrueba s(DosRelojes());
  // The script is keyed by the clock's number, counted from 1, and its results are taken in order,
  // one per call: clock 1 fails in the first pass and succeeds in the second. Clock 2 has no
  // script here and succeeds.
  s.comunicador.guion[1] = {ComunicadorFalso::Falla(), ComunicadorFalso::Exito()};
  s.Abrir();
  s.Correr();

  // The first pass calls 1 and 2; the second calls 1 alone, because clock 2 had already succeeded.
  EXPECT_EQ(s.comunicador.llamadas, (std::vector<int>{1, 2, 1}));
  ASSERT_EQ(s.comunicador.momentos.size(), 3u);
  // Measured from the call to clock 2, the last of the first pass, to the retry: 181000 ms, the
  // 180 seconds of the wait and one second more.
  EXPECT_EQ(s.comunicador.momentos[2] - s.comunicador.momentos[1], 181000);
  EXPECT_EQ(s.corrida->IntentoActual(), 2);
  // The first line of the retry countdown.
  EXPECT_NE(std::find(s.vista.estados.begin(), s.vista.estados.end(),
                      "Intento n\xFAmero 2 dentro de 2 minutos y 59 segundos"),
            s.vista.estados.end());

  // The history holds the last pass only: the clock that succeeded on retry.
  const std::string historia = s.Historia();
  EXPECT_EQ(Contar(historia, "Registrador: 00001"), 1);
  EXPECT_EQ(Contar(historia, "Registrador: 00002"), 0);
  EXPECT_EQ(Contar(historia, kNoSeRealizo), 0);
  EXPECT_EQ(Contar(historia, kLeidas), 1);
  EXPECT_EQ(s.vista.reporte, historia);

  // The failure of the first pass is in the failures log, on disk.
  const auto fallas = LeerLineas(s.p.entorno.Archivo(kArchivoRegistroFallas)).value();
  ASSERT_EQ(fallas.size(), 1u);
  EXPECT_EQ(fallas[0],
            "15/01/2024 09:30 : No comunica con 00001: Planta 1 - el reloj no respondi\xF3 a la identificaci\xF3n: "
            "el reloj no contest\xF3 al comando \"A\" (3 intentos)");

  // These counts follow the shape of the run: two passes, three calls to clocks (1, 2, 1) and one
  // session that ended with no clock left failing. A change in the order or number of passes shows
  // here first.
  EXPECT_EQ(s.Disparos(2015), 2);
  EXPECT_EQ(s.Disparos(2013), 3);
  EXPECT_EQ(s.Disparos(2014), 3);
  EXPECT_EQ(s.Disparos(2016), 1);
  const auto trace = s.LineasTrace();
  EXPECT_EQ(ContarLineas(trace, "Incio sesi\xF3n de comunicaciones"), 2);
  EXPECT_EQ(ContarLineas(trace, "Inicio comunicaci\xF3n con 00001 Planta 1"), 2);
  EXPECT_EQ(ContarLineas(trace, "Fin comunicaci\xF3n con 00001 Planta 1"), 2);
  EXPECT_EQ(ContarLineas(trace, "Inicio comunicaci\xF3n con 00002 Planta 2"), 1);

  // A clock that failed and then succeeded leaves no failure standing (HuboFalla is false), yet
  // the failures log is still shown once, because the first pass wrote a line in it.
  EXPECT_EQ(s.corrida->Fase(), FaseCorrida::Cerrada);
  EXPECT_EQ(s.vista.cierres, 1);
  EXPECT_EQ(s.vista.fallasMostradas, 1);
  EXPECT_FALSE(s.sesion->HuboFalla);
  EXPECT_FALSE(s.comunicaciones.ComunicacionEnCurso);
  EXPECT_EQ(s.shell.OperacionActual, "SALECOMUNICA");
  EXPECT_EQ(s.planificador.calculos, 1);
  EXPECT_EQ(s.comunicador.pasadas, 2);
}

TEST(Corrida, a_clock_that_always_fails_gets_max_passes_then_the_session_ends) {
  // One pass is the edge case where no retry countdown may start; three shows that the limit is
  // counted in passes, the first included.
  for (int maximo : {1, 3}) {
    CorridaPrueba s({LineaReloj("00007", "Deposito")});
    s.shell.ajustes.MaxIntentos = maximo;
    // A single scripted result serves for all the passes: the last one in the list repeats once
    // the list runs out.
    s.comunicador.guion[1] = {ComunicadorFalso::Falla()};
    s.Abrir();
    s.Correr();
    EXPECT_EQ(s.comunicador.llamadas.size(), static_cast<size_t>(maximo));
    // The failures log gathers a line per failed pass, while the history holds only the last pass.
    // With three passes that is three lines in the log but one block in the history.
    EXPECT_EQ(LeerLineas(s.p.entorno.Archivo(kArchivoRegistroFallas)).value().size(), static_cast<size_t>(maximo));
    const std::string historia = s.Historia();
    EXPECT_EQ(Contar(historia, "Registrador: 00007"), 1);
    // The number after the text is the attempts made, so with a maximum of 3 the block must end in
    // "efectuados: 3".
    EXPECT_EQ(Contar(historia, kNoSeRealizo + std::to_string(maximo)), 1);
    // Stays at zero when the session ends with a clock still failing; the retry test above, which
    // ends with none failing, expects one.
    EXPECT_EQ(s.Disparos(2016), 0);
    EXPECT_EQ(s.vista.cierres, 1);
    EXPECT_EQ(s.vista.fallasMostradas, 1);
    // No status line may begin with "Intento número 2": after the only pass allowed the session
    // closes without starting a countdown.
    if (maximo == 1) {
      EXPECT_EQ(std::count_if(s.vista.estados.begin(), s.vista.estados.end(),
                              [](const std::string& e) { return e.find("Intento n\xFAmero 2") == 0; }),
                0);
    }
  }
}

TEST(Corrida, abandoned_clock_is_a_failure_in_report_and_log_and_is_not_retried) {
  for (bool minimizada : {false, true}) {
    CorridaPrueba s(DosRelojes());
    s.vista.minimizada = minimizada;
    // The dialogue itself says ok (it had connected); the operator's
    // Cancelar arrives during its waits.
    s.comunicador.durante = [&](int n) {
      if (n == 1) s.corrida->Cancelar();
    };
    s.Abrir();
    s.Correr();

    EXPECT_EQ(s.comunicador.abortos, 1);
    // Cancelar abandons only the clock in progress: the pass goes on to clock 2, and clock 1 is
    // not called again although it counts as a failure.
    EXPECT_EQ(s.comunicador.llamadas, (std::vector<int>{1, 2}));
    // Clock 1 answered before it was abandoned: its block says what it
    // read, and the failures log that its communication failed, not that
    // it did not communicate.
    const std::string historia = s.Historia();
    EXPECT_EQ(Contar(historia, kNoSeRealizo), 0);
    EXPECT_EQ(Contar(historia, kLeidas), 2);
    const auto fallas = LeerLineas(s.p.entorno.Archivo(kArchivoRegistroFallas)).value();
    ASSERT_EQ(fallas.size(), 1u);
    EXPECT_NE(fallas[0].find("Falla en la comunicaci\xF3n con 00001"), std::string::npos);
    EXPECT_NE(fallas[0].find("abandonado por el operador"), std::string::npos);
    // Nothing left to retry: the session ends as after its last pass.
    EXPECT_EQ(s.Disparos(2016), 0);
    EXPECT_EQ(s.vista.cierres, 1);
    // The session pauses 500 ms after an abandoned clock only while its window is not minimised.
    // The time is simulated, so the test itself does not wait.
    EXPECT_EQ(s.p.tiempo.TotalDormido(), minimizada ? 0 : 500);
  }
}

// A clock the operator abandoned once its punches were saved was
// communicated: the report gives what was read and says what the clock was
// left with, the settings it may not have been given are not said sent, and
// the failures log says the same, not that the clock did not communicate.
TEST(Corrida, a_clock_abandoned_after_its_punches_were_saved_is_reported_as_it_was_left) {
  // Pairs a note the dialogue may return with the exact sentence that the report and the failures
  // log must give for it.
  struct Caso {
    Nota nota;
    const char* dicho;
  };
  // The literals are split after \xED because a hex escape takes in every hex digit that follows:
  // "\xEDdas" would swallow the "da" into the escape.
  for (const Caso& c :
       {Caso{Nota::AbandonadoSinBorrar,
             "abandonado por el operador tras guardar las fichadas le\xED" "das: el reloj no se borr\xF3 y las "
             "conserva; no se hicieron los pasos siguientes"},
        Caso{Nota::AbandonadoTrasBorrado,
             "abandonado por el operador tras guardar las fichadas le\xED" "das y borrarlas del reloj; no se "
             "hicieron los pasos siguientes"}}) {
    SCOPED_TRACE(c.dicho);
    CorridaPrueba s(DosRelojes());
    ResultadoEquipo abandonado = ComunicadorFalso::Exito(30);
    // Builds the result of a dialogue that saw the cancel itself: still ok, marked as aborted, and
    // with a note of how the clock was left. The erased flag must agree with the note, or the case
    // would describe a clock that cannot exist.
    abandonado.abortado = true;
    abandonado.borrado = c.nota == Nota::AbandonadoTrasBorrado;
    NotaSesion nota;
    nota.clave = c.nota;
    abandonado.avisos.push_back(nota);
    s.comunicador.guion[1] = {abandonado};
    s.comunicador.durante = [&](int n) {
      if (n == 1) s.corrida->Cancelar();
    };
    s.Abrir();
    s.Correr();
    EXPECT_EQ(s.comunicador.llamadas, (std::vector<int>{1, 2}));  // one pass, nothing to retry
    const std::string historia = s.Historia();
    EXPECT_EQ(Contar(historia, kNoSeRealizo), 0) << historia;
    EXPECT_EQ(Contar(historia, kLeidas), 2);
    EXPECT_EQ(Contar(historia, " Aviso: " + std::string(c.dicho)), 1) << historia;
    // Clock 1's result is otherwise a full success, so a count of two here would mean that the
    // report claims settings the abandoned clock may never have received.
    EXPECT_EQ(Contar(historia, "cacheo de personal enviado"), 1) << historia;  // clock 2's
    EXPECT_EQ(Contar(historia, "Tiempo m\xEDnimo entre fichadas"), 1) << historia;
    const auto fallas = LeerLineas(s.p.entorno.Archivo(kArchivoRegistroFallas)).value();
    ASSERT_EQ(fallas.size(), 1u);
    // With a note that tells how the clock was left, the line carries the clock and the note's
    // sentence alone, without the "No comunica con" or "Falla en la comunicación con" used for
    // real failures.
    EXPECT_EQ(fallas[0], "15/01/2024 09:30 : 00001: Planta 1 - " + std::string(c.dicho));
  }
}

TEST(Corrida, punches_not_safe_on_disk_are_never_reported_as_read) {
  // abandonado is what the session knows (the operator cancelled during this clock) and abortado
  // what the dialogue reports of itself. They differ when the cancel came too late for the
  // dialogue to notice it.
  struct Caso {
    const char* nombre;
    bool ok, abandonado, abortado, descarga, asegurada, enPerdidas, lograda;
  };
  // The rows fit one rule: the dialogue ended ok, its punches are safe if a download ran, and, if
  // the operator abandoned the clock, the dialogue saw the abort with the punches safe. So an
  // abandoned clock with a complete download is lost when abortado is false (fourth row) and
  // achieved when it is true (fifth).
  const Caso casos[] = {
      {"complete", true, false, false, true, true, false, true},
      {"steps not chosen", true, false, false, false, false, false, true},
      {"dialogue failed", false, false, false, true, true, false, false},
      {"operator abandoned", true, true, false, true, true, false, false},
      // The dialogue saw the cancel once the punches were safe: it says what
      // it did and left undone.
      {"dialogue saw the abort after the read", true, true, true, true, true, false, true},
      {"dialogue saw the abort, steps not chosen", true, true, true, false, false, false, false},
      {"dialogue saw the abort before the punches were safe", false, true, true, true, false, false, false},
      {"short or failed read", true, false, false, true, false, false, false},
      // Communicated: the punches are safe, and the report says where.
      {"writer failed, lines in lost-punch file", true, false, false, true, true, true, true},
  };
  for (const Caso& c : casos) {
    ResultadoEquipo r;
    r.ok = c.ok;
    r.abortado = c.abortado;
    r.descargaEjecutada = c.descarga;
    r.fichadasAseguradas = c.asegurada;
    r.enPerdidas = c.enPerdidas;
    EXPECT_EQ(ComunicacionLograda(r, c.abandonado), c.lograda) << c.nombre;
  }

  // The last row again, now through a whole session, to check that the texts on disk agree with
  // the verdict.
  CorridaPrueba s({LineaReloj("00001", "Planta 1")});
  ResultadoEquipo perdidas = ComunicadorFalso::Exito(40);
  perdidas.enPerdidas = true;
  NotaSesion donde;
  donde.clave = Nota::FichadasEnPerdidas;
  // dato goes into the sentence as the name of the file that could not be written and dato2 as the
  // cause in brackets: "VORN.TXT (disco lleno)".
  donde.dato = "VORN.TXT";
  donde.dato2 = "disco lleno";
  perdidas.avisos.push_back(donde);
  s.comunicador.guion[1] = {perdidas, ComunicadorFalso::Exito(0)};
  s.shell.ajustes.MaxIntentos = 1;
  s.Abrir();
  s.Correr();
  // Communicated once, not tried again; the report's event log and the
  // failures log say where the punches are.
  EXPECT_EQ(s.comunicador.llamadas, std::vector<int>{1});
  EXPECT_EQ(Contar(s.Historia(), kLeidas), 1);
  EXPECT_EQ(Contar(s.Historia(), kNoSeRealizo), 0);
  const std::string enPerdidas =
      "las fichadas quedaron en Perdidas.txt porque no se pudo escribir el archivo de fichadas VORN.TXT (disco lleno)";
  EXPECT_EQ(Contar(s.Historia(), " Aviso: " + enPerdidas), 1);
  const auto fallas = LeerLineas(s.p.entorno.Archivo(kArchivoRegistroFallas)).value();
  ASSERT_EQ(fallas.size(), 1u);
  EXPECT_EQ(fallas[0], "15/01/2024 09:30 : 00001: Planta 1 - " + enPerdidas);
}

TEST(Corrida, closing_during_a_clock_abandons_it_and_the_session_ends_after_it) {
  CorridaPrueba s({LineaReloj("00001", "A"), LineaReloj("00002", "B"), LineaReloj("00003", "C")});
  s.comunicador.durante = [&](int n) {
    if (n != 1) return;
    // False tells the window to stay open: the dialogue in progress must finish first, and the
    // session then closes the window by itself. Outside a pass the same call returns true.
    EXPECT_FALSE(s.corrida->PedirCierre());
    EXPECT_EQ(s.vista.cierres, 0);
    EXPECT_TRUE(s.comunicaciones.ComunicacionEnCurso);
    EXPECT_EQ(s.comunicador.abortos, 1);  // at once, as Cancelar
    EXPECT_FALSE(s.corrida->PedirCierre());  // a second close adds nothing
  };
  s.Abrir();
  s.Correr();
  // Unlike Cancelar, which moves on to the next clock, a close ends the pass: clocks 2 and 3 are
  // never called.
  EXPECT_EQ(s.comunicador.llamadas, (std::vector<int>{1}));
  EXPECT_EQ(s.comunicador.abortos, 1);
  // Two close requests were made, but the message was shown once.
  EXPECT_EQ(s.vista.terminando, (std::vector<std::string>{
                                    "Comunicaci\xF3n abortada por el operador - Aguarde un instante..."}));
  EXPECT_EQ(s.vista.cierres, 1);
  EXPECT_FALSE(s.comunicaciones.ComunicacionEnCurso);
  EXPECT_EQ(Contar(s.Historia(), "Registrador: 00001"), 1);
  EXPECT_EQ(s.Disparos(2016), 0);
}

// A session of this copy opened while another copy of the program on the
// same folder communicates.
struct ConOtraCopia {
  // The order of the members matters. The session fixture comes first because both locks are
  // opened on its folder, and the structured binding in the test below takes the members by
  // position.
  CorridaPrueba s{DosRelojes()};
  CerrojoCarpeta nuestro = CerrojoCarpeta::Abrir(s.p.entorno.carpeta);
  CerrojoCarpeta otraCopia = CerrojoCarpeta::Abrir(s.p.entorno.carpeta);
  ConOtraCopia() {
    // Taken before the session opens, so that it finds the folder busy from its first try. Two
    // lock objects on one folder play the two copies within a single process.
    EXPECT_TRUE(otraCopia.TomarSesion());
    s.comunicaciones.cerrojo = &nuestro;
    s.Abrir(1);
  }
};

// Copies of the program that share a folder take turns: a session waits
// while another copy communicates, saying so, and starts when it is done.
TEST(Corrida, a_session_waits_for_another_copys_session_on_the_same_folder) {
  ConOtraCopia c;
  auto& [s, nuestro, otraCopia] = c;
  // Thirty ticks go well past the one-second countdown. Correr would not do here: with the lock
  // still held it would run on until the session gives up, as the next test does on purpose.
  for (int i = 0; i < 30; ++i) s.UnTick();
  EXPECT_TRUE(s.comunicador.llamadas.empty());
  EXPECT_EQ(s.vista.estados.back(),
            "Otra copia de VornWin est\xE1 comunicando en esta carpeta; se espera que termine.");
  // The wait is checked tick after tick, but the trace gets a single line for it.
  EXPECT_EQ(ContarLineas(*LeerLineas(s.p.entorno.Archivo("Trace.Txt")), "Otra copia de VornWin"), 1);

  otraCopia.SoltarSesion();
  s.Correr();
  EXPECT_EQ(s.comunicador.llamadas, (std::vector<int>{1, 2}));
  EXPECT_FALSE(nuestro.SesionTomada());  // given back at the end
  // The other lock can be taken again only if the session really released its own when it closed.
  EXPECT_TRUE(otraCopia.TomarSesion());
}

TEST(Corrida, a_session_that_waits_too_long_for_another_copy_ends_without_communicating) {
  ConOtraCopia c;
  CorridaPrueba& s = c.s;
  s.Correr();
  EXPECT_TRUE(s.comunicador.llamadas.empty());
  EXPECT_EQ(s.vista.cierres, 1);
  EXPECT_FALSE(s.comunicaciones.ComunicacionEnCurso);
  // 15 minutes are 900000 ms of simulated time. The bound is a minimum because the countdown
  // before the wait counts too.
  EXPECT_GE(s.p.tiempo.Milisegundos(), 15 * 60 * 1000);
  const std::string trace = s.p.Leer("Trace.Txt");
  EXPECT_NE(trace.find("otra copia de VornWin sigui\xF3 comunicando en esta carpeta durante 15 minutos"),
            std::string::npos);
}

TEST(Corrida, closing_or_cancelling_outside_a_pass_ends_at_once_without_history) {
  for (bool porCancelar : {false, true}) {
    CorridaPrueba s(DosRelojes());
    s.Abrir();
    // One tick leaves the session in its countdown, with no clock called, which is the state both
    // ways of ending must handle.
    s.UnTick();
    if (porCancelar)
      s.corrida->Cancelar();
    else
      EXPECT_TRUE(s.corrida->PedirCierre());
    EXPECT_EQ(s.corrida->Fase(), FaseCorrida::Cerrada);
    EXPECT_EQ(s.vista.cierres, 1);
    EXPECT_FALSE(s.corrida->Temporizador1().activo);
    // A session that ran no pass has no report to keep, so the history file must not even be
    // created.
    EXPECT_FALSE(s.p.Existe("Reportes.his"));
    EXPECT_TRUE(s.comunicador.llamadas.empty());
  }
}

// A session the operator ends (Cancelar, or its window closed) before it
// reached a clock it was to reach says so for that clock in the failures
// log, as for a clock he abandoned, and shows the log: its punches are
// still on it. A clock a pass reached has its own words there already.
TEST(Corrida, a_session_ended_before_it_reached_a_clock_says_so_in_the_failures_log) {
  const std::string kAntes = " - abandonado por el operador antes de comunicar con el reloj: no se ley\xF3 ni se "
                             "borr\xF3 nada de \xE9l";
  // fin acts on a session already opened and must leave it closed; the loop below then checks the
  // same things for each case.
  struct Caso {
    const char* nombre;
    std::vector<std::string> relojes;
    int grupo;
    std::function<void(CorridaPrueba&)> fin;
    std::vector<std::string> sinComunicar;  // the clocks said never reached
  };
  // The third clock is in group 2 and the session is opened for group 1. It was never to be
  // reached, so it must not appear among the clocks said to be left out.
  const auto tresRelojes = std::vector<std::string>{LineaReloj("00001", "A"), LineaReloj("00002", "B"),
                                                   LineaReloj("00003", "C", "2")};
  const Caso casos[] = {
      {"Cancelar in the countdown", tresRelojes, 1,
       [](CorridaPrueba& s) {
         s.UnTick();
         s.corrida->Cancelar();
       },
       {"00001: A", "00002: B"}},
      {"its window closed in the countdown", tresRelojes, 1,
       [](CorridaPrueba& s) {
         s.UnTick();
         EXPECT_TRUE(s.corrida->PedirCierre());
       },
       {"00001: A", "00002: B"}},
      {"closed while the pass reads the first clock", tresRelojes, 1,
       [](CorridaPrueba& s) {
         // Clock 1 was reached and gets a line of its own as abandoned; only clock 2, still to
         // come in the pass, is said never reached.
         s.comunicador.durante = [&s](int n) {
           if (n == 1) s.corrida->PedirCierre();
         };
         s.Correr();
       },
       {"00002: B"}},
      {"a lone clock outside the group chosen", {LineaReloj("00005", "Unico", "2")}, 1,
       [](CorridaPrueba& s) {
         // A lone clock takes part in the pass whatever its group, so it was to be reached and has
         // to be named.
         s.UnTick();
         s.corrida->Cancelar();
       },
       {"00005: Unico"}},
      {"Cancelar in the retry countdown: the clock was reached", {LineaReloj("00001", "A")}, 1,
       [](CorridaPrueba& s) {
         s.comunicador.guion[1] = {ComunicadorFalso::Falla()};
         s.shell.ajustes.MaxIntentos = 3;
         while (s.comunicador.llamadas.empty()) s.UnTick();
         // The call has been made, but the pass ends on the tick after it; only then does the
         // retry countdown begin.
         s.UnTick();
         ASSERT_EQ(s.corrida->Fase(), FaseCorrida::Cuenta);
         s.corrida->Cancelar();
       },
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CorridaPrueba s(c.relojes);
    s.Abrir(11, c.grupo);
    c.fin(s);
    EXPECT_EQ(s.corrida->Fase(), FaseCorrida::Cerrada);
    // A log that cannot be read counts as empty here, so the comparisons below report the
    // difference instead of the test stopping on a missing value.
    const auto fallas = LeerLineas(s.p.entorno.Archivo(kArchivoRegistroFallas)).value_or(std::vector<std::string>{});
    std::vector<std::string> dichos;
    for (const std::string& l : fallas)
      if (l.size() > kAntes.size() && l.compare(l.size() - kAntes.size(), kAntes.size(), kAntes) == 0) {
        EXPECT_EQ(l.find("15/01/2024 09:30 : No comunica con "), 0u) << l;
        // Keeps what lies between "con " and the fixed ending. In "15/01/2024 09:30 : No comunica
        // con 00001: A" the match is at 31, so the name starts at 35 and takes 43 - 31 - 4 = 8
        // characters: "00001: A".
        dichos.push_back(l.substr(l.find("con ") + 4, l.size() - kAntes.size() - l.find("con ") - 4));
      }
    EXPECT_EQ(dichos, c.sinComunicar);
    // The trace must name as many clocks as the failures log, none when the clock had already been
    // reached.
    EXPECT_EQ(ContarLineas(s.LineasTrace(), "cancelada por el operador antes de comunicar"),
              static_cast<int>(c.sinComunicar.size()));
    EXPECT_EQ(s.vista.fallasMostradas, fallas.empty() ? 0 : 1);
  }
}

TEST(Corrida, lowering_max_passes_during_the_retry_countdown_ends_the_session) {
  CorridaPrueba s({LineaReloj("00001", "A")});
  s.comunicador.guion[1] = {ComunicadorFalso::Falla()};
  s.Abrir();
  while (s.comunicador.llamadas.empty()) s.UnTick();
  s.UnTick();  // end of the pass: retry countdown
  ASSERT_EQ(s.corrida->Fase(), FaseCorrida::Cuenta);
  EXPECT_EQ(s.vista.textoAccionar, 620);
  EXPECT_EQ(s.vista.textoCancelar, 623);
  // The arrow takes the text shown and returns the new one, and the setting changes at once. With
  // one pass already made, a maximum of 1 leaves nothing to wait for, so the session ends with no
  // second call.
  EXPECT_EQ(s.corrida->FlechaIntentos("2", false), "1");
  EXPECT_EQ(s.shell.ajustes.MaxIntentos, 1);
  s.Correr();
  EXPECT_EQ(s.comunicador.llamadas.size(), 1u);
  EXPECT_EQ(s.vista.cierres, 1);
  EXPECT_FALSE(s.p.Existe("Reportes.his"));
}

TEST(Corrida, solo_uno_stops_the_countdown_until_accionar) {
  CorridaPrueba s({LineaReloj("00001", "A"), LineaReloj("00002", "B"), LineaReloj("00003", "C")});
  s.Abrir();
  EXPECT_TRUE(s.vista.eleccionVisible);
  s.UnTick();
  s.corrida->SoloUno();
  EXPECT_TRUE(s.vista.listaVisible);
  EXPECT_FALSE(s.vista.eleccionVisible);
  EXPECT_EQ(s.vista.marcas, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(s.vista.estados.back(), "Seleccione equipos a comunicar");
  // Choosing clocks stops the timer, so Correr has no tick to run and returns at once.
  EXPECT_EQ(s.Correr(), 0);  // nothing happens while choosing
  // Rows of the list count from 0 and clocks from 1: marking row 2 communicates with clock 3.
  s.corrida->Marcar(2, true);
  s.corrida->Accionar();
  EXPECT_FALSE(s.vista.listaVisible);
  // After Accionar the first tick still calls nobody; the call comes on the second.
  s.UnTick();
  EXPECT_TRUE(s.comunicador.llamadas.empty());
  s.UnTick();
  EXPECT_EQ(s.comunicador.llamadas, (std::vector<int>{3}));
  s.Correr();
  EXPECT_EQ(s.comunicador.llamadas, (std::vector<int>{3}));
}

TEST(Corrida, todos_checks_every_clock_and_starts_at_the_second_tick) {
  CorridaPrueba s(DosRelojes("2"));
  s.Abrir();
  s.corrida->Todos();
  s.UnTick();
  EXPECT_TRUE(s.comunicador.llamadas.empty());
  s.Correr();
  EXPECT_EQ(s.comunicador.llamadas, (std::vector<int>{1, 2}));
}

TEST(Corrida, a_single_clock_takes_part_in_every_pass_even_outside_the_group_or_abandoned) {
  CorridaPrueba s({LineaReloj("00005", "Unico", "2")});
  // The same clock is called in both passes, so its number cannot tell them apart. The list of
  // calls already holds the current one when the callback runs, and size 1 limits the cancel to
  // the first pass.
  s.comunicador.durante = [&](int) {
    if (s.comunicador.llamadas.size() == 1) s.corrida->Cancelar();
  };
  s.Abrir(11, 1);
  EXPECT_FALSE(s.vista.eleccionVisible);
  s.Correr();
  // With several clocks an abandoned one is not retried; a lone clock is, and its second,
  // successful call lets the session end without a failure.
  EXPECT_EQ(s.comunicador.llamadas, (std::vector<int>{1, 1}));
  EXPECT_FALSE(s.vista.eleccionVisible);
  EXPECT_EQ(s.Disparos(2016), 1);
}

TEST(Corrida, a_pass_with_no_clock_checked_still_closes_the_session) {
  for (bool verReporte : {false, true}) {
    CorridaPrueba s(DosRelojes("2"));
    // An earlier history must survive: a pass that reached no clock has nothing to put in its
    // place and may not blank it.
    s.p.Escribir("Reportes.his", "viejo\r\n");
    s.Abrir(11, 1);
    s.corrida->OptVerReporte = verReporte;
    s.Correr();
    EXPECT_TRUE(s.comunicador.llamadas.empty());
    EXPECT_FALSE(s.p.Existe("Reportes.lst"));
    EXPECT_EQ(s.Historia(), "viejo\r\n");
    EXPECT_EQ(s.Disparos(2015), 1);
    EXPECT_EQ(s.Disparos(2016), 1);
    // With the report option on, the window stays open showing the report even though no clock was
    // read; otherwise the session closes by itself.
    EXPECT_EQ(s.vista.cierres, verReporte ? 0 : 1);
    EXPECT_EQ(s.vista.reportesMostrados, verReporte ? 1 : 0);
  }
}

// A full disk: the next session's report cannot be written, and the one
// before stays whole in Reportes.lst (it is not emptied first).
TEST(Corrida, a_report_that_cannot_be_written_leaves_the_previous_one_whole) {
  CorridaPrueba s({LineaReloj("00001", "A")});
  s.Abrir();
  s.Correr();
  const std::string anterior = s.p.Leer("Reportes.lst");
  ASSERT_NE(anterior.find("Registrador: 00001"), std::string::npos);
  s.p.tiempo.Avanzar(60 * 60 * 1000);
  // A second run over the same fixture, so that it finds the files and the list of calls the first
  // one left.
  s.corrida = std::make_unique<CorridaSesion>(ContextoCorrida{
      s.p.entorno, s.shell, s.relojes, s.comunicaciones, *s.sesion, s.dependientes, s.planificador, s.comunicador,
      [&](const std::string& l) { s.fallas.AgregarFalla(l); }, s.vista});
  {
    // The limit on file size lasts until the end of this block, so it covers the whole second
    // session but not the checks that follow.
    LimiteDeTamano lleno(100);
    s.Abrir();
    s.Correr();
  }
  // The second call shows that the session did communicate: the old report is intact because the
  // write failed, not because nothing was tried.
  EXPECT_EQ(s.comunicador.llamadas, (std::vector<int>{1, 1}));
  EXPECT_EQ(s.p.Leer("Reportes.lst"), anterior);
}

// A record of punches saved and not erased whose clock is no longer in the
// clocks file stays when a session loads: the clock may be back. The
// record an earlier version kept under the modules' address, 99999,
// becomes the single clock behind a module's own, and stays while no clock
// behind a module is configured.
TEST(Corrida, the_saved_once_record_of_a_clock_no_longer_configured_stays) {
  // The smallest record that matters: a serial and one punch. A record with punches still pending
  // is what the load must not throw away.
  auto registro = [](const std::string& serie) {
    FichadasSinBorrar r;
    r.serie = serie;
    r.registros = 1;
    return r;
  };
  {
    CorridaPrueba s({LineaReloj("_____", "Nuevo"), LineaReloj("00001", "A")});
    ASSERT_TRUE(GuardarSinBorrar(s.p.entorno, registro("00999")));
    s.Abrir();
    EXPECT_TRUE(SinBorrarDe(s.p.entorno, "00999"));
  }
  {
    // The one file of an earlier version becomes the clocks' own files as
    // the session loads, whatever it does with them afterwards.
    CorridaPrueba s({LineaReloj("_____", "Nuevo")});
    s.p.Escribir(std::string(kArchivoSinBorrarAnterior), "SinBorrar 1\r\nR 3030393939 1 - 1 1 0 0\r\n");
    s.Abrir();
    EXPECT_FALSE(s.p.Existe(std::string(kArchivoSinBorrarAnterior)));
    EXPECT_TRUE(s.p.Existe(ArchivoSinBorrar("00999")));
  }
  CorridaPrueba s({LineaReloj("1", "A"), LineaReloj("00002", "B")});
  ASSERT_TRUE(GuardarSinBorrar(s.p.entorno, registro("00001")));
  ASSERT_TRUE(GuardarSinBorrar(s.p.entorno, registro("00999")));
  s.Abrir();
  EXPECT_TRUE(SinBorrarDe(s.p.entorno, "00001"));
  EXPECT_TRUE(SinBorrarDe(s.p.entorno, "00999"));
  EXPECT_EQ(SeriesSinBorrar(s.p.entorno), (std::vector<std::string>{"00001", "00999"}));

  // "/MODULO" in the clock's location marks it as behind a module. With it, the record under 99999
  // passes to 00003; without it, 99999 keeps its record and 00003 gets none.
  for (const bool modulo : {true, false}) {
    CorridaPrueba m({LineaReloj("00003", modulo ? "C /MODULO" : "C")});
    ASSERT_TRUE(GuardarSinBorrar(m.p.entorno, registro("99999")));
    m.Abrir();
    EXPECT_EQ(SinBorrarDe(m.p.entorno, "99999").has_value(), !modulo);
    EXPECT_EQ(SinBorrarDe(m.p.entorno, "00003").has_value(), modulo);
  }
}

TEST(Corrida, report_view_stays_until_esc_and_the_end_programs_run_once) {
  CorridaPrueba s({LineaReloj("00001", "A")});
  s.Abrir();
  s.corrida->OptVerReporte = true;
  s.Correr();
  EXPECT_EQ(s.corrida->Fase(), FaseCorrida::Reporte);
  EXPECT_EQ(s.vista.reportesMostrados, 1);
  EXPECT_EQ(s.vista.cierres, 0);
  // The session still counts as communicating while its report is on view; the flag drops only
  // with EscReporte.
  EXPECT_TRUE(s.comunicaciones.ComunicacionEnCurso);
  EXPECT_NE(s.vista.reporte.find("Registrador: 00001"), std::string::npos);
  EXPECT_EQ(s.vista.textoCancelar, 623);
  // Read before EscReporte: the end programs run when the passes finish, without waiting for the
  // operator to leave the report.
  EXPECT_EQ(s.Disparos(2016), 1);
  s.corrida->EscReporte();
  EXPECT_EQ(s.vista.cierres, 1);
  EXPECT_FALSE(s.comunicaciones.ComunicacionEnCurso);
  EXPECT_EQ(s.vista.fallasMostradas, 0);
}

TEST(Corrida, no_configured_clock_tells_the_operator_and_ends) {
  CorridaPrueba s({});
  EXPECT_EQ(s.Abrir(), CorridaSesion::Carga::SinRelojes);
  ASSERT_EQ(s.p.dialogos.preguntas.size(), 1u);
  EXPECT_EQ(s.p.dialogos.preguntas[0].texto, s.T()[687]);
  EXPECT_FALSE(s.comunicaciones.ComunicacionEnCurso);
  // Even with no clock to call, the planner works out its next start once, so a scheduled program
  // goes on.
  EXPECT_EQ(s.planificador.calculos, 1);
  EXPECT_EQ(s.vista.cierres, 1);
}

TEST(Corrida, loading_for_captions_only_starts_nothing) {
  CorridaPrueba s({LineaReloj("00001", "A")});
  s.shell.OperacionActual = "CL";
  // Calls Cargar directly, with the current operation changed beforehand, since that is what
  // selects the captions-only load. CantConfig still at 0 shows that the clocks file was not read.
  EXPECT_EQ(s.corrida->Cargar(11), CorridaSesion::Carga::SoloTitulos);
  EXPECT_FALSE(s.comunicaciones.ComunicacionEnCurso);
  EXPECT_FALSE(s.corrida->Temporizador1().activo);
  EXPECT_EQ(s.relojes.CantConfig, 0);
}

TEST(Corrida, first_activation_gives_three_passes_when_none_are_set) {
  CorridaPrueba s({LineaReloj("00001", "A")});
  s.shell.ajustes.MaxIntentos = 0;
  s.corrida->Cargar(11);
  // Returns the text for the passes box and also stores the value: a setting of 0, with which no
  // pass would be allowed, becomes 3.
  EXPECT_EQ(s.corrida->PrimeraActivacion(1), "3");
  EXPECT_EQ(s.shell.ajustes.MaxIntentos, 3);
}

TEST(Corrida, the_load_reads_the_clocks_file_again_and_unlocks_the_daily_files) {
  CorridaPrueba s(DosRelojes());
  // Memory is made to disagree with the file, in both the count and a location, so only a fresh
  // read can give the values expected below.
  s.relojes.CantConfig = 1;
  s.relojes.ConfiguracionArchivo[1][campo::Ubicacion] = "sin grabar";
  s.shell.ajustes.DirectorioACU = "ACU\\";
  s.p.Escribir("ACU/MN240115.acu", "x\r\n");
  const auto diario = s.p.entorno.Archivo("ACU/MN240115.acu");
  // Takes away the owner's write permission to make the daily file read-only; the load must give
  // it back. The file is found although the setting ends in a backslash and the path here uses a
  // slash.
  std::filesystem::permissions(diario, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  s.Abrir();
  EXPECT_EQ(s.relojes.CantConfig, 2);
  EXPECT_EQ(s.relojes.ConfiguracionArchivo[1][campo::Ubicacion], "Planta 1");
  EXPECT_EQ(s.corrida->Lineas(), (std::vector<std::string>{"00001 Planta 1", "00002 Planta 2"}));
  EXPECT_NE(std::filesystem::status(diario).permissions() & std::filesystem::perms::owner_write,
            std::filesystem::perms::none);
}

}  // namespace
}  // namespace vw::prueba
