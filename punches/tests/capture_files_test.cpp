// The files beside the punch file: the date check, split cards, the
// lost-punch file and the rejected lines.
#include "punches/capture_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"

namespace vw {
namespace {

TEST(CaptureFiles, date_check_accepts_only_real_dates_and_times) {
  EXPECT_TRUE(ValidarFyH("29/02/24 23:59"));
  EXPECT_FALSE(ValidarFyH("29/02/23 10:00"));
  EXPECT_FALSE(ValidarFyH("31/04/24 10:00"));
  EXPECT_FALSE(ValidarFyH("00/05/24 10:00"));
  EXPECT_FALSE(ValidarFyH("10/13/24 10:00"));
  EXPECT_FALSE(ValidarFyH("10/05/24 24:00"));
  EXPECT_FALSE(ValidarFyH("10/05/24 10:60"));
  EXPECT_FALSE(ValidarFyH("1A/05/24 10:00"));
}

TEST(CaptureFiles, split_cards_are_joined_and_a_lone_half_is_kept) {
  const std::vector<std::string> lineas{
      "01234 14/06/24 08:00   123 20", "56789 14/06/24 08:00   123 26",
      "00012 14/06/24 09:00   123 20", "00034 14/06/24 09:00   123 26", "00056 14/06/24 09:00   123 27",
      "99999 14/06/24 10:00   123 26",  // no punch line before it... but one is pending
      "04321 14/06/24 11:00   123 21"};
  const auto r = UnificarFichadas(lineas, 5);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0], "0123456789 14/06/24 08:00   123 20");
  EXPECT_EQ(r[1], "0001200034 14/06/24 09:00   123 20");
  EXPECT_EQ(r[2], "0001200056 14/06/24 09:00   123 20");
  EXPECT_EQ(r[3], "0001299999 14/06/24 10:00   123 20");
  // The last punch line got no second half: kept rather than lost.
  EXPECT_EQ(r[4], "04321 14/06/24 11:00   123 21");
  EXPECT_TRUE(UnificarFichadas({"56789 14/06/24 08:00   123 26"}, 5).empty());
}

TEST(CaptureFiles, lost_lines_of_a_clock_are_found_by_its_number) {
  EXPECT_TRUE(LineaDelReloj("01234 14/06/24 08:00   123 20", "00123"));
  EXPECT_TRUE(LineaDelReloj("01234 14/06/24 08:00 00123 20", "00123"));
  EXPECT_TRUE(LineaDelReloj("0000001234 14/06/24 08:00 00123 20 $5", "00123"));
  EXPECT_FALSE(LineaDelReloj("01234 14/06/24 08:00   456 20", "00123"));
  EXPECT_FALSE(LineaDelReloj("00123 14/06/24 08:00   456 20", "00123"));
  EXPECT_FALSE(LineaDelReloj("basura", "00123"));
}

TEST(CaptureFiles, lost_lines_leave_the_file_only_when_kept_elsewhere) {
  EntornoPrueba ep;
  const std::string a1 = "01234 14/06/24 08:00   123 20", a2 = "05555 14/06/24 09:00 00123 20";
  const std::string b1 = "07777 14/06/24 08:00   456 20";
  ASSERT_TRUE(EscribirLineas(ep.entorno.Archivo("Perdidas.txt"), {a1, b1, a2}));
  const Perdidas p = LeerPerdidas(ep.entorno, "00123");
  EXPECT_EQ(p.propias, (std::vector<std::string>{a1, a2}));
  // Reading them changes nothing on disk.
  EXPECT_EQ(ep.Leer("Perdidas.txt"), a1 + "\r\n" + b1 + "\r\n" + a2 + "\r\n");

  // The capture failed again: the other clock's lines, then the capture.
  const std::string nueva = "08888 15/06/24 07:00   123 20";
  ASSERT_TRUE(GuardarEnPerdidas(ep.entorno, "00123", p.propias, {a1, a2, nueva}));
  EXPECT_EQ(ep.Leer("Perdidas.txt"), b1 + "\r\n" + a1 + "\r\n" + a2 + "\r\n" + nueva + "\r\n");

  // The capture reached the punch file: they go; an emptied file goes too.
  ASSERT_TRUE(QuitarDePerdidas(ep.entorno, "00123", {a1, a2, nueva}));
  EXPECT_EQ(ep.Leer("Perdidas.txt"), b1 + "\r\n");
  ASSERT_TRUE(QuitarDePerdidas(ep.entorno, "00456", {b1}));
  EXPECT_FALSE(ep.Existe("Perdidas.txt"));
}

TEST(CaptureFiles, a_repeated_lost_line_leaves_once_for_each_time_the_capture_held_it) {
  // Two punches of one card in one minute are two lines alike: each is a
  // punch, and only as many go as were kept elsewhere.
  EntornoPrueba ep;
  const std::string a = "01234 14/06/24 08:00   123 20", b = "07777 14/06/24 08:00   456 20";
  ASSERT_TRUE(EscribirLineas(ep.entorno.Archivo("Perdidas.txt"), {a, b, a, b, a}));
  ASSERT_TRUE(QuitarDePerdidas(ep.entorno, "00123", {a, a}));
  EXPECT_EQ(ep.Leer("Perdidas.txt"), b + "\r\n" + b + "\r\n" + a + "\r\n");
  ASSERT_TRUE(GuardarEnPerdidas(ep.entorno, "00123", {a}, {a, a}));
  EXPECT_EQ(ep.Leer("Perdidas.txt"), b + "\r\n" + b + "\r\n" + a + "\r\n" + a + "\r\n");
}

// Two clocks report 00888, on lines L1 and L2: their lost lines carry the
// same clock field, so each clock's are kept under its line, and each takes
// back its own alone, the same punch on both included. Lines of no line (an
// earlier version's) are either's. Lines of a line no configured clock has
// are taken by none, also by a clock now alone with the serial (they may be
// a clock's taken out for a while), and said to it, until a move says
// whose they are.
TEST(CaptureFiles, lost_lines_of_two_clocks_of_one_serial_are_each_kept_under_its_line) {
  EntornoPrueba ep;
  RelojSinBorrar a("00888"), b("00888"), tercero("00888"), solo("00888");
  a.linea = "L1";
  a.otras = {"L2"};
  b.linea = "L2";
  b.otras = {"L1"};
  tercero.linea = "L3";
  tercero.otras = {"L1", "L2"};
  solo.linea = "L3";
  const std::string anterior = "00001 14/06/24 07:00   888 20", a1 = "01234 14/06/24 08:00   888 20",
                    comun = "05555 14/06/24 09:00   888 20", b1 = "07777 14/06/24 08:00   888 20";
  ASSERT_TRUE(EscribirLineas(ep.entorno.Archivo("Perdidas.txt"), {anterior}));
  ASSERT_TRUE(GuardarEnPerdidas(ep.entorno, a, {}, {a1, comun}));
  ASSERT_TRUE(GuardarEnPerdidas(ep.entorno, b, {}, {b1, comun}));
  EXPECT_EQ(ep.Leer("Perdidas.txt"), anterior + "\r\n*00888\tL1\r\n" + a1 + "\r\n" + comun + "\r\n*00888\tL2\r\n" +
                                         b1 + "\r\n" + comun + "\r\n");
  EXPECT_EQ(LeerPerdidas(ep.entorno, a).propias, (std::vector<std::string>{anterior, a1, comun}));
  EXPECT_EQ(LeerPerdidas(ep.entorno, b).propias, (std::vector<std::string>{anterior, b1, comun}));
  EXPECT_EQ(LeerPerdidas(ep.entorno, tercero).propias, std::vector<std::string>{anterior});
  EXPECT_EQ(LeerPerdidas(ep.entorno, solo).propias, std::vector<std::string>{anterior});
  // The clock now alone with the serial is told of both, as they may be its
  // own; the clocks of lines L1 and L2 are configured, and take their own.
  const auto dichas = PerdidasSinDueno(ep.entorno, solo);
  ASSERT_EQ(dichas.size(), 2u);
  EXPECT_EQ(dichas[0].linea, "L1");
  EXPECT_EQ(dichas[0].lineas, 2);
  EXPECT_EQ(dichas[1].linea, "L2");
  EXPECT_EQ(dichas[1].lineas, 2);
  for (const RelojSinBorrar& r : {a, tercero}) EXPECT_TRUE(PerdidasSinDueno(ep.entorno, r).empty());
  // The read that finds a clock's own lines tells the same.
  for (const RelojSinBorrar& r : {a, b, tercero, solo})
    EXPECT_EQ(LeerPerdidas(ep.entorno, r).sinDueno, PerdidasSinDueno(ep.entorno, r));
  // A swap of the two clocks' lines, told at once: each keeps its own.
  ASSERT_TRUE(MudarPerdidas(ep.entorno, {{"00888", "L1", "L2"}, {"00888", "L2", "L1"}}));
  EXPECT_EQ(LeerPerdidas(ep.entorno, b).propias, (std::vector<std::string>{anterior, a1, comun}));
  ASSERT_TRUE(MudarPerdidas(ep.entorno, {{"00888", "L1", "L2"}, {"00888", "L2", "L1"}}));

  // B's capture reached its punch file: its lines go, A's stay whole.
  ASSERT_TRUE(QuitarDePerdidas(ep.entorno, b, LeerPerdidas(ep.entorno, b).propias));
  EXPECT_EQ(ep.Leer("Perdidas.txt"), "*00888\tL1\r\n" + a1 + "\r\n" + comun + "\r\n");
  // A's failed again: its lines, and the new one, stay under its line.
  const std::string nueva = "08888 15/06/24 07:00   888 20";
  ASSERT_TRUE(GuardarEnPerdidas(ep.entorno, a, {a1, comun}, {a1, comun, nueva}));
  EXPECT_EQ(LeerPerdidas(ep.entorno, b).propias, std::vector<std::string>{});
  ASSERT_TRUE(QuitarDePerdidas(ep.entorno, a, {a1, comun, nueva}));
  EXPECT_FALSE(ep.Existe("Perdidas.txt"));
}

TEST(CaptureFiles, an_unreadable_lost_punch_file_is_never_replaced) {
  EntornoPrueba ep;
  std::filesystem::create_directory(ep.entorno.Archivo("Perdidas.txt"));
  EXPECT_FALSE(GuardarEnPerdidas(ep.entorno, "00123", {}, {"01234 14/06/24 08:00   123 20"}));
  EXPECT_FALSE(QuitarDePerdidas(ep.entorno, "00123", {"x"}));
}

TEST(CaptureFiles, rejected_lines_are_filed_under_a_header) {
  EntornoPrueba ep;
  ASSERT_TRUE(GuardarBadFichadas(ep.entorno, "00123", {2024, 6, 15, 10, 5, 9}, {"00001 31/04/24 08:00   123 20"}));
  EXPECT_EQ(ep.Leer("BadRegis.txt"),
            "-- Serie: 00123\r\n-- Comunicaci\xF3n: 15/06/2024 10:05:09\r\n00001 31/04/24 08:00   123 20\r\n\r\n");
  ASSERT_TRUE(GuardarBadFichadas(ep.entorno, "00123", {2024, 6, 15, 10, 5, 9}, {}));
  EXPECT_TRUE(AgregarHistorico(ep.entorno, "ACU\\", {"a"}));
  EXPECT_EQ(ep.Leer("ACU/Historic.txt"), "a\r\n");
}

}  // namespace
}  // namespace vw
