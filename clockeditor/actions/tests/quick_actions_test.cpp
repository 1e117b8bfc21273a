#include <gtest/gtest.h>

#include "clockeditor/actions/tests/quick_actions_fixture.h"
#include "clockeditor/quick_commands.h"
#include "config/configured_clock.h"
#include "link/frame.h"
#include "link/memory.h"
#include "lists/pending_sends.h"
#include "punches/unerased_record.h"

namespace vw {
namespace {

using sim::Modelo;
using V = std::vector<std::string>;

// The commands a clock got from the first one starting with `desde` on.
V Desde(AccionesPrueba& p, const std::string& desde, const std::string& serie = "00123") {
  return p.Enviados(serie, desde);
}

// Where the actions keep clock 00123's pending marks: its serial and line.
MarcaEnvio MarcaDe(AccionesPrueba& p) {
  return MarcaDeReloj(p.ep.entorno, p.config, RelojSinBorrarDe(p.config, 1, "00123"), false);
}

TEST(AccionesRapidas, the_percentage_takes_each_model_s_command) {
  const struct {
    Modelo modelo;
    const char* valor;
    const char* comando;
  } casos[] = {
      {Modelo::Kora, "100", "WA00064"}, {Modelo::KoraXl, "100", "WA00064"}, {Modelo::Vorn, "100", "W900064"},
      {Modelo::Kora, "99", "799"},      {Modelo::Kora, "0", "700"},         {Modelo::Vrn8, " 5 ", "705"},
  };
  for (const auto& caso : casos) {
    AccionesPrueba p({Reloj(caso.modelo)});
    const ResultadoAccion r = EnviarCacheo(p.c, 1, caso.valor);
    EXPECT_TRUE(r.ok) << caso.comando << ": " << r.mensaje;
    EXPECT_EQ(r.mensaje, p.textos[885]);
    EXPECT_EQ(p.Comandos("00123").back(), caso.comando);
  }
}

TEST(AccionesRapidas, values_out_of_range_are_refused_and_never_sent) {
  for (const char* malo : {"-1", "101", "5.5", "", "x"}) {
    AccionesPrueba p({Reloj(Modelo::Kora)});
    const ResultadoAccion r = EnviarCacheo(p.c, 1, malo);
    EXPECT_FALSE(r.ok) << malo;
    EXPECT_NE(r.mensaje.find("0 a 100"), std::string::npos) << malo;
    EXPECT_TRUE(p.Comandos("00123").empty()) << "not even a connection: " << malo;
  }
  AccionesPrueba p({Reloj(Modelo::Kora)});
  EXPECT_FALSE(EnviarTmef(p.c, 1, "241").ok);
  EXPECT_FALSE(EnviarTmef(p.c, 1, "-3").ok);
  EXPECT_TRUE(p.Comandos("00123").empty());
}

TEST(AccionesRapidas, the_minimum_time_is_one_byte_of_the_settings_block) {
  const struct {
    Modelo modelo;
    const char* minutos;
    const char* comando;
  } casos[] = {{Modelo::Kora, "15", "WA0250F"}, {Modelo::Vrn8, "15", "W90250F"}, {Modelo::KoraXl, "240", "WA025F0"},
               {Modelo::Vorn, "30", "W90251E"}, {Modelo::Kora, "0", "WA02500"}};
  for (const auto& caso : casos) {
    AccionesPrueba p({Reloj(caso.modelo)});
    const ResultadoAccion r = EnviarTmef(p.c, 1, caso.minutos);
    EXPECT_TRUE(r.ok) << caso.comando << ": " << r.mensaje;
    EXPECT_EQ(r.mensaje, p.textos[991]);
    EXPECT_EQ(p.Comandos("00123").back(), caso.comando);
  }
}

TEST(AccionesRapidas, an_nw_clock_gets_its_block_rewritten_with_the_value_and_check_bytes) {
  AccionesPrueba p({Reloj(Modelo::Nwl1)});
  const std::string antes = *p.sim.Memoria("00123", 0x1E10, 16);
  ASSERT_TRUE(EnviarCacheo(p.c, 1, "100").ok);
  ASSERT_TRUE(EnviarTmef(p.c, 1, "15").ok);
  EXPECT_EQ(p.Comandos("00123").size() > 4, true);
  const std::string despues = *p.sim.Memoria("00123", 0x1E10, 16);
  for (size_t i = 0; i < 15; ++i) {
    if (i == 3) EXPECT_EQ(static_cast<unsigned char>(despues[i]), 0xFF);
    else if (i == 4) EXPECT_EQ(static_cast<unsigned char>(despues[i]), 0x0F);
    else EXPECT_EQ(despues[i], antes[i]) << "byte " << i;
  }
  const std::string hex = HexDeBytes(despues);
  EXPECT_EQ(hex.substr(30), ChecksumHex(hex.substr(0, 30), 0x55));
  EXPECT_EQ(ByteCacheoNw(10), "1A");
  EXPECT_EQ(ByteCacheoNw(30), "4C");
  EXPECT_EQ(ByteCacheoNw(50), "7F");
}

TEST(AccionesRapidas, the_time_is_set_from_the_pc_and_the_offsets_cleared) {
  AccionesPrueba p({Reloj(Modelo::Kora)});
  p.estado.DiferenciaHora[1] = 120;
  p.estado.DiferenciaFecha[1] = 1;
  const ResultadoAccion r = PonerEnHora(p.c, 1);
  ASSERT_TRUE(r.ok) << r.mensaje;
  EXPECT_EQ(r.mensaje, p.textos[896]);
  EXPECT_EQ(p.Comandos("00123").back().substr(0, 8), "11808153");
  EXPECT_EQ(p.estado.DiferenciaHora[1], 0);
  EXPECT_EQ(p.estado.DiferenciaFecha[1], 0);
  EXPECT_EQ(ComandoPonerEnHora(FechaHora{2018, 8, 15, 11, 59, 3}), "11808153115903");
  EXPECT_EQ(ComandoPonerEnHora(FechaHora{2024, 6, 16, 7, 0, 0}), "12406160070000") << "Sunday is 0";
  EXPECT_EQ(HoraDelReloj(FechaHora{2024, 6, 16, 0, 0, 30}, 60, 1), "15/06/2024 23:59:30");
}

TEST(AccionesRapidas, the_connection_test_brings_the_clock_s_serial) {
  AccionesPrueba p({Reloj(Modelo::Kora, "00456")});
  p.config.ConfiguracionArchivo[1][campo::NumeroSerie] = "_____";
  std::string serie;
  // The first clock of a line answers "_____" and says its serial.
  ResultadoAccion r = ProbarConexion(p.c, 1, serie);
  EXPECT_TRUE(r.ok) << r.mensaje;
  EXPECT_EQ(r.mensaje, p.textos[356]);
  EXPECT_EQ(serie, "00456");
  p.sim.CambiarFallas("00456", [](sim::FallasReloj& f) { f.silencio = -1; });
  serie.clear();
  r = ProbarConexion(p.c, 1, serie);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.mensaje.substr(0, p.textos[274].size()), p.textos[274]);
  EXPECT_TRUE(serie.empty());
}

// "Enviar ahora" sends a list as the session does: the kind's clearing
// command and prefix, the cards after a table header to that table, ten
// digits in tables 2 and 3, the model's own prefix and width, and the
// closing command of the models that need one.
TEST(AccionesRapidas, a_card_list_goes_in_the_session_s_form) {
  const struct {
    Modelo modelo;
    const char* archivo;
    const char* contenido;
    V comandos;
  } casos[] = {
      {Modelo::Vorn, "L.HAB", "T1\r\n000000012345\r\n", {"6", "X+T112345"}},
      {Modelo::R57, "L.HAB", "T1\r\n000000012345\r\n", {"X3T0", "X+T00000012345", "WFFF027FF"}},
      {Modelo::Kora, "L.sus", "T1\r\n000000012345\r\n", {"3", "X+T112345"}},
      {Modelo::KoraXl, "M.hab", "T0\r\n1\r\nT2\r\n2\r\n", {"6", "X+T000001", "X+T20000000002"}},
      {Modelo::Px, "P.SUS", "000000000123\r\n", {"3", "40000000123", "WFFF027FF"}},
  };
  for (const auto& caso : casos) {
    AccionesPrueba p({Reloj(caso.modelo)});
    p.ep.Escribir(caso.archivo, caso.contenido);
    const ResultadoAccion r = TrasAvisoAceptado(p.c, [&] { return EnviarListaTarjetas(p.c, 1, caso.archivo); });
    EXPECT_TRUE(r.ok) << r.mensaje;
    EXPECT_EQ(r.mensaje, p.textos[1424]);
    EXPECT_EQ(Desde(p, caso.comandos[0]), caso.comandos) << caso.comandos[1];
    EXPECT_EQ(p.cierres, 1) << "the progress window is unloaded";
    EXPECT_EQ(p.avances.back(), 100);
  }
  AccionesPrueba p({Reloj(Modelo::Kora)});
  p.ep.Escribir("K.HAB", "000000012345\r\n");
  p.ep.Escribir("K.SUS", "000000012345\r\n7\r\n");
  ASSERT_TRUE(EnviarListaTarjetas(p.c, 1, "K.HAB").ok);
  EXPECT_EQ(Desde(p, "6"), (V{"6", "512345"}));
  ASSERT_TRUE(EnviarListaTarjetas(p.c, 1, "K.SUS").ok);
  EXPECT_EQ(Desde(p, "3"), (V{"3", "412345", "400007"}));
  EXPECT_TRUE(p.ep.dialogos.preguntas.empty()) << "a KORA is asked nothing";
}

// Lines no command can carry, or that are no card or event, do not go;
// the closing message names them, and the rest of the file goes.
TEST(AccionesRapidas, unsound_lines_are_left_out_and_named) {
  AccionesPrueba p({Reloj(Modelo::Kora)});
  p.ep.Escribir("L.SUS", "25\r\n12a4\r\n12\x02" "34\r\nT2\x03\r\n77\r\nT3\r\n99\r\n");
  ResultadoAccion r = EnviarListaTarjetas(p.c, 1, "L.SUS");
  ASSERT_TRUE(r.ok) << r.mensaje;
  EXPECT_EQ(Desde(p, "3"), (V{"3", "400025", "X+T30000000099"}));
  const std::string noEnvio = "; no se envi\xF3";
  EXPECT_EQ(r.mensaje, p.textos[1424] + "\r\nL.SUS, l\xEDnea 2: no es un n\xFAmero de tarjeta" + noEnvio +
                           "\r\nL.SUS, l\xEDnea 3: lleva caracteres que un comando no puede llevar" + noEnvio +
                           "\r\nL.SUS, l\xEDnea 4: encabezado de tabla ilegible; no se enviaron sus tarjetas");

  p.ep.Escribir("T.EVN", "1A080010\r\n1A259910\r\n7L123002\r\n");
  r = EnviarEventos(p.c, 1, "T.EVN");
  ASSERT_TRUE(r.ok) << r.mensaje;
  EXPECT_EQ(Desde(p, "E0Q"), (V{"E0Q", "E1A080010", "E7L123002"}));
  EXPECT_EQ(r.mensaje, p.textos[1424] + "\r\nT.EVN, l\xEDnea 2: hora imposible" + noEnvio);
}

// A VORN's list goes only once its warning was accepted: the action asks
// nothing itself (a box there would hold the line), it ends with the warning
// for the window to ask, and runs again past it.
TEST(AccionesRapidas, a_vorn_clock_is_warned_before_anything_is_sent) {
  AccionesPrueba p({Reloj(Modelo::Vorn)});
  p.ep.Escribir("L.HAB", "12345\r\n");
  ResultadoAccion r = EnviarListaTarjetas(p.c, 1, "L.HAB");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.mensaje.empty());
  EXPECT_EQ(r.aviso, 1440);
  EXPECT_TRUE(p.ep.dialogos.preguntas.empty());
  EXPECT_TRUE(Desde(p, "6").empty());
  EXPECT_EQ(PreguntaAviso(p.textos, r.aviso).texto, p.textos[1440] + "\r\n" + p.textos[1442]);

  p.c.avisoAceptado = 1441;  // another model's warning is no answer to this one
  EXPECT_EQ(EnviarListaTarjetas(p.c, 1, "L.HAB").aviso, 1440);
  p.c.avisoAceptado = r.aviso;
  r = EnviarListaTarjetas(p.c, 1, "L.HAB");
  EXPECT_TRUE(r.ok) << r.mensaje;
  EXPECT_EQ(Desde(p, "6"), (V{"6", "512345"}));
}

TEST(AccionesRapidas, an_nw_clock_takes_its_capacity_of_enabled_cards_in_memory) {
  AccionesPrueba p({Reloj(Modelo::Nwl1)});
  std::string lista;
  for (int i = 1; i <= 60; ++i) lista += std::to_string(1000 + i) + "\r\n";
  p.ep.Escribir("N.HAB", lista);
  const ResultadoAccion r = EnviarListaTarjetas(p.c, 1, "N.HAB");
  ASSERT_TRUE(r.ok) << r.mensaje;
  // Said as the session says it.
  EXPECT_EQ(r.mensaje, p.textos[1424] + "\r\nN.HAB: el reloj recibi\xF3 sus primeras 50 tarjetas, las que admite");
  const V enviados = Desde(p, "W0000");
  ASSERT_EQ(enviados.size(), 51u);
  EXPECT_EQ(enviados[0], "W0000000003E9");
  EXPECT_EQ(enviados[49].substr(0, 5), "W00C4");
  EXPECT_EQ(enviados[50], "W00C8FFFFFFFF");
  p.ep.Escribir("N.SUS", "1001\r\n");
  const ResultadoAccion suspendidos = EnviarListaTarjetas(p.c, 1, "N.SUS");
  EXPECT_FALSE(suspendidos.ok) << "an NW clock takes no suspended list";
  EXPECT_EQ(suspendidos.mensaje, "N.SUS no se envi\xF3: el reloj recibe s\xF3lo la lista de habilitadas (.HAB)");
}

// Without its end entry the clock would read on into an older list's cards;
// a clock that refuses its memory reads too cannot say how many.
TEST(AccionesRapidas, an_nw_list_whose_end_entry_is_refused_is_not_sent) {
  AccionesPrueba p({Reloj(Modelo::Nwl1)});
  p.ep.Escribir("N.HAB", "1\r\n2\r\n");
  p.ep.bomba.Fijar([&p, hecho = false]() mutable {
    p.sim.Procesar();
    const V recibidos = p.Comandos("00123");
    if (hecho || recibidos.empty() || recibidos.back() != "W000400000002") return;
    hecho = true;
    p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.nak = 1000; });
  });
  const ResultadoAccion r = EnviarListaTarjetas(p.c, 1, "N.HAB");
  EXPECT_FALSE(r.ok);
  // How far it went, and the command the clock refused.
  EXPECT_EQ(r.mensaje, "El env\xEDo de N.HAB se cort\xF3: el reloj tom\xF3 2 de sus 2 tarjetas.\r\n"
                       "El reloj rechaz\xF3 el comando W0008FFFFFFFF.\r\n"
                       "La lista del reloj queda incompleta hasta el pr\xF3ximo env\xEDo.\r\n"
                       "N.HAB: tras las tarjetas que tom\xF3, el reloj puede conservar tarjetas de una lista "
                       "anterior, que siguen habilitadas hasta el pr\xF3ximo env\xEDo");
  ASSERT_EQ(p.informes.size(), 1u) << "for the failures log";
  ASSERT_TRUE(p.informes[0].corte.has_value());
  EXPECT_EQ(p.informes[0].corte->comando, "W0008FFFFFFFF");
  EXPECT_FALSE(p.informes[0].eventos);
}

TEST(AccionesRapidas, a_missing_file_or_an_unacknowledged_card_is_a_failure) {
  AccionesPrueba p({Reloj(Modelo::Kora)});
  ResultadoAccion r = EnviarListaTarjetas(p.c, 1, "NO.HAB");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.mensaje, p.textos[341] + "NO.HAB" + p.textos[342]);
  r = EnviarEventos(p.c, 1, "NO.EVN");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.mensaje, p.textos[1424]);

  p.ep.Escribir("L.HAB", "12345\r\n");
  p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.nak = 1000; });
  r = EnviarListaTarjetas(p.c, 1, "L.HAB");
  EXPECT_FALSE(r.ok);
  // A clock that answers NAK refused the command; it did answer, and kept
  // the list it had.
  EXPECT_EQ(r.mensaje, "El env\xEDo de L.HAB se cort\xF3: el reloj tom\xF3 0 de sus 1 tarjetas.\r\n"
                       "El reloj rechaz\xF3 el comando 6.\r\n"
                       "El reloj conserva la lista que ten\xED" "a.");
  ASSERT_EQ(p.informes.size(), 1u);
  EXPECT_TRUE(p.informes[0].respondio);
  EXPECT_FALSE(p.informes[0].incompleta);
}

// A clock that goes silent partway through a list: the box says how far
// the list went and that the clock did not answer, not that no connection
// was made; the failures log gets the command that was not answered.
TEST(AccionesRapidas, a_clock_silent_partway_says_how_far_the_list_went) {
  AccionesPrueba p({Reloj(Modelo::Kora)});
  std::string lista;
  for (int i = 1; i <= 8; ++i) lista += std::to_string(10000 + i) + "\r\n";
  p.ep.Escribir("L.HAB", lista);
  p.ep.bomba.Fijar([&p, hecho = false]() mutable {
    p.sim.Procesar();
    if (hecho || Desde(p, "510005").empty()) return;
    hecho = true;
    p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.silencio = -1; });
  });
  const ResultadoAccion r = EnviarListaTarjetas(p.c, 1, "L.HAB");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.mensaje, "El env\xEDo de L.HAB se cort\xF3: el reloj tom\xF3 5 de sus 8 tarjetas.\r\n"
                       "El reloj no contest\xF3 al comando 510006.\r\n"
                       "La lista del reloj queda incompleta hasta el pr\xF3ximo env\xEDo.");
  ASSERT_EQ(p.informes.size(), 1u);
  ASSERT_TRUE(p.informes[0].corte.has_value());
  EXPECT_TRUE(p.informes[0].corte->callado);
  EXPECT_EQ(p.informes[0].corte->comando, "510006");
  EXPECT_TRUE(p.informes[0].respondio) << "it took five cards";
  EXPECT_TRUE(p.informes[0].incompleta);
  EXPECT_EQ(p.informes[0].tomados, 5);
  EXPECT_EQ(p.informes[0].aEnviar, 8);
}

// A clock whose line was open from an earlier action and that answers
// nothing of the send never answered: the failures log tells it from one
// that answered and then failed.
TEST(AccionesRapidas, a_clock_silent_from_the_first_command_on_an_open_line_never_answered) {
  for (const bool lineaAbierta : {false, true}) {
    SCOPED_TRACE(lineaAbierta);
    AccionesPrueba p({Reloj(Modelo::Kora)});
    p.ep.Escribir("L.HAB", "12345\r\n");
    if (lineaAbierta) {
      ASSERT_TRUE(PonerEnHora(p.c, 1).ok);
    }
    // Connected (and, on a line opened for the send, identified): silent
    // from then on.
    p.c.mostrarProgreso = [&p](const std::string&) {
      p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.silencio = -1; });
    };
    EXPECT_FALSE(EnviarListaTarjetas(p.c, 1, "L.HAB").ok);
    ASSERT_EQ(p.informes.size(), 1u);
    EXPECT_EQ(p.informes[0].respondio, !lineaAbierta);
    EXPECT_TRUE(p.informes[0].incompleta) << "the clear may have been done";
  }
}

// A card list and an events file go to a serial clock with ten frames a
// command; the count was the send's alone: the next action gets the
// line's own five.
TEST(AccionesRapidas, a_list_gives_a_silent_clock_ten_frames_a_line_and_leaves_nothing_behind) {
  const struct {
    const char* archivo;
    const char* borrado;  // taken before the clock goes silent
    const char* linea;
  } casos[] = {{"L.SUS", "3", "412345"}, {"T.EVN", "E0Q", "E12001234"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.archivo);
    AccionesPrueba p({Reloj(Modelo::Kora)});
    p.ep.Escribir(caso.archivo, std::string(caso.linea + 1) + "\r\n");
    p.ep.bomba.Fijar([&p, &caso, hecho = false]() mutable {
      p.sim.Procesar();
      if (hecho || Desde(p, caso.borrado).empty()) return;
      hecho = true;
      p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.silencio = -1; });
    });
    const std::string archivo = caso.archivo;
    const ResultadoAccion r =
        archivo == "T.EVN" ? EnviarEventos(p.c, 1, archivo) : EnviarListaTarjetas(p.c, 1, archivo);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(Desde(p, caso.linea), V(10, caso.linea));
    EXPECT_FALSE(PonerEnHora(p.c, 1).ok);
    const V hora = Desde(p, "1");
    EXPECT_EQ(hora.size(), 5u);
  }
}

// The card list sent is the file named, never another one beside it with
// the extension the editor would give the name; a VORN clock is not even
// asked about its messages for a file that is not there.
TEST(AccionesRapidas, only_the_file_named_is_sent) {
  const struct {
    Modelo modelo;
    const char* nombre;
    bool existe;
  } casos[] = {
      {Modelo::Kora, "Z.TXT", false}, {Modelo::Vorn, "Z.TXT", false}, {Modelo::Nwl1, "Z.TXT", false},
      {Modelo::Kora, "K.XYZ", true},  {Modelo::Kora, "Z", false},
  };
  for (const auto& caso : casos) {
    AccionesPrueba p({Reloj(caso.modelo)});
    p.ep.Escribir("Z.SUS", "45678\r\n");
    p.ep.Escribir("Z.HAB", "45678\r\n");
    p.ep.Escribir("K.SUS", "45678\r\n");
    if (caso.existe) p.ep.Escribir(caso.nombre, "45678\r\n");
    p.ep.dialogos.respuestas = {Respuesta::Yes};
    const ResultadoAccion r = EnviarListaTarjetas(p.c, 1, caso.nombre);
    EXPECT_FALSE(r.ok) << caso.nombre;
    if (!caso.existe) {
      EXPECT_EQ(r.mensaje, p.textos[341] + caso.nombre + p.textos[342]) << caso.nombre;
    }
    EXPECT_NE(r.mensaje, p.textos[1424]) << caso.nombre;
    EXPECT_TRUE(p.ep.dialogos.preguntas.empty()) << caso.nombre;
    for (const auto& comando : p.Comandos("00123")) {
      EXPECT_EQ(comando.find("45678"), std::string::npos) << caso.nombre << ": " << comando;
      EXPECT_NE(comando, "3") << caso.nombre;
      EXPECT_NE(comando, "6") << caso.nombre;
    }
  }
}

// Cancelar stops a send before its next command. The box says how far the
// file went, that the operator stopped it, and whether the clock holds
// part of the file (what it acknowledged; its old list may be gone) or
// still what it had; only the former is a failure to look at. The clock's
// pending mark stays, so its next session sends the file whole; a send
// that ends whole takes it off.
TEST(AccionesRapidas, cancelar_stops_a_send_and_says_what_the_clock_holds) {
  const std::string abortada = "\r\nComunicaci\xF3n abortada por el operador\r\n";
  const std::string incompleta = "La lista del reloj queda incompleta hasta el pr\xF3ximo env\xEDo.";
  const std::string incompletos = "Los eventos del reloj quedan incompletos hasta el pr\xF3ximo env\xEDo.";
  enum class Cuando { AlMostrar, TrasBorrar, PasadaMitad, EnSilencio };
  const struct {
    const char* caso;
    const char* archivo;
    Cuando cuando;
    std::string mensaje;
    V comandos;  // what the clock got from its clear on
    bool informe;
  } casos[] = {
      {"list, before anything went", "L.HAB", Cuando::AlMostrar,
       "El env\xEDo de L.HAB se cort\xF3: el reloj tom\xF3 0 de sus 30 tarjetas." + abortada +
           "El reloj conserva la lista que ten\xED" "a.",
       {}, false},
      {"list, once cleared", "L.HAB", Cuando::TrasBorrar,
       "El env\xEDo de L.HAB se cort\xF3: el reloj tom\xF3 0 de sus 30 tarjetas." + abortada + incompleta, {"6"},
       true},
      {"list, past half", "L.HAB", Cuando::PasadaMitad,
       "El env\xEDo de L.HAB se cort\xF3: el reloj tom\xF3 15 de sus 30 tarjetas." + abortada + incompleta, {}, true},
      {"list, while a card's reply is due", "L.HAB", Cuando::EnSilencio,
       "El env\xEDo de L.HAB se cort\xF3: el reloj tom\xF3 3 de sus 30 tarjetas." + abortada + incompleta,
       {"6", "510001", "510002", "510003", "510004"}, true},
      {"events, before anything went", "T.EVN", Cuando::AlMostrar,
       "El env\xEDo de T.EVN se cort\xF3: el reloj tom\xF3 0 de sus 14 eventos." + abortada +
           "El reloj conserva los eventos que ten\xED" "a.",
       {}, false},
      {"events, past half", "T.EVN", Cuando::PasadaMitad,
       "El env\xEDo de T.EVN se cort\xF3: el reloj tom\xF3 7 de sus 14 eventos." + abortada + incompletos, {}, true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    AccionesPrueba p({Reloj(Modelo::Kora)});
    std::string lista;
    for (int i = 1; i <= 30; ++i) lista += std::to_string(10000 + i) + "\r\n";
    p.ep.Escribir("L.HAB", lista);
    std::string eventos;
    for (int hora = 10; hora < 24; ++hora) eventos += "1A" + std::to_string(hora) + "0010\r\n";
    p.ep.Escribir("T.EVN", eventos);
    const bool esEventos = std::string(caso.archivo) == "T.EVN";
    const std::string borrado = esEventos ? "E0Q" : "6";
    switch (caso.cuando) {
      case Cuando::AlMostrar:
        p.c.mostrarProgreso = [&](const std::string&) { p.cancelar.Pedir(); };
        break;
      case Cuando::TrasBorrar:
        p.c.avance = [&](int porciento) {
          if (porciento > 0) p.cancelar.Pedir();
        };
        break;
      case Cuando::PasadaMitad:
        p.c.avance = [&](int porciento) {
          if (porciento > 50) p.cancelar.Pedir();
        };
        break;
      case Cuando::EnSilencio:
        // The clock goes quiet after the third card; the operator cancels
        // once the fourth is out, while its reply is due.
        p.sim.CambiarFallas("00123", [](sim::FallasReloj& f) {
          f.silencioDesde = "510003";
          f.silencio = -1;
        });
        p.ep.bomba.Fijar([&p] {
          p.sim.Procesar();
          if (!Desde(p, "510004").empty()) p.cancelar.Pedir();
        });
        break;
    }
    const ResultadoAccion r = esEventos ? EnviarEventos(p.c, 1, caso.archivo) : EnviarListaTarjetas(p.c, 1, caso.archivo);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensaje, caso.mensaje);
    if (caso.cuando == Cuando::AlMostrar) {
      EXPECT_TRUE(Desde(p, borrado).empty()) << "nothing went";
    } else if (!caso.comandos.empty()) {
      EXPECT_EQ(Desde(p, borrado), caso.comandos);
    }
    EXPECT_EQ(p.cierres, 1);
    EXPECT_TRUE(EnvioPendiente(MarcaDe(p), esEventos ? EnvioLista::Eventos : EnvioLista::Tarjetas));
    ASSERT_EQ(p.informes.size(), caso.informe ? 1u : 0u);
    if (caso.informe) {
      ASSERT_TRUE(p.informes[0].corte.has_value());
      EXPECT_TRUE(p.informes[0].corte->Cancelado());
      EXPECT_TRUE(p.informes[0].incompleta);
      EXPECT_TRUE(p.informes[0].respondio);
    }
  }
}

// A send cut short leaves the clock's pending mark, as the session's does,
// so that its next session sends the list whole whatever the file's date;
// a send that ends whole takes it off.
TEST(AccionesRapidas, a_send_cut_short_is_marked_pending_for_the_next_session) {
  AccionesPrueba p({Reloj(Modelo::Kora)});
  std::string lista;
  for (int i = 1; i <= 30; ++i) lista += std::to_string(10000 + i) + "\r\n";
  p.ep.Escribir("L.HAB", lista);
  p.ep.Escribir("T.EVN", "12001234\r\n13001234\r\n");
  p.c.avance = [&](int porciento) {
    if (porciento > 50) p.cancelar.Pedir();
  };
  EXPECT_FALSE(EnviarListaTarjetas(p.c, 1, "L.HAB").ok);
  EXPECT_FALSE(EnviarEventos(p.c, 1, "T.EVN").ok);
  EXPECT_TRUE(EnvioPendiente(MarcaDe(p), EnvioLista::Tarjetas));
  EXPECT_TRUE(EnvioPendiente(MarcaDe(p), EnvioLista::Eventos));

  p.c.avance = {};
  p.cancelar.Reiniciar();
  EXPECT_TRUE(EnviarListaTarjetas(p.c, 1, "L.HAB").ok);
  EXPECT_FALSE(EnvioPendiente(MarcaDe(p), EnvioLista::Tarjetas));
  EXPECT_TRUE(EnvioPendiente(MarcaDe(p), EnvioLista::Eventos));
  EXPECT_TRUE(EnviarEventos(p.c, 1, "T.EVN").ok);
  EXPECT_FALSE(p.ep.Existe(kArchivoEnviosPendientes));
}

// Behind an Ethernet module the clock answers at the modules' common
// address; its mark is kept under its own serial, as the session keeps it.
TEST(AccionesRapidas, a_clock_behind_a_module_keeps_its_mark_under_its_own_serial) {
  sim::ConfiguracionReloj reloj = Reloj(Modelo::Vorn);
  reloj.detrasDeModulo = true;
  AccionesPrueba p({reloj});
  p.config.ConfiguracionArchivo[1][campo::Ubicacion] = "Planta /MODULO";
  std::string eventos;
  for (int hora = 10; hora < 24; ++hora) eventos += "1A" + std::to_string(hora) + "0010\r\n";
  p.ep.Escribir("T.EVN", eventos);
  p.c.avance = [&](int porciento) {
    if (porciento > 50) p.cancelar.Pedir();
  };
  EXPECT_FALSE(EnviarEventos(p.c, 1, "T.EVN").ok);
  EXPECT_EQ(p.ep.Leer(kArchivoEnviosPendientes), "00123 EVENTOS " + LeerReloj(p.config.ConfiguracionArchivo[1]).linea + "\r\n");
}

// A file with nothing in it (length 0, or only a byte-order mark) goes as
// the clear alone: the one way an operator empties a clock's list on
// purpose (an NW clock's console has no command for it), and the box says
// so. A file that holds lines none of which can go sends nothing, not even
// the clear, and the box and the failures log say why.
TEST(AccionesRapidas, an_empty_file_clears_the_clock_and_one_with_no_line_to_send_sends_nothing) {
  const struct {
    const char* caso;
    Modelo modelo;
    const char* archivo;
    std::string contenido;
    const char* borrado;  // the kind's clear
    V comandos;           // from the clear on
    std::string mensaje;
  } casos[] = {
      {"empty", Modelo::Kora, "E.HAB", "", "6", {"6"},
       "Archivo enviado\r\nE.HAB no tiene ninguna tarjeta: la lista del reloj qued\xF3 vac\xED" "a."},
      {"the UTF-8 mark alone", Modelo::Kora, "E.HAB", "\xEF\xBB\xBF", "6", {"6"},
       "Archivo enviado\r\nE.HAB no tiene ninguna tarjeta: la lista del reloj qued\xF3 vac\xED" "a."},
      {"the UTF-16 mark alone", Modelo::Nwl1, "E.HAB", "\xFF\xFE", "W0000", {"W0000FFFFFFFF"},
       "Archivo enviado\r\nE.HAB no tiene ninguna tarjeta: la lista del reloj qued\xF3 vac\xED" "a."},
      {"table headers alone", Modelo::Kora, "T.HAB", "T0\r\nT1\r\n", "6", {"6"},
       "Archivo enviado\r\nT.HAB no tiene ninguna tarjeta: la lista del reloj qued\xF3 vac\xED" "a."},
      {"events, empty", Modelo::Kora, "E.EVN", "", "E0Q", {"E0Q"},
       "Archivo enviado\r\nE.EVN no tiene ning\xFAn evento: el reloj qued\xF3 sin eventos."},
      {"NW, no bell-1 event", Modelo::Nwl1, "B.EVN", "1B080010\r\n2C090010\r\n", "W1A00",
       {"W1A00FFFFFFFFFF", "W1A00FFFFFFFFFF"},
       "Archivo enviado\r\nB.EVN no tiene ning\xFAn evento del timbre 1, los \xFAnicos que el reloj guarda: el "
       "reloj qued\xF3 sin eventos."},
      {"NW, every card too big", Modelo::Nwl1, "N.HAB", "123456789012\r\n99999999999\r\n", "W0000", {},
       "N.HAB: ninguna de sus l\xEDneas puede enviarse; no se envi\xF3 nada y el reloj conserva la lista que tiene"
       "\r\nN.HAB, l\xEDnea 1: tarjeta mayor que las que el reloj admite (hasta 4294967294); no se envi\xF3"
       "\r\nN.HAB, l\xEDnea 2: tarjeta mayor que las que el reloj admite (hasta 4294967294); no se envi\xF3"},
      {"comment lines", Modelo::Kora, "C.SUS", "# suspendidas\r\n# planta\r\n", "3", {},
       "C.SUS: ninguna de sus l\xEDneas puede enviarse; no se envi\xF3 nada y el reloj conserva la lista que tiene"
       "\r\nC.SUS, l\xEDnea 1: no es un n\xFAmero de tarjeta; no se envi\xF3"
       "\r\nC.SUS, l\xEDnea 2: no es un n\xFAmero de tarjeta; no se envi\xF3"},
      {"events, no sound line", Modelo::Kora, "X.EVN", "1A259910\r\n", "E0Q", {},
       "X.EVN: ninguna de sus l\xEDneas puede enviarse; no se envi\xF3 nada y el reloj conserva los eventos que tiene"
       "\r\nX.EVN, l\xEDnea 1: hora imposible; no se envi\xF3"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    AccionesPrueba p({Reloj(c.modelo)});
    p.ep.Escribir(c.archivo, c.contenido);
    const bool eventos = std::string(c.archivo).ends_with(".EVN");
    const ResultadoAccion r = eventos ? EnviarEventos(p.c, 1, c.archivo) : EnviarListaTarjetas(p.c, 1, c.archivo);
    EXPECT_EQ(r.ok, !c.comandos.empty());
    EXPECT_EQ(r.mensaje, c.mensaje);
    EXPECT_EQ(Desde(p, c.borrado), c.comandos);
    // Nothing reached the clock: no mark, and the failures log is told.
    EXPECT_EQ(p.ep.Existe(kArchivoEnviosPendientes), false);
    EXPECT_EQ(p.informes.size(), c.comandos.empty() ? 1u : 0u);
  }
}

// An NW clock gets its bell-1 events in the table in its memory, as in a
// session; one that searches personnel keeps its events.
TEST(AccionesRapidas, an_nw_clock_gets_its_events_table_unless_it_searches_personnel) {
  AccionesPrueba p({Reloj(Modelo::Nwl1)});
  p.ep.Escribir("T.EVN", "1A080010\r\n");
  ResultadoAccion r = EnviarEventos(p.c, 1, "T.EVN");
  ASSERT_TRUE(r.ok) << r.mensaje;
  EXPECT_EQ(Desde(p, "W1A00"), (V{"W1A004114E00101", "W1A05FFFFFFFFFF"}));

  p.config.ConfiguracionArchivo[1][campo::PorcentajeCacheo] = "30";
  const size_t antes = p.Comandos("00123").size();
  r = EnviarEventos(p.c, 1, "T.EVN");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.mensaje, "T.EVN no se env\xED" "a: el reloj tiene cacheo de personal");
  for (size_t i = antes; i < p.Comandos("00123").size(); ++i) EXPECT_NE(p.Comandos("00123")[i].substr(0, 5), "W1A00");
}

TEST(AccionesRapidas, the_events_file_is_cleared_then_sent_line_by_line) {
  AccionesPrueba p({Reloj(Modelo::Vorn)});
  p.ep.Escribir("T.EVN", "12001234\r\n13001234\r\n");
  const ResultadoAccion r = EnviarEventos(p.c, 1, "T.EVN");
  ASSERT_TRUE(r.ok) << r.mensaje;
  EXPECT_EQ(Desde(p, "E0Q"), (V{"E0Q", "E12001234", "E13001234"}));
  EXPECT_EQ(p.rotulos.at(0).substr(0, p.textos[555].size()), p.textos[555]);
}

TEST(AccionesRapidas, clearing_the_messages_sends_the_fifteen_centred) {
  AccionesPrueba p({Reloj(Modelo::Vorn)});
  ListaFija<15> mensajes;
  mensajes.Fijar(1, "HOLA");
  const ResultadoAccion r = BorrarMensajes(p.c, 1, mensajes);
  ASSERT_TRUE(r.ok) << r.mensaje;
  const V enviados = Desde(p, "LM01");
  ASSERT_EQ(enviados.size(), 15u);
  EXPECT_EQ(enviados[0], "LM01        HOLA        ");
  EXPECT_EQ(enviados[14], "LM15" + std::string(20, ' '));
  EXPECT_EQ(mensajes[1], "        HOLA        ");
  EXPECT_EQ(p.sim.Datos("00123")->mensajes[0], "        HOLA        ");
}

TEST(AccionesRapidas, the_parameter_sets_are_saved_and_sent_back) {
  AccionesPrueba p({Reloj(Modelo::Kora)});
  ResultadoAccion r = ConseguirParametros(p.c, 1);
  EXPECT_FALSE(r.ok) << "without the range lists";
  EXPECT_NE(r.mensaje.find("ParametrosASalvartipo1.dat"), std::string::npos);
  p.ep.Escribir("ParametrosASalvartipo1.dat", "A0000004\r\n");
  p.ep.Escribir("ParametrosASalvartipo2.dat", "A0250001\r\n");
  r = ConseguirParametros(p.c, 1);
  ASSERT_TRUE(r.ok) << r.mensaje;
  EXPECT_TRUE(p.ep.Existe("S00123.pr1"));
  EXPECT_TRUE(p.ep.Existe("S00123.pr2"));
  r = EnviarParametrosReloj(p.c, 1);
  ASSERT_TRUE(r.ok) << r.mensaje;
  EXPECT_EQ(r.mensaje, p.textos[1424]);
  EXPECT_EQ(p.Comandos("00123").back().substr(0, 5), "WA025");
}

}  // namespace
}  // namespace vw
