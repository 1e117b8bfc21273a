/*
 * Runs the start of the program against a temporary folder, a fake clock and a recording window,
 * then checks the files left behind, the program's state and the calls the window received. The
 * start decides and stores; the first Activar acts on what was stored, which is why several tests
 * clear the window's list between the two. Tests that need more than one start in a fresh folder
 * build their own environment inside the loop or the test body.
 */
#include "app/shell/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/folder_lock.h"
#include "app/shell/tests/fake_main_window.h"
#include "platform/testing/entorno_prueba.h"
#include "punches/unerased_record.h"

namespace vw {
namespace {

// The accented letter is its single Windows-1252 byte. The hex escape ends by itself, because the
// t after it is not a hex digit.
constexpr const char* kSeccionAutomatico = "[Autom\xE1tico]\r\n";

// Everything a start needs, with an empty folder. Member order matters: programa is built from
// prueba.entorno, so prueba has to come first.
struct Arranque : ::testing::Test {
  EntornoPrueba prueba;
  NucleoPrograma programa{prueba.entorno};
  VistaGrabada vista;
  Subsistemas subsistemas;

  // Has the name of the function under test and hides it inside the fixture, hence the vw:: in the
  // call. The chooser lives only for this call, so its count of questions is copied out before it
  // goes.
  ResultadoArranque Arrancar(std::vector<std::string> argumentos = {}, int idioma = 0) {
    SelectorFijo selector(idioma);
    auto r = vw::Arrancar(programa, vista, selector, subsistemas, argumentos);
    preguntasIdioma = selector.preguntas;
    return r;
  }
  int preguntasIdioma = 0;

  // A settings file in Spanish with the given lines of "[Automático]".
  void Ajustes(const std::string& automatico, const std::string& resto = "") {
    // The language is already set to SP, so a start with these settings has no reason to ask for
    // it. Whole sections go in resto, which is placed after the language.
    prueba.Escribir("VornWin.ini", std::string(kSeccionAutomatico) + automatico +
                                       "\r\n[Idioma]\r\nSP\r\n\r\n" + resto);
  }
};

TEST_F(Arranque, first_start_in_an_empty_folder_asks_the_language_and_writes_its_files) {
  const auto r = Arrancar({}, kIdiomaPortugues);
  ASSERT_EQ(r.fin, FinArranque::Iniciado);
  EXPECT_EQ(preguntasIdioma, 1);
  EXPECT_EQ(programa.shell.IdiomaActual, kIdiomaPortugues);

  // The folder had no clocks file, so the start writes one record of its own. Its name is in
  // Portuguese, which shows that the language was chosen before the record was made.
  EXPECT_EQ(prueba.Leer("VornW.cfg"),
            "_____^1^9600^^VORN.TXT^^^0^0^Rel\xF3gio de ponto^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
  EXPECT_NE(prueba.Leer("VornWin.ini").find("[Idioma]\r\nPT\r\n"), std::string::npos);
  EXPECT_EQ(prueba.Leer("Trace.Txt"), "01/01/2024 08:00:00: Inicio VornWin\r\n");
  EXPECT_EQ(prueba.Leer("VWActive"), "01/01/2024 08:00:00\r\n");
  EXPECT_TRUE(std::filesystem::is_directory(prueba.entorno.carpeta / "ACU"));

  EXPECT_EQ(programa.relojes.CantConfig, 1);
  EXPECT_EQ(programa.shell.OperacionActual, "BEGIN");
  EXPECT_EQ(programa.arranque.DireccionRedoEqui, "FFF3");
  EXPECT_TRUE(programa.arranque.HacerTodo);
  EXPECT_EQ(programa.arranque.ConfiguracionElegida, 0);
  // The whole list is compared: a plain start neither minimizes nor communicates nor enters the
  // demo mode.
  EXPECT_EQ(vista.llamadas, (std::vector<std::string>{"TraducirInstalar", "Mostrar"}));
  EXPECT_TRUE(programa.arranque.arranqueCompleto);
}

TEST_F(Arranque, a_second_copy_is_refused_before_it_writes_anything) {
  prueba.Escribir("VWActive", "05/06/2024 07:30:00\r\n");
  // The test holds the folder itself and so plays the other copy. This lock is what refuses the
  // start; the marker only gives the date quoted in the message.
  auto otraCopia = CerrojoCarpeta::Tomar(prueba.entorno.carpeta);
  ASSERT_TRUE(otraCopia.Tomado());

  const auto r = Arrancar();
  EXPECT_EQ(r.fin, FinArranque::OtraCopia);
  EXPECT_NE(r.mensaje.find("desde 05/06/2024 07:30:00"), std::string::npos);
  EXPECT_EQ(preguntasIdioma, 0);
  EXPECT_FALSE(prueba.Existe("Trace.Txt"));
  EXPECT_FALSE(prueba.Existe("VornWin.ini"));
  EXPECT_FALSE(prueba.Existe("VornW.cfg"));
  // Still the other copy's date: a refused start must not put its own time in the marker.
  EXPECT_EQ(prueba.Leer("VWActive"), "05/06/2024 07:30:00\r\n");
  EXPECT_TRUE(vista.llamadas.empty());
}

TEST_F(Arranque, the_single_copy_question_is_asked_only_with_the_option_and_a_marker) {
  // Option set, marker present, the default answer (No): the start stops and
  // leaves the marker; the folder is free again.
  Ajustes("SimpleEXE: 1\r\n");
  prueba.Escribir("VWActive", "02/03/2024 10:00:00\r\n");
  auto r = Arrancar();
  EXPECT_EQ(r.fin, FinArranque::Declinado);
  ASSERT_EQ(prueba.dialogos.preguntas.size(), 1u);
  EXPECT_EQ(prueba.dialogos.preguntas[0].texto,
            "Ya existe una copia de VornWin corriendo\r\ndesde 02/03/2024 10:00:00\r\n"
            "Desea ejecutarlo de cualquier manera ?");
  EXPECT_EQ(prueba.Leer("VWActive"), "02/03/2024 10:00:00\r\n");
  EXPECT_FALSE(vista.Llamo("Mostrar"));
  // The lock taken here is a temporary and ends with this statement. Kept in a variable, it would
  // make the start below find the folder taken.
  EXPECT_TRUE(CerrojoCarpeta::Tomar(prueba.entorno.carpeta).Sola());

  // Yes: the start goes on and the marker is this copy's.
  prueba.dialogos.respuestas.push_back(Respuesta::Yes);
  r = Arrancar();
  EXPECT_EQ(r.fin, FinArranque::Iniciado);
  EXPECT_EQ(prueba.Leer("VWActive"), "01/01/2024 08:00:00\r\n");
}

// Nobody to answer (no display, or a start that communicates at once as a
// scheduled task does): the start asks nothing. The lock proves that the
// marker's copy no longer runs, and a first start takes Spanish.
TEST_F(Arranque, an_unattended_start_asks_nothing) {
  Ajustes("SimpleEXE: 1\r\n");
  prueba.Escribir("VWActive", "02/03/2024 10:00:00\r\n");
  // Same option and same marker as in the test that asks; the switch alone makes this start
  // unattended. Instead of a question, the old marker leaves a line in the trace.
  EXPECT_EQ(Arrancar({"/SOLOHACER=6"}).fin, FinArranque::Iniciado);
  EXPECT_TRUE(prueba.dialogos.preguntas.empty());
  EXPECT_NE(prueba.Leer("Trace.Txt").find("VWActive de una copia que ya no corre (desde 02/03/2024 10:00:00)"),
            std::string::npos);

  // A second, empty folder is needed because the first one already has its language.
  EntornoPrueba vacia;
  NucleoPrograma nuevo{vacia.entorno};
  // The chooser would answer Portuguese, so the Spanish found below can only come from the start
  // itself.
  SelectorFijo selector(kIdiomaPortugues);
  // The last argument marks the start as unattended without any switch on the line.
  EXPECT_EQ(vw::Arrancar(nuevo, vista, selector, subsistemas, {}, true).fin, FinArranque::Iniciado);
  EXPECT_EQ(selector.preguntas, 0);
  EXPECT_EQ(nuevo.shell.IdiomaActual, kIdiomaEspanol);
  EXPECT_NE(vacia.Leer("VornWin.ini").find("[Idioma]\r\nSP\r\n"), std::string::npos);
  EXPECT_NE(vacia.Leer("Trace.Txt").find("Primer inicio sin nadie que elija el idioma"), std::string::npos);
}

TEST_F(Arranque, without_the_option_an_old_marker_is_overwritten_without_a_question) {
  Ajustes("SimpleEXE: 0\r\n");
  prueba.Escribir("VWActive", "02/03/2024 10:00:00\r\n");
  EXPECT_EQ(Arrancar().fin, FinArranque::Iniciado);
  EXPECT_TRUE(prueba.dialogos.preguntas.empty());
  EXPECT_EQ(prueba.Leer("VWActive"), "01/01/2024 08:00:00\r\n");
}

TEST_F(Arranque, solohacer_and_mini_start_a_communication_then_minimize_at_first_activation) {
  Ajustes("Ejecucion= 0\r\n");
  ASSERT_EQ(Arrancar({"/solohacer=6", "/mini"}).fin, FinArranque::Iniciado);
  EXPECT_FALSE(programa.arranque.HacerTodo);
  EXPECT_EQ(programa.arranque.SoloHacer, 6);
  // Set by the start and cleared by the first activation, once it has asked the window to
  // communicate. That is how the communication runs once and later activations do not repeat it.
  EXPECT_TRUE(programa.shell.EjecucionAutomatica);
  EXPECT_EQ(programa.arranque.ConfiguracionElegida, 1);
  EXPECT_EQ(programa.arranque.LineaComandos, "/SOLOHACER=6 /MINI ");

  vista.llamadas.clear();
  Activar(programa, vista, subsistemas, false);
  // The order is part of the check: the background is painted first, the communication comes
  // before the minimizing, and the timers start last.
  EXPECT_EQ(vista.llamadas,
            (std::vector<std::string>{"PintarFondo", "Comunicar", "Minimizar", "Temporizadores"}));
  EXPECT_FALSE(programa.shell.EjecucionAutomatica);

  // Later activations only apply the menu rules.
  vista.llamadas.clear();
  Activar(programa, vista, subsistemas, false);
  EXPECT_TRUE(vista.llamadas.empty());
}

// Shortcuts and scheduled tasks written for the program run the same in
// either spelling: blanks between the switches or none, any case, a longer
// word that holds a switch.
TEST(ArranqueSwitches, both_spellings_of_a_command_line_start_the_same) {
  // The same three switches each time: apart and in capitals, run together in lower case with
  // /demox, and in another order with /minimo.
  const std::vector<std::vector<std::string>> lineas = {
      {"/SOLOHACER=6", "/MINI", "/DEMO"}, {"/solohacer=6/mini/demox"}, {"/Demo/SoloHacer=6", "/minimo"}};
  for (const auto& argumentos : lineas) {
    // A new folder for each line, since a start leaves files and a marker that would change the
    // next one.
    EntornoPrueba prueba;
    prueba.Escribir("VornWin.ini", std::string(kSeccionAutomatico) + "\r\n[Idioma]\r\nSP\r\n\r\n");
    NucleoPrograma programa{prueba.entorno};
    VistaGrabada vista;
    Subsistemas subsistemas;
    SelectorFijo selector(0);
    ASSERT_EQ(Arrancar(programa, vista, selector, subsistemas, argumentos).fin, FinArranque::Iniciado);
    EXPECT_TRUE(programa.arranque.ModoDemo) << argumentos[0];
    EXPECT_TRUE(vista.Llamo("ModoDemo")) << argumentos[0];
    EXPECT_EQ(programa.arranque.SoloHacer, 6) << argumentos[0];
    EXPECT_FALSE(programa.arranque.HacerTodo) << argumentos[0];
    vista.llamadas.clear();
    Activar(programa, vista, subsistemas, false);
    EXPECT_EQ(vista.llamadas, (std::vector<std::string>{"PintarFondo", "Comunicar", "Minimizar",
                                                         "Temporizadores"}))
        << argumentos[0];
  }
}

TEST_F(Arranque, demo_and_a_scheduled_capture_shape_the_window) {
  Ajustes("", "[ComuProg]\r\n08:30 : 1\r\n\r\n");
  ASSERT_EQ(Arrancar({"/DEMO"}).fin, FinArranque::Iniciado);
  EXPECT_TRUE(programa.arranque.ModoDemo);
  EXPECT_TRUE(vista.Llamo("ModoDemo"));
  // No /MINI was given: the scheduled capture in the settings is enough to start minimized. It
  // does not start a communication at once, as the next check shows.
  EXPECT_TRUE(programa.arranque.Minimizado);
  EXPECT_FALSE(programa.shell.EjecucionAutomatica);
}

TEST_F(Arranque, the_supervisor_lock_is_applied_from_the_registry) {
  struct Caso {
    const char* valor;
    int esperado;
  };
  // Only the exact capitals count. SUP enables the menus and NSP disables them, while sup leaves
  // them at -1, untouched.
  for (const Caso c : {Caso{"SUP", 1}, Caso{"NSP", 0}, Caso{"", -1}, Caso{"sup", -1}}) {
    EntornoPrueba otra;
    NucleoPrograma p{otra.entorno};
    VistaGrabada v;
    SelectorFijo s(0);
    // The row with the empty text writes nothing, so it tests a registry without the value.
    if (*c.valor) otra.registro.valores["Varios\\SVK"] = c.valor;
    ASSERT_EQ(vw::Arrancar(p, v, s, subsistemas, {}).fin, FinArranque::Iniciado);
    EXPECT_EQ(v.supervisor, c.esperado) << c.valor;
  }
}

TEST_F(Arranque, restore_list_dumps_and_monitor_file_reach_the_status_and_the_link) {
  Ajustes("");
  prueba.Escribir("VornWErr.dat", "12345\r\n");
  prueba.Escribir("S12345001.DMP", "fecha\r\n");
  // An empty file is enough: its presence switches the monitor on.
  prueba.Escribir("mntrcomm.txt", "");
  ASSERT_EQ(Arrancar().fin, FinArranque::Iniciado);
  // After the start only the clock to be restored is listed. The notice about the dump files and
  // the monitor flag wait for the first activation, although both files are already there.
  EXPECT_EQ(programa.arranque.SBList,
            (std::vector<std::string>{"El equipo 12345 necesita restaurarse..."}));
  EXPECT_FALSE(programa.arranque.MonitorComm);

  Activar(programa, vista, subsistemas, false);
  // The second text is split after \xED because the e that follows is a hex digit and would be
  // read as part of the escape.
  EXPECT_EQ(programa.arranque.SBList,
            (std::vector<std::string>{"El equipo 12345 necesita restaurarse...",
                                      "Hay archivos DMP. Env\xED" "elos a su proveedor y remu\xE9valos."}));
  EXPECT_TRUE(programa.arranque.MonitorComm);
}

TEST_F(Arranque, an_older_group_field_is_repaired_and_the_clocks_file_rewritten) {
  Ajustes("");
  // The eleventh field, after the name Puerta, holds a single backslash where the group belongs.
  // The start turns it into 1 and leaves the other fields as they were.
  prueba.Escribir("VornW.cfg", "12345^1^9600^^A.TXT^^^0^0^Puerta^\\^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
  ASSERT_EQ(Arrancar().fin, FinArranque::Iniciado);
  EXPECT_EQ(prueba.Leer("VornW.cfg"),
            "12345^1^9600^^A.TXT^^^0^0^Puerta^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
  EXPECT_EQ(vista.relojes, 1);
}

// The record of punches saved and not erased that an earlier version kept
// in one file becomes the clocks' own files at the start, unattended ones
// included, before anything reads it.
TEST_F(Arranque, the_single_record_file_of_an_earlier_version_is_carried_over_at_the_start) {
  for (const bool desatendido : {false, true}) {
    SCOPED_TRACE(desatendido ? "/SOLOHACER" : "with the operator");
    EntornoPrueba ep;
    NucleoPrograma otro{ep.entorno};
    // The language is given, so the attended start does not need the chooser either.
    ep.Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n");
    ep.Escribir(std::string(kArchivoSinBorrarAnterior), "SinBorrar 1\r\nR 3030313233 2 4142 2 1 2 2\r\n");
    SelectorFijo selector(0);
    const auto argumentos = desatendido ? std::vector<std::string>{"/SOLOHACER=1"} : std::vector<std::string>{};
    ASSERT_EQ(vw::Arrancar(otro, vista, selector, subsistemas, argumentos).fin, FinArranque::Iniciado);
    EXPECT_FALSE(ep.Existe(std::string(kArchivoSinBorrarAnterior)));
    EXPECT_TRUE(ep.Existe(ArchivoSinBorrar("00123")));
    // With no record the default takes its place, and the test fails on the count instead of
    // reading an empty optional.
    EXPECT_EQ(SinBorrarDe(ep.entorno, "00123").value_or(FichadasSinBorrar{}).enArchivo, 1);
  }
}

TEST(TeclasInstalar, ctrl_shift_c_and_i_toggle_their_values) {
  ValoresAjustes v;
  AlternarRedoEqui(v);
  // The number and the flag have to move together, so both are checked after each change.
  EXPECT_EQ(v.RedoEquiValor, 1);
  EXPECT_TRUE(v.RedoEqui);
  AlternarRedoEqui(v);
  EXPECT_EQ(v.RedoEquiValor, 0);
  EXPECT_FALSE(v.RedoEqui);
  v.RedoEquiValor = 2;  // any value but 1 switches it on
  AlternarRedoEqui(v);
  EXPECT_EQ(v.RedoEquiValor, 1);
  AlternarOptiIPMem(v);
  EXPECT_TRUE(v.OptiIPMem);
  AlternarOptiIPMem(v);
  EXPECT_FALSE(v.OptiIPMem);
}

}  // namespace
}  // namespace vw
