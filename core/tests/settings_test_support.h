#pragma once
// Shared pieces of the settings tests: fixtures, a scripted language
// chooser and a program state in a temporary folder.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings_file.h"
#include "core/shell_state.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/testing/source_folder.h"
#include "platform/text_file.h"

namespace vw::prueba {

inline std::filesystem::path Fixtures(std::string_view carpeta) {
  return CarpetaDelFuente(__FILE__) / "fixtures" / carpeta;
}

inline std::string Fixture(std::string_view carpeta, std::string_view nombre) {
  return LeerArchivo(Fixtures(carpeta) / nombre).value_or("");
}

// Answers the first-start language question with a fixed language and
// counts the questions.
class SelectorFijo : public SelectorIdioma {
 public:
  explicit SelectorFijo(int idioma = 0) : idioma_(idioma) {}
  int ElegirIdioma() override {
    ++preguntas;
    return idioma_;
  }
  void AplicarIdioma() override { ++aplicaciones; }
  int preguntas = 0;
  int aplicaciones = 0;

 private:
  int idioma_;
};

// A program folder and the shell's state with its constant texts loaded,
// as start-up has them before the settings file is read.
struct Programa {
  EntornoPrueba prueba;
  std::unique_ptr<EstadoShell> estado = std::make_unique<EstadoShell>();
  SelectorFijo selector;

  Programa() { CargarTextosFijos(estado->textos); }
  const Entorno& entorno() const { return prueba.entorno; }
  ValoresAjustes& ajustes() { return estado->ajustes; }

  void Ini(std::string_view contenido) { prueba.Escribir("VornWin.ini", contenido); }
  std::string Ini() const { return prueba.Leer("VornWin.ini"); }
  std::vector<std::string> LineasIni() const { return PartirLineas(Ini()); }

  ResultadoLectura Cargar() { return LoadParametrosIni(*estado, entorno(), selector); }
  ResultadoGuardado Guardar() { return SaveParametrosIni(*estado, entorno()); }
};

// Lines joined with CR LF, as the program writes them.
inline std::string Crlf(const std::vector<std::string>& lineas) { return UnirLineas(lineas); }

}  // namespace vw::prueba
