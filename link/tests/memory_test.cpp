// Memory reads and writes: the commands they send, wrapping, splitting, and
// the bound on a block whose answers keep failing.
#include <gtest/gtest.h>

#include <algorithm>

#include "link/frame.h"
#include "link/link_support.h"
#include "link/memory.h"
#include "link_fixture.h"

namespace vw {
namespace {

struct Memoria : EnlacePrueba, ::testing::Test {
  Memoria() {
    RelojSerie(1, "00123");
    Abrir(1);
    // Each byte from A000 to A0FF holds its own offset, so a value read back tells which address
    // it came from.
    for (int i = 0; i < 256; ++i) reloj.Poner(0xA000 + i, HexDeBytes(std::string(1, static_cast<char>(i))));
  }
};

// The 128 bytes take eight reads of 16. The text has one character per byte and the hex two, hence
// 128 and 256.
TEST_F(Memoria, a_read_goes_block_by_block_and_is_cut_to_its_length) {
  LecturaMemoria m = LeerMemoria(e, 1, 0xA000, 128, cancelar);
  ASSERT_TRUE(m.resultado);
  // These are references into m, so after m is assigned again below they show the new read.
  const std::string& texto = m.texto;
  const std::string& hex = m.hex;
  EXPECT_EQ(reloj.comandos, (std::vector<std::string>{"9A000", "9A010", "9A020", "9A030", "9A040",
                                                      "9A050", "9A060", "9A070"}));
  EXPECT_EQ(hex.size(), 256u);
  ASSERT_EQ(texto.size(), 128u);
  EXPECT_EQ(static_cast<unsigned char>(texto[127]), 127);
  EXPECT_EQ(hex.substr(0, 6), "000102");

  reloj.comandos.clear();
  reloj.Poner(0x1FE0, "3030393939");
  // The clock answers with 16 bytes even for a read of 5; the other 11 must be cut from both the
  // text and the hex.
  m = LeerMemoria(e, 1, 0x1FE0, 5, cancelar);
  EXPECT_EQ(reloj.comandos, std::vector<std::string>{"91FE0"});
  EXPECT_EQ(texto, "00999");
  EXPECT_EQ(hex, "3030393939");

  reloj.comandos.clear();
  // FFF0 + 10 hex is 10000, which the 16-bit reader wraps to 0000. The 24-bit reader further down
  // wraps only after FFFFF0.
  LeerMemoria(e, 1, 0xFFF0, 32, cancelar);
  EXPECT_EQ(reloj.comandos, (std::vector<std::string>{"9FFF0", "90000"}));

  reloj.comandos.clear();
  LeerMemoria(e, 1, -24576, 16, cancelar);  // 0xA000 as a signed 16-bit value
  EXPECT_EQ(reloj.comandos, std::vector<std::string>{"9A000"});

  reloj.comandos.clear();
  LeerMemoria24(e, 1, 0xFFFFF0, 32, cancelar);
  EXPECT_EQ(reloj.comandos, (std::vector<std::string>{"9FFFFF0", "9000000"}));
}

TEST_F(Memoria, a_read_stops_at_the_block_not_acknowledged) {
  reloj.alComando = [](const std::string& c) -> std::optional<std::string> {
    if (c == "9A020") return std::string(1, NAK);
    return std::nullopt;
  };
  // Four blocks are asked for and the third is refused. The two before it are kept: 32 bytes, or
  // 64 hex digits.
  LecturaMemoria m = LeerMemoria(e, 1, 0xA000, 64, cancelar);
  EXPECT_FALSE(m.resultado);
  EXPECT_EQ(m.hex.size(), 64u);
  EXPECT_EQ(m.texto.size(), 32u);

  reloj.comandos.clear();
  m = LeerMemoria(e, 1, 0xA000, 0, cancelar);
  EXPECT_TRUE(m.resultado) << "nothing to read is no failure";
  EXPECT_EQ(m.texto, "");
  EXPECT_TRUE(reloj.comandos.empty());
}

TEST_F(Memoria, a_block_whose_answer_keeps_failing_is_asked_again_a_bounded_number_of_times) {
  int lecturas = 0;
  std::string malo = ArmarTramaRespuesta(std::string(32, '0'));
  // One bit is changed after the frame was built, so its check byte no longer fits.
  malo[5] ^= 1;
  reloj.alComando = [&](const std::string&) -> std::optional<std::string> {
    ++lecturas;
    return std::string(1, ACK) + malo;
  };
  ResultadoEnlace r = LeerBloque(e, 1, 0xA000, cancelar);
  EXPECT_FALSE(r);
  // A bad answer is asked for again until five reads have been made; the damaged data is not
  // handed back.
  EXPECT_EQ(lecturas, 5);
  EXPECT_EQ(r.datos, "");

  // Answers that frame and check well but carry no hexadecimal are refused
  // as well.
  lecturas = 0;
  // This frame is built with the G already in it, so its check byte is right and only the hex test
  // can refuse it. The handler holds malo by reference and sends the new frame without being set
  // again.
  malo = ArmarTramaRespuesta(std::string(31, '0') + "G");
  r = LeerBloque(e, 1, 0xA000, cancelar);
  EXPECT_FALSE(r);
  EXPECT_EQ(lecturas, 5);
  EXPECT_EQ(r.motivo, MotivoFallo::DatosNoHex);

  int vez = 0;
  // Only the first answer is bad; from then on the clock's normal reply is used, which shows that
  // a retry can recover.
  reloj.alComando = [&](const std::string& c) -> std::optional<std::string> {
    if (++vez == 1) return std::string(1, ACK) + malo;
    return reloj.Responder(c);
  };
  r = LeerBloque(e, 1, 0xA000, cancelar);
  EXPECT_TRUE(r) << "the second read of the block is good";
  EXPECT_EQ(r.datos.substr(0, 4), "0001");
}

TEST_F(Memoria, writes_are_split_as_the_address_width_allows) {
  const std::string veinte = "0102030405060708090A";
  // A 16-bit write carries at most 8 bytes. These 10 bytes go as 8 at 9012 and 2 at 9012 + 8 =
  // 901A.
  EXPECT_TRUE(EscribirMemoria(e, 1, 0x9012, veinte, cancelar));
  EXPECT_EQ(reloj.comandos, (std::vector<std::string>{"W90120102030405060708", "W901A090A"}));

  reloj.comandos.clear();
  std::string cuarenta(40, 'A');
  // With 24-bit addresses a write carries up to 16 bytes, so 20 bytes go as 16 and 4.
  EscribirMemoria24(e, 1, 0xFFF000, cuarenta, cancelar);
  EXPECT_EQ(reloj.comandos, (std::vector<std::string>{"WFFF000" + std::string(32, 'A'),
                                                      "WFFF010" + std::string(8, 'A')}));

  reloj.comandos.clear();
  EscribirMemoriaLarga(e, 1, 0xFFF020, std::string(70, 'B'), cancelar);
  EXPECT_EQ(reloj.comandos, (std::vector<std::string>{"WFFF020" + std::string(32, 'B'),
                                                      "WFFF030" + std::string(32, 'B'),
                                                      "WFFF040" + std::string(6, 'B')}));
  // The console shows the address one full block past the last write: FFF040 + 10 hex, although
  // that write held only 3 bytes.
  EXPECT_EQ(vista.consola.back(), "comunicandose  FFF050");

  reloj.comandos.clear();
  EXPECT_TRUE(EscribirMemoriaLarga(e, 1, 0xFFF020, "", cancelar)) << "nothing to send is no failure";
  EXPECT_TRUE(reloj.comandos.empty());
}

// The window events run between the writes of a long block find the line
// busy: nothing started from them (a session, a scheduled capture) takes
// it from the writes still to come.
TEST_F(Memoria, the_window_events_between_the_writes_of_a_long_block_find_the_line_busy) {
  std::vector<bool> ocupada;
  // The pump runs this while the link waits, so each call samples the line state in the middle of
  // the block.
  ep.bomba.Fijar([&] { ocupada.push_back(LineaOcupada(estado)); });
  ASSERT_TRUE(EscribirMemoriaLarga(e, 1, 0xFFF020, std::string(96, 'B'), cancelar));
  // The handler refers to the local vector, so it is taken off before that goes out of scope.
  ep.bomba.Fijar({});
  // Without a sample the count below would be 0 and prove nothing.
  ASSERT_FALSE(ocupada.empty());
  EXPECT_EQ(std::count(ocupada.begin(), ocupada.end(), false), 0);
}

TEST_F(Memoria, a_write_not_acknowledged_sends_nothing_more) {
  reloj.alComando = [](const std::string&) -> std::optional<std::string> { return std::string(1, NAK); };
  // Twenty digits would need two writes. The five frames are the first one repeated, and the
  // second is not tried.
  EXPECT_FALSE(EscribirMemoria(e, 1, 0x9012, std::string(20, '1'), cancelar));
  EXPECT_EQ(reloj.comandos.size(), 5u) << "the first command's attempts only";
  reloj.comandos.clear();
  EscribirMemoriaLarga(e, 1, 0xFFF020, std::string(96, '1'), cancelar);
  EXPECT_EQ(reloj.comandos.size(), 5u);
  // Progress text would mean that a write was taken as done, and none was acknowledged.
  EXPECT_TRUE(vista.consola.empty());
}

}  // namespace
}  // namespace vw
