// Reading answer frames: by length, with ACK / NAK, five attempts, and the
// memory-read rule; on a serial line and on the network.
#include <gtest/gtest.h>

#include "link/command_engine.h"
#include "link/frame.h"
#include "link_fixture.h"

namespace vw {
namespace {

// Sends commands to a simulated clock and checks how the answer frame is read back, on a serial
// record (1) and a network record (2). A test scripts the clock through reloj.alComando, whose
// return value is what the clock puts on the line, and replaces the line's alEscribir hook when
// the clock must react to a NAK. The replies to the answer gather in reloj.acuses and the beeps in
// vista.pitidos. The fixture's Pedir keeps the whole result in ultimo, so reason and attempt
// number can be checked after the call.
const std::string kAck(1, ACK);
const std::string kNak(1, NAK);
// Ten characters and a five-digit serial make 15; with STX, ETX and the check character the frame
// is 18 bytes, the length passed with "A" throughout.
const std::string kIdent = "A906151230" "00123";

struct Respuestas : EnlacePrueba, ::testing::Test {
  Respuestas() {
    RelojSerie(1, "00123");
    RelojRed(2, "00123", "127.0.0.1:5000");
  }
  // Sends the command and reads its answer of `largo` by `regla`.
  bool Pedir(const std::string& comando, int largo, std::string& r,
             ReglaRespuesta regla = ReglaRespuesta::Reintentar) {
    // The qualifier is needed: inside the fixture a plain Pedir finds this member, which hides the
    // free function of the same name.
    ultimo = vw::Pedir(e, config.RelojActual, comando, largo, regla, cancelar);
    r = ultimo.trama;
    return ultimo.RespuestaOk;
  }
  ResultadoEnlace ultimo;
};

TEST_F(Respuestas, a_correct_answer_is_acknowledged_and_returned_whole) {
  Abrir(1);
  std::string r;
  ASSERT_TRUE(Pedir("A", 18, r));
  EXPECT_EQ(r, ArmarTramaRespuesta(kIdent));
  EXPECT_EQ(reloj.acuses, kAck);
}

TEST_F(Respuestas, network_bytes_past_the_answer_stay_in_the_buffer) {
  Abrir(2);
  reloj.alComando = [](const std::string&) -> std::optional<std::string> {
    return kAck + ArmarTramaRespuesta(kIdent) + "12345";
  };
  std::string r;
  ASSERT_TRUE(Pedir("A", 18, r));
  EXPECT_EQ(r, ArmarTramaRespuesta(kIdent));
  // Reading goes by length: of the 23 bytes behind the ACK the answer takes 18, and the last five
  // must still be waiting.
  EXPECT_EQ(Linea()->Mirar(100), "12345");
}

TEST_F(Respuestas, a_silent_clock_gets_five_waits_and_five_naks) {
  Abrir(1);
  reloj.alComando = [](const std::string&) -> std::optional<std::string> { return kAck; };
  const int64_t inicio = Ms();
  std::string r;
  EXPECT_FALSE(Pedir("A", 18, r));
  // A failed read does not return an empty text but one of the requested length: 17 spaces and a
  // "U" for 18.
  EXPECT_EQ(r, std::string(17, ' ') + "U");
  EXPECT_EQ(reloj.acuses, std::string(5, NAK));
  EXPECT_GE(Ms() - inicio, 5 * kEsperaRespuestaMs);
  EXPECT_LE(Ms() - inicio, 5 * kEsperaRespuestaMs + 50);
  EXPECT_EQ(vista.pitidos, 5) << "each short attempt beeps on the serial line";
  EXPECT_EQ(ultimo.motivo, MotivoFallo::SinRespuesta);
}

TEST_F(Respuestas, a_missing_memory_answer_is_acknowledged_and_fails_at_once) {
  Abrir(1);
  reloj.alComando = [](const std::string&) -> std::optional<std::string> { return kAck; };
  const int64_t inicio = Ms();
  std::string r;
  // 35 is 32 characters of data plus the three framing bytes. Under UnaVez a missing answer costs
  // one wait and is closed with an ACK, where Reintentar would send a NAK and wait again.
  EXPECT_FALSE(Pedir("9A000", 35, r, ReglaRespuesta::UnaVez));
  EXPECT_EQ(reloj.acuses, kAck);
  EXPECT_LE(Ms() - inicio, kEsperaRespuestaMs + 50);
  EXPECT_EQ(vista.pitidos, 2);  // the short answer, and the failed read
}

TEST_F(Respuestas, a_wrong_check_character_gets_a_nak_except_after_a_memory_read) {
  Abrir(1);
  std::string mala = ArmarTramaRespuesta(kIdent);
  // Flipping one bit of the last byte spoils the check character alone; STX, ETX and length stay
  // right, so no framing fault hides the case.
  mala.back() ^= 0x40;
  int vez = 0;
  reloj.alComando = [&](const std::string&) -> std::optional<std::string> {
    return kAck + mala;
  };
  // The clock sends the answer again after a NAK.
  auto reenviar = [&](LineaMemoria& l, std::string_view b) {
    // This hook replaces the one that was on the line, so it must still pass the bytes to the
    // clocks, or neither command nor acknowledgement would be recorded.
    for (RelojPrueba* x : relojes) x->Recibir(l, b);
    if (b == kNak) l.Entregar(++vez == 1 ? ArmarTramaRespuesta(kIdent) : mala);
  };
  Linea()->alEscribir = reenviar;
  std::string r;
  ASSERT_TRUE(Pedir("A", 18, r));
  // The damaged answer draws the NAK, the good one sent after it draws the ACK; the one beep is
  // for the damaged answer.
  EXPECT_EQ(reloj.acuses, kNak + kAck);
  EXPECT_EQ(vista.pitidos, 1);

  reloj.acuses.clear();
  vista.pitidos = 0;
  reloj.alComando = [&](const std::string&) -> std::optional<std::string> {
    // Index 34 is the last of the 35 bytes, the check character. The hook above stays in place but
    // has nothing to resend, since this rule answers with an ACK.
    return kAck + ArmarTramaRespuesta(std::string(31, '0') + "1").replace(34, 1, "\x7F");
  };
  EXPECT_FALSE(Pedir("9A000", 35, r, ReglaRespuesta::UnaVez));
  EXPECT_EQ(reloj.acuses, kAck);
  EXPECT_EQ(vista.pitidos, 1);
  EXPECT_EQ(ultimo.motivo, MotivoFallo::RespuestaBccErroneo);
}

TEST_F(Respuestas, framing_faults_are_told_apart_and_answered_with_nak) {
  Abrir(1);
  // Each answer is 18 bytes long, so the length is met and the framing decides. With a
  // 14-character identification ETX falls at index 15 instead of 16; the second has no ETX where
  // it is due; the third has an "X" in place of STX.
  struct Caso {
    std::string respuesta;
    MotivoFallo motivo;
  } casos[] = {
      {ArmarTramaRespuesta("A906151230" "0012") + "Z", MotivoFallo::RespuestaMalEnmarcada},  // ETX one early
      {std::string(1, STX) + "A906151230" "00123" "XY", MotivoFallo::RespuestaSobredimensionada},
      {"X" + ArmarTramaRespuesta(kIdent).substr(1), MotivoFallo::RespuestaMalEnmarcada},
  };
  for (const auto& c : casos) {
    reloj.acuses.clear();
    vista.pitidos = 0;
    reloj.alComando = [&](const std::string&) -> std::optional<std::string> {
      return kAck + c.respuesta;
    };
    // The clock sends the same faulty answer again after every NAK.
    Linea()->alEscribir = [&](LineaMemoria& l, std::string_view b) {
      for (RelojPrueba* x : relojes) x->Recibir(l, b);
      if (b == kNak) l.Entregar(c.respuesta);
    };
    std::string r;
    EXPECT_FALSE(Pedir("A", 18, r));
    EXPECT_EQ(reloj.acuses, std::string(5, NAK));
    EXPECT_EQ(ultimo.motivo, c.motivo);
    EXPECT_EQ(ultimo.intento, 5);
    EXPECT_EQ(vista.pitidos, 0) << "a framing fault does not beep";
  }
}

TEST_F(Respuestas, a_short_network_answer_stays_and_counts_towards_the_next_attempt) {
  Abrir(2);
  const std::string buena = ArmarTramaRespuesta(kIdent);
  reloj.alComando = [&](const std::string&) -> std::optional<std::string> {
    // Ten of the 18 bytes come first; the NAK brings the other eight. The attempt succeeds only if
    // the first ten were kept, as the clock does not repeat them.
    return kAck + buena.substr(0, 10);
  };
  Linea()->alEscribir = [&](LineaMemoria& l, std::string_view b) {
    for (RelojPrueba* x : relojes) x->Recibir(l, b);
    if (b == kNak) l.Entregar(buena.substr(10));  // the rest arrives late
  };
  std::string r;
  ASSERT_TRUE(Pedir("A", 18, r));
  EXPECT_EQ(r, buena);
  EXPECT_EQ(reloj.acuses, kNak + kAck);
  EXPECT_EQ(vista.pitidos, 0) << "the network reader does not beep for a short answer";
}

TEST_F(Respuestas, an_impossible_length_reads_and_sends_nothing) {
  Abrir(1);
  Linea()->Entregar("basura");
  // A frame needs three bytes for STX, ETX and the check character, so 2 is already too short; the
  // upper values lie just past the limit and far beyond it.
  for (int largo : {-5, 0, 2, static_cast<int>(kLargoMaximoRespuesta) + 1, 1 << 30}) {
    // Called directly, without a command before it, so that the waiting bytes and the empty acuses
    // show what the reader alone did.
    const ResultadoEnlace r = RecibirRespuesta(e, 1, "A", largo, ReglaRespuesta::Reintentar, cancelar);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.motivo, MotivoFallo::LargoInvalido);
  }
  EXPECT_EQ(Linea()->Mirar(100), "basura");
  EXPECT_TRUE(reloj.acuses.empty());
}

TEST_F(Respuestas, the_operators_abort_ends_the_wait) {
  Abrir(1);
  reloj.alComando = [](const std::string&) -> std::optional<std::string> { return kAck; };
  // The pump runs while the engine waits, which makes it the place to raise the abort in the
  // middle of an answer wait.
  ep.bomba.Fijar([&] {
    if (Ms() > 1000) cancelar.Pedir();
  });
  std::string r;
  EXPECT_FALSE(Pedir("A", 18, r));
  EXPECT_LT(Ms(), 3000);
  EXPECT_EQ(ultimo.motivo, MotivoFallo::Abortado);
}

}  // namespace
}  // namespace vw
