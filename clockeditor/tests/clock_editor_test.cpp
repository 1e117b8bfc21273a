#include <gtest/gtest.h>

#include <filesystem>

#include "clockeditor/tests/clock_editor_fixture.h"
#include "clockeditor/editor_texts.h"
#include "config/kept_for_clock.h"
#include "core/wait_notice.h"

namespace vw {
namespace {

namespace t = texto_config;
using prueba::LineaReloj;

using prueba::Editor;

// Eliminar with its questions answered from the script: true when the
// window was told to close.
bool Elimina(Editor& e) {
  bool cerrar = false;
  e.editor.alCerrar = [&cerrar] { cerrar = true; };
  e.editor.Eliminar();
  e.editor.alCerrar = nullptr;
  return cerrar;
}

std::string Tres() {
  return LineaReloj("00001", "A") + "\r\n" + LineaReloj("00002", "B") + "\r\n" + LineaReloj("00003", "C") + "\r\n";
}

TEST(EditorConfig, opening_without_clocks_adds_one_and_the_modem_commands_get_their_defaults) {
  Editor e;
  EXPECT_EQ(e.config.CantConfig, 0) << "nothing applied yet";
  EXPECT_EQ(e.editor.RelojActual(), 1);
  EXPECT_EQ(e.editor.Selector(), std::vector<std::string>{"_____ : "});
  EXPECT_EQ(e.editor.Texto(Caja::Serie), "_____");
  EXPECT_EQ(e.shell.ajustes.ComandosModem[1], "ATV1Q0E0");
  EXPECT_EQ(e.shell.ajustes.ComandosModem[3], "ATS7=60 S9=30 S10=45");
  EXPECT_EQ(e.editor.Titulo(), e.T(425) + "VornW.cfg)");
  EXPECT_FALSE(e.editor.AplicarHabilitado());
}

// A clock added is the editor's until it is applied: a cancel (with no
// question while it is untouched, with the question answered No once it
// was edited) drops it, and the program's exit, which writes the saved
// copy, never writes it.
TEST(EditorConfig, a_clock_added_and_cancelled_is_gone) {
  for (const bool editado : {false, true}) {
    Editor e(Tres());
    e.editor.Agregar();
    EXPECT_EQ(e.editor.RelojActual(), 4);
    EXPECT_EQ(e.editor.Selector().size(), 4u);
    if (editado) e.editor.CambiarCaja(Caja::Ubicacion, "Nuevo");
    EXPECT_EQ(e.editor.HayCambiosConfiguracion(), editado);
    ASSERT_EQ(GrabarConfiguracionesGuardadas(e.config).accion, ResultadoGrabacion::Accion::SinCambios)
        << "the exit while the editor is open";
    EXPECT_EQ(e.Archivo(), Tres());
    e.p.dialogos.respuestas = {Respuesta::No};
    EXPECT_TRUE(e.editor.Cancelar());
    EXPECT_EQ(e.p.dialogos.preguntas.size(), editado ? 1u : 0u);
    EXPECT_EQ(e.config.CantConfig, 3);
    EXPECT_TRUE(e.config.ConfiguracionArchivo[4].Libre());
    EXPECT_TRUE(e.editor.Copia()[4].Libre());
    EXPECT_EQ(GrabarConfiguracionesGuardadas(e.config).accion, ResultadoGrabacion::Accion::SinCambios);
    EXPECT_EQ(e.Archivo(), Tres());
  }
  // Opening without clocks adds one; closing at once leaves no file.
  Editor vacio;
  EXPECT_TRUE(vacio.editor.Cancelar());
  EXPECT_TRUE(vacio.p.dialogos.preguntas.empty());
  EXPECT_EQ(vacio.config.CantConfig, 0);
  GrabarConfiguracionesGuardadas(vacio.config);
  EXPECT_FALSE(vacio.p.Existe("VornW.cfg"));
}

TEST(EditorConfig, typing_stores_each_field_and_the_serial_padded) {
  Editor e(Tres());
  e.editor.Seleccionar(1);
  e.editor.CambiarCaja(Caja::Serie, "123");
  e.editor.CambiarCaja(Caja::Ubicacion, "Deposito");
  e.editor.CambiarCaja(Caja::Telefono, " 555 ");
  e.editor.CambiarCaja(Caja::Tmef, " 15 ");
  const ConfiguracionReloj& r = e.editor.Copia()[2];
  EXPECT_EQ(e.editor.Texto(Caja::Serie), "123");
  EXPECT_EQ(r[campo::NumeroSerie], "00123");
  EXPECT_EQ(r[campo::Telefono], "555");
  EXPECT_EQ(r[campo::Tmef], "15");
  EXPECT_EQ(e.editor.Selector()[1], "00123 : Deposito");
  EXPECT_TRUE(e.editor.AplicarHabilitado());
  EXPECT_EQ(e.config.ConfiguracionArchivo[2][campo::NumeroSerie], "00002") << "nothing committed yet";
}

TEST(EditorConfig, the_port_switches_the_speed_box_the_label_and_the_modem_button) {
  Editor e(Tres());
  e.editor.ElegirPuerto("IP");
  EXPECT_FALSE(e.editor.VelocidadHabilitada());
  EXPECT_EQ(e.editor.EtiquetaTelefono(), 1337);
  EXPECT_EQ(e.editor.TituloEditModem(), 2204);
  EXPECT_EQ(e.editor.Copia()[1][campo::Puerto], "IP");
  e.editor.SalirDeCaja(Caja::Telefono);
  ASSERT_EQ(e.Mensajes().size(), 1u);
  EXPECT_EQ(e.Mensajes()[0], e.T(1335) + "\r\n" + e.T(1336));
  e.editor.CambiarCaja(Caja::Telefono, "192.168.1.89:99999");
  e.editor.SalirDeCaja(Caja::Telefono);
  EXPECT_EQ(e.Mensajes().size(), 2u) << "a port out of range gets the hint too";
  e.editor.CambiarCaja(Caja::Telefono, "192.168.1.89:3001");
  e.editor.SalirDeCaja(Caja::Telefono);
  EXPECT_EQ(e.Mensajes().size(), 2u);
  EXPECT_TRUE(e.editor.EditModemHabilitado());

  e.editor.ElegirPuerto("12");
  EXPECT_TRUE(e.editor.VelocidadHabilitada());
  EXPECT_EQ(e.editor.EtiquetaTelefono(), 1338);
  EXPECT_TRUE(e.editor.EditModemHabilitado()) << "port 12 with a telephone";
  e.editor.ElegirPuerto("9");
  EXPECT_FALSE(e.editor.EditModemHabilitado()) << "port 9 with a telephone";
}

TEST(EditorConfig, leaving_the_numbers_caps_them_and_a_layout_names_its_punch_file) {
  Editor e(Tres());
  e.editor.CambiarCaja(Caja::Cacheo, "150");
  e.editor.SalirDeCaja(Caja::Cacheo);
  e.editor.CambiarCaja(Caja::Tmef, "300");
  e.editor.SalirDeCaja(Caja::Tmef);
  EXPECT_EQ(e.editor.Copia()[1][campo::PorcentajeCacheo], "100");
  EXPECT_EQ(e.editor.Copia()[1][campo::Tmef], "240");
  e.editor.ElegirFormato(e.T(418));
  EXPECT_EQ(e.editor.Copia()[1][campo::FormatoRegistro], "3 0\\" + e.T(418));
  EXPECT_EQ(e.editor.Texto(Caja::Registraciones), "ASIST2.RAF");
  EXPECT_EQ(e.editor.Copia()[1][campo::ArchivoRegistraciones], "ASIST2.RAF");
  e.editor.F1Formato();
  EXPECT_EQ(e.editor.Copia()[1][campo::FormatoRegistro], "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc");
  e.editor.CambiarCaja(Caja::Formato, "tttt dd/mm/yy hh:mm");
  e.editor.SalirDeCaja(Caja::Formato);
  e.editor.SalirDeCaja(Caja::Formato);
  EXPECT_EQ(e.editor.Formatos().size(), 8u);
  EXPECT_EQ(e.shell.ajustes.ListaFormatosRegistro[8], "tttt dd/mm/yy hh:mm");
}

TEST(EditorConfig, option_boxes_build_the_option_number) {
  Editor e(Tres());
  e.editor.MarcarCasilla(10, true);
  ASSERT_EQ(e.Mensajes().size(), 1u);
  EXPECT_EQ(e.Mensajes()[0], e.T(145));
  e.editor.MarcarCasilla(10, false);
  EXPECT_EQ(e.Mensajes().size(), 1u) << "unchecking says nothing";
  e.editor.MarcarCasilla(13, true);
  EXPECT_TRUE(e.editor.MarcoComedorVisible());
  EXPECT_EQ(e.editor.Copia()[1][campo::FormatoRegistro], "8195 0\\ttttt dd/mm/yy hh:mm rrrrr cc");
}

TEST(EditorConfig, encryption_cannot_change_while_the_punch_file_exists) {
  Editor e(Tres());
  e.p.Escribir("VORN.TXT", "x\r\n");
  e.editor.MarcarCasilla(7, true);
  EXPECT_FALSE(e.editor.Casilla(7));
  ASSERT_EQ(e.Mensajes().size(), 1u);
  EXPECT_EQ(e.Mensajes()[0], e.T(300));
  EXPECT_EQ(e.editor.Copia()[2][campo::FormatoRegistro], prueba::kFormato);
}

// Two clocks writing one punch file; the first one's options are no
// number a session reads ("1e300"): the editor never writes a number over
// them, and says so.
TEST(EditorConfig, options_that_cannot_be_read_are_said_and_never_rewritten) {
  const std::string ilegible = "1e300 0\\ttttt dd/mm/yy hh:mm rrrrr cc";
  std::string primera = LineaReloj("00001", "A", "X.TXT");
  primera.replace(primera.find(prueba::kFormato), std::string(prueba::kFormato).size(), ilegible);
  Editor e(primera + "\r\n" + LineaReloj("00002", "B", "X.TXT") + "\r\n");
  const std::string aviso =
      "Las opciones del reloj 00001 (A) (\"1e300\") no son un n\xFAmero entero de 0 a 524287: este editor no las "
      "cambia, y las comunicaciones no leen sus fichadas hasta que se corrijan en el archivo de relojes.";
  // Opening on it: said once the window stands.
  EXPECT_EQ(e.editor.TomarAvisosApertura(), std::vector<std::string>{aviso});
  for (int i = 0; i < kCasillasOpciones; ++i) EXPECT_FALSE(e.editor.Casilla(i)) << i;

  // A box ticked on it goes back, says why, and changes nothing.
  for (int casilla : {0, kCasillaEncriptado, kCasillaPonerEnHora, kCasillaComedor}) {
    e.editor.MarcarCasilla(casilla, true);
    EXPECT_FALSE(e.editor.Casilla(casilla)) << casilla;
    EXPECT_EQ(e.Mensajes().back(), aviso) << casilla;
    EXPECT_EQ(e.editor.Copia()[1][campo::FormatoRegistro], ilegible) << casilla;
    EXPECT_EQ(e.editor.Copia()[2][campo::FormatoRegistro], prueba::kFormato) << casilla;
  }
  EXPECT_FALSE(e.editor.MarcoComedorVisible());
  EXPECT_FALSE(e.editor.HayCambiosConfiguracion());

  // The other clock of the file takes the encryption box; the first keeps
  // its options, and is named.
  e.editor.Seleccionar(1);
  const size_t antes = e.Mensajes().size();
  e.editor.MarcarCasilla(kCasillaEncriptado, true);
  EXPECT_EQ(e.editor.Copia()[2][campo::FormatoRegistro], "131 0\\ttttt dd/mm/yy hh:mm rrrrr cc");
  EXPECT_EQ(e.editor.Copia()[1][campo::FormatoRegistro], ilegible);
  ASSERT_EQ(e.Mensajes().size(), antes + 1);
  EXPECT_EQ(e.Mensajes().back(), aviso);
  ASSERT_TRUE(e.editor.Aplicar());
  EXPECT_NE(e.Archivo().find("00001^1^9600^^X.TXT^^^0^0^A^1^" + ilegible + "^"), std::string::npos) << e.Archivo();

  // Choosing it again says so again.
  e.editor.Seleccionar(0);
  EXPECT_EQ(e.Mensajes().back(), aviso);
}

TEST(EditorConfig, a_card_list_longer_than_its_clock_holds_is_said_once) {
  std::string lista;
  for (int i = 0; i < 51; ++i) lista += std::to_string(100 + i) + "\r\n";
  Editor e(Tres());
  e.p.Escribir("L.HAB", lista);
  e.shell.ajustes.ModelosPorSerie.Agregar("00001=NWL1");
  e.editor.CambiarCaja(Caja::Excepciones, "L.HAB");
  ASSERT_EQ(e.Mensajes().size(), 1u);
  EXPECT_EQ(e.Mensajes()[0], e.T(2061));
  EXPECT_TRUE(e.editor.ExcepcionesHabilitadas());
  e.editor.Seleccionar(1);  // a clock without a recorded model: the list is not read
  e.editor.CambiarCaja(Caja::Excepciones, "L.HAB");
  EXPECT_EQ(e.Mensajes().size(), 1u);
}

TEST(EditorConfig, a_card_list_too_long_for_the_clock_shown_at_opening_waits_for_the_window) {
  std::string lista;
  for (int i = 0; i < 60; ++i) lista += std::to_string(100 + i) + "\r\n";
  std::string linea = LineaReloj("00001", "A");
  linea.replace(linea.find("^^^0^0^"), 7, "^L.HAB^^0^0^");
  EntornoPrueba p;
  p.Escribir("L.HAB", lista);
  p.Escribir("VornW.cfg", linea + "\r\n");
  EstadoShell shell;
  CargarTextosFijos(shell.textos);
  CargarEspanol(shell.textos);
  shell.ajustes.ModelosPorSerie.Agregar("00001=NWL1");
  EstadoConfiguracion config;
  config.ArchivoConfiguracion = RutaArchivoConfiguracion(p.entorno);
  EditorConfig editor{shell, config, p.entorno};
  editor.Abrir();
  EXPECT_TRUE(p.dialogos.preguntas.empty()) << "nothing is said while the window opens";
  EXPECT_EQ(editor.TomarAvisosApertura(), std::vector<std::string>{shell.textos[2061]});
  EXPECT_TRUE(editor.TomarAvisosApertura().empty());
  editor.CambiarCaja(Caja::Excepciones, "L.HAB");
  EXPECT_EQ(p.dialogos.preguntas.size(), 1u) << "once open, at once";
}

TEST(EditorConfig, clearing_a_middle_record_and_applying_removes_it_from_the_file) {
  Editor e(Tres());
  e.editor.Seleccionar(1);
  for (Caja c : {Caja::Serie, Caja::Puerto, Caja::Registraciones, Caja::Ubicacion}) e.editor.CambiarCaja(c, "");
  ASSERT_TRUE(e.editor.Aplicar());
  EXPECT_EQ(e.config.CantConfig, 2);
  EXPECT_EQ(e.Archivo(), LineaReloj("00001", "A") + "\r\n" + LineaReloj("00003", "C") + "\r\n");
  EXPECT_EQ(e.editor.Texto(Caja::Serie), "00003") << "the next record takes its place";
  EXPECT_EQ(e.editor.Selector().size(), 2u);
  EXPECT_FALSE(e.editor.AplicarHabilitado());
}

// What is kept for a clock follows it: an Aplicar notes each clock it
// moved to another line or gave another location, with its line and
// location before and after, once and all at once, right before the
// clocks file is written with the bytes it is noted for; the moves are
// carried out once that file is on disk. What an earlier Aplicar left
// noted goes first. A clock left as it was is not told. A note that cannot
// be written leaves the clocks file as it was, the edits in the editor,
// and says so.
TEST(EditorConfig, an_aplicar_notes_the_clocks_it_moved_or_renamed_before_it_writes_the_clocks_file) {
  for (const bool anotada : {true, false}) {
    SCOPED_TRACE(anotada);
    Editor e(Tres());
    std::vector<std::string> pasos;
    std::vector<std::vector<CambioDeLinea>> dichos;
    e.editor.alAnotarMudanza = [&](const std::vector<CambioDeLinea>& c, const std::string& contenido) {
      pasos.push_back(e.Archivo() == Tres() && contenido != Tres() ? "anotar antes" : "anotar tarde");
      dichos.push_back(c);
      return anotada;
    };
    e.editor.alCumplirMudanza = [&] {
      pasos.push_back(e.Archivo() == Tres() ? "cumplir sin archivo nuevo" : "cumplir con archivo nuevo");
      return std::vector<std::string>{};
    };
    e.editor.Seleccionar(0);
    e.editor.CambiarCaja(Caja::Ubicacion, "Entrada");
    e.editor.Seleccionar(1);
    e.editor.CambiarCaja(Caja::Puerto, "4");
    EXPECT_EQ(e.editor.Aplicar(), anotada);
    EXPECT_EQ(dichos, (std::vector<std::vector<CambioDeLinea>>{{{"00001", "1^9600^", "1^9600^", "A", "Entrada", true},
                                                                {"00002", "1^9600^", "4^9600^", "B", "B", true}}}));
    if (anotada) {
      EXPECT_EQ(pasos, (std::vector<std::string>{"cumplir sin archivo nuevo", "anotar antes",
                                                 "cumplir con archivo nuevo"}));
      EXPECT_NE(e.Archivo(), Tres());
      EXPECT_TRUE(e.Mensajes().empty());
    } else {
      EXPECT_EQ(pasos, (std::vector<std::string>{"cumplir sin archivo nuevo", "anotar antes",
                                                 "cumplir sin archivo nuevo"}));
      EXPECT_EQ(e.Archivo(), Tres());
      EXPECT_EQ(e.Mensajes(), (std::vector<std::string>{
                                  "No se pudo escribir MudPend.dat, donde el programa anota a qu\xE9 l\xEDnea y "
                                  "ubicaci\xF3n pasa lo que guarda para cada reloj movido o con otra ubicaci\xF3n: "
                                  "el archivo de relojes queda como estaba."}));
      EXPECT_TRUE(e.editor.HayCambiosConfiguracion());
    }
  }
}

// What the moves left undone is said: a note that cannot be read (the
// moves it holds may not have been made), and the files that could not be
// rewritten.
TEST(EditorConfig, an_aplicar_says_what_the_moves_could_not_do) {
  Editor e(Tres());
  e.editor.alAnotarMudanza = [](const std::vector<CambioDeLinea>&, const std::string&) { return true; };
  e.editor.alCumplirMudanza = [] { return std::vector<std::string>{"MudPend.dat", "par00001.000", "EnvPend.dat"}; };
  e.editor.Seleccionar(0);
  e.editor.CambiarCaja(Caja::Ubicacion, "Entrada");
  ASSERT_TRUE(e.editor.Aplicar());
  const std::string ilegible =
      "No se puede leer MudPend.dat, donde un Aplicar anterior anot\xF3 a qu\xE9 l\xEDnea y ubicaci\xF3n pasa lo "
      "que el programa guarda para los relojes que movi\xF3 o a los que dio otra ubicaci\xF3n: puede no haber "
      "pasado.";
  const std::string noMudados =
      "Lo que el programa guardaba para un reloj bajo su l\xEDnea anterior no pudo pasar a la nueva en "
      "par00001.000, EnvPend.dat: las comunicaciones lo dir\xE1n mientras no se sepa de qu\xE9 reloj es.";
  // Before the write (what an earlier Aplicar left) and after it.
  EXPECT_EQ(e.Mensajes(), (std::vector<std::string>{ilegible, noMudados, ilegible, noMudados}));
}

TEST(EditorConfig, deleting_a_pending_record_leaves_the_others_alone) {
  Editor e(Tres());
  e.editor.Agregar();
  e.p.dialogos.respuestas = {Respuesta::Yes};
  EXPECT_FALSE(Elimina(e));
  EXPECT_EQ(e.config.CantConfig, 3);
  EXPECT_EQ(e.editor.RelojActual(), 3);
  EXPECT_EQ(e.editor.Selector().size(), 3u);
  EXPECT_TRUE(e.editor.Copia()[4].Libre());
}

// Typing a new clock's boxes (a network clock, as the manual's walk has it).
void LlenarReloj(EditorConfig& editor, const std::string& serie, const std::string& ubicacion) {
  editor.CambiarCaja(Caja::Serie, serie);
  editor.CambiarCaja(Caja::Ubicacion, ubicacion);
  editor.ElegirPuerto("IP");
  editor.CambiarCaja(Caja::Telefono, "127.0.0.7:3001");
  editor.CambiarCaja(Caja::Registraciones, "REGIS.TXT");
}

// Each Agregar takes the place after every clock in use, applied or only
// added: a clock added and typed before keeps what was typed, and one
// Aplicar writes them all, in the order they were added.
TEST(EditorConfig, a_second_agregar_keeps_the_clock_added_before) {
  Editor e(Tres());
  e.editor.Agregar();
  LlenarReloj(e.editor, "123", "Reloj uno");
  e.editor.Agregar();
  EXPECT_EQ(e.editor.RelojActual(), 5);
  EXPECT_EQ(e.editor.Texto(Caja::Serie), "_____");
  EXPECT_EQ(e.editor.Selector(),
            (std::vector<std::string>{"00001 : A", "00002 : B", "00003 : C", "00123 : Reloj uno", "_____ : "}));
  EXPECT_EQ(e.editor.Copia()[4][campo::NumeroSerie], "00123");
  LlenarReloj(e.editor, "124", "Reloj dos");
  // The first added clock is shown again as it was typed.
  e.editor.Seleccionar(3);
  EXPECT_EQ(e.editor.Texto(Caja::Telefono), "127.0.0.7:3001");
  ASSERT_TRUE(e.editor.Aplicar());
  EXPECT_EQ(e.config.CantConfig, 5);
  EXPECT_EQ(e.Archivo(), Tres() +
                             "00123^IP^9600^127.0.0.7:3001^REGIS.TXT^^^0^0^Reloj uno^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n"
                             "00124^IP^9600^127.0.0.7:3001^REGIS.TXT^^^0^0^Reloj dos^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
  EXPECT_TRUE(e.Mensajes().empty());
}

// Deleting one of two clocks added and not applied: the other moves up and
// is shown, the applied ones and their count do not change. With no clock
// applied at all the one left is no empty configuration to ask about.
TEST(EditorConfig, deleting_one_of_two_added_clocks_keeps_the_other) {
  Editor e(Tres());
  e.editor.Agregar();
  LlenarReloj(e.editor, "123", "Reloj uno");
  e.editor.Agregar();
  LlenarReloj(e.editor, "124", "Reloj dos");
  e.editor.Seleccionar(3);
  e.p.dialogos.respuestas = {Respuesta::Yes};
  EXPECT_FALSE(Elimina(e));
  EXPECT_EQ(e.config.CantConfig, 3);
  EXPECT_EQ(e.editor.RelojActual(), 4);
  EXPECT_EQ(e.editor.Texto(Caja::Serie), "00124");
  EXPECT_EQ(e.editor.Selector().size(), 4u);
  EXPECT_TRUE(e.editor.Copia()[5].Libre());

  Editor vacio;  // opening without clocks adds the first one
  LlenarReloj(vacio.editor, "123", "Reloj uno");
  vacio.editor.Agregar();
  EXPECT_EQ(vacio.editor.RelojActual(), 2);
  vacio.p.dialogos.respuestas = {Respuesta::Yes};
  EXPECT_FALSE(Elimina(vacio));
  EXPECT_EQ(vacio.Mensajes(), std::vector<std::string>{vacio.T(428)}) << "only the deletion is asked";
  EXPECT_EQ(vacio.editor.Texto(Caja::Serie), "00123");
  ASSERT_TRUE(vacio.editor.Aplicar());
  EXPECT_EQ(vacio.config.CantConfig, 1);
}

// The table holds 500 clocks, added ones included: the 501st is refused
// and nothing typed into the others is overwritten.
TEST(EditorConfig, adding_stops_at_the_500th_clock) {
  std::string archivo;
  for (int i = 1; i <= 498; ++i) archivo += LineaReloj(Right("0000" + std::to_string(i), 5)) + "\r\n";
  Editor e(archivo);
  e.editor.Agregar();
  LlenarReloj(e.editor, "801", "Reloj 499");
  e.editor.Agregar();
  LlenarReloj(e.editor, "802", "Reloj 500");
  EXPECT_EQ(e.editor.RelojActual(), 500);
  e.editor.Agregar();
  EXPECT_EQ(e.Mensajes().back(), "No se pueden agregar m\xE1s relojes: la configuraci\xF3n admite 500.");
  EXPECT_EQ(e.editor.RelojActual(), 500);
  EXPECT_EQ(e.editor.Texto(Caja::Serie), "802");
  EXPECT_EQ(e.editor.Copia()[499][campo::NumeroSerie], "00801");
  ASSERT_TRUE(e.editor.Aplicar());
  EXPECT_EQ(e.config.CantConfig, 500);
  EXPECT_EQ(e.Archivo().substr(archivo.size()).substr(0, 6), "00801^");
}

TEST(EditorConfig, deleting_the_last_clock_and_the_configuration_deletes_the_file) {
  Editor e(LineaReloj("00001") + "\r\n");
  e.p.dialogos.respuestas = {Respuesta::Yes, Respuesta::Yes};
  EXPECT_TRUE(Elimina(e));
  EXPECT_FALSE(e.p.Existe("VornW.cfg"));
  EXPECT_EQ(e.config.CantConfig, 0);
  EXPECT_EQ(e.Mensajes()[1], e.T(1035) + "\n" + e.T(1036));
  EXPECT_TRUE(e.editor.Cancelar());
  EXPECT_EQ(e.p.dialogos.preguntas.size(), 2u) << "nothing left to ask";
}

TEST(EditorConfig, deleting_the_last_clock_then_adding_a_new_one) {
  Editor e(LineaReloj("00001") + "\r\n");
  e.p.dialogos.respuestas = {Respuesta::Yes, Respuesta::No, Respuesta::Yes};
  EXPECT_FALSE(Elimina(e));
  EXPECT_EQ(e.editor.Texto(Caja::Serie), "_____");
  EXPECT_EQ(e.config.CantConfig, 1) << "neither the deletion nor the new clock is applied yet";
  EXPECT_EQ(e.config.ConfiguracionArchivo[1][campo::NumeroSerie], "00001");
  EXPECT_EQ(e.editor.Copia().Cantidad(), 1);
  EXPECT_TRUE(e.p.Existe("VornW.cfg"));
}

TEST(EditorConfig, declining_both_questions_after_deleting_the_last_clock_asks_before_it_closes) {
  for (const Respuesta guardar : {Respuesta::No, Respuesta::Yes}) {
    Editor e(LineaReloj("00001") + "\r\n");
    e.p.dialogos.respuestas = {Respuesta::Yes, Respuesta::No, Respuesta::No, guardar};
    EXPECT_TRUE(Elimina(e));
    // Closing runs Cancelar, which asks whether to save the deletion.
    EXPECT_TRUE(e.editor.Cancelar());
    ASSERT_EQ(e.Mensajes().size(), 4u);
    EXPECT_EQ(e.Mensajes()[3], e.T(423));
    EXPECT_EQ(e.p.Existe("VornW.cfg"), guardar == Respuesta::No);
    EXPECT_EQ(e.config.CantConfig, guardar == Respuesta::No ? 1 : 0);
  }
}

TEST(EditorConfig, cancel_with_changes_asks_and_no_reverts_every_record) {
  Editor e(Tres());
  e.editor.CambiarCaja(Caja::Ubicacion, "Nueva");
  e.editor.Seleccionar(2);
  e.editor.CambiarCaja(Caja::Ubicacion, "Otra");
  e.p.dialogos.respuestas = {Respuesta::No};
  EXPECT_TRUE(e.editor.Cancelar());
  ASSERT_EQ(e.Mensajes().size(), 1u);
  EXPECT_EQ(e.Mensajes()[0], e.T(423));
  EXPECT_EQ(e.editor.Copia()[1][campo::Ubicacion], "A");
  EXPECT_EQ(e.editor.Copia()[3][campo::Ubicacion], "C");
  EXPECT_EQ(e.Archivo(), Tres());
}

TEST(EditorConfig, cancel_with_changes_yes_and_an_invalid_record_stays_open) {
  Editor e(Tres());
  e.editor.CambiarCaja(Caja::Ubicacion, "");
  e.p.dialogos.respuestas = {Respuesta::Yes};
  EXPECT_FALSE(e.editor.Cancelar());
  EXPECT_EQ(e.Mensajes().back(), e.T(333));
  EXPECT_EQ(e.editor.TomarFoco(), Caja::Ubicacion);
  EXPECT_TRUE(e.editor.HayCambiosConfiguracion());
  EXPECT_FALSE(e.editor.Aceptar()) << "accept with an invalid record keeps the window";
}

TEST(EditorConfig, accept_validates_normalises_writes_and_closes) {
  Editor e(Tres());
  e.editor.CambiarCaja(Caja::Excepciones, "tarjetas");
  e.editor.CambiarCaja(Caja::Registraciones, "vorn.txt");
  EXPECT_TRUE(e.editor.Aceptar());
  EXPECT_EQ(e.config.ConfiguracionArchivo[1][campo::ArchivoExcepcionesCfg], "TARJETAS.SUS");
  EXPECT_EQ(e.config.ConfiguracionArchivo[1][campo::ArchivoRegistraciones], "VORN.TXT");
  EXPECT_NE(e.Archivo().find("^TARJETAS.SUS^"), std::string::npos);
  EXPECT_EQ(e.Mensajes().size(), 1u) << "the missing card list is only a warning";
  EXPECT_FALSE(e.editor.Activado());
}

TEST(EditorConfig, another_changed_record_is_validated_before_anything_is_written) {
  Editor e(Tres());
  e.editor.Seleccionar(2);
  e.editor.CambiarCaja(Caja::Puerto, "25");
  e.editor.Seleccionar(0);
  e.editor.CambiarCaja(Caja::Ubicacion, "Bien");
  int mostrado = 0;
  e.editor.alMostrarOtro = [&] { mostrado = e.editor.RelojActual(); };
  EXPECT_FALSE(e.editor.Aplicar());
  EXPECT_EQ(e.editor.RelojActual(), 3) << "the refused record is shown";
  EXPECT_EQ(mostrado, 3) << "and the window told before the message";
  EXPECT_EQ(e.Mensajes().back(), "El reloj 00003 (C) tiene datos que no pueden grabarse:\r\n" + e.T(334));
  EXPECT_EQ(e.Archivo(), Tres());
  EXPECT_FALSE(e.editor.PrepararConexion()) << "nor lent to a quick action";
  EXPECT_EQ(e.config.ConfiguracionArchivo[3][campo::Puerto], "1");
}

// Aplicar whose write fails commits nothing: the program's clocks stay as
// the file holds them, and the edits stay changes in the editor, to apply
// again once the file can be written or to drop.
TEST(EditorConfig, an_aplicar_whose_write_fails_keeps_the_edits_as_changes) {
  Editor e;
  const std::filesystem::path archivo = e.config.ArchivoConfiguracion;
  e.config.ArchivoConfiguracion = archivo.parent_path() / "no-such-folder" / "VornW.cfg";
  e.editor.CambiarCaja(Caja::Serie, "77");
  e.editor.CambiarCaja(Caja::Ubicacion, "Nuevo");
  e.editor.CambiarCaja(Caja::Registraciones, "R.TXT");
  EXPECT_FALSE(e.editor.Aplicar());
  EXPECT_NE(e.Mensajes().back().find("No se pudo grabar"), std::string::npos) << e.Mensajes().back();
  EXPECT_EQ(e.config.CantConfig, 0) << "nothing committed";
  EXPECT_TRUE(e.editor.HayCambiosConfiguracion());
  EXPECT_EQ(e.editor.Copia()[1][campo::Ubicacion], "Nuevo");

  e.config.ArchivoConfiguracion = archivo;
  EXPECT_TRUE(e.editor.Aplicar());
  EXPECT_EQ(e.config.CantConfig, 1);
  EXPECT_NE(e.Archivo().find("^Nuevo^"), std::string::npos) << e.Archivo();
  EXPECT_FALSE(e.editor.HayCambiosConfiguracion());
}

// The program's clock in hand moves on while the editor is open (a session
// goes from clock to clock, another window reads one): the editor keeps the
// record it shows, and what is typed goes into that one. Its own choice
// moves nobody else's.
TEST(EditorConfig, keeps_its_own_record_whoever_moves_the_programs_clock_in_hand) {
  Editor e(Tres());
  e.editor.Seleccionar(1);
  EXPECT_EQ(e.config.RelojActual, 1) << "choosing a record is no clock's command";
  e.config.RelojActual = 3;
  e.editor.CambiarCaja(Caja::Ubicacion, "Nuevo");
  EXPECT_EQ(e.editor.RelojActual(), 2);
  EXPECT_EQ(e.editor.IndiceSelector(), 1);
  EXPECT_EQ(e.editor.Copia()[2][campo::Ubicacion], "Nuevo");
  EXPECT_EQ(e.editor.Copia()[3][campo::Ubicacion], "C");
}

// A quick action on a clock added here: validated first, then lent to the
// program's clocks for the action without writing the file, and gone from
// them once the action gives it back; it stays a change in the editor.
TEST(EditorConfig, a_quick_action_lends_its_clock_without_writing_the_file) {
  Editor e(Tres());
  e.editor.Agregar();
  e.editor.CambiarCaja(Caja::Serie, "77");
  e.editor.CambiarCaja(Caja::Ubicacion, "Nuevo");
  EXPECT_FALSE(e.editor.PrepararConexion()) << "a new record without its punch file";
  EXPECT_EQ(e.Mensajes().back(), e.T(355));
  e.editor.CambiarCaja(Caja::Registraciones, "R.TXT");
  EXPECT_TRUE(e.editor.PrepararConexion());
  EXPECT_EQ(e.config.CantConfig, 3) << "validating lends nothing";
  EXPECT_EQ(e.editor.PrestarParaAccion(), 4);
  EXPECT_EQ(e.config.ConfiguracionArchivo[4][campo::NumeroSerie], "00077");
  e.editor.DevolverTrasAccion();
  EXPECT_EQ(e.config.CantConfig, 3);
  EXPECT_EQ(e.Archivo(), Tres());
  EXPECT_TRUE(e.editor.HayCambiosConfiguracion()) << "never written: still to apply or drop";
}

// Another window wrote the program's clocks while a quick action had the
// record shown lent to them: given back, the file is written again without
// what the operator never applied.
TEST(EditorConfig, what_another_window_wrote_of_a_lent_record_leaves_the_file) {
  Editor e(Tres());
  e.editor.Seleccionar(1);
  e.editor.CambiarCaja(Caja::Ubicacion, "B editado");
  ASSERT_TRUE(e.editor.PrepararConexion());
  ASSERT_EQ(e.editor.PrestarParaAccion(), 2);
  ASSERT_TRUE(GrabarConfiguracionesGuardadas(e.config).Ok());  // the groups window, during the action's wait
  ASSERT_NE(e.Archivo().find("B editado"), std::string::npos);
  e.editor.DevolverTrasAccion();
  EXPECT_EQ(e.Archivo(), Tres());
  EXPECT_EQ(e.editor.Copia()[2][campo::Ubicacion], "B editado");
  EXPECT_TRUE(e.editor.HayCambiosConfiguracion());
}

// What quick actions took to their clock and no Aplicar wrote (a clock
// deleted, a field changed, a clock added) is asked about by Cancelar, and
// its No leaves the program's clocks as the file holds them: none of it
// was left there, so nothing of it reaches the file, as the exit writes the
// saved table.
TEST(EditorConfig, cancelar_asks_about_what_a_quick_action_took_and_no_drops_it) {
  for (const bool conArchivo : {true, false}) {
    SCOPED_TRACE(conArchivo);
    Editor e(conArchivo ? Tres() : "");
    const TablaRelojes antes = e.config.ConfiguracionArchivo;
    if (conArchivo) {
      e.p.dialogos.respuestas = {Respuesta::Yes};
      Elimina(e);
      e.editor.CambiarCaja(Caja::Ubicacion, "B editado");
      e.editor.Agregar();
    }
    e.editor.CambiarCaja(Caja::Serie, "77");
    e.editor.CambiarCaja(Caja::Ubicacion, "Nuevo");
    e.editor.CambiarCaja(Caja::Registraciones, "R.TXT");
    for (int accion = 0; accion < 2; ++accion) {
      SCOPED_TRACE(accion);
      ASSERT_TRUE(e.editor.PrepararConexion()) << ::testing::PrintToString(e.Mensajes());
      // The clock in hand alone is lent: the deletion and B's edit stay in
      // the editor.
      ASSERT_EQ(e.editor.PrestarParaAccion(), conArchivo ? 4 : 1);
      EXPECT_EQ(e.config.CantConfig, conArchivo ? 4 : 1);
      if (conArchivo) {
        EXPECT_EQ(e.config.ConfiguracionArchivo[1], antes[1]);
        EXPECT_EQ(e.config.ConfiguracionArchivo[2][campo::Ubicacion], "B");
      }
      e.editor.DevolverTrasAccion();
      EXPECT_EQ(e.config.ConfiguracionArchivo, antes);
      EXPECT_TRUE(e.editor.HayCambiosConfiguracion());
    }

    const size_t preguntas = e.p.dialogos.preguntas.size();
    e.p.dialogos.respuestas = {Respuesta::No};
    EXPECT_TRUE(e.editor.Cancelar());
    ASSERT_EQ(e.p.dialogos.preguntas.size(), preguntas + 1);
    EXPECT_EQ(e.p.dialogos.preguntas.back().texto, e.T(t::ConfiguracionModificada));
    EXPECT_EQ(e.config.ConfiguracionArchivo, antes);
    EXPECT_EQ(GrabarConfiguracionesGuardadas(e.config).accion, ResultadoGrabacion::Accion::SinCambios)
        << "the exit writes nothing of it";
    EXPECT_EQ(e.Archivo(), conArchivo ? Tres() : "");
    EXPECT_EQ(e.p.Existe("VornW.cfg"), conArchivo);
  }
}

// "Enviar ahora" sends the name typed in the file box; the validation
// before it gives the record the name's stored form, another file. The box
// keeps what was typed until a send succeeds, and only the box of the
// record it was typed in.
TEST(EditorConfig, a_file_box_keeps_the_name_typed_until_its_send_succeeds) {
  const struct {
    Caja caja;
    const char* escrito;
    const char* guardado;
  } casos[] = {
      {Caja::Excepciones, "Z.TXT", "Z.SUS"},
      {Caja::Excepciones, "low.hab", "LOW.HAB"},
      {Caja::Eventos, "x.txt", "X.EVN"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.escrito);
    Editor e(Tres());
    e.editor.CambiarCaja(c.caja, c.escrito);
    EXPECT_EQ(e.editor.PrepararEnvioArchivo(c.caja), std::optional<std::string>(c.escrito)) << "sent as typed";
    EXPECT_EQ(e.editor.Texto(c.caja), c.guardado) << "while it is sent";
    e.editor.TrasEnvioArchivo(false);
    EXPECT_EQ(e.editor.Texto(c.caja), c.escrito) << "refused: the box keeps it";
    // A second press sends it again; once it went, the box shows the name
    // as the record keeps it.
    EXPECT_EQ(e.editor.PrepararEnvioArchivo(c.caja), std::optional<std::string>(c.escrito));
    e.editor.TrasEnvioArchivo(true);
    EXPECT_EQ(e.editor.Texto(c.caja), c.guardado);
  }

  // The record in hand refused: nothing is sent and the box keeps the name.
  Editor e(Tres());
  e.editor.CambiarCaja(Caja::Excepciones, "Z.TXT");
  e.editor.CambiarCaja(Caja::Cacheo, "300");
  EXPECT_EQ(e.editor.PrepararEnvioArchivo(Caja::Excepciones), std::nullopt);
  EXPECT_EQ(e.editor.Texto(Caja::Excepciones), "Z.TXT");
  // Another clock shown while the send waited keeps its own box.
  e.editor.CambiarCaja(Caja::Cacheo, "30");
  ASSERT_TRUE(e.editor.PrepararEnvioArchivo(Caja::Excepciones));
  e.editor.Seleccionar(1);
  e.editor.TrasEnvioArchivo(false);
  EXPECT_EQ(e.editor.Texto(Caja::Excepciones), "");
  EXPECT_EQ(e.editor.Copia()[2][campo::ArchivoExcepcionesCfg], "");
}

TEST(EditorConfig, a_file_changed_under_the_editor_is_not_overwritten_blind) {
  Editor e(Tres());
  e.editor.CambiarCaja(Caja::Ubicacion, "Mia");
  const std::string otro = Tres() + LineaReloj("00009", "De otra copia") + "\r\n";
  e.p.Escribir("VornW.cfg", otro);
  e.p.dialogos.respuestas = {Respuesta::No};
  EXPECT_FALSE(e.editor.Aplicar());
  EXPECT_EQ(e.Archivo(), otro);
  EXPECT_EQ(e.editor.Texto(Caja::Ubicacion), "Mia") << "the edit is kept";
  e.p.dialogos.respuestas = {Respuesta::Yes};
  EXPECT_TRUE(e.editor.Aplicar());
  EXPECT_NE(e.Archivo().find("^Mia^"), std::string::npos);
}

TEST(EditorConfig, the_save_waits_for_no_other_copy_session) {
  Editor e(Tres());
  auto otra = CerrojoCarpeta::Abrir(e.p.temporal.Ruta());
  ASSERT_TRUE(otra.TomarSesion());
  auto propio = CerrojoCarpeta::Abrir(e.p.temporal.Ruta());
  e.editor.UsarCerrojo(&propio);
  e.editor.CambiarCaja(Caja::Ubicacion, "Mia");
  EXPECT_FALSE(e.editor.Aplicar());
  EXPECT_EQ(e.Archivo(), Tres());
  otra.SoltarSesion();
  EXPECT_TRUE(e.editor.Aplicar());
  EXPECT_FALSE(propio.SesionTomada()) << "the lock is given back after the save";
}

// The saved table changes while the editor is open (a session's reading of
// the file, its write of what it learnt): the edits not applied stay, what
// the operator left alone follows the saved table.
TEST(EditorConfig, the_saved_table_changed_meanwhile_is_laid_under_the_edits) {
  Editor e(Tres());
  e.editor.CambiarCaja(Caja::Ubicacion, "Sin grabar");
  e.config.ConfiguracionArchivo[1][campo::ArchivoRegistraciones] = "OTRO.TXT";
  EXPECT_TRUE(e.editor.RevisarGuardada());
  EXPECT_EQ(e.editor.Texto(Caja::Ubicacion), "Sin grabar");
  EXPECT_EQ(e.editor.Texto(Caja::Registraciones), "OTRO.TXT");
  EXPECT_FALSE(e.editor.RevisarGuardada()) << "nothing new";

  // The file read again with clock 2's line changed by someone else: the
  // same clock, whose field changed there is taken where the operator left
  // it alone.
  e.p.Escribir("VornW.cfg", LineaReloj("00001", "A") + "\r\n" + LineaReloj("00002", "B", "OTRO.TXT") + "\r\n" +
                                LineaReloj("00003", "C") + "\r\n");
  LeerConfiguraciones(e.config);
  EXPECT_TRUE(e.editor.RevisarGuardada());
  EXPECT_EQ(e.editor.Texto(Caja::Ubicacion), "Sin grabar");
  EXPECT_EQ(e.editor.Texto(Caja::Registraciones), "VORN.TXT") << "the file's, not the change in memory";
  EXPECT_EQ(e.editor.Selector(), (std::vector<std::string>{"00001 : Sin grabar", "00002 : B", "00003 : C"}));
  EXPECT_EQ(e.editor.Copia()[2][campo::ArchivoRegistraciones], "OTRO.TXT");
  EXPECT_TRUE(e.Mensajes().empty());
  EXPECT_TRUE(e.editor.Aplicar());
  EXPECT_EQ(e.Archivo(), LineaReloj("00001", "Sin grabar") + "\r\n" + LineaReloj("00002", "B", "OTRO.TXT") +
                             "\r\n" + LineaReloj("00003", "C") + "\r\n");
}

// What a session does to the saved table while the editor holds edits of
// its own: it identifies the "_____" clock C as 00777 and every clock's type
// as "1", and reads C's own search percentage. Meanwhile the operator
// deletes A, corrects B's serial, edits C's minutes and adds D. Aplicar
// during the session writes nothing and keeps the edits; after it the file
// holds exactly the edits over what the session saved.
TEST(EditorConfig, edits_made_during_a_session_are_written_whole_after_it) {
  const std::string tipo1 = "3 1\\ttttt dd/mm/yy hh:mm rrrrr cc";
  Editor e(LineaReloj("00001", "A") + "\r\n" + LineaReloj("00002", "B") + "\r\n" + LineaReloj("_____", "C") +
           "\r\n");
  bool sesion = true;
  e.editor.sesionEnCurso = [&sesion] { return sesion; };
  auto& guardada = e.config.ConfiguracionArchivo;
  const auto sesionIdentifica = [&](int i, const std::string& serie) {
    if (!serie.empty()) guardada[i][campo::NumeroSerie] = serie;
    guardada[i][campo::FormatoRegistro] = tipo1;
  };

  sesionIdentifica(1, "");
  e.editor.Seleccionar(0);
  e.p.dialogos.respuestas = {Respuesta::Yes};
  EXPECT_FALSE(Elimina(e));
  EXPECT_EQ(e.config.CantConfig, 3) << "the session's loops still see every saved clock";
  e.editor.Seleccionar(0);
  e.editor.CambiarCaja(Caja::Serie, "862");
  e.editor.Seleccionar(1);
  e.editor.CambiarCaja(Caja::Tmef, "15");
  EXPECT_TRUE(e.editor.RevisarGuardada());
  sesionIdentifica(2, "");
  sesionIdentifica(3, "00777");
  e.config.LeidosDelReloj[guardada[3].id] = {"40", "9"};
  e.editor.Agregar();
  LlenarReloj(e.editor, "900", "D");
  EXPECT_TRUE(e.editor.RevisarGuardada());
  EXPECT_EQ(e.editor.Selector(), (std::vector<std::string>{"00862 : B", "00777 : C", "00900 : D"}));
  EXPECT_EQ(e.editor.Texto(Caja::Serie), "900") << "the box shown keeps what was typed";

  EXPECT_FALSE(e.editor.Aplicar());
  EXPECT_EQ(e.p.dialogos.preguntas.back().tipo, "Aviso");
  EXPECT_EQ(e.p.dialogos.preguntas.back().texto, t::TextoPropio(t::Propio::SesionGraba, kIdiomaEspanol));
  EXPECT_FALSE(e.editor.Aceptar());
  EXPECT_EQ(e.Archivo(), LineaReloj("00001", "A") + "\r\n" + LineaReloj("00002", "B") + "\r\n" +
                             LineaReloj("_____", "C") + "\r\n");
  EXPECT_TRUE(e.editor.HayCambiosConfiguracion());
  EXPECT_EQ(e.editor.Selector(), (std::vector<std::string>{"00862 : B", "00777 : C", "00900 : D"}));

  sesion = false;
  ASSERT_TRUE(e.editor.Aplicar());
  std::string b = LineaReloj("00862", "B"), c = LineaReloj("00777", "C");
  for (std::string* l : {&b, &c}) l->replace(l->find(prueba::kFormato), tipo1.size(), tipo1);
  c.replace(c.find("^0^0^C^"), 7, "^40^15^C^");
  EXPECT_EQ(e.Archivo(), b + "\r\n" + c + "\r\n" +
                             "00900^IP^9600^127.0.0.7:3001^REGIS.TXT^^^0^0^D^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
  EXPECT_FALSE(e.editor.HayCambiosConfiguracion());
  EXPECT_EQ(e.p.dialogos.preguntas.size(), 3u) << "the deletion, and the two refusals";
}

// Eliminar's question holds nobody, so the window's timer may lay the saved
// table under the copy while it is open: the answer deletes the clock it
// named, wherever that clock stands by then.
TEST(EditorConfig, eliminar_deletes_the_clock_it_asked_about) {
  Editor e(Tres());
  e.p.dialogos.retener = true;
  e.editor.Seleccionar(1);
  e.editor.Eliminar();
  ASSERT_EQ(e.p.dialogos.abiertas.size(), 1u);
  // The file read again meanwhile without A: the copy's A, left alone, goes.
  auto& guardada = e.config.ConfiguracionArchivo;
  guardada[1] = guardada[2];
  guardada[2] = guardada[3];
  guardada[3].Vaciar();
  e.config.CantConfig = 2;
  EXPECT_TRUE(e.editor.RevisarGuardada());
  EXPECT_EQ(e.editor.Texto(Caja::Serie), "00002");
  ASSERT_TRUE(e.p.dialogos.Responder(Respuesta::Yes));
  EXPECT_EQ(e.editor.Selector(), std::vector<std::string>{"00003 : C"});
  EXPECT_EQ(e.editor.Texto(Caja::Serie), "00003");
  EXPECT_TRUE(e.editor.HayCambiosConfiguracion());
  EXPECT_TRUE(e.editor.AplicarHabilitado());
}

// A clock deleted here (with a quick action on another clock, or not) whose line
// in the file is then edited by hand is still the clock deleted: the
// reading of the file does not bring it back, and Aplicar writes the file
// without it.
TEST(EditorConfig, a_clock_deleted_stays_deleted_when_its_line_is_edited_by_hand) {
  for (const bool confirmada : {false, true}) {
    SCOPED_TRACE(confirmada);
    Editor e(Tres());
    e.p.dialogos.respuestas = {Respuesta::Yes};
    Elimina(e);
    if (confirmada) {
      ASSERT_TRUE(e.editor.PrepararConexion());
      ASSERT_NE(e.editor.PrestarParaAccion(), 0);
      e.editor.DevolverTrasAccion();
    }
    e.p.Escribir("VornW.cfg", LineaReloj("00001", "A a mano") + "\r\n" + LineaReloj("00002", "B") + "\r\n" +
                                  LineaReloj("00003", "C") + "\r\n");
    LeerConfiguraciones(e.config);  // as a session starts
    EXPECT_TRUE(e.editor.RevisarGuardada());
    EXPECT_EQ(e.editor.Selector(), (std::vector<std::string>{"00002 : B", "00003 : C"}));
    EXPECT_TRUE(e.editor.HayCambiosConfiguracion());
    EXPECT_TRUE(e.editor.Aplicar());
    EXPECT_EQ(e.Archivo(), LineaReloj("00002", "B") + "\r\n" + LineaReloj("00003", "C") + "\r\n");
  }
}

// A field changed here and in the saved table to different values: Aplicar
// says so and writes nothing; the next Aplicar writes what the editor shows.
TEST(EditorConfig, aplicar_says_what_the_file_contradicts_before_it_writes) {
  Editor e(Tres());
  e.editor.Seleccionar(1);
  e.editor.CambiarCaja(Caja::Ubicacion, "Deposito");
  e.config.ConfiguracionArchivo[2][campo::Ubicacion] = "Galpon";
  e.config.ConfiguracionArchivo[2][campo::Tmef] = "7";
  EXPECT_FALSE(e.editor.Aplicar());
  ASSERT_FALSE(e.Mensajes().empty());
  EXPECT_EQ(e.Mensajes().back(),
            t::TextoPropio(t::Propio::FusionSinGrabar, kIdiomaEspanol) +
                "\r\nEl reloj 00002 (Deposito): la ubicaci\xF3n cambi\xF3 en el archivo de relojes a \"Galpon\" "
                "mientras se editaba aqu\xED; queda lo escrito en esta ventana, \"Deposito\".");
  EXPECT_EQ(e.Archivo(), Tres());
  EXPECT_EQ(e.editor.Texto(Caja::Tmef), "7");
  ASSERT_TRUE(e.editor.Aplicar());
  std::string b = LineaReloj("00002", "Deposito");
  b.replace(b.find("^0^0^"), 5, "^0^7^");
  EXPECT_EQ(e.Archivo(), LineaReloj("00001", "A") + "\r\n" + b + "\r\n" + LineaReloj("00003", "C") + "\r\n");
}

// Inside a wait on the line (a session's, a window command's) nothing the
// editor asks holds it: closing with changes asks in a box that holds
// nobody and closes on the answer; a save that would ask about a file
// another program rewrote says it waits for the end and writes nothing.
TEST(EditorConfig, inside_a_wait_on_the_line_no_question_holds_it) {
  for (const Respuesta r : {Respuesta::No, Respuesta::Yes}) {
    Editor e(Tres());
    bool enEspera = true;
    e.p.dialogos.FijarDentroDeEspera([&enEspera] { return enEspera; });
    e.p.dialogos.retener = true;
    int cierres = 0;
    e.editor.alCerrar = [&cierres] { ++cierres; };
    EXPECT_EQ(e.editor.PedirCierre(), EditorConfig::FinCierre::Cerrar) << "nothing to ask";
    e.editor.Abrir();
    e.editor.CambiarCaja(Caja::Ubicacion, "Mia");
    EXPECT_EQ(e.editor.PedirCierre(), EditorConfig::FinCierre::Preguntando);
    ASSERT_EQ(e.p.dialogos.abiertas.size(), 1u);
    EXPECT_EQ(e.p.dialogos.abiertas[0].texto, e.T(423));
    enEspera = false;
    ASSERT_TRUE(e.p.dialogos.Responder(r));
    EXPECT_EQ(cierres, 1);
    EXPECT_EQ(e.Archivo().find("^Mia^") != std::string::npos, r == Respuesta::Yes);
  }

  Editor e(Tres());
  e.p.dialogos.FijarDentroDeEspera([] { return true; });
  e.editor.CambiarCaja(Caja::Ubicacion, "Mia");
  e.p.Escribir("VornW.cfg", Tres() + LineaReloj("00009", "De otra copia") + "\r\n");
  EXPECT_FALSE(e.editor.Aplicar());
  ASSERT_EQ(e.p.dialogos.preguntas.size(), 1u);
  EXPECT_EQ(e.p.dialogos.preguntas[0].tipo, "Aviso");
  EXPECT_EQ(e.p.dialogos.preguntas[0].texto, TextoEsperaFinDeLinea(kIdiomaEspanol));
  EXPECT_EQ(e.Archivo(), Tres() + LineaReloj("00009", "De otra copia") + "\r\n");
  EXPECT_EQ(e.editor.Texto(Caja::Ubicacion), "Mia");
}

// Examinar's file dialog holds nobody: the name chosen goes into the box it
// was asked for while that clock is shown, and nowhere else.
TEST(EditorConfig, examinar_fills_the_box_of_the_clock_it_asked_for) {
  for (const bool otroMostrado : {false, true}) {
    Editor e(Tres());
    e.p.dialogos.retener = true;
    int refrescos = 0;
    e.editor.alRefrescar = [&refrescos] { ++refrescos; };
    e.editor.Examinar(Caja::Registraciones);
    ASSERT_EQ(e.p.dialogos.abiertas.size(), 1u);
    EXPECT_EQ(e.p.dialogos.abiertas[0].tipo, "ElegirAbrir");
    if (otroMostrado) e.editor.Seleccionar(1);
    ASSERT_TRUE(e.p.dialogos.Responder(std::optional<std::string>(e.p.temporal.Ruta().string() + "/nuevo.txt")));
    EXPECT_EQ(e.editor.Copia()[1][campo::ArchivoRegistraciones], otroMostrado ? "VORN.TXT" : "NUEVO.TXT");
    EXPECT_EQ(e.editor.Copia()[2][campo::ArchivoRegistraciones], "VORN.TXT");
    EXPECT_EQ(refrescos, otroMostrado ? 0 : 1);
  }
}

}  // namespace
}  // namespace vw
