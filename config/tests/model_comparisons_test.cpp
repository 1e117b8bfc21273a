// Every "which model" question is asked of the traits table: a rule that
// compares a clock's model with a named model anywhere else in the program
// fails here, with the file and line, so the next rule of that kind becomes
// a column of the table instead. Tests and the simulators may name models
// (the simulators play the clocks and keep their own list of them, so a slip
// in the table still shows against them). "No model" (Ninguno) is a row of
// the table too: what the program does for a clock not identified is a
// column, not a comparison.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "config/clock_model.h"
#include "platform/testing/program_sources.h"

namespace vw {
namespace {

namespace fs = std::filesystem;

// The files that hold the table and the identification's letter rules.
constexpr std::string_view kArchivosDeLaTabla[] = {"config/clock_model.h", "config/clock_model.cpp",
                                                    "config/clock_identification.h",
                                                    "config/clock_identification.cpp"};
// The names the table writes, for comparisons of a displayed model name.
std::vector<std::string> NombresDeModelos() {
  std::vector<std::string> nombres;
  for (int i = 1;; ++i) {
    const std::string_view n = NombreModelo(static_cast<Modelo>(i));
    if (n.empty()) break;
    nombres.emplace_back(n);
  }
  return nombres;
}

// A line that compares a model with a named one, and its number.
struct Hallada {
  int numero;
  std::string linea;
};

// The lines of `texto` that compare a model with a named one: `==` or `!=`
// on either side of `Modelo::X`, `case Modelo::X:`, or `==`/`!=` with a
// model's name in quotes. Comments after "//" do not count.
std::vector<Hallada> ComparacionesDeModelo(std::string_view texto) {
  static const std::vector<std::string> nombres = NombresDeModelos();
  std::string alternativas;
  for (const std::string& n : nombres) alternativas += (alternativas.empty() ? "" : "|") + n;
  static const std::regex antes(R"(\bModelo::(\w+)\s*[!=]=)");
  static const std::regex despues(R"([!=]=\s*(?:[A-Za-z_]\w*::)*Modelo::(\w+))");
  static const std::regex caso(R"(\bcase\s+(?:[A-Za-z_]\w*::)*Modelo::(\w+))");
  const std::regex nombre("[!=]=\\s*\"(" + alternativas + ")\"|\"(" + alternativas + ")\"\\s*[!=]=");

  std::vector<Hallada> halladas;
  std::istringstream lineas{std::string(texto)};
  std::string linea;
  for (int numero = 1; std::getline(lineas, linea); ++numero) {
    const std::string codigo = linea.substr(0, linea.find("//"));
    bool hallada = std::regex_search(codigo, nombre);
    for (const std::regex* r : {&antes, &despues, &caso}) hallada = hallada || std::regex_search(codigo, *r);
    if (hallada) halladas.push_back({numero, linea});
  }
  return halladas;
}

bool ArchivoDeLaTabla(const fs::path& relativo) {
  for (std::string_view a : kArchivosDeLaTabla)
    if (relativo.generic_string() == a) return true;
  return false;
}

TEST(ComparacionesDeModelo, named_models_compared_are_found_and_the_rest_is_left) {
  struct Caso {
    const char* linea;
    bool hallada;
  } casos[] = {
      {"if (modelo == Modelo::Px) {", true},
      {"  if (e.estado.ModeloReloj != Modelo::Vorn || x) return;", true},
      {"return Modelo::R57 == m;", true},
      {"if (m == vw::Modelo::Mh)", true},
      {"    case Modelo::Kora:", true},
      {"if (NombreModelo(m) == \"VORN\")", true},
      {"if (\"NWC1\" != texto)", true},
      {"if (modelo == Modelo::Ninguno) return;", true},
      {"if (const Modelo nw = PorLetra(c); nw != Modelo::Ninguno) return;", true},
      {"Modelo modelo = Modelo::Ninguno;", false},
      {"const Modelo m = Modelo::Px;", false},
      {"Rasgos(Modelo::Px).huella == HuellaModelo::EnLinea", false},
      {"if (r.listado == ListadoConsola24::Valores)", false},
      {"x = 1;  // once compared modelo == Modelo::Px here", false},
      {"if (texto == \"VORNX\")", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(ComparacionesDeModelo(c.linea).size(), c.hallada ? 1u : 0u) << c.linea;
}

TEST(ComparacionesDeModelo, no_rule_outside_the_traits_table_compares_a_named_model) {
  const fs::path raiz = VORNWIN_FUENTES;
  for (std::string_view a : kArchivosDeLaTabla) ASSERT_TRUE(fs::exists(raiz / a)) << raiz / a;
  const std::vector<prueba::ArchivoFuente> fuentes = prueba::FuentesDelPrograma(raiz);
  EXPECT_GT(fuentes.size(), 100u) << "the program's sources were not found under " << raiz;
  std::vector<std::string> halladas;
  for (const prueba::ArchivoFuente& f : fuentes) {
    if (ArchivoDeLaTabla(f.relativo)) continue;
    for (const Hallada& h : ComparacionesDeModelo(f.texto))
      halladas.push_back(f.relativo.generic_string() + ":" + std::to_string(h.numero) + ": " + h.linea);
  }
  for (const std::string& h : halladas)
    ADD_FAILURE() << h << "\n  (ask the traits table: a column of config/clock_model.h)";
}

}  // namespace
}  // namespace vw
