// The command engine on a memory line with a fake clock: attempts, waits,
// acknowledgements, addresses, and what reaches the monitor log.
#include <gtest/gtest.h>

#include "link/command_engine.h"
#include "link/line_control.h"
#include "link/link_support.h"
#include "link/frame.h"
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
  ep.tiempo.FijarFechaHora(FechaHora{2024, 1, 2, 9, 30, 0});
  ASSERT_TRUE(Enviar("A"));
  EXPECT_EQ(Linea()->escrituras.back(), ArmarTramaComando("00123", "A"));
  EXPECT_EQ(reloj.comandos, std::vector<std::string>{"A"});
  EXPECT_EQ(vista.pitidos, 0);
  auto lineas = Monitor();
  ASSERT_EQ(lineas.size(), 2u);
  EXPECT_EQ(lineas[lineas.size() - 2], "02/01/24 09:30:00 : OUT:  <2>S00123A<3>#");
  EXPECT_EQ(lineas.back(), "02/01/24 09:30:00 : IN :  <6>");
}

TEST_F(Motor, silent_clock_gets_five_frames_each_after_the_full_wait_even_across_midnight) {
  ep.tiempo.FijarFechaHora(FechaHora{2024, 1, 1, 23, 59, 59});
  reloj.mudo = true;
  estado.IntentosComando = 0;
  const auto escritas = Linea()->escrituras.size();
  const int64_t inicio = Ms();
  EXPECT_FALSE(Enviar("A"));
  EXPECT_EQ(Linea()->escrituras.size() - escritas, 5u);
  EXPECT_EQ(vista.pitidos, 5);
  EXPECT_EQ(estado.IntentosComando, 0) << "0 reads as 5; the engine leaves the value as the caller set it";
  EXPECT_GE(Ms() - inicio, 5 * 2000);
  EXPECT_LE(Ms() - inicio, 5 * 2000 + 50);
  EXPECT_EQ(ultimo.motivo, MotivoFallo::SinAcuse);
  EXPECT_EQ(ultimo.intento, 5);
}

TEST_F(Motor, nak_gets_the_frame_again_at_once_until_acknowledged) {
  int vez = 0;
  reloj.alComando = [&](const std::string&) -> std::optional<std::string> {
    return ++vez < 3 ? kNak : kAck;
  };
  const int64_t inicio = Ms();
  EXPECT_TRUE(Enviar("E0Q"));
  EXPECT_EQ(reloj.comandos.size(), 3u);
  EXPECT_EQ(vista.pitidos, 2);
  EXPECT_LT(Ms() - inicio, 50) << "a NAK ends the attempt without waiting";
}

TEST_F(Motor, nak_every_time_fails_after_the_callers_attempt_count) {
  estado.IntentosComando = 10;
  reloj.alComando = [](const std::string&) -> std::optional<std::string> { return kNak; };
  EXPECT_FALSE(Enviar("T"));
  EXPECT_EQ(reloj.comandos.size(), 10u);
}

TEST_F(Motor, answer_bytes_behind_the_acknowledgement_stay_for_the_answer_reader) {
  reloj.alComando = [](const std::string&) -> std::optional<std::string> {
    return kAck + ArmarTramaRespuesta("0123456789ABCDE") + "\x06";
  };
  ASSERT_TRUE(Enviar("A"));
  EXPECT_EQ(Linea()->BytesEsperando(), 19u);
}

TEST_F(Motor, garbage_instead_of_an_acknowledgement_fails_the_attempt) {
  int vez = 0;
  reloj.alComando = [&](const std::string&) -> std::optional<std::string> {
    return ++vez == 1 ? std::string("\x00\x06", 2) : kAck;
  };
  EXPECT_TRUE(Enviar("A"));
  EXPECT_EQ(reloj.comandos.size(), 2u);
  EXPECT_GE(Linea()->vaciados, 2) << "what followed the bad byte is emptied before the next frame";
}

TEST_F(Motor, frame_address_by_link_kind_and_module_mode) {
  estado.ModoModulo = true;
  reloj.direccion = "";
  ASSERT_TRUE(Enviar("A"));
  EXPECT_EQ(Linea()->escrituras.back(), ArmarTramaComando("99999", "A"));

  RelojRed(2, " 77", "127.0.0.1:5000");
  config.RelojActual = 2;
  Abrir(2);
  ASSERT_TRUE(Enviar("A", 2));
  EXPECT_EQ(Linea()->escrituras.back(), ArmarTramaComando("00077", "A"))
      << "the network frame carries the saved serial, padded, module mode or not";
}

TEST_F(Motor, network_command_makes_four_attempts_and_leaves_four_for_serial_clocks) {
  RelojRed(2, "00123", "127.0.0.1:5000");
  Abrir(2);
  reloj.mudo = true;
  estado.IntentosComando = 10;
  ajustes.RTimerIP = 9;
  const auto antes = Linea()->escrituras.size();
  EXPECT_FALSE(Enviar("A", 2));
  EXPECT_EQ(Linea()->escrituras.size() - antes, 4u);
  EXPECT_EQ(ajustes.RTimerIP, 3);

  Abrir(1);
  const auto serie = Linea()->escrituras.size();
  EXPECT_FALSE(Enviar("A", 1));
  EXPECT_EQ(Linea()->escrituras.size() - serie, 4u);
}

TEST_F(Motor, modem_texts_are_told_apart_exactly_as_written) {
  // Lower case is no modem command on a serial line; on the network even
  // "AT" goes framed.
  ASSERT_TRUE(Enviar("atz"));
  EXPECT_EQ(reloj.comandos.back(), "atz");
  RelojRed(2, "00123", "127.0.0.1:5000");
  Abrir(2);
  ASSERT_TRUE(Enviar("ATZ", 2));
  EXPECT_EQ(reloj.comandos.back(), "ATZ");
}

TEST_F(Motor, open_and_close_of_record_zero_do_nothing) {
  const auto aperturas = fabrica.aperturas.size();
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
  estado.IntentosComando = 5;
  int bombeos = 0;
  ep.bomba.Fijar([&] {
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
  EXPECT_EQ(cartel.rfind("Error: ", 0), 0u) << cartel;
  EXPECT_NE(cartel.find(" = "), std::string::npos);
}

TEST_F(Motor, a_closed_port_or_a_record_outside_the_tables_fails_without_a_crash) {
  EXPECT_TRUE(CerrarLinea(e, 1));
  EXPECT_FALSE(Enviar("A"));
  EXPECT_EQ(ultimo.motivo, MotivoFallo::LineaCerrada);
  EXPECT_FALSE(Enviar("A", 501));
  EXPECT_FALSE(Enviar("A", -1));
  EXPECT_EQ(ultimo.motivo, MotivoFallo::IndiceInvalido);
}

}  // namespace
}  // namespace vw
