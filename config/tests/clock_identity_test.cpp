// A saved clock keeps its identity across a new reading of the clocks file
// while it is the same clock: its line as the file gave it before, or
// changed at its place with the same serial (a field edited by hand, the
// serial learnt over "_____"). A line that is new, or another serial where
// a clock was, is another clock to whoever held the old one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/clocks_file.h"
#include "config/tests/clocks_file_fixture.h"

namespace vw {
namespace {

using prueba::ConArchivo;
using prueba::LineaReloj;

using Lector = ResultadoLecturaRelojes (*)(EstadoConfiguracion&);

std::string Archivo(const std::vector<std::string>& lineas) {
  std::string a;
  for (const std::string& l : lineas) a += l + "\r\n";
  return a;
}

std::vector<int> Ids(const EstadoConfiguracion& e) {
  std::vector<int> ids;
  for (int i = 1; i <= e.CantConfig; ++i) ids.push_back(e.ConfiguracionArchivo[i].id);
  return ids;
}

// A network clock's line, on an address of its own.
std::string EnRed(const std::string& serie, const std::string& ubicacion, const std::string& direccion) {
  return serie + "^IP^9600^" + direccion + "^VORN.TXT^^^0^0^" + ubicacion + "^1^" + prueba::kFormato + "^";
}

TEST(IdentidadRelojes, a_new_reading_keeps_the_identity_of_each_clock) {
  const std::string a = LineaReloj("00001", "A"), b = LineaReloj("00002", "B"), c = LineaReloj("00003", "C");
  const std::string b2 = LineaReloj("00002", "B movido"), c2 = LineaReloj("00003", "C editado");
  const std::string x = LineaReloj("00009", "X");
  const std::string u = LineaReloj("_____", "U"), u2 = LineaReloj("00007", "U");
  // Two clocks of one serial, each on an address of its own.
  const std::string s1 = EnRed("00005", "S1", "10.0.0.1:3001"), s2 = EnRed("00005", "S2", "10.0.0.2:3001");
  const std::string s1u = EnRed("00005", "S1 editado", "10.0.0.1:3001"), s2u = EnRed("00005", "S2 editado", "10.0.0.2:3001");
  const std::string s2d = EnRed("00005", "S2", "10.0.0.9:3001");
  struct Caso {
    const char* nombre;
    std::vector<std::string> antes, despues;
    // For each clock read again: the place (from 1) of the clock read before
    // whose identity it keeps; 0 for a new one.
    std::vector<int> de;
  } casos[] = {
      {"unchanged", {a, b, c}, {a, b, c}, {1, 2, 3}},
      {"a line changed, the same clock", {a, b, c}, {a, b2, c}, {1, 2, 3}},
      {"a serial learnt over _____", {a, u, c}, {a, u2, c}, {1, 2, 3}},
      {"another serial where a clock was is another clock", {a, b, c}, {a, x, c}, {1, 0, 3}},
      {"a line removed and the next one changed", {a, b, c}, {a, c2}, {1, 3}},
      {"a line put in front and a later one changed", {a, b}, {x, a, b2}, {0, 1, 2}},
      {"one serial twice: one removed, the other changed", {s1, s2}, {s2u}, {2}},
      {"one serial twice: one's address changed", {s1, s2}, {s1, s2d}, {1, 2}},
      {"one serial twice: both changed, neither takes the other's", {s1, s2}, {s1u, s2d}, {1, 2}},
      {"one serial twice: a third put in front of one changed", {s1, s2}, {s1, EnRed("00005", "S3", "10.0.0.3:3001"), s2u}, {1, 0, 2}},
      {"a line removed", {a, b, c}, {a, c}, {1, 3}},
      {"a line put in front", {a, b}, {x, a, b}, {0, 1, 2}},
      {"two lines swapped", {a, b}, {b, a}, {2, 1}},
      {"two equal lines, each its own", {a, b, a}, {a, b, a}, {1, 2, 3}},
      {"two equal lines, one left", {a, a}, {a}, {1}},
  };
  for (Lector leer : {&LeerConfiguraciones, &RecargarConfiguraciones}) {
    for (const Caso& caso : casos) {
      SCOPED_TRACE(caso.nombre);
      ConArchivo f;
      f.Archivo(Archivo(caso.antes));
      leer(f.e);
      const std::vector<int> antes = Ids(f.e);
      ASSERT_EQ(antes.size(), caso.antes.size());
      f.Archivo(Archivo(caso.despues));
      leer(f.e);
      const std::vector<int> despues = Ids(f.e);
      ASSERT_EQ(despues.size(), caso.de.size());
      for (size_t i = 0; i < despues.size(); ++i) {
        EXPECT_NE(despues[i], 0) << i;
        if (caso.de[i] != 0) {
          EXPECT_EQ(despues[i], antes[static_cast<size_t>(caso.de[i] - 1)]) << i;
        } else {
          for (int id : antes) EXPECT_NE(despues[i], id) << i << ": a new line is a new clock";
        }
      }
      for (size_t i = 0; i < despues.size(); ++i)
        for (size_t j = i + 1; j < despues.size(); ++j) EXPECT_NE(despues[i], despues[j]);
    }
  }
}

// What the saved table learnt and the file does not hold yet (a clock's
// type letter written by its identification) is no change of the line: the
// reading takes the file's line back under the same identity. What the
// program itself wrote is the file's line from then on.
TEST(IdentidadRelojes, a_line_is_compared_with_what_the_file_held_not_with_the_table) {
  ConArchivo f;
  f.Archivo(Archivo({LineaReloj("00001", "A"), LineaReloj("00002", "B")}));
  RecargarConfiguraciones(f.e);  // as at start-up
  const std::vector<int> ids = Ids(f.e);
  f.e.ConfiguracionArchivo[2][campo::FormatoRegistro] = "3 1\\ttttt dd/mm/yy hh:mm rrrrr cc";
  LeerConfiguraciones(f.e);  // as a session starts
  EXPECT_EQ(Ids(f.e), ids);
  EXPECT_EQ(f.e.ConfiguracionArchivo[2][campo::FormatoRegistro], prueba::kFormato);

  f.e.ConfiguracionArchivo[2][campo::Ubicacion] = "B nueva";
  ASSERT_EQ(GrabarConfiguracionesGuardadas(f.e).accion, ResultadoGrabacion::Accion::Grabado);
  LeerConfiguraciones(f.e);
  EXPECT_EQ(Ids(f.e), ids);

  // A field 12 one reader repairs and the other does not is one line.
  f.Archivo(Archivo({LineaReloj("00001", "A"), "00002^1^9600^^VORN.TXT^^^0^0^B nueva^1^^"}));
  RecargarConfiguraciones(f.e);
  const std::vector<int> sinReparar = Ids(f.e);
  EXPECT_EQ(sinReparar[0], ids[0]);
  LeerConfiguraciones(f.e);
  EXPECT_EQ(Ids(f.e), sinReparar);
}

}  // namespace
}  // namespace vw
