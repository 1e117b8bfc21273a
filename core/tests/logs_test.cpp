/*
 * Tests the trace and error logs in a temporary program folder with a fake clock, comparing the
 * files byte by byte. They cover the format of the lines, the trimming that only the trace log
 * gets, and the false result when a log cannot be written. Every test builds its own
 * EntornoPrueba, so neither files nor time pass from one to the next. The two tests around the
 * size limit share LogDeLineas, whose argument decides on which side of it the file falls.
 */
#include "core/logs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/error_texts.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"

namespace vw {
namespace {

// 2024-01-01 08:00:00 is the fake clock's start.
constexpr const char* kMarca = "01/01/2024 08:00:00";

std::string Linea(char c, size_t largo) { return std::string(largo, c); }

TEST(GrabarTrace, appends_stamped_lines_even_for_an_empty_text) {
  EntornoPrueba p;
  ASSERT_TRUE(GrabarTrace(p.entorno, "Inicio VornWin"));
  // 61000 milliseconds take the stamp from 08:00:00 to 08:01:01, so the second line proves the
  // time is read at each call.
  p.tiempo.Avanzar(61000);
  ASSERT_TRUE(GrabarTrace(p.entorno, ""));
  EXPECT_EQ(p.Leer("Trace.Txt"),
            std::string(kMarca) + ": Inicio VornWin\r\n01/01/2024 08:01:01: \r\n");
}

TEST(GrabarTrace, appends_to_an_existing_log_spelled_in_another_case) {
  EntornoPrueba p;
  p.Escribir("TRACE.TXT", "old\r\n");
  ASSERT_TRUE(GrabarTrace(p.entorno, "x"));
  EXPECT_EQ(p.Leer("TRACE.TXT"), std::string("old\r\n") + kMarca + ": x\r\n");
  // One directory entry shows that the existing file was used and no second one was made under the
  // usual spelling.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(p.temporal.Ruta()),
                          std::filesystem::directory_iterator()),
            1);
}

// A log of 161 lines of 60 characters (62 bytes each with CR LF) and a short
// last line of `cola` characters.
std::string LogDeLineas(size_t cola) {
  // The full lines take 161 x 62 = 9982 bytes and the last one cola + 2, so 17 gives 10001 and 16
  // gives 10000.
  std::string log;
  for (int i = 1; i <= 161; ++i) {
    // The number tells which lines survive a trim; the dots fill up to 60 whether it has one digit
    // or three.
    std::string linea = std::to_string(i);
    linea += Linea('.', 60 - linea.size());
    log += linea + "\r\n";
  }
  return log + Linea('z', cola) + "\r\n";
}

TEST(GrabarTrace, a_log_over_10000_bytes_loses_its_oldest_5000_characters) {
  EntornoPrueba p;
  const std::string log = LogDeLineas(17);
  ASSERT_EQ(log.size(), 10001u);
  p.Escribir("Trace.Txt", log);

  ASSERT_TRUE(GrabarTrace(p.entorno, "nuevo"));

  // 84 lines x 60 = 5040 >= 5000: lines 1 to 84 go, line 85 comes first.
  const auto lineas = PartirLineas(p.Leer("Trace.Txt"));
  // 77 full lines, the short one and the new one. Line breaks do not count towards the 5000: with
  // them, 81 lines (5022) would have been enough.
  ASSERT_EQ(lineas.size(), 161u - 84u + 1u + 1u);
  EXPECT_EQ(lineas.front().substr(0, 3), "85.");
  EXPECT_EQ(lineas[lineas.size() - 2], Linea('z', 17));
  EXPECT_EQ(lineas.back(), std::string(kMarca) + ": nuevo");
  // 77 x 62 = 4774, plus 19 for the short line and 28 for the new one with its CR LF: 4821 bytes.
  EXPECT_EQ(p.Leer("Trace.Txt").size(), 77u * 62u + 19u + lineas.back().size() + 2u);
}

// Trimming starts above 10000 bytes, not at it.
TEST(GrabarTrace, a_log_of_exactly_10000_bytes_is_not_trimmed) {
  EntornoPrueba p;
  const std::string log = LogDeLineas(16);
  ASSERT_EQ(log.size(), 10000u);
  p.Escribir("Trace.Txt", log);
  ASSERT_TRUE(GrabarTrace(p.entorno, "nuevo"));
  EXPECT_EQ(p.Leer("Trace.Txt"), log + kMarca + ": nuevo\r\n");
}

TEST(GrabarTrace, trimming_drops_every_line_when_none_is_short_enough_to_keep) {
  // One line longer than the limit, written with LF only: it all goes, and
  // what is written back ends in CR LF.
  EntornoPrueba p;
  p.Escribir("Trace.Txt", Linea('a', 12000) + "\n");
  ASSERT_TRUE(GrabarTrace(p.entorno, "t"));
  EXPECT_EQ(p.Leer("Trace.Txt"), std::string(kMarca) + ": t\r\n");

  // 12003 bytes in all. The first line's 4000 characters fall short of 5000, so the second goes as
  // well and only the third stays, now ending in CR LF.
  p.Escribir("Trace.Txt", Linea('a', 4000) + "\n" + Linea('b', 4000) + "\n" + Linea('c', 4000) + "\n");
  ASSERT_TRUE(GrabarTrace(p.entorno, "t"));
  EXPECT_EQ(p.Leer("Trace.Txt"), Linea('c', 4000) + "\r\n" + kMarca + ": t\r\n");
}

TEST(Logs, a_log_that_cannot_be_written_is_skipped_without_failing_the_program) {
  EntornoPrueba p;
  // A folder where the log file should be: neither opened nor trimmed.
  std::filesystem::create_directory(p.temporal.Ruta() / "Trace.Txt");
  // A folder under the log's name makes opening it fail without relying on file permissions.
  std::filesystem::create_directory(p.temporal.Ruta() / "VornWin.Err");
  EXPECT_FALSE(GrabarTrace(p.entorno, "x"));
  EXPECT_FALSE(GrabarError(p.entorno, "Rutina", 53));

  // A program folder that does not exist at all.
  Entorno perdido{p.temporal.Ruta() / "no" / "existe", p.tiempo, p.bomba, p.dialogos, p.registro};
  // Only the folder differs; the clock and the other services are those of p.
  EXPECT_FALSE(GrabarTrace(perdido, "x"));
  EXPECT_FALSE(GrabarError(perdido, "Rutina", 53));
}

TEST(GrabarError, writes_number_description_and_routine) {
  // A minus sign takes the place of the blank before the number. 0, -7 and 31999 get the general
  // text. \xF3 is the accented o as a single byte, not UTF-8.
  struct Caso {
    int numero;
    const char* linea;
  } casos[] = {
      {53, " >> Error: 53 = No se encontr\xF3 el archivo, en rutina: Pasar_A_Archivo_De_Proceso"},
      {61, " >> Error: 61 = Disco lleno, en rutina: Pasar_A_Archivo_De_Proceso"},
      {0, " >> Error: 0 = Error no identificado, en rutina: Pasar_A_Archivo_De_Proceso"},
      {-7, " >> Error:-7 = Error no identificado, en rutina: Pasar_A_Archivo_De_Proceso"},
      {31999, " >> Error: 31999 = Error no identificado, en rutina: Pasar_A_Archivo_De_Proceso"},
  };
  for (const auto& c : casos) {
    // A new folder for each case, or the lines of earlier cases would pile up in the same file.
    EntornoPrueba p;
    ASSERT_TRUE(GrabarError(p.entorno, "Pasar_A_Archivo_De_Proceso", c.numero));
    EXPECT_EQ(p.Leer("VornWin.Err"), std::string(kMarca) + c.linea + "\r\n") << c.numero;
  }
}

TEST(GrabarError, the_error_log_is_never_trimmed) {
  EntornoPrueba p;
  // Twice the size at which the trace log is trimmed.
  const std::string viejo = Linea('e', 20000) + "\r\n";
  p.Escribir("VornWin.Err", viejo);
  ASSERT_TRUE(GrabarError(p.entorno, "R", 70, "Permiso denegado"));
  EXPECT_EQ(p.Leer("VornWin.Err"),
            viejo + kMarca + " >> Error: 70 = Permiso denegado, en rutina: R\r\n");
}

TEST(DescripcionError, every_number_has_a_text) {
  EXPECT_EQ(DescripcionError(70), "Permiso denegado");
  // The range takes in negatives, zero and numbers without a text of their own, which must get the
  // general one.
  for (int n = -5; n < 1000; ++n) EXPECT_FALSE(DescripcionError(n).empty()) << n;
}

}  // namespace
}  // namespace vw
