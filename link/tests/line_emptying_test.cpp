// When the link empties a line before it writes: only where something of
// an earlier sending may wait there. After an exchange that got its reply
// whole and in time at the first sending, nothing can; after a silence, a
// rejection or a short answer, once bytes came since, or after a pause (a
// line left alone may take bytes nobody asked for), it is emptied.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "link/command_engine.h"
#include "link/frame.h"
#include "link/line_control.h"
#include "link/link_support.h"
#include "link_fixture.h"

namespace vw {
namespace {

const std::string kAck(1, ACK);
const std::string kNak(1, NAK);

struct Vaciado : EnlacePrueba, ::testing::Test {
  Vaciado() {
    RelojSerie(1, "00123");
    Abrir(1);
  }
  bool Enviar(const std::string& c) { return EnviarComando(e, 1, c, cancelar).RespuestaOk; }
  // The times the line was emptied while `paso` ran.
  int Vaciados(const std::function<void()>& paso) {
    const int antes = Linea()->vaciados;
    paso();
    return Linea()->vaciados - antes;
  }
};

TEST_F(Vaciado, the_next_command_empties_the_line_first_only_when_the_last_exchange_did_not_end_cleanly) {
  struct Caso {
    const char* como;
    // What the clock answers to the first command, attempt after attempt
    // ("" says nothing).
    std::vector<std::string> respuestas;
    bool bytesDespues;  // a stray byte comes after the first exchange
    int64_t pausaMs;    // between the two commands
    bool vaciada;       // the line is emptied before the second command
  };
  const std::vector<Caso> casos = {
      {"acknowledged at once", {kAck}, false, 0, false},
      {"acknowledged, the next a moment later", {kAck}, false, kLineaLimpiaMs - 1, false},
      {"acknowledged, the next after a pause", {kAck}, false, kLineaLimpiaMs, true},
      {"acknowledged, then a stray byte", {kAck}, true, 0, true},
      {"refused once", {kNak, kAck}, false, 0, true},
      {"silent once", {"", kAck}, false, 0, true},
      {"never acknowledged", {kNak, kNak, kNak, kNak, kNak}, false, 0, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    Abrir(1);  // a line opened anew is emptied before its first command
    std::size_t vez = 0;
    reloj.alComando = [&](const std::string&) -> std::optional<std::string> {
      return c.respuestas[std::min(vez++, c.respuestas.size() - 1)];
    };
    EXPECT_GE(Vaciados([&] { Enviar("A"); }), 1);
    if (c.bytesDespues) Linea()->Entregar("\x15");
    ep.tiempo.Avanzar(c.pausaMs);
    reloj.alComando = nullptr;
    const int pitidos = vista.pitidos;
    EXPECT_EQ(Vaciados([&] { EXPECT_TRUE(Enviar("B")); }) > 0, c.vaciada);
    // Whatever came before is not taken for the acknowledgement: one frame.
    EXPECT_EQ(std::count(reloj.comandos.begin(), reloj.comandos.end(), "B"), 1);
    EXPECT_EQ(vista.pitidos, pitidos);
    reloj.comandos.clear();
  }
}

// The ACK or NAK that answers an answer frame on a serial line: the input
// is emptied before it only when the frame was refused or short, or more
// came behind it.
TEST_F(Vaciado, an_answer_taken_whole_is_acknowledged_without_emptying_the_line) {
  const std::string valida = ArmarTramaRespuesta("0123456789ABCDE");
  std::string mala = valida;
  mala.back() = static_cast<char>(mala.back() ^ 1);
  struct Caso {
    const char* como;
    std::string llega;  // after the command's ACK
    bool leida;
    bool vaciada;
  };
  const std::vector<Caso> casos = {
      {"whole and valid", valida, true, false},
      {"with a byte behind it", valida + "\x15", true, true},
      {"with a bad check character", mala, false, true},
      {"short", valida.substr(0, 10), false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    reloj.alComando = [&](const std::string&) -> std::optional<std::string> { return kAck + c.llega; };
    ASSERT_TRUE(Enviar("A"));
    const int vaciados = Vaciados([&] { EXPECT_EQ(RecibirRespuesta(e, 1, "A", 18, ReglaRespuesta::Reintentar, cancelar).RespuestaOk, c.leida); });
    EXPECT_EQ(vaciados > 0, c.vaciada);
    Abrir(1);
  }
}

}  // namespace
}  // namespace vw
