/*
 * Checks how captured clock lines are sorted into one file per calendar day. Two plain tests cover
 * the pure steps: reading a day code from a line and rewriting its card number. The fixture tests
 * then run AcumularPorDia on a capture file written into a test environment and compare its
 * returned counters with what is on disk. A line ends up in a daily file, in "OtroDia.txt" when it
 * has no usable day file, or is counted lost when neither can be written.
 */
#include "punches/daily_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/date_time.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"

namespace vw {
namespace {

// Folder prefix handed to AcumularPorDia, relative to the environment; the checks below reach the
// same folder as "ACU/".
constexpr std::string_view kACU = "ACU\\";

struct DiariosTest : ::testing::Test {
  EntornoPrueba p;

  // Writes the capture under one fixed name, so a second call in the same test replaces the first
  // capture. The check is EXPECT rather than ASSERT because a fatal assertion cannot be used in a
  // function that returns a value.
  std::filesystem::path Captura(const std::vector<std::string>& lineas) {
    const auto ruta = p.entorno.Archivo("RelojTmp.txt");
    EXPECT_TRUE(EscribirLineas(ruta, lineas));
    return ruta;
  }
  // A file that cannot be read comes back as an empty list, so a missing file and an empty one
  // look alike here; tests that care about the difference ask Existe.
  std::vector<std::string> Lineas(std::string_view nombre) {
    return LeerLineas(p.entorno.Archivo(nombre)).value_or(std::vector<std::string>{});
  }
  // With the error_code overload a missing folder gives an empty list instead of an exception.
  // Directory order is unspecified, hence the sort before comparing.
  std::vector<std::string> ArchivosACU() {
    std::vector<std::string> v;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(p.temporal.Ruta() / "ACU", ec))
      v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }
};

TEST(DiaDeCaptura, names_a_day_only_from_a_real_calendar_date) {
  struct Caso {
    std::string linea;
    std::optional<std::string> dia;
  };
  // The day code is year, month, day, so 17/05/24 becomes "240517" and names sort by date within a
  // century. This code becomes part of a file name, which is why anything but a real date must
  // give nullopt.
  const std::vector<Caso> casos = {
      {"01234 17/05/24 08:03 00012 20", "240517"},
      {"0000000001 29/02/24 08:03 00012 20", "240229"},  // leap year
      {"1 29/02/00 08:03 00012 20", "000229"},           // 2000 was a leap year
      {"1 31/12/99 23:59 00012 20", "991231"},           // 1999
      {"1 17/05/24", "240517"},                          // nothing after the date
      {"1 29/02/23 08:03 00012 20", std::nullopt},
      {"1 00/05/24 08:03 00012 20", std::nullopt},
      {"1 32/05/24 08:03 00012 20", std::nullopt},
      {"1 31/04/24 08:03 00012 20", std::nullopt},
      {"1 17/00/24 08:03 00012 20", std::nullopt},
      {"1 17/13/24 08:03 00012 20", std::nullopt},
      {"1 1a/05/24 08:03 00012 20", std::nullopt},
      {"1 17-05-24 08:03 00012 20", std::nullopt},
      {"1 ../../.. 08:03 00012 20", std::nullopt},       // would climb out of the folder
      {"1 17/05/2", std::nullopt},                       // cut short
      {"0123417/05/24", std::nullopt},                   // no blank
      {"", std::nullopt},
  };
  for (const auto& c : casos) EXPECT_EQ(DiaDeCaptura(c.linea), c.dia) << c.linea;
}

TEST(LineaAcumulada, widens_the_card_to_ten_and_keeps_the_rest_unchanged) {
  // Short cards are padded with zeros on the left and long ones keep their last ten digits:
  // "01234" becomes "0000001234", while "123456789012" loses its leading "12". Without a blank
  // there is no end to the card, so the result is nullopt.
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"01234 17/05/24 08:03 00012 20", "0000001234 17/05/24 08:03 00012 20"},
      {"123456789012 17/05/24 08:03 00012 20", "3456789012 17/05/24 08:03 00012 20"},
      {"1234567890 17/05/24 08:03 00012 20", "1234567890 17/05/24 08:03 00012 20"},
      {"00077 17/05/24 12:30 00012 01 $4.50", "0000000077 17/05/24 12:30 00012 01 $4.50"},
      {"00077 17/05/24 12:30 00012 0102", "0000000077 17/05/24 12:30 00012 0102"},
  };
  for (const auto& [captura, diaria] : casos) EXPECT_EQ(LineaAcumulada(captura), diaria) << captura;
  EXPECT_EQ(LineaAcumulada("sinblanco"), std::nullopt);
}

TEST_F(DiariosTest, splits_lines_by_their_own_date_in_file_order) {
  const auto captura = Captura({
      "01234 16/05/24 08:00 00012 20",
      "01234 17/05/24 08:03 00012 20",
      "00077 16/05/24 09:00 00012 21",
      "01234 18/05/24 07:59 00012 20",
      "00077 17/05/24 17:05 00012 20",
  });
  const auto r = AcumularPorDia(p.entorno, captura, 3, kACU);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.lineasEnDiarios, 5);
  EXPECT_EQ(r.lineasEnOtroDia, 0);
  EXPECT_EQ(ArchivosACU(), (std::vector<std::string>{"MN240516.ACU", "MN240517.ACU", "MN240518.ACU"}));
  EXPECT_EQ(Lineas("ACU/MN240516.ACU"), (std::vector<std::string>{
                                            "0000001234 16/05/24 08:00 00012 20",
                                            "0000000077 16/05/24 09:00 00012 21"}));
  EXPECT_EQ(Lineas("ACU/MN240517.ACU"), (std::vector<std::string>{
                                            "0000001234 17/05/24 08:03 00012 20",
                                            "0000000077 17/05/24 17:05 00012 20"}));
  // Read as raw text to pin down the CRLF line ending, which the line-by-line comparisons do not
  // show.
  EXPECT_EQ(p.Leer("ACU/MN240518.ACU"), "0000001234 18/05/24 07:59 00012 20\r\n");
  EXPECT_FALSE(p.Existe("OtroDia.txt"));

  // A second run appends; a canteen clock writes the MC files.
  AcumularPorDia(p.entorno, captura, 3, kACU);
  EXPECT_EQ(Lineas("ACU/MN240518.ACU").size(), 2u);
  AcumularPorDia(p.entorno, captura, 8192 + 3, kACU);
  // The MC files start empty, so the counts are those of a single run: two lines for the 16th and
  // one for the 18th.
  EXPECT_EQ(Lineas("ACU/MC240516.ACU").size(), 2u);
  EXPECT_EQ(Lineas("ACU/MC240518.ACU").size(), 1u);
}

TEST_F(DiariosTest, lines_without_a_valid_date_go_to_OtroDia_and_the_error_log_never_to_a_file_named_from_them) {
  const auto captura = Captura({
      "01234 17/05/24 08:03 00012 20",
      "01234 45/13/24 08:03 00012 20",
      "01234 ../../.. 08:03 00012 20",
      "",
      "   ",
      "garbage",
  });
  const auto r = AcumularPorDia(p.entorno, captura, 3, kACU);
  EXPECT_TRUE(r.ok);  // every line is where it belongs
  // Six lines go in but only four are counted: the empty line and the one of blanks are skipped
  // without being stored or logged.
  EXPECT_EQ(r.lineasEnDiarios, 1);
  EXPECT_EQ(r.lineasEnOtroDia, 3);
  EXPECT_EQ(r.lineasSinFecha, 3);
  EXPECT_EQ(ArchivosACU(), std::vector<std::string>{"MN240517.ACU"});
  // Lines with a card are still widened to ten digits here; "garbage" has no blank to split at, so
  // it is kept as it came.
  EXPECT_EQ(Lineas("OtroDia.txt"), (std::vector<std::string>{
                                       "0000001234 45/13/24 08:03 00012 20",
                                       "0000001234 ../../.. 08:03 00012 20",
                                       "garbage"}));
  const auto errores = Lineas("VornWin.Err");
  ASSERT_EQ(errores.size(), 3u);
  // Line numbers in the log count from 1, so the first bad line is number 2. The byte 0xED is the
  // accented i in Windows-1252, the encoding expected in the log.
  EXPECT_NE(errores[0].find("l\xEDnea 2"), std::string::npos) << errores[0];
  EXPECT_NE(errores[0].find(", en rutina: AcumularPorDia"), std::string::npos) << errores[0];
}

TEST_F(DiariosTest, days_past_the_hundredth_go_to_OtroDia_and_an_empty_OtroDia_is_removed) {
  std::vector<std::string> lineas;
  FechaHora d{2024, 1, 1};
  // Yields 101 consecutive days, one more than the hundred daily files a single run will fill.
  for (int i = 0; i < 101; ++i, d = SumarDias(d, 1))
    lineas.push_back("00001 " + Format(d, "dd/MM/yy") + " 08:00 00012 20");
  lineas.push_back("00002 01/01/24 09:00 00012 20");  // a day that has its file
  const std::string dia101 = lineas[100];
  lineas.push_back(dia101);  // the 101st day again
  const auto captura = Captura(lineas);

  const auto r = AcumularPorDia(p.entorno, captura, 3, kACU);
  // Running past the limit is not a failure: the overflow lines are stored, only elsewhere. The
  // later line for 1 January still reaches its own file, because that day already holds one of the
  // hundred places.
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(ArchivosACU().size(), 100u);
  EXPECT_EQ(Lineas("ACU/MN240101.ACU").size(), 2u);
  // January, February and March 2024 have 31 + 29 + 31 = 91 days, so day 101 is 10 April.
  EXPECT_FALSE(p.Existe("ACU/MN240410.ACU"));  // day 101: 10 April 2024
  EXPECT_EQ(Lineas("OtroDia.txt"), (std::vector<std::string>{
                                       "0000000001 10/04/24 08:00 00012 20",
                                       "0000000001 10/04/24 08:00 00012 20"}));

  // A run that needs no overflow leaves no empty "OtroDia.txt" behind.
  std::filesystem::remove(p.entorno.Archivo("OtroDia.txt"));
  p.Escribir("OtroDia.txt", "");
  AcumularPorDia(p.entorno, Captura({"00001 17/05/24 08:00 00012 20"}), 3, kACU);
  EXPECT_FALSE(p.Existe("OtroDia.txt"));
}

TEST_F(DiariosTest, missing_capture_file_touches_nothing) {
  p.Escribir("OtroDia.txt", "");
  const auto r = AcumularPorDia(p.entorno, p.entorno.Archivo("RelojTmp.txt"), 3, kACU);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.lineasEnDiarios + r.lineasEnOtroDia, 0);
  // With no capture to read, the run ends before the clean-up that would remove an empty
  // "OtroDia.txt", and it logs nothing.
  EXPECT_TRUE(p.Existe("OtroDia.txt"));
  EXPECT_FALSE(p.Existe("VornWin.Err"));
}

TEST_F(DiariosTest, an_existing_daily_file_is_found_whatever_its_case) {
  p.Escribir("acu/mn240517.acu", "0000000001 17/05/24 07:00 00012 20\r\n");
  AcumularPorDia(p.entorno, Captura({"00002 17/05/24 08:00 00012 20"}), 3, kACU);
  // These checks need a case-sensitive file system, where "ACU" and "acu" are different folders.
  EXPECT_FALSE(std::filesystem::exists(p.temporal.Ruta() / "ACU"));
  EXPECT_EQ(Lineas("acu/mn240517.acu").size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(p.temporal.Ruta() / "acu" / "MN240517.ACU"));
}

TEST_F(DiariosTest, a_daily_file_that_cannot_be_written_is_a_failure_and_its_lines_go_to_OtroDia) {
  // A directory holding the daily file's name makes opening it for writing fail, while the file
  // for the 16th can still be written.
  std::filesystem::create_directories(p.temporal.Ruta() / "ACU" / "MN240517.ACU");  // not a file
  const auto r = AcumularPorDia(p.entorno,
                                Captura({"00001 16/05/24 08:00 00012 20", "00001 17/05/24 08:00 00012 20"}),
                                3, kACU);
  // A daily file that fails makes the whole run not ok, even though its line was saved in
  // "OtroDia.txt" and nothing was lost.
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.lineasEnDiarios, 1);
  EXPECT_EQ(r.lineasEnOtroDia, 1);
  EXPECT_EQ(r.lineasPerdidas, 0);
  EXPECT_EQ(Lineas("OtroDia.txt"), std::vector<std::string>{"0000000001 17/05/24 08:00 00012 20"});
  EXPECT_EQ(Lineas("VornWin.Err").size(), 1u);

  // When "OtroDia.txt" cannot take them either, the lines are counted lost.
  std::filesystem::remove(p.entorno.Archivo("OtroDia.txt"));
  // The same trick blocks the fallback; the file left by the first run has to be removed first,
  // and the directory in place of the daily file is still there.
  std::filesystem::create_directory(p.entorno.Archivo("OtroDia.txt"));
  const auto r2 = AcumularPorDia(p.entorno, Captura({"00001 17/05/24 08:00 00012 20"}), 3, kACU);
  EXPECT_FALSE(r2.ok);
  EXPECT_EQ(r2.lineasPerdidas, 1);
}

}  // namespace
}  // namespace vw
