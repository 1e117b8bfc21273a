// A saved clock keeps its identity across a new reading of the clocks file
// while its line is what the file gave before; a line that changed, or is
// new, is another clock to whoever held the old one.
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

TEST(IdentidadRelojes, a_new_reading_keeps_the_identity_of_each_unchanged_line) {
  const std::string a = LineaReloj("00001", "A"), b = LineaReloj("00002", "B"), c = LineaReloj("00003", "C");
  const std::string b2 = LineaReloj("00002", "B movido"), x = LineaReloj("00009", "X");
  struct Caso {
    const char* nombre;
    std::vector<std::string> antes, despues;
    // For each clock read again: the place (from 1) of the clock read before
    // whose identity it keeps; 0 for a new one.
    std::vector<int> de;
  } casos[] = {
      {"unchanged", {a, b, c}, {a, b, c}, {1, 2, 3}},
      {"a line changed", {a, b, c}, {a, b2, c}, {1, 0, 3}},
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
