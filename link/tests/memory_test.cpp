// Memory reads and writes: the commands they send, wrapping, splitting, and
// the bound on a block whose answers keep failing.
#include <gtest/gtest.h>

#include "link/frame.h"
#include "link/memory.h"
#include "link_fixture.h"

namespace vw {
namespace {

struct Memoria : EnlacePrueba, ::testing::Test {
  Memoria() {
    RelojSerie(1, "00123");
    Abrir(1);
    for (int i = 0; i < 256; ++i) reloj.Poner(0xA000 + i, HexDeBytes(std::string(1, static_cast<char>(i))));
  }
};

TEST_F(Memoria, a_read_goes_block_by_block_and_is_cut_to_its_length) {
  std::string texto, hex;
  bool ok = false;
  LeerMemoria(e, 0xA000, 128, texto, hex, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(reloj.comandos, (std::vector<std::string>{"9A000", "9A010", "9A020", "9A030", "9A040",
                                                      "9A050", "9A060", "9A070"}));
  EXPECT_EQ(hex.size(), 256u);
  ASSERT_EQ(texto.size(), 128u);
  EXPECT_EQ(static_cast<unsigned char>(texto[127]), 127);
  EXPECT_EQ(hex.substr(0, 6), "000102");

  reloj.comandos.clear();
  reloj.Poner(0x1FE0, "3030393939");
  LeerMemoria(e, 0x1FE0, 5, texto, hex, ok);
  EXPECT_EQ(reloj.comandos, std::vector<std::string>{"91FE0"});
  EXPECT_EQ(texto, "00999");
  EXPECT_EQ(hex, "3030393939");

  reloj.comandos.clear();
  LeerMemoria(e, 0xFFF0, 32, texto, hex, ok);
  EXPECT_EQ(reloj.comandos, (std::vector<std::string>{"9FFF0", "90000"}));

  reloj.comandos.clear();
  LeerMemoria(e, -24576, 16, texto, hex, ok);  // 0xA000 as a signed 16-bit value
  EXPECT_EQ(reloj.comandos, std::vector<std::string>{"9A000"});

  reloj.comandos.clear();
  LeerMemoria24(e, 0xFFFFF0, 32, texto, hex, ok);
  EXPECT_EQ(reloj.comandos, (std::vector<std::string>{"9FFFFF0", "9000000"}));
}

TEST_F(Memoria, a_read_stops_at_the_block_not_acknowledged) {
  reloj.alComando = [](const std::string& c) -> std::optional<std::string> {
    if (c == "9A020") return std::string(1, NAK);
    return std::nullopt;
  };
  std::string texto = "x", hex = "y";
  bool ok = true;
  LeerMemoria(e, 0xA000, 64, texto, hex, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(hex.size(), 64u);
  EXPECT_EQ(texto.size(), 32u);

  bool sinCambio = true;
  texto = "intacto";
  LeerMemoria(e, 0xA000, 0, texto, hex, sinCambio);
  EXPECT_TRUE(sinCambio);
  EXPECT_EQ(texto, "");
}

TEST_F(Memoria, a_block_whose_answer_keeps_failing_is_asked_again_a_bounded_number_of_times) {
  estado.IntentosComando = 5;
  int lecturas = 0;
  std::string malo = ArmarTramaRespuesta(std::string(32, '0'));
  malo[5] ^= 1;
  reloj.alComando = [&](const std::string&) -> std::optional<std::string> {
    ++lecturas;
    return std::string(1, ACK) + malo;
  };
  std::string hex32 = "sin tocar";
  bool ok = true;
  LeerBloque(e, 0xA000, hex32, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(lecturas, 5);
  EXPECT_EQ(hex32, "sin tocar");

  // Answers that frame and check well but carry no hexadecimal are refused
  // as well.
  lecturas = 0;
  malo = ArmarTramaRespuesta(std::string(31, '0') + "G");
  LeerBloque(e, 0xA000, hex32, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(lecturas, 5);
  EXPECT_EQ(estado.UltimoFallo.motivo, MotivoFallo::DatosNoHex);

  int vez = 0;
  reloj.alComando = [&](const std::string& c) -> std::optional<std::string> {
    if (++vez == 1) return std::string(1, ACK) + malo;
    return reloj.Responder(c);
  };
  LeerBloque(e, 0xA000, hex32, ok);
  EXPECT_TRUE(ok) << "the second read of the block is good";
  EXPECT_EQ(hex32.substr(0, 4), "0001");
}

TEST_F(Memoria, writes_are_split_as_the_address_width_allows) {
  bool ok = false;
  const std::string veinte = "0102030405060708090A";
  EscribirMemoria(e, 0x9012, veinte, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(reloj.comandos, (std::vector<std::string>{"W90120102030405060708", "W901A090A"}));

  reloj.comandos.clear();
  std::string cuarenta(40, 'A');
  EscribirMemoria24(e, 0xFFF000, cuarenta, ok);
  EXPECT_EQ(reloj.comandos, (std::vector<std::string>{"WFFF000" + std::string(32, 'A'),
                                                      "WFFF010" + std::string(8, 'A')}));

  reloj.comandos.clear();
  EscribirMemoriaLarga(e, 0xFFF020, std::string(70, 'B'), ok);
  EXPECT_EQ(reloj.comandos, (std::vector<std::string>{"WFFF020" + std::string(32, 'B'),
                                                      "WFFF030" + std::string(32, 'B'),
                                                      "WFFF040" + std::string(6, 'B')}));
  EXPECT_EQ(vista.consola.back(), "comunicandose  FFF050");

  reloj.comandos.clear();
  ok = false;
  EscribirMemoriaLarga(e, 0xFFF020, "", ok);
  EXPECT_FALSE(ok) << "nothing sent, ok as it was";
  EXPECT_TRUE(reloj.comandos.empty());
}

TEST_F(Memoria, a_write_not_acknowledged_sends_nothing_more) {
  reloj.alComando = [](const std::string&) -> std::optional<std::string> { return std::string(1, NAK); };
  estado.IntentosComando = 2;
  bool ok = true;
  EscribirMemoria(e, 0x9012, std::string(20, '1'), ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(reloj.comandos.size(), 2u) << "the first command's two attempts only";
  reloj.comandos.clear();
  EscribirMemoriaLarga(e, 0xFFF020, std::string(96, '1'), ok);
  EXPECT_EQ(reloj.comandos.size(), 2u);
  EXPECT_TRUE(vista.consola.empty());
}

}  // namespace
}  // namespace vw
