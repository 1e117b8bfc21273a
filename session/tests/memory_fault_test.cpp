// The fault list, parameter backups and memory dumps.
#include "session/memory_fault.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"

namespace vw {
namespace {

TEST(MemoryFault, fault_list_adds_once_and_removes_every_copy) {
  EntornoPrueba ep;
  ep.Escribir("VornWErr.dat", "00456\r\n00123\r\n 00123 \r\n");
  EXPECT_FALSE(AgregarAListaFallas(ep.entorno, "00123").cambio);
  CambioLista c = AgregarAListaFallas(ep.entorno, "00789");
  EXPECT_TRUE(c.ok && c.cambio);
  EXPECT_EQ(ep.Leer("VornWErr.dat"), "00456\r\n00123\r\n 00123 \r\n00789\r\n");
  c = QuitarDeListaFallas(ep.entorno, "00123");
  EXPECT_TRUE(c.ok && c.cambio);
  EXPECT_EQ(ep.Leer("VornWErr.dat"), "00456\r\n00789\r\n");
  QuitarDeListaFallas(ep.entorno, "00456");
  QuitarDeListaFallas(ep.entorno, "00789");
  EXPECT_FALSE(ep.Existe("VornWErr.dat"));
  EXPECT_FALSE(QuitarDeListaFallas(ep.entorno, "00789").cambio);
  c = AgregarAListaFallas(ep.entorno, "00123");
  EXPECT_EQ(ep.Leer("VornWErr.dat"), "00123\r\n");
}

TEST(MemoryFault, backups_are_numbered_after_the_newest_file) {
  EntornoPrueba ep;
  EXPECT_EQ(NombrarRespaldos(ep.entorno, "12345").nuevo, "par12345.000");
  EXPECT_EQ(NombrarRespaldos(ep.entorno, "12345").anterior, "");
  const auto base = std::filesystem::file_time_type::clock::now();
  auto crear = [&](const std::string& nombre, int minutos) {
    ep.Escribir(nombre, "x");
    std::filesystem::last_write_time(ep.entorno.Archivo(nombre), base + std::chrono::minutes(minutos));
  };
  crear("par12345.000", 0);
  crear("par12345.004", 5);
  crear("par12345.007", 2);
  crear("par99999.009", 9);
  NombresRespaldo n = NombrarRespaldos(ep.entorno, "12345");
  EXPECT_EQ(n.anterior, "par12345.004");
  EXPECT_EQ(n.nuevo, "par12345.005");
  crear("par12345.999", 10);
  EXPECT_EQ(NombrarRespaldos(ep.entorno, "12345").nuevo, "par12345.000");
  crear("par12345.abc", 11);
  EXPECT_EQ(NombrarRespaldos(ep.entorno, "12345").nuevo, "par12345.001");
}

// Backups of 00888 kept for the clocks on L1 and L2, one an earlier
// version's (naming none) and one of L9, which no configured clock has.
// Each clock's earlier backup is its own; a clock alone with the serial
// takes one of any line no configured clock has; one that cannot be told
// whose is named, never taken. The new one follows the serial's newest.
TEST(MemoryFault, each_clock_s_earlier_backup_is_its_own) {
  EntornoPrueba ep;
  const auto base = std::filesystem::file_time_type::clock::now();
  auto crear = [&](const std::string& nombre, const std::string& linea, int minutos) {
    ep.Escribir(nombre, (linea.empty() ? "" : LineaDeDueno("00888", linea) + "\r\n") + "00F6AA\r\n");
    std::filesystem::last_write_time(ep.entorno.Archivo(nombre), base + std::chrono::minutes(minutos));
  };
  crear("par00888.000", "L1", 0);
  crear("par00888.001", "", 1);
  crear("par00888.002", "L9", 2);
  crear("par00888.004", "L2", 5);
  struct Caso {
    const char* linea;
    std::vector<std::string> otras;
    const char* anterior;
    const char* ajeno;
  };
  const Caso casos[] = {
      {"L1", {"L2"}, "par00888.000", ""},
      {"L2", {"L1"}, "par00888.004", ""},
      {"L3", {"L1", "L2"}, "", "par00888.002"},
      {"L1", {}, "par00888.000", ""},
      {"L5", {}, "par00888.004", ""},
  };
  for (const Caso& c : casos) {
    const NombresRespaldo n = NombrarRespaldos(ep.entorno, "00888", ComunDeModulos::NoAplica, {c.linea, c.otras});
    EXPECT_EQ(n.anterior, c.anterior) << c.linea << " " << c.otras.size();
    EXPECT_EQ(n.ajeno, c.ajeno) << c.linea << " " << c.otras.size();
    EXPECT_EQ(n.nuevo, "par00888.005");
  }
  // The clock on L1 moved to L7: its backup names its new line, and keeps
  // its time.
  EXPECT_TRUE(MudarRespaldos(ep.entorno, {{"00888", "L1", "L7"}}).empty());
  EXPECT_EQ(ep.Leer("par00888.000"), LineaDeDueno("00888", "L7") + "\r\n00F6AA\r\n");
  EXPECT_EQ(std::filesystem::last_write_time(ep.entorno.Archivo("par00888.000")), base);
  EXPECT_EQ(NombrarRespaldos(ep.entorno, "00888", ComunDeModulos::NoAplica, {"L7", {"L2"}}).anterior, "par00888.000");
}

TEST(MemoryFault, a_new_backup_that_adds_nothing_is_dropped) {
  using V = std::vector<std::string>;
  EXPECT_TRUE(RespaldosIguales({"00F6AA", "9000BB"}, {"00F6AA", "9000BB"}));
  EXPECT_TRUE(RespaldosIguales({"00F6AA", "9000BB"}, {"00F6AA", "9000BB", "9006CC"}));
  EXPECT_FALSE(RespaldosIguales({"00F6AA", "9000BB"}, {"00F6AA", "9000BC"}));
  EXPECT_FALSE(RespaldosIguales({"00F6AA", "9000BB"}, {"00F6AA"}));
  EXPECT_TRUE(RespaldosIguales({"00F6AA", "00F6AA"}, {"00F6AA"}));
  EXPECT_TRUE(RespaldosIguales(V{}, {"00F6AA"}));

  EntornoPrueba ep;
  ep.Escribir("par1.000", "00F6AA\r\n");
  ep.Escribir("par1.001", "00F6AA\r\n");
  CompararRespaldos(ep.entorno, "par1.001", "par1.000");
  EXPECT_FALSE(ep.Existe("par1.001"));
  ep.Escribir("par1.001", "00F6AB\r\n");
  CompararRespaldos(ep.entorno, "par1.001", "par1.000");
  EXPECT_TRUE(ep.Existe("par1.001"));
}

TEST(MemoryFault, dump_header_and_first_free_name) {
  EntornoPrueba ep;
  ConfiguracionReloj r = ConfiguracionNueva();
  r[campo::NumeroSerie] = "12345";
  const auto l = EncabezadoDump({2024, 6, 15, 14, 5, 9}, "KORA", "Error de memoria", r);
  ASSERT_EQ(l.size(), 15u);
  EXPECT_EQ(l[0], "15/06/2024 14:05:09");
  EXPECT_EQ(l[1], "KORA");
  EXPECT_EQ(l[3], "R01:12345");
  EXPECT_EQ(l[14], "R12:" + r[campo::FormatoRegistro]);
  EXPECT_EQ(NombreDump(ep.entorno, "12345"), "12345001.DMP");
  ep.Escribir("12345001.dmp", "");
  EXPECT_EQ(NombreDump(ep.entorno, "12345"), "12345002.DMP");
}

}  // namespace
}  // namespace vw
