// The program's state is handed out in one place: the composition root
// (program/) builds each part's window context from it, and nothing else
// reaches it. A file outside program/ that includes a header of program/
// (the program object, the windows' contexts) or names the program object,
// or a part outside app/ that includes the shell's core or the shell's
// own window context, fails here with the file and line, so the next
// window that needs more asks its part's context for it instead. Tests,
// benchmarks and the simulators build whole programs and are left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/program_sources.h"

namespace vw {
namespace {

namespace fs = std::filesystem;

// What a line reaches that a file of its folder may not: "" when nothing.
// `carpeta` is the file's top folder ("reports", "app", ...).
std::string Alcance(std::string_view carpeta, const std::string& linea) {
  static const std::regex incluyePrograma(R"(^\s*#\s*include\s*"program/)");
  static const std::regex incluyeNucleo(R"(^\s*#\s*include\s*"app/(shell/program_core|ui/shell_context)\.h")");
  static const std::regex nombraPrograma(R"(\b(struct|class)\s+Programa\b|\bPrograma\s*[&*])");
  static const std::regex nombraNucleo(R"(\b(NucleoPrograma|ContextoShellUi)\b)");
  if (carpeta == "program") return "";
  const std::string codigo = linea.substr(0, linea.find("//"));
  if (std::regex_search(codigo, incluyePrograma)) return "includes the composition root";
  if (std::regex_search(codigo, nombraPrograma)) return "names the whole program";
  if (carpeta == "app") return "";
  if (std::regex_search(codigo, incluyeNucleo)) return "includes the shell's core";
  if (std::regex_search(codigo, nombraNucleo)) return "names the shell's core";
  return "";
}

TEST(AlcanceDeVentanas, what_a_part_may_not_reach_is_found_and_the_rest_is_left) {
  struct Caso {
    const char* carpeta;
    const char* linea;
    bool hallada;
  } casos[] = {
      {"reports", "#include \"program/program.h\"", true},
      {"session", "#include \"program/window_contexts.h\"", true},
      {"app", "#include \"program/program.h\"", true},
      {"scheduler", "bool Salir(Programa& programa);", true},
      {"link", "struct Programa;", true},
      {"config", "#include \"app/shell/program_core.h\"", true},
      {"fingerprint", "#include \"app/ui/shell_context.h\"", true},
      {"punches", "  NucleoPrograma& nucleo;", true},
      {"program", "#include \"program/program.h\"", false},
      {"app", "#include \"app/shell/program_core.h\"", false},
      {"app", "void Activar(NucleoPrograma& programa);", false},
      {"reports", "#include \"reports/ui/reports_context.h\"", false},
      {"session", "  auto& programa = ctx_.relojes;", false},
      {"scheduler", "x = 1;  // once took Programa& here", false},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(!Alcance(c.carpeta, c.linea).empty(), c.hallada) << c.carpeta << ": " << c.linea;
}

TEST(AlcanceDeVentanas, only_the_composition_root_reaches_the_whole_program) {
  const fs::path raiz = VORNWIN_FUENTES;
  ASSERT_TRUE(fs::exists(raiz / "program" / "program.h")) << raiz;
  const std::vector<prueba::ArchivoFuente> fuentes = prueba::FuentesDelPrograma(raiz);
  EXPECT_GT(fuentes.size(), 100u) << "the program's sources were not found under " << raiz;
  std::vector<std::string> halladas;
  for (const prueba::ArchivoFuente& f : fuentes) {
    const std::string carpeta = f.relativo.begin()->string();
    std::istringstream lineas(f.texto);
    std::string linea;
    for (int numero = 1; std::getline(lineas, linea); ++numero)
      if (const std::string por = Alcance(carpeta, linea); !por.empty())
        halladas.push_back(f.relativo.generic_string() + ":" + std::to_string(numero) + ": " + por + ": " + linea);
  }
  for (const std::string& h : halladas)
    ADD_FAILURE() << h << "\n  (hand the window what it uses in its part's context: program/window_contexts.h)";
}

}  // namespace
}  // namespace vw
