// The command engine on a memory line with a fake clock: attempts, waits,
// acknowledgements, addresses, and what reaches the monitor log.
#include <gtest/gtest.h>

#include "link/command_engine.h"
#include "link/line_control.h"
#include "link/link_support.h"
#include "link/frame.h"
#include "link/typed_command.h"
#include "link_fixture.h"

namespace vw {
namespace {

const std::string kAck(1, ACK);
const std::string kNak(1, NAK);

struct Motor : EnlacePrueba, ::testing::Test {
  Motor() {
    RelojSerie(1, "00123");
    Abrir(1);
  }
  bool Enviar(const std::string& c, int indice = 1) {
    ultimo = EnviarComando(e, indice, c, cancelar);
    return ultimo.RespuestaOk;
  }
  ResultadoEnlace ultimo;
};

TEST_F(Motor, acknowledged_command_sends_one_frame_and_logs_both_ways) {
  interruptores.MonitorComm = true;
  // The date is fixed because the log lines are compared whole, time stamp included.
  ep.tiempo.FijarFechaHora(FechaHora{2024, 1, 2, 9, 30, 0});
  ASSERT_TRUE(Enviar("A"));
  EXPECT_EQ(Linea()->escrituras.back(), ArmarTramaComando("00123", "A"));
  EXPECT_EQ(reloj.comandos, std::vector<std::string>{"A"});
  EXPECT_EQ(vista.pitidos, 0);
  auto lineas = Monitor();
  ASSERT_EQ(lineas.size(), 2u);
  // Control bytes are logged as their number in angle brackets, so <2> and <3> are STX and ETX.
  // The "#" is the check character: the XOR of "S00123A" is 0x22, and with 0x02 and 0x03 it
  // becomes 0x23.
  EXPECT_EQ(lineas[lineas.size() - 2], "02/01/24 09:30:00 : OUT:  <2>S00123A<3>#");
  EXPECT_EQ(lineas.back(), "02/01/24 09:30:00 : IN :  <6>");
}

TEST_F(Motor, silent_clock_gets_five_frames_each_after_the_full_wait_even_across_midnight) {
  // One second before midnight, so the first two-second wait already crosses it. A wait measured
  // by time of day would end early or hang there; five full waits must still add up to ten
  // seconds.
  ep.tiempo.FijarFechaHora(FechaHora{2024, 1, 1, 23, 59, 59});
  reloj.mudo = true;
  const auto escritas = Linea()->escrituras.size();
  const int64_t inicio = Ms();
  EXPECT_FALSE(Enviar("A"));
  EXPECT_EQ(Linea()->escrituras.size() - escritas, 5u);
  EXPECT_EQ(vista.pitidos, 5);
  EXPECT_GE(Ms() - inicio, 5 * 2000);
  EXPECT_LE(Ms() - inicio, 5 * 2000 + 50);
  EXPECT_EQ(ultimo.motivo, MotivoFallo::SinAcuse);
  EXPECT_EQ(ultimo.intento, 5);
}

TEST_F(Motor, nak_gets_the_frame_again_at_once_until_acknowledged) {
  int vez = 0;
  reloj.alComando = [&](const std::string&) -> std::optional<std::string> {
    // The first two frames are refused and the third accepted, hence three commands and two beeps
    // below.
    return ++vez < 3 ? kNak : kAck;
  };
  const int64_t inicio = Ms();
  EXPECT_TRUE(Enviar("E0Q"));
  EXPECT_EQ(reloj.comandos.size(), 3u);
  EXPECT_EQ(vista.pitidos, 2);
  EXPECT_LT(Ms() - inicio, 50) << "a NAK ends the attempt without waiting";
}

TEST_F(Motor, nak_every_time_fails_after_the_callers_attempt_count) {
  reloj.alComando = [](const std::string&) -> std::optional<std::string> { return kNak; };
  // The attempt count travels in the options of this one call: ten frames here, and the plain call
  // after it is back to five.
  EXPECT_FALSE(EnviarComando(e, 1, "T", OpcionesComando(e, 1, kIntentosListaSerie), cancelar));
  EXPECT_EQ(reloj.comandos.size(), 10u);
  reloj.comandos.clear();
  EXPECT_FALSE(Enviar("T"));
  EXPECT_EQ(reloj.comandos.size(), 5u) << "the count was the call's alone";
}

TEST_F(Motor, answer_bytes_behind_the_acknowledgement_stay_for_the_answer_reader) {
  reloj.alComando = [](const std::string&) -> std::optional<std::string> {
    return kAck + ArmarTramaRespuesta("0123456789ABCDE") + "\x06";
  };
  ASSERT_TRUE(Enviar("A"));
  // Only the ACK itself is consumed: the 15 characters make an 18-byte frame, and the extra 0x06
  // behind it is the nineteenth byte.
  EXPECT_EQ(Linea()->BytesEsperando(), 19u);
}

TEST_F(Motor, garbage_instead_of_an_acknowledgement_fails_the_attempt) {
  int vez = 0;
  reloj.alComando = [&](const std::string&) -> std::optional<std::string> {
    // The length is given because a plain literal would end at the NUL. The 0x06 after the bad
    // byte must not pass for the acknowledgement of the next frame, so the line has to be emptied
    // first.
    return ++vez == 1 ? std::string("\x00\x06", 2) : kAck;
  };
  EXPECT_TRUE(Enviar("A"));
  EXPECT_EQ(reloj.comandos.size(), 2u);
  EXPECT_GE(Linea()->vaciados, 2) << "what followed the bad byte is emptied before the next frame";
}

TEST_F(Motor, frame_address_by_link_kind_and_module_mode) {
  ASSERT_TRUE(Enviar("A"));
  EXPECT_EQ(Linea()->escrituras.back(), ArmarTramaComando("00123", "A"));

  estado.ModoModulo = true;
  // With its address emptied the test clock also answers frames for 99999 and, further down, for
  // 00077.
  reloj.direccion = "";
  ASSERT_TRUE(Enviar("A"));
  EXPECT_EQ(Linea()->escrituras.back(), ArmarTramaComando("99999", "A"));

  // The saved serial is " 77" on purpose: it must go out as 00077, and not as 99999 although
  // module mode is still on.
  RelojRed(2, " 77", "127.0.0.1:5000");
  config.RelojActual = 2;
  Abrir(2);
  ASSERT_TRUE(Enviar("A", 2));
  EXPECT_EQ(Linea()->escrituras.back(), ArmarTramaComando("00077", "A"))
      << "the network frame carries the saved serial, padded, module mode or not";
}

TEST_F(Motor, each_clock_gets_its_own_lines_attempts_whatever_was_talked_to_before) {
  RelojRed(2, "00123", "127.0.0.1:5000");
  reloj.mudo = true;
  // A value no step uses as its count, so that a command writing the setting would show at the
  // end.
  ajustes.RTimerIP = 9;
  const struct {
    int indice;
    int intentosSerie;  // what the call asks for a serial line
    std::size_t tramas;
  } pasos[] = {
      {2, kIntentosComandoSerie, 4},  // the network
      {1, kIntentosComandoSerie, 5},  // a serial clock after it: its own five
      {1, kIntentosListaSerie, 10},   // a list's count on the serial line
      {2, kIntentosListaSerie, 4},    // the network keeps its four
      {1, kIntentosComandoSerie, 5},  // nothing of either stays for the next call
  };
  for (const auto& paso : pasos) {
    SCOPED_TRACE(paso.indice);
    Abrir(paso.indice);
    // Taken after the line is opened, since Linea() may be another line than in the step before.
    const auto antes = Linea()->escrituras.size();
    // The count asked for applies to a serial line only: 5 and 10 give 5 and 10 frames on record
    // 1, but four on record 2 both times.
    EXPECT_FALSE(EnviarComando(e, paso.indice, "A", OpcionesComando(e, paso.indice, paso.intentosSerie), cancelar));
    EXPECT_EQ(Linea()->escrituras.size() - antes, paso.tramas);
  }
  EXPECT_EQ(ajustes.RTimerIP, 9) << "a command writes no setting";
}

// The modem's road is only for a text the operator typed on a serial line
// (lower case is no modem command); a command of the program is framed
// whatever its text, and on the network even a typed "AT" goes framed.
TEST_F(Motor, only_a_typed_at_text_on_a_serial_line_goes_to_the_modem) {
  RelojRed(2, "00123", "127.0.0.1:5000");
  const struct {
    const char* que;
    int indice;
    bool tecleado;
    std::string texto;
    bool alModem;
  } casos[] = {
      {"typed, serial", 1, true, "ATZ", true},
      {"typed in lower case", 1, true, "atz", false},
      {"typed, network", 2, true, "ATZ", false},
      {"the program's, serial", 1, false, "ATZ", false},
      {"the program's, network", 2, false, "ATZ", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    Abrir(c.indice);
    // The modem in front of a serial clock answers what it is sent.
    Linea()->alEscribir = [this](LineaMemoria& l, std::string_view b) {
      for (RelojPrueba* r : relojes) r->Recibir(l, b);
      // The search from position 0 matches only bytes that begin with "AT". A framed command
      // begins with STX, so the modem's answer comes for unframed text alone.
      if (b.rfind("AT", 0) == 0) l.EntregarEn(100, "\r\nOK\r\n");
    };
    reloj.comandos.clear();
    reloj.otros.clear();
    const ResultadoEnlace r = c.tecleado ? EnviarComandoTecleado(e, c.indice, c.texto, cancelar)
                                         : EnviarComando(e, c.indice, c.texto, cancelar);
    EXPECT_TRUE(r) << r.detalle;
    if (c.alModem) {
      EXPECT_TRUE(reloj.comandos.empty());
      EXPECT_EQ(reloj.otros, std::vector<std::string>{c.texto}) << "unframed";
    } else {
      EXPECT_EQ(reloj.comandos, std::vector<std::string>{c.texto});
      EXPECT_TRUE(reloj.otros.empty());
    }
  }
}

TEST_F(Motor, open_and_close_of_record_zero_do_nothing) {
  const auto aperturas = fabrica.aperturas.size();
  // Record 0 stands for no clock: both calls report success, nothing is opened, and the line of
  // record 1 stays open.
  EXPECT_TRUE(AbrirLinea(e, 0, cancelar));
  EXPECT_TRUE(CerrarLinea(e, 0));
  EXPECT_EQ(fabrica.aperturas.size(), aperturas);
  EXPECT_TRUE(Linea()->Abierta());
}

TEST_F(Motor, the_callers_command_text_is_not_changed_and_the_result_names_it) {
  const std::string comando = "9A000";
  const ResultadoEnlace r = EnviarComando(e, 1, comando, cancelar);
  EXPECT_EQ(comando, "9A000");
  EXPECT_EQ(r.comando, "9A000");
  EXPECT_EQ(r.indice, 1);
  EXPECT_TRUE(r.RespuestaOk);
}

TEST_F(Motor, after_the_operators_abort_the_frame_is_not_sent_again) {
  reloj.mudo = true;
  int bombeos = 0;
  ep.bomba.Fijar([&] {
    // The hundredth pump falls within the wait for the first frame, so a second write would mean
    // the engine went on after the abort.
    if (++bombeos == 100) cancelar.Pedir();
  });
  const auto antes = Linea()->escrituras.size();
  EXPECT_FALSE(Enviar("BORRAR"));
  EXPECT_EQ(Linea()->escrituras.size() - antes, 1u);
  EXPECT_EQ(ultimo.motivo, MotivoFallo::Abortado);
  EXPECT_TRUE(cancelar.Pedida()) << "the engine never clears the operator's cancel";
}

TEST_F(Motor, a_line_that_fails_to_write_fails_with_the_error_for_the_banner) {
  Linea()->fallarEscritura = true;
  EXPECT_FALSE(Enviar("A"));
  EXPECT_EQ(ultimo.motivo, MotivoFallo::ErrorLinea);
  const std::string cartel = TextoFalloEnlace(e, ultimo);
  // rfind from position 0 returns 0 only when the text starts with "Error: ".
  EXPECT_EQ(cartel.rfind("Error: ", 0), 0u) << cartel;
  EXPECT_NE(cartel.find(" = "), std::string::npos);
}

TEST_F(Motor, a_closed_port_or_a_record_outside_the_tables_fails_without_a_crash) {
  EXPECT_TRUE(CerrarLinea(e, 1));
  EXPECT_FALSE(Enviar("A"));
  EXPECT_EQ(ultimo.motivo, MotivoFallo::LineaCerrada);
  EXPECT_FALSE(Enviar("A", 501));
  // ultimo holds the last call alone, so the reason checked next is that of -1; for 501 it is
  // enough that the call fails.
  EXPECT_FALSE(Enviar("A", -1));
  EXPECT_EQ(ultimo.motivo, MotivoFallo::IndiceInvalido);
}

}  // namespace
}  // namespace vw
