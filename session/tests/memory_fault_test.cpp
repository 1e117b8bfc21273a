// The fault list, parameter backups and memory dumps.
#include "session/memory_fault.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime.h"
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

// A new backup's name is one no file has, after the highest number of the
// serial whatever the files' times say (a folder copied without its times
// lists another clock's backup as the oldest), whatever their case, 999
// followed by the first free number; the earlier backup is the clock's
// newest by time. Only with every number taken does the clock's own oldest
// backup but its newest make way; another clock's never does.
TEST(MemoryFault, a_new_backup_takes_a_name_no_file_has) {
  struct Archivo {
    std::string nombre;
    int minutos;
  };
  struct Caso {
    const char* que;
    std::vector<Archivo> archivos;
    const char* nuevo;
    const char* anterior;
  };
  const Caso casos[] = {
      {"none", {}, "par12345.000", ""},
      {"the newest is not the highest",
       {{"par12345.000", 0}, {"par12345.004", 5}, {"par12345.007", 2}, {"par99999.009", 9}},
       "par12345.008",
       "par12345.004"},
      {"the next name in another case", {{"par12345.000", 0}, {"PAR12345.001", 1}}, "par12345.002", "PAR12345.001"},
      {"after 999", {{"par12345.000", 0}, {"par12345.001", 1}, {"par12345.999", 2}}, "par12345.002", "par12345.999"},
      {"names that carry no number", {{"par12345.abc", 3}, {"par12345.0001", 4}, {"par12345.002", 0}},
       "par12345.003", "par12345.0001"},
  };
  const auto base = std::filesystem::file_time_type::clock::now();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    EntornoPrueba ep;
    for (const Archivo& a : c.archivos) {
      ep.Escribir(a.nombre, "x");
      std::filesystem::last_write_time(ep.entorno.Archivo(a.nombre), base + std::chrono::minutes(a.minutos));
    }
    const NombresRespaldo n = NombrarRespaldos(ep.entorno, "12345");
    EXPECT_EQ(n.nuevo, c.nuevo);
    EXPECT_EQ(n.anterior, c.anterior);
  }

  // Every number taken: clock L1 (backups 000 to 499, 000 the newest)
  // takes its oldest, 001; clock L2 (500 to 999) its own oldest, 500; a
  // clock with none of its own takes none.
  EntornoPrueba ep;
  for (int i = 0; i < 1000; ++i) {
    const std::string nombre = "par00888." + Right("00" + std::to_string(i), 3);
    ep.Escribir(nombre, LineaDeDueno("00888", i < 500 ? "L1" : "L2") + "\r\n");
    std::filesystem::last_write_time(ep.entorno.Archivo(nombre), base + std::chrono::minutes(i == 0 ? 2000 : i));
  }
  NombresRespaldo n = NombrarRespaldos(ep.entorno, "00888", ComunDeModulos::NoAplica, {"L1", {"L2"}});
  EXPECT_EQ(n.nuevo, "par00888.001");
  EXPECT_EQ(n.anterior, "par00888.000");
  EXPECT_EQ(NombrarRespaldos(ep.entorno, "00888", ComunDeModulos::NoAplica, {"L2", {"L1"}}).nuevo, "par00888.500");
  EXPECT_EQ(NombrarRespaldos(ep.entorno, "00888", ComunDeModulos::NoAplica, {"L3", {"L1", "L2"}}).nuevo, "");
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
  // The earlier backups a memory fault may write back, the first of them
  // the earlier one: those of the clock's line, newest first, then, alone
  // with the serial, those of any line no configured clock has.
  struct Caso {
    const char* linea;
    std::vector<std::string> otras;
    std::vector<std::string> anteriores;
    const char* ajeno;
  };
  const Caso casos[] = {
      {"L1", {"L2"}, {"par00888.000"}, ""},
      {"L2", {"L1"}, {"par00888.004"}, ""},
      {"L3", {"L1", "L2"}, {}, "par00888.002"},
      {"L1", {}, {"par00888.000", "par00888.004", "par00888.002", "par00888.001"}, ""},
      {"L5", {}, {"par00888.004", "par00888.002", "par00888.001", "par00888.000"}, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.linea) + " " + std::to_string(c.otras.size()));
    const NombresRespaldo n = NombrarRespaldos(ep.entorno, "00888", ComunDeModulos::NoAplica, {c.linea, c.otras});
    EXPECT_EQ(n.anteriores, c.anteriores);
    EXPECT_EQ(n.anterior, c.anteriores.empty() ? "" : c.anteriores.front());
    EXPECT_EQ(n.ajeno, c.ajeno);
    EXPECT_EQ(n.nuevo, "par00888.005");
  }
  // The clock on L1 moved to L7: its backup names its new line, and keeps
  // its time.
  EXPECT_TRUE(MudarRespaldos(ep.entorno, {{"00888", "L1", "L7"}}).empty());
  EXPECT_EQ(ep.Leer("par00888.000"), LineaDeDueno("00888", "L7") + "\r\n00F6AA\r\n");
  EXPECT_EQ(std::filesystem::last_write_time(ep.entorno.Archivo("par00888.000")), base);
  EXPECT_EQ(NombrarRespaldos(ep.entorno, "00888", ComunDeModulos::NoAplica, {"L7", {"L2"}}).anterior, "par00888.000");
}

// Backups of 00888: PRIMERO's on L1 and SEGUNDO's on L2, each one naming
// its clock's location (.000, .001) and one an earlier version wrote,
// naming the line alone (.002, .003); .004 names no clock. The clocks
// editor swaps the clocks' lines one clock at a time (SEGUNDO put on L1
// first, while PRIMERO is still there), or in one Aplicar, or swaps their
// locations: each backup names its own clock's new line and location, an
// earlier version's from then on too, and keeps its time. While both
// clocks are on L1, what names L1 alone may be either's.
TEST(MemoryFault, each_clock_s_backups_follow_it_through_the_clocks_editor) {
  const CambioDeLinea segundoAL1{"00888", "L2", "L1", "SEGUNDO", "SEGUNDO"},
      primeroAL2{"00888", "L1", "L2", "PRIMERO", "PRIMERO"};
  struct Caso {
    const char* que;
    std::vector<std::vector<CambioDeLinea>> aplicar;
    std::vector<std::string> duenos;  // the first lines of .000 to .004 after
    DuenoRespaldos primero, segundo;  // where the clocks are after
  };
  const std::string primeroEnL2 = LineaDeDueno("00888", "L2", "PRIMERO"),
                    segundoEnL1 = LineaDeDueno("00888", "L1", "SEGUNDO");
  const Caso casos[] = {
      {"lines swapped one clock at a time",
       {{segundoAL1}, {primeroAL2}},
       {primeroEnL2, segundoEnL1, primeroEnL2, segundoEnL1, "00F6AA"},
       {"L2", {"L1"}, "PRIMERO", {"SEGUNDO"}},
       {"L1", {"L2"}, "SEGUNDO", {"PRIMERO"}}},
      {"lines swapped in one Aplicar",
       {{segundoAL1, primeroAL2}},
       {primeroEnL2, segundoEnL1, primeroEnL2, segundoEnL1, "00F6AA"},
       {"L2", {"L1"}, "PRIMERO", {"SEGUNDO"}},
       {"L1", {"L2"}, "SEGUNDO", {"PRIMERO"}}},
      {"locations swapped",
       {{{"00888", "L1", "L1", "PRIMERO", "SEGUNDO"}, {"00888", "L2", "L2", "SEGUNDO", "PRIMERO"}}},
       {LineaDeDueno("00888", "L1", "SEGUNDO"), LineaDeDueno("00888", "L2", "PRIMERO"),
        LineaDeDueno("00888", "L1", "SEGUNDO"), LineaDeDueno("00888", "L2", "PRIMERO"), "00F6AA"},
       {"L1", {"L2"}, "SEGUNDO", {"PRIMERO"}},
       {"L2", {"L1"}, "PRIMERO", {"SEGUNDO"}}},
  };
  const auto base = std::filesystem::file_time_type::clock::now();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    EntornoPrueba ep;
    int minutos = 0;
    for (const std::string& dueno : {LineaDeDueno("00888", "L1", "PRIMERO"), LineaDeDueno("00888", "L2", "SEGUNDO"),
                                     LineaDeDueno("00888", "L1"), LineaDeDueno("00888", "L2"), std::string()}) {
      const std::string nombre = "par00888.00" + std::to_string(minutos);
      ep.Escribir(nombre, (dueno.empty() ? "" : dueno + "\r\n") + "00F6AA\r\n");
      std::filesystem::last_write_time(ep.entorno.Archivo(nombre), base + std::chrono::minutes(minutos++));
    }
    for (size_t paso = 0; paso < c.aplicar.size(); ++paso) {
      EXPECT_TRUE(MudarRespaldos(ep.entorno, c.aplicar[paso]).empty());
      if (paso + 1 == c.aplicar.size()) break;
      // Both on L1: each takes its own, and PRIMERO's earlier version's
      // backup may be either's.
      const NombresRespaldo primero =
          NombrarRespaldos(ep.entorno, "00888", ComunDeModulos::NoAplica, {"L1", {}, "PRIMERO", {"SEGUNDO"}, true});
      EXPECT_EQ(primero.anteriores, (std::vector<std::string>{"par00888.000"}));
      const NombresRespaldo segundo =
          NombrarRespaldos(ep.entorno, "00888", ComunDeModulos::NoAplica, {"L1", {}, "SEGUNDO", {"PRIMERO"}, true});
      EXPECT_EQ(segundo.anteriores, (std::vector<std::string>{"par00888.003", "par00888.001"}));
    }
    for (int i = 0; i < 5; ++i) {
      const std::string nombre = "par00888.00" + std::to_string(i);
      EXPECT_EQ(ep.Leer(nombre).substr(0, ep.Leer(nombre).find('\r')), c.duenos[static_cast<size_t>(i)]) << i;
      EXPECT_EQ(std::filesystem::last_write_time(ep.entorno.Archivo(nombre)), base + std::chrono::minutes(i));
    }
    EXPECT_EQ(NombrarRespaldos(ep.entorno, "00888", ComunDeModulos::NoAplica, c.primero).anteriores,
              (std::vector<std::string>{"par00888.002", "par00888.000"}));
    EXPECT_EQ(NombrarRespaldos(ep.entorno, "00888", ComunDeModulos::NoAplica, c.segundo).anteriores,
              (std::vector<std::string>{"par00888.003", "par00888.001"}));
  }
}

// A whole backup of the model, as a session writes it: the line naming
// its clock, then each range's label and bytes, all `byte`.
std::vector<std::string> RespaldoEntero(Modelo modelo, const TablaTextos& t, const std::string& byte = "AB") {
  std::vector<std::string> l{LineaDeDueno("00123", "1^9600^")};
  for (const RangoRespaldo& r : RangosRespaldo(modelo, false)) {
    std::string hex;
    for (int i = 0; i < r.bytes; ++i) hex += byte;
    l.push_back(t[r.texto] + hex);
  }
  return l;
}

std::string Unidas(const std::vector<std::string>& lineas) {
  std::string t;
  for (const std::string& l : lineas) t += l + "\r\n";
  return t;
}

// A backup is written back only whole: every range of the clock's block
// once, with all its bytes in hexadecimal, and no line of anything else.
// What is written are the block's lines, the common first range and the
// line naming the clock left out.
TEST(MemoryFault, only_a_whole_backup_is_written_back) {
  TablaTextos t;
  CargarTextosFijos(t);
  using V = std::vector<std::string>;
  const V vorn = RespaldoEntero(Modelo::Vorn, t);
  ASSERT_EQ(vorn.size(), 10u);
  ASSERT_EQ(vorn[8].substr(0, 4), "9050");
  const auto cambiada = [&](size_t i, const std::string& linea) {
    V v = vorn;
    v[i] = linea;
    return v;
  };
  const auto sin = [&](size_t i) {
    V v = vorn;
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
    return v;
  };
  const auto con = [&](size_t i, const std::string& linea) {
    V v = vorn;
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(i), linea);
    return v;
  };
  V cortado(vorn.begin(), vorn.begin() + 8);
  cortado.push_back("90502020202020505249");  // 8 of its 16 bytes, and no 9060 after it
  V sinDueno(vorn.begin() + 1, vorn.end());
  sinDueno.erase(sinDueno.begin());  // nor the common first range
  sinDueno.push_back("");
  struct Caso {
    const char* que;
    Modelo modelo;
    V lineas;
    DefectoRespaldo defecto;
    std::string etiqueta;
    int linea;
  };
  const Caso casos[] = {
      {"whole", Modelo::Vorn, vorn, DefectoRespaldo::Ninguno, "", 0},
      {"whole, of an earlier version, a blank line after it", Modelo::Vorn, sinDueno, DefectoRespaldo::Ninguno, "", 0},
      {"whole in lower case", Modelo::Vorn, cambiada(8, "9050" + std::string(16, 'a') + std::string(16, 'b')),
       DefectoRespaldo::Ninguno, "", 0},
      {"the common range cut, never written", Modelo::Vorn, cambiada(1, "00F6"), DefectoRespaldo::Ninguno, "", 0},
      {"cut inside a line", Modelo::Vorn, cortado, DefectoRespaldo::LineaDanada, "9050", 9},
      {"a line missing", Modelo::Vorn, sin(9), DefectoRespaldo::FaltaLinea, "9060", 0},
      {"a label alone", Modelo::Vorn, cambiada(2, "9000"), DefectoRespaldo::LineaDanada, "9000", 3},
      {"a byte more", Modelo::Vorn, cambiada(9, vorn[9] + "00"), DefectoRespaldo::LineaDanada, "9060", 10},
      {"half a byte more", Modelo::Vorn, cambiada(9, vorn[9] + "0"), DefectoRespaldo::LineaDanada, "9060", 10},
      {"not hexadecimal", Modelo::Vorn, cambiada(5, "9020" + std::string(30, '0') + "G0"),
       DefectoRespaldo::LineaDanada, "9020", 6},
      {"a garbage body", Modelo::Vorn, V{vorn[0], "hola", "\x01\x02\x03"}, DefectoRespaldo::LineaAjena, "", 2},
      {"an empty file", Modelo::Vorn, V{}, DefectoRespaldo::Vacio, "", 0},
      {"the line naming its clock alone", Modelo::Vorn, V{vorn[0], ""}, DefectoRespaldo::Vacio, "", 0},
      {"the common range alone", Modelo::Vorn, V{vorn[0], vorn[1]}, DefectoRespaldo::FaltaLinea, "9000", 0},
      {"an extra line past the block", Modelo::Vorn, con(10, "9070" + std::string(32, '0')),
       DefectoRespaldo::LineaAjena, "", 11},
      {"an extra line of the emergency kind", Modelo::Vorn, con(3, "A0200101"), DefectoRespaldo::LineaAjena, "", 4},
      {"a line twice", Modelo::Vorn, con(7, vorn[6]), DefectoRespaldo::LineaRepetida, "9030", 8},
      {"a line naming a clock below the first", Modelo::Vorn, con(2, vorn[0]), DefectoRespaldo::LineaAjena, "", 3},
      {"a VORN backup of a clock now a KORA", Modelo::Kora, vorn, DefectoRespaldo::LineaAjena, "", 3},
      {"a KORA backup", Modelo::Kora, RespaldoEntero(Modelo::Kora, t), DefectoRespaldo::Ninguno, "", 0},
      {"a model that keeps an empty file", Modelo::R57, V{vorn[0]}, DefectoRespaldo::Ninguno, "", 0},
      {"a model that keeps an empty file, with a line", Modelo::R57, vorn, DefectoRespaldo::LineaAjena, "", 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const RevisionRespaldo r = RevisarRespaldo(c.lineas, RangosRespaldo(c.modelo, false), t);
    EXPECT_EQ(r.defecto, c.defecto);
    EXPECT_EQ(r.etiqueta, c.etiqueta);
    EXPECT_EQ(r.linea, c.linea);
    if (c.defecto != DefectoRespaldo::Ninguno) {
      EXPECT_TRUE(r.escrituras.empty());
    }
  }
  // The block's lines, as they stand in the file.
  EXPECT_EQ(RevisarRespaldo(vorn, RangosRespaldo(Modelo::Vorn, false), t).escrituras, V(vorn.begin() + 2, vorn.end()));
  EntornoPrueba ep;
  EXPECT_EQ(RevisarRespaldo(ep.entorno, "par00123.000", RangosRespaldo(Modelo::Vorn, false), t).defecto,
            DefectoRespaldo::Ilegible);
  ep.Escribir("par00123.000", Unidas(vorn));
  EXPECT_EQ(RevisarRespaldo(ep.entorno, "par00123.000", RangosRespaldo(Modelo::Vorn, false), t).escrituras.size(), 8u);
}

TEST(MemoryFault, a_new_backup_that_adds_nothing_is_dropped) {
  using V = std::vector<std::string>;
  EXPECT_TRUE(RespaldosIguales({"00F6AA", "9000BB"}, {"00F6AA", "9000BB"}));
  EXPECT_TRUE(RespaldosIguales({"00F6AA", "9000BB"}, {"00F6AA", "9000BB", "9006CC"}));
  EXPECT_FALSE(RespaldosIguales({"00F6AA", "9000BB"}, {"00F6AA", "9000BC"}));
  EXPECT_FALSE(RespaldosIguales({"00F6AA", "9000BB"}, {"00F6AA"}));
  EXPECT_TRUE(RespaldosIguales({"00F6AA", "00F6AA"}, {"00F6AA"}));
  EXPECT_TRUE(RespaldosIguales(V{}, {"00F6AA"}));

  TablaTextos t;
  CargarTextosFijos(t);
  const std::vector<RangoRespaldo> kora = RangosRespaldo(Modelo::Kora, false);
  const V entero = RespaldoEntero(Modelo::Kora, t);
  EntornoPrueba ep;
  ep.Escribir("par1.000", Unidas(entero));
  ep.Escribir("par1.001", Unidas(entero));
  CompararRespaldos(ep.entorno, "par1.001", "par1.000", kora, t);
  EXPECT_FALSE(ep.Existe("par1.001"));
  ep.Escribir("par1.001", Unidas(RespaldoEntero(Modelo::Kora, t, "AC")));
  CompararRespaldos(ep.entorno, "par1.001", "par1.000", kora, t);
  EXPECT_TRUE(ep.Existe("par1.001"));
  // An earlier backup that lacks its last line says less than the new one
  // whatever the lines it has: the new one stays, as the clock's newest.
  ep.Escribir("par1.000", Unidas(V(entero.begin(), entero.end() - 1)));
  ep.Escribir("par1.001", Unidas(entero));
  CompararRespaldos(ep.entorno, "par1.001", "par1.000", kora, t);
  EXPECT_TRUE(ep.Existe("par1.001"));
  // A model that keeps an empty file: an empty earlier one is whole.
  ep.Escribir("par2.000", "");
  ep.Escribir("par2.001", "");
  CompararRespaldos(ep.entorno, "par2.001", "par2.000", RangosRespaldo(Modelo::R57, false), t);
  EXPECT_FALSE(ep.Existe("par2.001"));
  // A file is never compared with itself, under any spelling.
  ep.Escribir("par1.000", Unidas(entero));
  for (const char* otro : {"par1.000", "PAR1.000"}) {
    CompararRespaldos(ep.entorno, otro, "par1.000", kora, t);
    EXPECT_TRUE(ep.Existe("par1.000")) << otro;
  }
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
