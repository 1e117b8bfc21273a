// Identification, status and addressing, through the tiny PC side.
#include <gtest/gtest.h>

#include "tools/clocksim/hex.h"
#include "tools/clocksim/tests/pc_side.h"

namespace vw::sim {
namespace {

using prueba::Banco;
using prueba::Reloj;

TEST(Identification, each_model_answers_a_with_its_letters_time_and_serial) {
  struct Caso {
    Modelo modelo;
    const char* letras;
    bool contestaB;  // the PC asks "B" after M, B, H, A or 3; the clock answers it anyway
  };
  const Caso casos[] = {
      {Modelo::Kora, "A0", true},  {Modelo::KoraXl, "H0", true}, {Modelo::Vorn, "A5", true},
      {Modelo::Vrn8, "C5", true},  {Modelo::Px, "HA", true},     {Modelo::R57, "3A", true},
      {Modelo::Pz, "M8", true},    {Modelo::Nwc1, "CO", true},   {Modelo::Nwl1, "LO", true},
      {Modelo::Nwm1, "MO", true},
  };
  for (const auto& c : casos) {
    Banco b({Reloj(c.modelo, "123")});
    // 18 characters: STX, two letters, MMddhhmm of the clock, serial, ETX, check.
    EXPECT_EQ(b.pc.Pedir("00123", "A", 18), std::string(c.letras) + "03150830" + "00123")
        << NombreModelo(c.modelo);
    EXPECT_EQ(b.pc.Pedir("00123", "B", 18).size(), 15u) << NombreModelo(c.modelo);
  }
}

TEST(Identification, status_carries_memory_state_last_erase_and_record_count) {
  ConfiguracionReloj c = Reloj(Modelo::Vorn, "00123", 12);
  c.ultimoBorrado = FechaHora{2024, 3, 10, 17, 45, 0};
  Banco b({c});
  const std::string estado = b.pc.Pedir("00123", "B", 18);
  ASSERT_EQ(estado.size(), 15u);
  EXPECT_EQ(estado[1], '0');                    // sound memory
  EXPECT_EQ(estado.substr(2, 8), "03101745");   // last erase MMddhhmm
  EXPECT_EQ(estado.substr(11, 4), "0012");      // punches held

  b.sim.CambiarFallas("00123", [](FallasReloj& f) { f.errorMemoria = true; });
  EXPECT_EQ(b.pc.Pedir("00123", "B", 18)[1], '2');
}

TEST(Identification, split_card_clock_announces_two_records_per_punch) {
  ConfiguracionReloj c = Reloj(Modelo::Vorn, "7", 6);
  c.identificacion = "A8";
  Banco b({c});
  EXPECT_EQ(b.pc.Pedir("00007", "B", 18).substr(11, 4), "0012");
}

TEST(Identification, nw_memory_fault_shows_in_the_identification) {
  ConfiguracionReloj c = Reloj(Modelo::Nwl1, "55");
  c.fallasIniciales.errorMemoria = true;
  c.fallasIniciales.tipoErrorNw = "02";
  Banco b({c});
  const std::string id = b.pc.Pedir("00055", "A", 18);
  EXPECT_EQ(id.substr(0, 4), "LE02");  // letter 2 not "O", the kind in letters 3-4
  EXPECT_EQ(id.substr(10, 5), "00055");
}

TEST(Identification, clocks_sharing_a_line_answer_only_their_own_address) {
  Banco b({Reloj(Modelo::Kora, "101"), Reloj(Modelo::KoraXl, "102")});
  EXPECT_EQ(b.pc.Pedir("00102", "A", 18).substr(0, 2), "H0");
  EXPECT_EQ(b.pc.Pedir("00101", "A", 18).substr(0, 2), "A0");
  EXPECT_EQ(b.pc.Comando("00103", "A", 100).acuse, 0);  // nobody there: silence
  EXPECT_EQ(b.Datos("101").comandosTotales, 1u);
  EXPECT_EQ(b.Datos("102").comandosTotales, 1u);
}

// A PC that does not know the serial yet (VornWin's default clocks file)
// frames to "_____": the first clock of the line answers, with its serial,
// unless the line is told not to.
TEST(Identification, the_first_clock_answers_the_address_of_an_unknown_serial) {
  Banco b({Reloj(Modelo::Vorn, "123", 5), Reloj(Modelo::Kora, "124")});
  EXPECT_EQ(b.pc.Pedir("_____", "A", 18), "A503150830" "00123");
  EXPECT_EQ(b.pc.Pedir("_____", "B", 18).substr(11, 4), "0005");
  EXPECT_EQ(b.Datos("123").comandosTotales, 2u);
  EXPECT_EQ(b.Datos("124").comandosTotales, 0u);

  Banco sin({Reloj(Modelo::Vorn, "123")}, {}, 0, false);
  EXPECT_EQ(sin.pc.Comando("_____", "A", 100).acuse, 0);  // silence
}

TEST(Identification, module_answers_at_99999_and_shows_the_clock_in_its_memory) {
  ConfiguracionReloj c = Reloj(Modelo::Vorn, "00321", 4);
  c.detrasDeModulo = true;
  Banco b({c});
  // 48 bytes at 0x1A00: identification at characters 2-16, status at 18-32.
  std::string area;
  for (const char* d : {"91A00", "91A10", "91A20"}) {
    const auto hex = b.pc.Pedir("99999", d, 35);
    ASSERT_EQ(hex.size(), 32u) << d;
    area += *BytesDeHex(hex);
  }
  EXPECT_EQ(area.substr(1, 15), "A50315083000321");
  EXPECT_EQ(area.substr(17, 2), "00");
  EXPECT_EQ(area.substr(28, 4), "0004");
  // 5 bytes at 0x1FE0: the serial the module holds.
  EXPECT_EQ(BytesDeHex(b.pc.Pedir("99999", "91FE0", 35))->substr(0, 5), "00321");
  // Over the network the frames carry the clock's own serial; it answers too.
  EXPECT_EQ(b.pc.Pedir("00321", "91FE0", 35).substr(0, 10), "3030333231");
}

TEST(Identification, unconfigured_module_holds_another_serial) {
  ConfiguracionReloj c = Reloj(Modelo::Kora, "00321");
  c.detrasDeModulo = true;
  c.serieEnModulo = "777";
  Banco b({c});
  EXPECT_EQ(BytesDeHex(b.pc.Pedir("99999", "91FE0", 35))->substr(0, 5), "00777");
}

TEST(Identification, line_refuses_repeated_serials_and_two_modules) {
  TiempoFalso t;
  SimuladorRelojes sim(t);
  ConfiguracionLinea l;
  l.relojes = {Reloj(Modelo::Kora, "1"), Reloj(Modelo::Vorn, "00001")};
  EXPECT_FALSE(sim.AgregarLinea(l).ok);
  l.relojes = {Reloj(Modelo::Kora, "1"), Reloj(Modelo::Vorn, "2")};
  l.relojes[0].detrasDeModulo = l.relojes[1].detrasDeModulo = true;
  EXPECT_FALSE(sim.AgregarLinea(l).ok);
  l.relojes = {Reloj(Modelo::Kora, "12a")};
  EXPECT_FALSE(sim.AgregarLinea(l).ok);
  l.relojes = {Reloj(Modelo::Kora, "99999")};
  EXPECT_FALSE(sim.AgregarLinea(l).ok);
}

}  // namespace
}  // namespace vw::sim
