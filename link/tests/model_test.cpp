// The model rule, the clock's time against the PC's, and what a new
// identification reads from each kind of clock.
#include <gtest/gtest.h>

#include "link/connection.h"
#include "link/frame.h"
#include "link/model.h"
#include "link_fixture.h"

namespace vw {
namespace {

TEST(Modelo, the_first_two_identification_characters_decide_model_and_card_digits) {
  // The second character does not mean the same in each family: A3 gives 5 card digits but B3
  // gives 3. Letters count by case, so a0 matches no rule and keeps the earlier model and its 4
  // digits.
  struct Caso {
    const char* ident;
    const char* modelo;
    int digitos;
  } casos[] = {
      {"A0", "KORA", 5},  {"A9", "VORN", 9},  {"A3", "VORN", 5},   {"AX", "VORN", 10},
      {"AZ", "VORN", 5},  {"C7", "VRN8", 7},  {"C0", "previo", 4}, {"BA", "VORN", 10},
      {"B3", "VORN", 3},  {"BZ", "VORN", 0},  {"H0", "KORAXL", 5}, {"H8", "PX", 8},
      {"MH", "MH", 4},    {"M8", "R57", 8},   {"38", "R57", 8},    {"a0", "previo", 4},
      {"", "previo", 4},  {"Z", "previo", 4},
  };
  // "previo": the model held before (one neither rule gives) stays.
  const Modelo previo = Modelo::Pz;
  for (const auto& c : casos) {
    // The tail is added to each row, so the empty row is decided on "06" and the Z row on "Z0".
    ModeloDecidido m = DecidirModelo(std::string(c.ident) + "0615123000123", previo, 4);
    EXPECT_EQ(m.modelo, std::string_view(c.modelo) == "previo" ? previo : ModeloDeNombre(c.modelo)) << c.ident;
    EXPECT_EQ(m.digitos, c.digitos) << c.ident;
  }
}

// The clock's digits are month, day, hour, minute and second, and the result is the PC's value
// minus the clock's. One second is added to the clock's unless it is already 59, so 12:30:58 and
// 12:30:59 both differ from 12:31:00 by 1. The clock sends no year, so the PC's is used, and days
// are counted apart from seconds.
TEST(Modelo, clock_time_and_date_against_the_pcs) {
  const FechaHora pc{2024, 1, 2, 12, 31, 0};
  struct Caso {
    const char* digitos;
    int64_t segundos;
    int64_t dias;
  } casos[] = {
      {"0102123058", 1, 0},              // 12:30:58 counts as 12:30:59
      {"0102123059", 1, 0},              // 59 stays 59
      {"1231123100", -1, -364},          // 31 December of the PC's (leap) year
      {"0002123100", -1, 31},            // month 0: December of the year before
      {"0100123100", -1, 2},             // day 0: last day of the month before
      {"1301123100", -1, -365},          // month 13: January of the next year
      {"0102253100", 11 * 3600 - 1, 0},  // 25:31:01 wraps to 01:31:01
      {"01", 12 * 3600 + 31 * 60 - 1, 2},  // missing digits count as 0: day 0, 00:00:01
  };
  for (const auto& c : casos) {
    DiferenciaReloj d = CalcularDiferencia(c.digitos, pc);
    EXPECT_EQ(d.segundos, c.segundos) << c.digitos;
    EXPECT_EQ(d.dias, c.dias) << c.digitos;
  }
  // In a year that is not leap, 31 December is day 365, so 2 January gives 2 - 365 = -363, one
  // less in size than in the 2024 row.
  EXPECT_EQ(CalcularDiferencia("1231000000", FechaHora{2023, 1, 2, 0, 0, 0}).dias, -363);
}

struct Reconocer : EnlacePrueba, ::testing::Test {
  // The record's serial is still unknown, so the clock must accept frames to any address. The PC's
  // time is fixed because the differences checked below are measured from it.
  Reconocer() {
    RelojSerie(1, "_____");
    reloj.direccion.clear();
    ep.tiempo.FijarFechaHora(FechaHora{2024, 6, 15, 12, 30, 0});
  }
  bool Conectar() {
    config.RelojActual = 1;
    // Clearing the connected clock makes each call identify again, so a test can change ident
    // between calls.
    estado.RelojConectado = 0;
    return ConectarEquipo(e, 1, cancelar).RespuestaOk;
  }
};

TEST_F(Reconocer, a_vorn_clock_gives_its_block_time_ring_and_list_entry) {
  reloj.ident = "A906151230" "00123";
  // The block is 128 bytes, kept as 256 hex digits; a different first byte shows that it starts in
  // the right place.
  for (int i = 0; i < 128; ++i) reloj.Poner(0x9000 + i, i == 0 ? "32" : "AB");
  reloj.Poner(0x8173, "30363135313232393538");  // low digits: 06 15 12 29 58
  // The ring start is byte 100 of the 150-byte information block that begins at 0069.
  reloj.Poner(0x0069 + 100, "01");
  ASSERT_TRUE(Conectar());
  EXPECT_EQ(NombreModelo(estado.ModeloReloj), "VORN");
  EXPECT_EQ(estado.DigitosTarjeta, 9);
  EXPECT_EQ(estado.RelojConectado, 1);
  EXPECT_EQ(estado.SerieReloj, "00123");
  EXPECT_EQ(config.ConfiguracionArchivo[1][campo::NumeroSerie], "00123");
  ASSERT_EQ(estado.ParametrosEquipo.size(), 256u);
  EXPECT_EQ(estado.ParametrosEquipo.substr(0, 4), "32AB");
  EXPECT_EQ(ep.Leer("ProtVars.txt"), estado.ParametrosEquipo + "\r\n");
  EXPECT_EQ(estado.DiferenciaHora[1], 1);  // 12:30:00 against 12:29:58, read as 12:29:59
  EXPECT_EQ(estado.DiferenciaFecha[1], 0);
  EXPECT_EQ(estado.InicioAnilloFichadas, "01");
  EXPECT_EQ(ajustes.ModelosPorSerie[1], "00123=VORN");

  // The order matters: identification, state, the parameter block, the time, then the information
  // block.
  std::vector<std::string> esperados = {"A", "B"};
  esperados.insert(esperados.end(), {"99000", "99010", "99020", "99030", "99040", "99050", "99060",
                                     "99070", "98173"});
  // 150 bytes take ten reads of 16, from 0069 to 00F9; the last one brings more than is needed.
  for (int a = 0x0069; a < 0x0069 + 150; a += 16) {
    char b[8];
    std::snprintf(b, sizeof b, "9%04X", a);
    esperados.push_back(b);
  }
  EXPECT_EQ(reloj.comandos, esperados);

  ASSERT_TRUE(Conectar());
  EXPECT_EQ(ajustes.ModelosPorSerie[2], "") << "the same serial and model once only";
  // Only the model part of the ident changes, so the list must compare serial and model together.
  reloj.ident = "A006151230" "00123";
  ASSERT_TRUE(Conectar());
  EXPECT_EQ(ajustes.ModelosPorSerie[2], "00123=KORA") << "a new model of the same serial is added";
}

TEST_F(Reconocer, px_and_mh_clocks_read_nothing_and_add_no_entry) {
  for (const char* ident : {"H806151230" "00123", "MH06151230" "00123"}) {
    reloj.comandos.clear();
    reloj.ident = ident;
    estado.RelojConectado = 0;
    ASSERT_TRUE(Conectar());
    EXPECT_EQ(reloj.comandos, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(estado.SerieReloj, "00123");
    // Identification succeeds for these models, yet the clock is not marked as connected.
    EXPECT_EQ(estado.RelojConectado, 0);
    EXPECT_TRUE(ajustes.ModelosPorSerie.Vacia());
  }
}

TEST_F(Reconocer, an_r57_reads_its_block_through_the_16_bit_reader_and_takes_time_from_the_ident) {
  // This ident carries 06 15 12 29 without seconds. They count as 0 and then gain the usual one,
  // giving 12:29:01.
  reloj.ident = "M806151229" "00123";
  ASSERT_TRUE(Conectar());
  EXPECT_EQ(NombreModelo(estado.ModeloReloj), "R57");
  // The block's eight reads follow A and B, so they sit at positions 2 to 9, and the list must be
  // that long before it is indexed.
  ASSERT_GE(reloj.comandos.size(), 10u);
  EXPECT_EQ(reloj.comandos[2], "9F000");
  EXPECT_EQ(reloj.comandos[9], "9F070");
  EXPECT_EQ(estado.DiferenciaHora[1], 59);  // 12:30:00 against 12:29:01
}

TEST_F(Reconocer, a_memory_read_that_fails_leaves_blanks_and_no_connection) {
  reloj.ident = "A906151230" "00123";
  reloj.Poner(0x0069 + 100, "01");
  reloj.alComando = [](const std::string& c) -> std::optional<std::string> {
    // 99040 is the fifth read of the block. The four before it give 4 x 16 x 2 = 128 digits, and
    // blanks fill the rest up to 256.
    if (c == "99040") return std::string(1, NAK);
    return std::nullopt;
  };
  // The time and the information block after it are answered: the block
  // that did not come still fails the identification.
  EXPECT_FALSE(Conectar());
  EXPECT_EQ(estado.RelojConectado, 0);
  EXPECT_EQ(estado.ParametrosEquipo.substr(128), std::string(128, ' '));
  EXPECT_EQ(estado.InicioAnilloFichadas, "01") << "the reads after the failed one are still made";

  reloj.alComando = [](const std::string& c) -> std::optional<std::string> {
    // Now the time and information reads are refused as well.
    if (c[0] == '9' && c != "99000") return std::string(1, NAK);
    return std::nullopt;
  };
  EXPECT_FALSE(Conectar());
  EXPECT_EQ(estado.RelojConectado, 0);
  // A ring start that could not be read becomes two blanks, the width of the value it replaces.
  EXPECT_EQ(estado.InicioAnilloFichadas, "  ");
}

}  // namespace
}  // namespace vw
