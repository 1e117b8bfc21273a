// The punch download record by record, the erase, and what else a session
// changes in a clock: time, lists, settings.
#include <gtest/gtest.h>

#include "tools/clocksim/hex.h"
#include "tools/clocksim/tests/pc_side.h"

namespace vw::sim {
namespace {

using prueba::ACK;
using prueba::Banco;
using prueba::NAK;
using prueba::Reloj;

// The record-by-record transfer as the session runs it: "0", then one frame
// of `largo` characters per record, each acknowledged. Stops at the first
// frame that does not come or is not valid.
std::vector<std::string> Descargar(Banco& b, const std::string& serie, int cuantos, size_t largo) {
  // Comando splits off the ACK, so the first record may already be in its answer. A short result
  // means the transfer broke off or was refused, which callers notice by comparing the size or the
  // whole list.
  std::vector<std::string> registros;
  auto i = b.pc.Comando(serie, "0");
  if (i.acuse != ACK) return registros;
  std::string llegado = i.respuesta;
  for (int n = 0; n < cuantos; ++n) {
    // Up to 10 ms are stepped only if nothing has arrived yet; a record already in hand is used as
    // it is.
    if (llegado.empty()) llegado = b.pc.Recibir(10);
    if (!prueba::RespuestaValida(llegado, largo)) break;
    registros.push_back(prueba::Datos(llegado));
    b.pc.Enviar(std::string(1, ACK));
    // Recibir with no time still steps the simulator once, enough to pick up a record sent on the
    // ACK.
    llegado = b.pc.Recibir();
  }
  return registros;
}

int Anunciadas(Banco& b, const std::string& serie) {
  // An 18-character answer holds 15 of data, and the count is the last four, positions 11 to 14:
  // "0005" gives 5. If Pedir fails it returns an empty string, and substr then throws, which fails
  // the test.
  return std::stoi(b.pc.Pedir(serie, "B", 18).substr(11, 4));
}

// A record is a two-character code, month, day, hour and minute, then the card padded with zeros.
// Five card digits make a frame of 18 and ten make one of 23; the year is not sent.
TEST(Punches, records_carry_code_stamp_and_card_at_the_clock_width) {
  Banco b({Reloj(Modelo::Kora, "1"), Reloj(Modelo::Px, "2")});
  b.sim.AgregarFichada("1", Fichada{4567, 2024, 3, 14, 7, 5, "E1"});
  b.sim.AgregarFichada("2", Fichada{1234567890, 2024, 2, 29, 23, 59, "21"});
  ASSERT_EQ(Anunciadas(b, "00001"), 1);
  EXPECT_EQ(Descargar(b, "00001", 1, 18), std::vector<std::string>{"E103140705" "04567"});
  ASSERT_EQ(Anunciadas(b, "00002"), 1);
  EXPECT_EQ(Descargar(b, "00002", 1, 23), std::vector<std::string>{"2102292359" "1234567890"});
}

TEST(Punches, split_card_clock_sends_each_punch_as_two_records) {
  ConfiguracionReloj c = Reloj(Modelo::Vorn, "1");
  c.identificacion = "A8";  // 4 digits a record, two records a punch
  Banco b({c});
  b.sim.AgregarFichada("1", Fichada{12345678, 2024, 3, 14, 7, 5, "20"});
  // One punch is announced as two because the count is of records. Card 12345678 splits into 1234
  // and 5678, each padded to five digits, and the second half goes under code 26 instead of 20.
  ASSERT_EQ(Anunciadas(b, "00001"), 2);
  EXPECT_EQ(Descargar(b, "00001", 2, 18),
            (std::vector<std::string>{"2003140705" "01234", "2603140705" "05678"}));
}

TEST(Punches, a_nak_gets_the_same_record_again) {
  Banco b({Reloj(Modelo::Kora, "1", 3)});
  Anunciadas(b, "00001");
  auto i = b.pc.Comando("00001", "0");
  const std::string primero = i.respuesta;
  b.pc.Enviar(std::string(1, NAK));
  // The repeat must match byte for byte, and only the ACK that follows moves on to the next
  // record.
  EXPECT_EQ(b.pc.Recibir(), primero);
  b.pc.Enviar(std::string(1, ACK));
  const std::string segundo = b.pc.Recibir();
  EXPECT_TRUE(prueba::RespuestaValida(segundo, 18));
  EXPECT_NE(segundo, primero);
}

TEST(Punches, only_the_erase_command_removes_punches) {
  Banco b({Reloj(Modelo::Vorn, "1", 5)});
  // A copy taken before the session, to compare after every record has been read and acknowledged.
  const auto antes = b.Datos("1").fichadas;
  ASSERT_EQ(Anunciadas(b, "00001"), 5);
  ASSERT_EQ(Descargar(b, "00001", 5, 18).size(), 5u);
  // Reading, memory reads, identification: nothing goes.
  b.pc.Pedir("00001", "9B000", 35);
  b.pc.Pedir("00001", "A", 18);
  EXPECT_EQ(b.Datos("1").fichadas, antes);
  EXPECT_EQ(b.pc.Comando("00001", "2").acuse, ACK);
  const DatosReloj d = b.Datos("1");
  EXPECT_TRUE(d.fichadas.empty());
  EXPECT_EQ(d.borrados, 1);
  // Erased punches are counted here, apart from those lost by other means, which go to
  // fichadasPerdidas.
  EXPECT_EQ(d.fichadasBorradas, 5u);
  EXPECT_EQ(Anunciadas(b, "00001"), 0);
}

TEST(Punches, a_punch_made_after_the_status_answer_survives_the_erase) {
  Banco b({Reloj(Modelo::Kora, "1", 4)});
  // The status answer has to come before the new punch is added: it fixes at 4 how many the erase
  // may take, though 5 are held when command "2" arrives.
  ASSERT_EQ(Anunciadas(b, "00001"), 4);
  const Fichada tarde{777, 2024, 3, 15, 8, 29, "20"};
  b.sim.AgregarFichada("1", tarde);
  Descargar(b, "00001", 4, 18);
  b.pc.Comando("00001", "2");
  EXPECT_EQ(b.Datos("1").fichadas, std::vector<Fichada>{tarde});
  // Its place in the ring moved with the transmit pointer.
  const std::string bloque = *BytesDeHex(b.pc.Pedir("00001", "9A000", 35));
  // The 35-character answer carries 32 hex digits, so 16 bytes, and index 8 is within them.
  EXPECT_EQ(static_cast<unsigned char>(bloque[8]), 1);  // punches held, low byte
}

TEST(Punches, nw_erase_is_the_transmit_pointer_moved_to_the_end_pointer) {
  Banco b({Reloj(Modelo::Nwl1, "3", 6)});
  // Read before the late punch is made, so the end pointer in this copy stops short of it. That is
  // what lets the punch survive.
  auto bloque = *BytesDeHex(b.pc.Pedir("00003", "91E00", 35));
  const Fichada tarde{99, 2024, 3, 15, 8, 29, "X1"};
  b.sim.AgregarFichada("3", tarde);  // read at the clock after the PC's read
  // As the session does it: bytes 6-7 take the end pointer read at the
  // opening, the check byte is corrected, and the block goes back in two writes.
  bloque[6] = bloque[1];
  bloque[7] = bloque[2];
  // The check byte makes all sixteen bytes XOR to 0x55: start from 0x55, fold in the first fifteen
  // and store the result in the last.
  uint8_t suma = 0x55;
  for (int i = 0; i < 15; ++i) suma ^= static_cast<uint8_t>(bloque[static_cast<size_t>(i)]);
  bloque[15] = static_cast<char>(suma);
  const std::string hex = HexDeBytes(bloque);
  // Sixteen hex digits are eight bytes, so this write covers bytes 0 to 7, the moved pointer
  // included, and the next one starts at 1E08 with the rest.
  EXPECT_EQ(b.pc.Comando("00003", "W1E00" + hex.substr(0, 16)).acuse, ACK);
  EXPECT_EQ(b.Datos("3").fichadas.size(), 7u);  // nothing yet: the block is half written
  EXPECT_EQ(b.pc.Comando("00003", "W1E08" + hex.substr(16)).acuse, ACK);
  b.pc.Pedir("00003", "A", 18);
  const DatosReloj d = b.Datos("3");
  EXPECT_EQ(d.fichadas, std::vector<Fichada>{tarde});
  EXPECT_EQ(d.borrados, 1);
}

TEST(Punches, nw_pointer_rehabilitation_empties_the_ring_and_cures_the_fault) {
  ConfiguracionReloj c = Reloj(Modelo::Nwc1, "4", 10);
  c.fallasIniciales.errorMemoria = true;
  c.fallasIniciales.tipoErrorNw = "01";
  Banco b({c});
  // The writes cover 5, 5 and 6 bytes, filling 1E00 to 1E0F without a gap. Both pointers become
  // 8100, so the ring is empty. The check byte fits: the two 81s cancel, five FFs leave FF, and 55
  // XOR FF is AA.
  for (const char* w : {"W1E000081000000", "W1E050081000000", "W1E0AFFFFFFFFFFAA"})
    EXPECT_EQ(b.pc.Comando("00004", w).acuse, ACK);
  EXPECT_EQ(b.pc.Pedir("00004", "A", 18).substr(0, 2), "CO");
  const DatosReloj d = b.Datos("4");
  EXPECT_TRUE(d.fichadas.empty());
  // Moving the pointers this way counts the ten punches as lost, not as erased.
  EXPECT_EQ(d.fichadasPerdidas, 10u);
  EXPECT_EQ(HexDeBytes(*b.sim.Memoria("4", 0x1E00, 16)), "0081000000008100" "0000FFFFFFFFFFAA");
}

TEST(Punches, time_command_sets_the_clock_and_refuses_impossible_dates) {
  Banco b({Reloj(Modelo::Vorn, "1")});
  // "1", yyMMdd, weekday (0 Sunday), hhmmss.
  EXPECT_EQ(b.pc.Comando("00001", "1" "240107" "0" "235958").acuse, ACK);
  DatosReloj d = b.Datos("1");
  EXPECT_EQ(d.hora, (FechaHora{2024, 1, 7, 23, 59, 58}));
  ASSERT_EQ(d.puestasEnHora.size(), 1u);
  EXPECT_EQ(d.puestasEnHora[0].diaSemana, 0);
  // Three seconds after 23:59:58 on 7 January it is 00:00:01 on the 8th, which the answer shows as
  // month, day, hour and minute.
  b.tiempo.Avanzar(3000);
  EXPECT_EQ(b.pc.Pedir("00001", "A", 18).substr(2, 8), "01080000");  // past midnight
  EXPECT_EQ(b.pc.Comando("00001", "1" "240230" "5" "083000").acuse, NAK);
  EXPECT_EQ(b.pc.Comando("00001", "1" "24031550830").acuse, NAK);  // one digit short
  // Neither refused command may leave a trace, so only the first setting is on record.
  EXPECT_EQ(b.Datos("1").puestasEnHora.size(), 1u);
}

TEST(Punches, lists_and_settings_are_kept_as_sent) {
  Banco b({Reloj(Modelo::KoraXl, "1")});
  // The stored text is what follows the command's own prefix: "400123" puts 00123 in "SUS", and
  // "X+T20000000002" puts 0000000002 in "T2". Messages are numbered from 1 but stored from 0, so
  // LM01 lands in mensajes[0].
  for (const char* cmd : {"3", "400123", "404567", "6", "X+T000001", "X+T20000000002", "E0Q", "E7A073010",
                          "LM01" "   BUEN DIA         ", "LT0000707", "HCLEARHORARIOS",
                          "HL01180077008000000000000000000000000", "HT1200123", "705", "T010"}) {
    EXPECT_EQ(b.pc.Comando("00001", cmd).acuse, ACK) << cmd;
  }
  const DatosReloj d = b.Datos("1");
  EXPECT_EQ(d.tarjetas.at("SUS"), (std::vector<std::string>{"00123", "04567"}));
  EXPECT_EQ(d.tarjetas.at("T0"), std::vector<std::string>{"00001"});
  EXPECT_EQ(d.tarjetas.at("T2"), std::vector<std::string>{"0000000002"});
  EXPECT_EQ(d.eventos, std::vector<std::string>{"7A073010"});
  EXPECT_EQ(d.mensajes[0], "   BUEN DIA         ");
  EXPECT_EQ(d.asignacionesMensaje, std::vector<std::string>{"0000707"});
  EXPECT_EQ(d.horarios, std::vector<std::string>{"01180077008000000000000000000000000"});
  EXPECT_EQ(d.horariosPorTarjeta, std::vector<std::string>{"1200123"});
  EXPECT_EQ(d.cacheo, 5);
  EXPECT_EQ(d.tiempoMinimo, 10);
  EXPECT_EQ(b.pc.Comando("00001", "4001X3").acuse, NAK);  // not a card number
  EXPECT_EQ(b.pc.Comando("00001", "LM16hola").acuse, NAK);  // there are 15 messages
  EXPECT_EQ(b.pc.Comando("00001", "Q").acuse, NAK);        // unknown command
}

TEST(Punches, employees_are_replaced_by_key_and_removed_by_it) {
  Banco b({Reloj(Modelo::Vorn, "1")});
  // The first ten characters are the key. Both records share it and differ only after it, so the
  // second must take the first one's place.
  const std::string uno = "1111111111AAA" + std::string(61, ' ');
  const std::string otro = "1111111111BBB" + std::string(61, ' ');
  EXPECT_EQ(b.pc.Comando("00001", "X5" + uno).acuse, ACK);
  EXPECT_EQ(b.pc.Comando("00001", "X5" + otro).acuse, ACK);
  EXPECT_EQ(b.Datos("1").empleados, std::vector<std::string>{otro});
  EXPECT_EQ(b.pc.Comando("00001", "X41111111111").acuse, ACK);
  EXPECT_TRUE(b.Datos("1").empleados.empty());
  EXPECT_EQ(b.pc.Comando("00001", "X60" + std::string("TICKET") + std::string(34, ' ')).acuse, ACK);
  EXPECT_EQ(b.Datos("1").ticket.at(0).substr(0, 6), "TICKET");
}

TEST(Punches, nw_card_list_written_to_memory_reads_back_as_the_enabled_table) {
  Banco b({Reloj(Modelo::Nwl1, "1")});
  // Each write puts one four-byte number in hex at the next multiple of four: 000000FF is 255 and
  // 00003039 is 12345. The FFFFFFFF written last does not show up as a card.
  EXPECT_EQ(b.pc.Comando("00001", "W0000000000FF").acuse, ACK);
  EXPECT_EQ(b.pc.Comando("00001", "W000400003039").acuse, ACK);
  EXPECT_EQ(b.pc.Comando("00001", "W0008FFFFFFFF").acuse, ACK);
  EXPECT_EQ(b.Datos("1").tarjetas.at("HAB"), (std::vector<std::string>{"255", "12345"}));
}

}  // namespace
}  // namespace vw::sim
