/*
 * Checks the canteen menu file at two levels: one line to fields and back, and the whole file on
 * disk, with the states Ausente, Leido and Ilegible that a read reports.
 */
#include "punches/canteen_menus_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

TEST(MenusFile, a_line_written_reads_back_into_the_same_cells) {
  const LineaMenuComedor m{"05", "12:00", "15:00", "MILANESA CON PURE$12,50\\$15,00\\$9,90\\$20"};
  EXPECT_EQ(LineaDeMenu(m), "05  12:00  15:00  MILANESA CON PURE$12,50\\$15,00\\$9,90\\$20");
  EXPECT_EQ(MenuDeLinea(LineaDeMenu(m)), m);
  // A short line gives short cells, written back as they are.
  const LineaMenuComedor corto = MenuDeLinea("7  12:0");
  // Fields go by position: the code takes columns 0 and 1 and the first time starts at 4, so the
  // "1" at column 3 falls in the gap and is lost.
  EXPECT_EQ(corto, (LineaMenuComedor{"7 ", "2:0", "", ""}));
}

TEST(MenusFile, missing_empty_and_written_files) {
  EntornoPrueba p;
  EXPECT_EQ(LeerArchivoMenus(p.entorno).estado, EstadoArchivoMenus::Ausente);
  p.Escribir("COMEDOR.DAT", "");
  auto a = LeerArchivoMenus(p.entorno);
  EXPECT_EQ(a.estado, EstadoArchivoMenus::Leido);
  EXPECT_TRUE(a.lineas.empty());

  ASSERT_TRUE(
      GrabarArchivoMenus(p.entorno, {{"03", "08:00", "10:00", "DESAYUNO"}, {"", "", "", "SIN CODIGO"}}));
  // The menu without a code is not written.
  EXPECT_EQ(p.Leer("COMEDOR.DAT"), "03  08:00  10:00  DESAYUNO\r\n");
  ASSERT_TRUE(GrabarArchivoMenus(p.entorno, {}));
  // Saving no menus leaves an empty file, which reads as Leido, not Ausente.
  EXPECT_TRUE(p.Existe("COMEDOR.DAT"));
  EXPECT_EQ(p.Leer("COMEDOR.DAT"), "");
}

TEST(MenusFile, a_file_that_cannot_be_read_is_told_apart_from_a_missing_one) {
  EntornoPrueba p;
  // A folder under the file's name exists but cannot be read as a file.
  std::filesystem::create_directory(p.entorno.Archivo("Comedor.dat"));
  EXPECT_EQ(LeerArchivoMenus(p.entorno).estado, EstadoArchivoMenus::Ilegible);
}

TEST(ArchivoMenus, a_menu_file_saved_as_utf8_reads_in_the_systems_encoding) {
  EntornoPrueba p;
  // C3 91 is Ñ in UTF-8, and D1 is the same letter in Windows-1252.
  p.Escribir("Comedor.dat", "01  12:00  14:00  ALMUERZO \xC3\x91OQUIS $12,50\r\n");
  const ArchivoMenus a = LeerArchivoMenus(p.entorno);
  ASSERT_EQ(a.estado, EstadoArchivoMenus::Leido);
  EXPECT_EQ(a.lineas, (std::vector<std::string>{"01  12:00  14:00  ALMUERZO \xD1OQUIS $12,50"}));
}

}  // namespace
}  // namespace vw
