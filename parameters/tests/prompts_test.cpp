// What the answers to the option prompts and the technician's commands
// become.
#include <gtest/gtest.h>

#include "parameters/option_prompts.h"
#include "parameters/technician_code.h"
#include "parameters/technician_commands.h"

namespace vw {
namespace {

using R = std::optional<std::string>;

TEST(Prompts, display_text) {
  EXPECT_EQ(DisplayDeRespuesta(R("abc")), "        ABC         ");
  EXPECT_EQ(DisplayDeRespuesta(R(std::string(19, 'q'))), std::string(19, 'Q') + " ");
  EXPECT_EQ(DisplayDeRespuesta(R("abcdefghijklmnopqrstuvwxy")), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(DisplayDeRespuesta(R("")), std::nullopt);
  EXPECT_EQ(DisplayDeRespuesta(std::nullopt), std::nullopt);
}

TEST(Prompts, search_percentage_and_times) {
  EXPECT_EQ(CacheoDeRespuesta(R("150")), 100);
  EXPECT_EQ(CacheoDeRespuesta(R("")), 0);
  EXPECT_EQ(CacheoDeRespuesta(R("45.5")), 46);
  EXPECT_EQ(CacheoDeRespuesta(R("44.5")), 44);
  EXPECT_EQ(CacheoDeRespuesta(R("-3")), std::nullopt);
  EXPECT_EQ(CacheoDeRespuesta(std::nullopt), std::nullopt);

  EXPECT_EQ(TiempoDeRespuesta(R("2,5"), false), 2.5);
  EXPECT_EQ(TiempoDeRespuesta(R("200"), false), 127.5);
  EXPECT_EQ(TiempoDeRespuesta(R(""), false), std::nullopt);
  EXPECT_EQ(TiempoDeRespuesta(R(""), true), 0.0);
  EXPECT_EQ(TiempoDeRespuesta(R("-1"), true), std::nullopt);
  EXPECT_EQ(TiempoDeRespuesta(std::nullopt, true), std::nullopt);
}

TEST(Prompts, card_format_mask) {
  EXPECT_FALSE(MascaraValida("AB**"));
  EXPECT_TRUE(MascaraValida("AB***"));
}

TEST(Tecnico, access_code_of_the_day) {
  const FechaHora hoy{2025, 12, 13, 23, 59, 0};
  EXPECT_EQ(CodigoTecnicoDelDia(hoy), 13 + 12 + 25);
  EXPECT_TRUE(ClaveTecnicaCorrecta("50", hoy));
  EXPECT_TRUE(ClaveTecnicaCorrecta("0050", hoy));
  EXPECT_TRUE(ClaveTecnicaCorrecta("50xyz", hoy));
  EXPECT_FALSE(ClaveTecnicaCorrecta("", hoy));
  EXPECT_FALSE(ClaveTecnicaCorrecta("51", hoy));
  // After midnight the kept code no longer opens the console.
  EXPECT_FALSE(ClaveTecnicaCorrecta("50", FechaHora{2025, 12, 14, 0, 0, 1}));
}

TEST(Tecnico, date_and_time_command) {
  EXPECT_EQ(ComandoFechaHora(R("25/12/2024 08:30"), 41).texto, "12412253083041");
  EXPECT_EQ(ComandoFechaHora(R(""), 0).estado, Entrada::Nada);
  EXPECT_EQ(ComandoFechaHora(std::nullopt, 0).estado, Entrada::Nada);
  for (const char* malo : {"31/02/2024 08:30", "25-12-2024", "25/12/2024 25:00", "hola"})
    EXPECT_EQ(ComandoFechaHora(R(malo), 0).estado, Entrada::Invalida) << malo;
}

TEST(Tecnico, card_numbers) {
  EXPECT_EQ(NumeroTarjeta(R("123"), 5).texto, "00123");
  EXPECT_EQ(NumeroTarjeta(R("123"), 6).texto, "000123");
  EXPECT_EQ(NumeroTarjeta(R("123"), 10).texto, "0000000123");
  for (const R& nada : {R("0"), R(""), R("000"), R(std::nullopt)})
    EXPECT_EQ(NumeroTarjeta(nada, 5).estado, Entrada::Nada);
  EXPECT_EQ(NumeroTarjeta(R("123456"), 5).estado, Entrada::Invalida);
  EXPECT_EQ(NumeroTarjeta(R("12a"), 5).estado, Entrada::Invalida);
}

TEST(Tecnico, search_and_minimum_time_digits) {
  EXPECT_EQ(DigitosCacheo(R("5")).texto, "05");
  EXPECT_EQ(DigitosCacheo(R("100")).texto, "99");
  EXPECT_EQ(DigitosCacheo(R("150")).texto, "99");
  EXPECT_EQ(DigitosCacheo(R("")).texto, "00");
  EXPECT_EQ(DigitosCacheo(std::nullopt).estado, Entrada::Nada);
  EXPECT_EQ(DigitosTmef(R("10")).texto, "0A");
  EXPECT_EQ(DigitosTmef(R("240")).texto, "F0");
  EXPECT_EQ(DigitosTmef(R("300")).texto, "F0");
  EXPECT_EQ(DigitosTmef(R("2,5")).texto, "02");
  EXPECT_EQ(DigitosTmef(R("-1")).estado, Entrada::Invalida);
  EXPECT_EQ(CacheoNw(50), 127);
}

TEST(Tecnico, nw_blocks) {
  const std::string bloque = "0081000000" "0081000000" "FFFFFFFFFF" "00";
  const std::string borrado = ConChequeoNw(BorrarPunterosNw(bloque));
  EXPECT_EQ(borrado.substr(10, 10), "0081000000");
  // The check byte: 0x55 XOR bytes 0-14.
  int suma = 0x55;
  for (int k = 0; k < 15; ++k) suma ^= std::stoi(borrado.substr(static_cast<size_t>(2 * k), 2), nullptr, 16);
  EXPECT_EQ(std::stoi(borrado.substr(30, 2), nullptr, 16), suma);
  EXPECT_EQ(FijarByteNw(std::string(32, '0'), 2, "05").substr(4, 2), "05");
}

}  // namespace
}  // namespace vw
