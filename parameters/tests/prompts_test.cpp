// What the answers to the option prompts and the technician's commands
// become.
#include <gtest/gtest.h>

#include <sstream>

#include "config/nw_parameter_block.h"
#include "parameters/option_prompts.h"
#include "parameters/technician_code.h"
#include "parameters/technician_commands.h"

namespace vw {
namespace {

using R = std::optional<std::string>;

TEST(Prompts, display_text) {
  // The answer is put in capitals and centred in 20 places: ABC leaves 17 blanks, 8 before and 9
  // after. Longer texts are cut at 20. An empty answer and a cancel both give no text at all,
  // rather than 20 blanks that would wipe the display.
  EXPECT_EQ(DisplayDeRespuesta(R("abc")), "        ABC         ");
  EXPECT_EQ(DisplayDeRespuesta(R(std::string(19, 'q'))), std::string(19, 'Q') + " ");
  EXPECT_EQ(DisplayDeRespuesta(R("abcdefghijklmnopqrstuvwxy")), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(DisplayDeRespuesta(R("")), std::nullopt);
  EXPECT_EQ(DisplayDeRespuesta(std::nullopt), std::nullopt);
}

// An answer as a test reads it: "-" nothing, "X" refused, or the value.
template <typename T>
std::string Leido(const Respondido<T>& r) {
  // The state is looked at before the value, which counts only for an accepted answer. An accepted
  // empty text reads as "", distinct from "-", and the special cards depend on that difference.
  if (r.estado == Respondido<T>::Nada) return "-";
  if (r.estado == Respondido<T>::Invalida) return "X";
  std::ostringstream o;
  o << r.valor;
  return o.str();
}

TEST(Prompts, numbers_as_typed) {
  struct Caso {
    const char* escrito;
    std::optional<double> numero;
  };
  // Blanks around the number are dropped, and a comma counts as the decimal point. The rest of the
  // text has to be digits to its end, so "12abc" and "1 2" are refused instead of read as 12 and
  // 1. Signs are refused too, even a plus. An empty text is the number 0, and each prompt decides
  // for itself what that means.
  for (const Caso& c : {Caso{"", 0.0}, Caso{" 12 ", 12.0}, Caso{"2,5", 2.5}, Caso{"2.5", 2.5}, Caso{".5", 0.5},
                        Caso{"abc", std::nullopt}, Caso{"-5", std::nullopt}, Caso{"+5", std::nullopt},
                        Caso{"12abc", std::nullopt}, Caso{"1.2.3", std::nullopt}, Caso{"1 2", std::nullopt},
                        Caso{".", std::nullopt}})
    EXPECT_EQ(NumeroEscrito(c.escrito), c.numero) << c.escrito;
}

TEST(Prompts, search_percentage_and_times) {
  struct Caso {
    R respuesta;
    const char* cacheo;
    const char* alarma;    // an empty answer changes nothing
    const char* apertura;  // an empty answer is 0
  };
  // The percentage stops at 100 and is rounded with halves going to the even number: 45.5 gives
  // 46, but 44.5 gives 44. Times stop at 127.5, which is 255 half seconds, the most one byte
  // holds. The second argument of TiempoDeRespuesta says whether an empty answer counts as 0 or as
  // no change.
  for (const Caso& c : {Caso{R("150"), "100", "127.5", "127.5"}, Caso{R(""), "0", "-", "0"},
                        Caso{R("45.5"), "46", "45.5", "45.5"}, Caso{R("44.5"), "44", "44.5", "44.5"},
                        Caso{R("2,5"), "2", "2.5", "2.5"}, Caso{R("-3"), "X", "X", "X"},
                        Caso{R("abc"), "X", "X", "X"}, Caso{std::nullopt, "-", "-", "-"}}) {
    SCOPED_TRACE(c.respuesta.value_or("(cancel)"));
    EXPECT_EQ(Leido(CacheoDeRespuesta(c.respuesta)), c.cacheo);
    EXPECT_EQ(Leido(TiempoDeRespuesta(c.respuesta, false)), c.alarma);
    EXPECT_EQ(Leido(TiempoDeRespuesta(c.respuesta, true)), c.apertura);
  }
}

TEST(Prompts, special_cards) {
  // A cancel or an empty answer clears the card; what cannot be written is
  // refused.
  struct Caso {
    R respuesta;
    const char* leido;
  };
  // The largest number taken is 16777215, 2^24 - 1, the same three-byte limit at which
  // ArmarComandosAplicar refuses a card. Stopping it here tells the operator at the prompt.
  for (const Caso& c : {Caso{std::nullopt, ""}, Caso{R(""), ""}, Caso{R("  "), ""}, Caso{R(" 1234 "), "1234"},
                        Caso{R("16777215"), "16777215"}, Caso{R("16777216"), "X"}, Caso{R("12a"), "X"},
                        Caso{R("-1"), "X"}})
    EXPECT_EQ(Leido(TarjetaEspecialDeRespuesta(c.respuesta)), c.leido) << c.respuesta.value_or("(cancel)");
}

TEST(Prompts, card_format_mask) {
  EXPECT_FALSE(MascaraValida("AB**"));
  EXPECT_TRUE(MascaraValida("AB***"));
}

TEST(Tecnico, access_code_of_the_day) {
  const FechaHora hoy{2025, 12, 13, 23, 59, 0};
  // Day, month and the last two digits of the year added up: 13 + 12 + 25 = 50.
  EXPECT_EQ(CodigoTecnicoDelDia(hoy), 13 + 12 + 25);
  EXPECT_TRUE(ClaveTecnicaCorrecta("50", hoy));
  EXPECT_TRUE(ClaveTecnicaCorrecta("0050", hoy));
  // What follows the leading number is not looked at, and zeros before it do not matter.
  EXPECT_TRUE(ClaveTecnicaCorrecta("50xyz", hoy));
  EXPECT_FALSE(ClaveTecnicaCorrecta("", hoy));
  EXPECT_FALSE(ClaveTecnicaCorrecta("51", hoy));
  // After midnight the kept code no longer opens the console.
  EXPECT_FALSE(ClaveTecnicaCorrecta("50", FechaHora{2025, 12, 14, 0, 0, 1}));
}

TEST(Tecnico, date_and_time_command) {
  // The command number 1 comes first, then year, month and day as 24 12 25, a single digit, the
  // time as 0830, and last the seconds, 41. The seconds are passed in because the operator types
  // only hours and minutes.
  EXPECT_EQ(ComandoFechaHora(R("25/12/2024 08:30"), 41).valor, "12412253083041");
  EXPECT_EQ(ComandoFechaHora(R(""), 0).estado, Entrada::Nada);
  EXPECT_EQ(ComandoFechaHora(std::nullopt, 0).estado, Entrada::Nada);
  // Having the right shape is not enough: 31 February and hour 25 are refused as well.
  for (const char* malo : {"31/02/2024 08:30", "25-12-2024", "25/12/2024 25:00", "hola"})
    EXPECT_EQ(ComandoFechaHora(R(malo), 0).estado, Entrada::Invalida) << malo;
}

TEST(Tecnico, card_numbers) {
  EXPECT_EQ(NumeroTarjeta(R("123"), 5).valor, "00123");
  EXPECT_EQ(NumeroTarjeta(R("123"), 6).valor, "000123");
  EXPECT_EQ(NumeroTarjeta(R("123"), 10).valor, "0000000123");
  // Zero, however many digits it is typed with, means no card, the same as an empty answer or a
  // cancel.
  for (const R& nada : {R("0"), R(""), R("000"), R(std::nullopt)})
    EXPECT_EQ(NumeroTarjeta(nada, 5).estado, Entrada::Nada);
  // A number wider than the field is refused, since cutting it would name another card.
  EXPECT_EQ(NumeroTarjeta(R("123456"), 5).estado, Entrada::Invalida);
  EXPECT_EQ(NumeroTarjeta(R("12a"), 5).estado, Entrada::Invalida);
}

TEST(Tecnico, search_and_minimum_time_digits) {
  // A typing mistake sends nothing: it is refused, never read as 0.
  struct Caso {
    R respuesta;
    const char* cacheo;
    const char* tmef;
  };
  // The same answer goes out in two notations: the search percentage as two decimal digits, the
  // minimum time as two hex digits, so 10 gives "10" and "0A". Their limits are 99 and 240 (F0).
  // Fractions are dropped. An empty answer sends 00 here; only a cancel sends nothing.
  for (const Caso& c : {Caso{R("5"), "05", "05"}, Caso{R("10"), "10", "0A"}, Caso{R("100"), "99", "64"},
                        Caso{R("150"), "99", "96"}, Caso{R("240"), "99", "F0"}, Caso{R("300"), "99", "F0"},
                        Caso{R("2,5"), "02", "02"}, Caso{R(""), "00", "00"}, Caso{R("abc"), "X", "X"},
                        Caso{R("-5"), "X", "X"}, Caso{R("x"), "X", "X"}, Caso{std::nullopt, "-", "-"}}) {
    SCOPED_TRACE(c.respuesta.value_or("(cancel)"));
    EXPECT_EQ(Leido(DigitosCacheo(c.respuesta)), c.cacheo);
    EXPECT_EQ(Leido(DigitosTmef(c.respuesta)), c.tmef);
  }
  EXPECT_EQ(CacheoNw(50), 127);
}

TEST(Tecnico, nw_blocks) {
  // Sixteen bytes: three groups of five and, last, the check byte at digits 30 and 31.
  const std::string bloque = "0081000000" "0081000000" "FFFFFFFFFF" "00";
  // The check byte is worked out after the pointers are cleared, because it covers bytes 0 to 14;
  // in the other order it would belong to the old contents.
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
