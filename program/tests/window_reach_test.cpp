// The program's state is handed out in one place: the composition root
// (program/) builds each part's window context from it, and nothing else
// reaches it. A file outside program/ that includes a header of program/
// (the program object, the windows' contexts) or names the program object,
// or a part outside app/ that includes the shell's core or the shell's
// own window context, fails here with the file and line, so the next
// window that needs more asks its part's context for it instead.
// The same scan keeps the clock data below the link and the clocks editor
// above it: config/ includes neither link/ nor clockeditor/, and link/ does
// not include clockeditor/. Tests, benchmarks and the simulators build
// whole programs and are left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/program_sources.h"

namespace vw {
namespace {

namespace fs = std::filesystem;

// A rule: what a line of a file of `carpeta` (the file's top folder,
// "reports", "app", ...) reaches that it may not, "" when nothing.
using Regla = std::string (*)(std::string_view carpeta, const std::string& linea);

// One line of a rule's table of cases: whether the rule finds it.
struct Caso {
  const char* carpeta;
  const char* linea;
  bool hallada;
};

void Comprobar(Regla regla, std::initializer_list<Caso> casos) {
  for (const Caso& c : casos)
    EXPECT_EQ(!regla(c.carpeta, c.linea).empty(), c.hallada) << c.carpeta << ": " << c.linea;
}

// What a line reaches of the program's state that a file of its folder
// may not.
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
  Comprobar(Alcance, {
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
  });
}

// Every line of the program's sources that `regla` finds, as
// "file:line: why: text".
std::vector<std::string> Halladas(Regla regla) {
  const fs::path raiz = VORNWIN_FUENTES;
  if (!fs::exists(raiz / "program" / "program.h")) {
    ADD_FAILURE() << "the program's sources are not at " << raiz;
    return {};
  }
  const std::vector<prueba::ArchivoFuente> fuentes = prueba::FuentesDelPrograma(raiz);
  EXPECT_GT(fuentes.size(), 100u) << "the program's sources were not found under " << raiz;
  std::vector<std::string> halladas;
  for (const prueba::ArchivoFuente& f : fuentes) {
    const std::string carpeta = f.relativo.begin()->string();
    std::istringstream lineas(f.texto);
    std::string linea;
    for (int numero = 1; std::getline(lineas, linea); ++numero)
      if (const std::string por = regla(carpeta, linea); !por.empty())
        halladas.push_back(f.relativo.generic_string() + ":" + std::to_string(numero) + ": " + por + ": " + linea);
  }
  return halladas;
}

TEST(AlcanceDeVentanas, only_the_composition_root_reaches_the_whole_program) {
  for (const std::string& h : Halladas(Alcance))
    ADD_FAILURE() << h << "\n  (hand the window what it uses in its part's context: program/window_contexts.h)";
}

// What an include line reaches above its folder. The clock data (config/)
// is read by the link, and the clocks editor (clockeditor/) edits that data
// over the link.
std::string Capa(std::string_view carpeta, const std::string& linea) {
  static const std::regex incluyeEnlace(R"(^\s*#\s*include\s*"link/)");
  static const std::regex incluyeEditor(R"(^\s*#\s*include\s*"clockeditor/)");
  if (carpeta != "config" && carpeta != "link") return "";
  if (std::regex_search(linea, incluyeEditor)) return "includes the clocks editor, which sits above it";
  if (carpeta == "config" && std::regex_search(linea, incluyeEnlace))
    return "includes the link, which sits above the clock data";
  return "";
}

TEST(CapasDeCarpetas, an_include_above_the_clock_data_or_the_link_is_found_and_the_rest_is_left) {
  Comprobar(Capa, {
      {"config", "#include \"link/link_context.h\"", true},
      {"config", "#include \"clockeditor/clock_editor.h\"", true},
      {"link", "  #  include \"clockeditor/actions/quick_actions.h\"", true},
      {"link", "#include \"link/frame.h\"", false},
      {"link", "#include \"config/clock_tables.h\"", false},
      {"clockeditor", "#include \"link/command_engine.h\"", false},
      {"program", "#include \"clockeditor/ui/clock_editor_window.h\"", false},
      {"config", "// the link (#include \"link/line_control.h\") reads these", false},
  });
}

TEST(CapasDeCarpetas, the_clock_data_includes_neither_the_link_nor_the_editor_and_the_link_not_the_editor) {
  for (const std::string& h : Halladas(Capa))
    ADD_FAILURE() << h << "\n  (what the lower folder needs moves down to it; what needs the upper one moves up)";
}

}  // namespace
}  // namespace vw
