// Build-time tool: turns one data file of the text table into a C++ source
// holding its slots as a sorted array of Windows-1252 bytes.
//
//   generate_texts <function> <output.cpp> <input.txt> [--translation] [--constants <file>]
//   generate_texts <function> <output.cpp> --absent
//
// --translation: the file is Portuguese or English and must not hold the
//   Spanish-only slots.
// --constants:   the file is a language and must not hold a constant slot.
// --absent:      the language's file does not exist yet; its set is empty.
//
// Any fault fails the build, listing every faulty line as file:line: message;
// the output is then not written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/texts/text_sets.h"
#include "core/texts/text_source.h"

namespace {

struct Argumentos {
  std::string funcion;
  std::string salida;
  std::string entrada;
  std::string constantes;
  bool traduccion = false;
  bool ausente = false;
};

bool LeerArgumentos(int argc, char** argv, Argumentos& a) {
  if (argc < 4) return false;
  a.funcion = argv[1];
  a.salida = argv[2];
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--absent") {
      a.ausente = true;
    } else if (arg == "--translation") {
      a.traduccion = true;
    } else if (arg == "--constants" && i + 1 < argc) {
      a.constantes = argv[++i];
    } else if (!arg.starts_with("--") && a.entrada.empty()) {
      a.entrada = arg;
    } else {
      return false;
    }
  }
  return a.ausente != !a.entrada.empty();
}

bool LeerArchivo(const std::string& ruta, std::string& contenido) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  contenido = s.str();
  return static_cast<bool>(f) || f.eof();
}

// A C++ string literal of the bytes: printable ASCII as it is, everything
// else as a three-digit octal escape (which never swallows a following digit).
std::string Literal(std::string_view bytes) {
  std::string s = "\"";
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      s += '\\';
      s += c;
    } else if (b >= 0x20 && b < 0x7F && c != '?') {
      s += c;
    } else {
      char esc[5];
      std::snprintf(esc, sizeof esc, "\\%03o", b);
      s += esc;
    }
  }
  return s + "\"";
}

std::string Fuente(const Argumentos& a, const std::vector<vw::TextoFuente>& textos) {
  std::string s;
  if (a.ausente) {
    s += "// Generated at build time by generate_texts: this language's file does not\n"
         "// exist yet, so its set is empty.\n";
  } else {
    s += "// Generated at build time from " +
         std::filesystem::path(a.entrada).filename().string() +
         " by generate_texts; edit that file.\n";
  }
  s += "#include \"core/texts/text_sets.h\"\n\nnamespace vw {\n";
  if (textos.empty()) {
    s += "\nConjuntoTextos " + a.funcion + "() { return {" + (a.ausente ? "false" : "true") +
         ", {}}; }\n";
  } else {
    s += "namespace {\n\nconstexpr TextoGenerado kTextos[] = {\n";
    for (const auto& t : textos) {
      s += "    {" + std::to_string(t.numero) + ", {" + Literal(t.texto) + ", " +
           std::to_string(t.texto.size()) + "}},\n";
    }
    s += "};\n\n}  // namespace\n\n";
    s += "ConjuntoTextos " + a.funcion + "() { return {true, kTextos}; }\n";
  }
  s += "\n}  // namespace vw\n";
  return s;
}

bool Escribir(const std::string& ruta, const std::string& contenido) {
  const std::string temporal = ruta + ".tmp";
  {
    std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
    if (!(f << contenido) || !f.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporal, ruta, ec);
  return !ec;
}

int Fallar(const std::string& salida) {
  std::error_code ec;
  std::filesystem::remove(salida, ec);  // never leave a stale table behind
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Argumentos a;
  if (!LeerArgumentos(argc, argv, a)) {
    std::cerr << "usage: generate_texts <function> <output.cpp> <input.txt> [--translation] "
                 "[--constants <file>]\n       generate_texts <function> <output.cpp> --absent\n";
    return 2;
  }
  std::vector<vw::TextoFuente> textos;
  if (!a.ausente) {
    std::vector<vw::SlotsProhibidos> prohibidos;
    if (a.traduccion) {
      prohibidos.push_back({{vw::kSoloEspanol.begin(), vw::kSoloEspanol.end()},
                            "exists in Spanish only; remove it from this file"});
    }
    if (!a.constantes.empty()) {
      std::string contenido;
      if (!LeerArchivo(a.constantes, contenido)) {
        std::cerr << a.constantes << ": cannot read\n";
        return Fallar(a.salida);
      }
      const auto fijos = vw::LeerFuenteTextos(contenido);
      std::set<int> numeros;
      for (const auto& t : fijos.textos) numeros.insert(t.numero);
      prohibidos.push_back({numeros, "is a constant slot (" + a.constantes +
                                         "); a language must not write it"});
    }
    std::string contenido;
    if (!LeerArchivo(a.entrada, contenido)) {
      std::cerr << a.entrada << ": cannot read\n";
      return Fallar(a.salida);
    }
    auto fuente = vw::LeerFuenteTextos(contenido, prohibidos);
    if (!fuente.errores.empty()) {
      for (const auto& e : fuente.errores) {
        std::cerr << a.entrada << ":" << e.linea << ": error: " << e.mensaje << "\n";
      }
      std::cerr << a.entrada << ": " << fuente.errores.size()
                << " faulty line(s); no text table generated\n";
      return Fallar(a.salida);
    }
    textos = std::move(fuente.textos);
  }
  if (!Escribir(a.salida, Fuente(a, textos))) {
    std::cerr << a.salida << ": cannot write\n";
    return Fallar(a.salida);
  }
  return 0;
}
