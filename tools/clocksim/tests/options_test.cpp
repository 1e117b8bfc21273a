/*
 * Checks how command-line text becomes configuration, comparing the fields that come out with
 * expected values. Whole argument lists go through Leer to LeerOpciones, while single fault texts
 * go straight to AplicarFalla for clocks or AplicarFallaModulo for modules, which write into
 * structs the caller owns. In the tables of accepted texts each case starts from a fresh struct,
 * so a value the text does not name is the default. Refused fault texts must return false, and a
 * refused argument list must give no options and leave an error text as well.
 */
#include "tools/clocksim/options.h"
#include "tools/fingersim/module_options.h"

#include <gtest/gtest.h>

namespace vw::sim {
namespace {

// The list is taken by value so that a test can pass it in braces. LeerOpciones needs a string for
// its error, so a local one stands in when the caller wants none; a caller that passes one has it
// overwritten on success too.
std::optional<OpcionesPrograma> Leer(std::vector<std::string> a, std::string* error = nullptr) {
  std::string e;
  auto o = LeerOpciones(a, e);
  if (error) *error = e;
  return o;
}

// Position decides ownership: a clock joins the line opened before it, and an option such as
// --fichadas or --modulo belongs to the clock before it. Here 20 goes to VORN:123 and not to
// kora:124, and --pty starts a second line that takes NWL1:7.
TEST(Options, lines_take_the_clocks_that_follow_them) {
  const auto o = Leer({"--tcp", "3001", "--reloj", "VORN:123", "--fichadas", "20", "--reloj", "kora:124",
                       "--pty", "--velocidad", "9600", "--modem", "ocupado", "--demora-modem", "500",
                       "--reloj", "NWL1:7", "--modulo", "9", "--ident", "LO", "--puntero", "FFF4"});
  ASSERT_TRUE(o);
  // The size is asserted, not just expected, because the lines below index into the vector and a
  // short one would be read past its end.
  ASSERT_EQ(o->lineas.size(), 2u);
  EXPECT_EQ(o->lineas[0].transporte, Transporte::Tcp);
  EXPECT_EQ(o->lineas[0].puerto, 3001);
  ASSERT_EQ(o->lineas[0].relojes.size(), 2u);
  EXPECT_EQ(o->lineas[0].relojes[0].modelo, Modelo::Vorn);
  EXPECT_EQ(o->lineas[0].relojes[0].serie, "123");
  EXPECT_EQ(o->lineas[0].relojes[0].fichadas.cantidad, 20);
  // The model was written "kora" in lower case, so the name must match regardless of case.
  EXPECT_EQ(o->lineas[0].relojes[1].modelo, Modelo::Kora);
  const auto& pty = o->lineas[1];
  EXPECT_EQ(pty.transporte, Transporte::Pty);
  EXPECT_EQ(pty.velocidad, 9600);
  ASSERT_TRUE(pty.modem);
  // The word after --modem picks the dial result, and --demora-modem fills in the same modem, so
  // both must end up on the second line's optional.
  EXPECT_EQ(pty.modem->resultado, ResultadoMarcado::Ocupado);
  EXPECT_EQ(pty.modem->demoraMarcadoMs, 500);
  // A single --modulo 9 sets two things: the clock sits behind a module, and 9 is its serial
  // there, apart from its own serial 7.
  EXPECT_TRUE(pty.relojes[0].detrasDeModulo);
  EXPECT_EQ(pty.relojes[0].serieEnModulo, "9");
  EXPECT_EQ(pty.relojes[0].identificacion, "LO");
  // The pointer is read as hexadecimal without a prefix: FFF4 is 65524.
  EXPECT_EQ(pty.relojes[0].punteroTransmision, 0xFFF4u);
  // The flag takes no value and is off unless given, which needs a second command line to show
  // both states.
  EXPECT_FALSE(o->lineas[0].relojes[0].anilloUsado);
  const auto usado = Leer({"--tcp", "3001", "--reloj", "VORN:123", "--anillo-usado"});
  ASSERT_TRUE(usado);
  EXPECT_TRUE(usado->lineas[0].relojes[0].anilloUsado);
}

// A port may carry a host before a colon. Without one the host stays empty, as on the --udp line.
TEST(Options, a_line_may_listen_on_another_loopback_address_and_leave_the_unknown_serial) {
  const auto o = Leer({"--tcp", "127.0.0.9:3001", "--reloj", "VORN:1", "--udp", "3002", "--sin-guiones",
                       "--reloj", "KORA:2"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->lineas[0].anfitrion, "127.0.0.9");
  EXPECT_EQ(o->lineas[0].puerto, 3001);
  // --sin-guiones came after --udp, so it must change that line only; the first keeps the default
  // of true.
  EXPECT_TRUE(o->lineas[0].atiendeSinSerie);
  EXPECT_EQ(o->lineas[1].anfitrion, "");
  EXPECT_EQ(o->lineas[1].puerto, 3002);
  EXPECT_FALSE(o->lineas[1].atiendeSinSerie);
}

// The check receives both structs because a few switches, such as dobles=1, write into the punch
// request and not into the clock's faults.
TEST(Options, each_fault_switch_lands_in_its_field) {
  struct Caso {
    const char* texto;
    std::function<bool(const FallasReloj&, const PedidoFichadas&)> comprobar;
  };
  // Where a switch takes a command and a count, a lone value is the count unless a colon follows
  // it. So silencio=2 is a count of 2, silencio=2:5 is command "2" with a count of 5, and
  // silencio=510003: names a command and leaves the count at -1, the same value that plain
  // silencio gives.
  const Caso casos[] = {
      {"nak=3", [](auto& f, auto&) { return f.nak == 3 && f.nakDesde.empty(); }},
      {"nak=W000C00002714:4", [](auto& f, auto&) { return f.nak == 4 && f.nakDesde == "W000C00002714"; }},
      {"silencio", [](auto& f, auto&) { return f.silencio == -1; }},
      {"silencio=2", [](auto& f, auto&) { return f.silencio == 2 && f.silencioDesde.empty(); }},
      {"silencio=2:5", [](auto& f, auto&) { return f.silencio == 5 && f.silencioDesde == "2"; }},
      {"silencio=510003:", [](auto& f, auto&) { return f.silencio == -1 && f.silencioDesde == "510003"; }},
      {"fichar=9900C", [](auto& f, auto&) { return f.ficharTras == "9900C" && f.tarjetaFichada == 0 && f.ficharVez == 1; }},
      {"fichar=9900C:5000:2",
       [](auto& f, auto&) { return f.ficharTras == "9900C" && f.tarjetaFichada == 5000 && f.ficharVez == 2; }},
      {"ack-tardio=1:4000", [](auto& f, auto&) { return f.ackTardio == 1 && f.demoraAckMs == 4000; }},
      {"demora=3050", [](auto& f, auto&) { return f.demoraRespuestaMs == 3050; }},
      {"demoras=9B010:2100,5000",
       [](auto& f, auto&) { return f.demorasDesde == "9B010" && f.demoras == std::vector<int64_t>{2100, 5000}; }},
      {"demoras=2100", [](auto& f, auto&) { return f.demorasDesde.empty() && f.demoras == std::vector<int64_t>{2100}; }},
      {"de-mas=1", [](auto& f, auto&) { return f.registrosDeMas == 1; }},
      {"doble=10,12:0", [](auto& f, auto&) { return f.tramasDobles == std::vector<int>{10, 12} && f.doblesDesde == "0"; }},
      {"doble=3", [](auto& f, auto&) { return f.tramasDobles == std::vector<int>{3} && f.doblesDesde.empty(); }},
      {"copia-tarde=5", [](auto& f, auto&) { return f.demoraCopiaMs == 5; }},
      {"cuenta=9e99", [](auto& f, auto&) { return f.cuentaEstado == "9e99"; }},
      {"anillo-nuevo=2",
       [](auto& f, auto&) { return f.reubicarTras == "2" && f.inicioReubicado == 0 && !f.punteroReubicado; }},
      {"anillo-nuevo=2:B000:C010",
       [](auto& f, auto&) { return f.inicioReubicado == 0xB000 && f.punteroReubicado == 0xC010u; }},
      {"reinicio=W8700FF00", [](auto& f, auto&) { return f.reiniciarTras == "W8700FF00" && f.demoraReinicioMs == 0; }},
      {"reinicio=A:5000", [](auto& f, auto&) { return f.reiniciarTras == "A" && f.demoraReinicioMs == 5000; }},
      {"reinicio-anterior=1411",
       [](auto& f, auto&) {
         // The digits are hexadecimal, so 1411 becomes 0x1411. With nothing after them the fault
         // falls on the first occurrence and takes the mode Hecho.
         return f.reiniciarBajoPaquete == 0x1411 && f.reinicioPaqueteVez == 1 &&
                f.bajoPaquete == FallasReloj::ReinicioBajoPaquete::Hecho;
       }},
      {"reinicio-anterior=1411:3:acusado",
       [](auto& f, auto&) {
         // The second field is the occurrence and the third the mode, so a mode can only be given
         // after an occurrence.
         return f.reiniciarBajoPaquete == 0x1411 && f.reinicioPaqueteVez == 3 &&
                f.bajoPaquete == FallasReloj::ReinicioBajoPaquete::Acusado;
       }},
      {"reinicio-anterior=1411:1:perdido",
       [](auto& f, auto&) {
         // With no fourth field the number of restarts is 1.
         return f.bajoPaquete == FallasReloj::ReinicioBajoPaquete::Perdido && f.reiniciosBajoPaquete == 1;
       }},
      {"reinicio-anterior=1411:1:perdido:2",
       [](auto& f, auto&) {
         // The fourth field counts restarts and is kept apart from the second, which still says 1
         // here.
         return f.bajoPaquete == FallasReloj::ReinicioBajoPaquete::Perdido && f.reiniciosBajoPaquete == 2;
       }},
      {"memoria-borrada=2", [](auto& f, auto&) { return f.borrarMemoriaTras == "2"; }},
      {"borra-todo", [](auto& f, auto&) { return f.borraTodo && !f.borraAcusadas; }},
      {"borra-acusadas", [](auto& f, auto&) { return f.borraAcusadas && !f.borraTodo; }},
      {"borrado-perdido", [](auto& f, auto&) { return f.borradosPerdidos == 1; }},
      {"borrado-perdido=2", [](auto& f, auto&) { return f.borradosPerdidos == 2; }},
      {"bcc=2", [](auto& f, auto&) { return f.bccErroneo == 2; }},
      {"etx", [](auto& f, auto&) { return f.etxAdelantado == 1; }},
      {"corta=1:7", [](auto& f, auto&) { return f.respuestaCorta == 1 && f.bytesFaltantes == 7; }},
      {"cortar-tcp=1", [](auto& f, auto&) { return f.cortarConexion == 1; }},
      {"udp-ajeno=2", [](auto& f, auto&) { return f.remitenteAjeno == 2; }},
      {"memoria", [](auto& f, auto&) { return f.errorMemoria; }},
      {"memoria-nw=03", [](auto& f, auto&) { return f.errorMemoria && f.tipoErrorNw == "03"; }},
      {"sin-estado", [](auto& f, auto&) { return f.sinEstado; }},
      {"corte-flujo=4", [](auto& f, auto&) { return f.cortarFlujoTras == 4; }},
      {"partida=10,25:5:7050:0",
       [](auto& f, auto&) {
         // Fields in order: frame numbers 10 and 25, 5 bytes, 7050 ms, then the command "0". The
         // command may be left out, as the next case shows.
         return f.tramasPartidas == std::vector<int>{10, 25} && f.bytesPartida == 5 && f.demoraPartidaMs == 7050 &&
                f.partidaDesde == "0";
       }},
      {"partida=1:0:6950", [](auto& f, auto&) { return f.tramasPartidas == std::vector<int>{1} && f.partidaDesde.empty(); }},
      {"perdida=15:7", [](auto& f, auto&) { return f.perdidaUnaEn == 15 && f.semillaPerdida == 7u; }},
      {"perder=0:11,12", [](auto& f, auto&) { return f.perderDesde == "0" && f.perderNumeros == std::vector<int>{11, 12}; }},
      {"fechas-imposibles=2", [](auto&, auto& p) { return p.fechasImposibles == 2; }},
      {"dobles=1", [](auto&, auto& p) { return p.dobles == 1; }},
  };
  for (const auto& c : casos) {
    // Built anew on each turn, so a field set by one case cannot make a later one pass.
    FallasReloj f;
    PedidoFichadas p;
    std::string error;
    // A refused text ends the test here, since its fields would mean nothing; a wrong field below
    // is only recorded and the loop goes on.
    ASSERT_TRUE(AplicarFalla(c.texto, f, p, error)) << c.texto << ": " << error;
    EXPECT_TRUE(c.comprobar(f, p)) << c.texto;
  }
}

// Unlike the clock switch of the same name, this one takes a single output number and no command.
TEST(Options, a_module_reply_split_in_two_names_its_output_bytes_and_delay) {
  FallasModulo f;
  std::string error;
  ASSERT_TRUE(AplicarFallaModulo("partida=20:5:1050", f, error)) << error;
  EXPECT_EQ(f.salidaPartida, 20);
  EXPECT_EQ(f.bytesPartida, 5);
  EXPECT_EQ(f.demoraPartidaMs, 1050);
  // Each text breaks one field: the delay missing, output 0 when counting starts at 1, a byte
  // count that is no number, and a delay left empty after its colon.
  for (const char* malo : {"partida=20:5", "partida=0:5:1050", "partida=20:x:1050", "partida=20:5:"})
    EXPECT_FALSE(AplicarFallaModulo(malo, f, error)) << malo;
}

// Two switches share the read number and the delay fields; only dobleSoloRespuesta tells them
// apart.
TEST(Options, an_event_read_answered_twice_names_the_read_and_the_copy_s_delay) {
  struct Caso {
    const char* texto;
    int lectura;
    int64_t demora;
    bool soloRespuesta;
  };
  // A delay left out is 0, so doble=10 gives read 10 with its copy at 0 ms, and doble=10:1010 puts
  // the copy at 1010 ms.
  for (const Caso& c : {Caso{"doble=10", 10, 0, false}, Caso{"doble=10:1010", 10, 1010, false},
                        Caso{"doble-respuesta=3", 3, 0, true}, Caso{"doble-respuesta=3:20", 3, 20, true}}) {
    FallasModulo f;
    std::string error;
    ASSERT_TRUE(AplicarFallaModulo(c.texto, f, error)) << c.texto << ": " << error;
    EXPECT_EQ(f.lecturaDoble, c.lectura) << c.texto;
    EXPECT_EQ(f.demoraDobleMs, c.demora) << c.texto;
    EXPECT_EQ(f.dobleSoloRespuesta, c.soloRespuesta) << c.texto;
  }
  FallasModulo f;
  std::string error;
  // The read number has no default, so bare doble is refused. A colon promises a delay, so
  // doble=2: is refused too, as is a negative one.
  for (const char* malo : {"doble", "doble=", "doble=0", "doble=x", "doble=2:", "doble=2:-5", "doble-respuesta=1:x"})
    EXPECT_FALSE(AplicarFallaModulo(malo, f, error)) << malo;
}

// paramEvento rests at -1 and not at 0, because param-evento=0 is a value a user may ask for and
// must differ from the switch not being given.
TEST(Options, a_cut_event_block_and_a_terminal_not_naming_its_events_take_their_values) {
  struct Caso {
    const char* texto;
    int cortados, enteros, largo;
    int64_t param;
  };
  // bloque-corto takes up to three fields: blocks cut, blocks left whole, and length. Bare it
  // means 1 cut, and bloque-corto=1:0:15 gives 1, 0 and 15.
  for (const Caso& c : {Caso{"bloque-corto", 1, 0, 0, -1}, Caso{"bloque-corto=2", 2, 0, 0, -1},
                        Caso{"bloque-corto=1:9", 1, 9, 0, -1}, Caso{"bloque-corto=1:0:15", 1, 0, 15, -1},
                        Caso{"param-evento=0", 0, 0, 0, 0}, Caso{"param-evento=7", 0, 0, 0, 7}}) {
    FallasModulo f;
    std::string error;
    ASSERT_TRUE(AplicarFallaModulo(c.texto, f, error)) << c.texto << ": " << error;
    EXPECT_EQ(f.bloqueCortado, c.cortados) << c.texto;
    EXPECT_EQ(f.bloquesEnteros, c.enteros) << c.texto;
    EXPECT_EQ(f.largoCortado, c.largo) << c.texto;
    EXPECT_EQ(f.paramEvento, c.param) << c.texto;
  }
  FallasModulo f;
  std::string error;
  // Bare param-evento is refused where bare bloque-corto is not. Refusing param-evento=-1 keeps
  // the "not given" value out of reach of the command line.
  for (const char* malo : {"bloque-corto=x", "bloque-corto=1:", "bloque-corto=1:2:3:4", "bloque-corto=-1",
                           "param-evento", "param-evento=x", "param-evento=-1"})
    EXPECT_FALSE(AplicarFallaModulo(malo, f, error)) << malo;
}

// The three fields fill from the left, and those left out keep 1 repeat, 500 ms and 0 answers
// before the first repeat.
TEST(Options, an_upload_answer_sent_again_takes_how_many_how_late_and_after_how_many) {
  struct Caso {
    const char* texto;
    int repetidas;
    int64_t demora;
    int antes;
  };
  // The last case sets all three: 2 repeats, 2000 ms late, after 6 answers.
  for (const Caso& c : {Caso{"subida-repetida", 1, 500, 0}, Caso{"subida-repetida=3", 3, 500, 0},
                        Caso{"subida-repetida=1:50", 1, 50, 0}, Caso{"subida-repetida=2:2000:6", 2, 2000, 6}}) {
    FallasModulo f;
    std::string error;
    ASSERT_TRUE(AplicarFallaModulo(c.texto, f, error)) << c.texto << ": " << error;
    EXPECT_EQ(f.subidaRepetida, c.repetidas) << c.texto;
    EXPECT_EQ(f.demoraRepetidaMs, c.demora) << c.texto;
    EXPECT_EQ(f.subidasSinRepetir, c.antes) << c.texto;
  }
  FallasModulo f;
  std::string error;
  // A fourth field is refused and not ignored, as is an empty one after a colon.
  for (const char* malo : {"subida-repetida=x", "subida-repetida=1:", "subida-repetida=1:2:3:4", "subida-repetida=-1"})
    EXPECT_FALSE(AplicarFallaModulo(malo, f, error)) << malo;
  ASSERT_TRUE(AplicarFallaModulo("salidas-dobles=4", f, error)) << error;
  EXPECT_EQ(f.salidasDobles, 4);
  EXPECT_FALSE(AplicarFallaModulo("salidas-dobles=x", f, error));
}

TEST(Options, mistakes_are_reported_not_guessed) {
  // Most entries hold a line and a clock and add one mistake at the end, so a refusal can be put
  // down to that last argument. Keep new entries to one mistake each, or one error may hide
  // another.
  const std::vector<std::vector<std::string>> malos = {
      {},                                          // no line
      {"--tcp", "3001"},                           // a line without clocks
      {"--reloj", "VORN:1"},                       // a clock without a line
      {"--tcp", "70000", "--reloj", "VORN:1"},     // no such port
      {"--tcp", ":3001", "--reloj", "VORN:1"},     // an address without its host
      {"--sin-guiones", "--tcp", "1", "--reloj", "VORN:1"},  // before any line
      {"--tcp", "1", "--reloj", "VORNX:1"},        // no such model
      {"--tcp", "1", "--reloj", "VORN:123456"},    // serial of six digits
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "rara"},
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "nak=x"},
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "nak=5:"},  // a command, and no count
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "demoras=:2100"},
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "demoras=9B010:2100,"},
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "partida=10:5"},        // no delay
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "partida=10,3:5:7050"},  // not ascending
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "partida=0:5:7050"},     // frames count from 1
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "perdida=0"},
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "perder=0:"},
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "doble=10:"},
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "doble=0"},
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "cuenta=12345"},
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "anillo-nuevo=2:C000"},  // no start a VORN has
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "anillo-nuevo=:D000"},
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "reinicio"},
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "reinicio=:100"},
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "reinicio=A:x"},
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "reinicio-anterior"},
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "reinicio-anterior=141"},
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "reinicio-anterior=1411:0"},
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "reinicio-anterior=1411:1:tarde"},
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "reinicio-anterior=1411:1:hecho:0"},
      {"--tcp", "1", "--reloj", "VORN:1", "--falla", "memoria-borrada"},     // after which command
      {"--tcp", "1", "--reloj", "NWC1:1", "--anillo-usado"},                 // an NW ring is not written so
      {"--tcp", "1", "--modem", "--reloj", "VORN:1"},  // a modem on a network line
      {"--tcp", "1", "--reloj", "VORN:1", "--otra"},
      {"--tcp", "1", "--reloj", "VORN:1", "--fichadas", "10000"},  // more than a status can announce
  };
  for (const auto& a : malos) {
    // Declared inside the loop so that the text checked below comes from this case and not from an
    // earlier one.
    std::string error;
    // Only the last argument is printed on failure. The first case is an empty list, on which
    // back() is undefined, hence the guard.
    EXPECT_FALSE(Leer(a, &error)) << (a.empty() ? "" : a.back());
    EXPECT_FALSE(error.empty());
  }
  // Asking for help is accepted without a line or a clock, although the empty list above is
  // refused for lack of them.
  EXPECT_TRUE(Leer({"--ayuda"})->ayuda);
}

}  // namespace
}  // namespace vw::sim
