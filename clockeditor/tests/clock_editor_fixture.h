#pragma once
// The clocks editor without its window, opened on a program folder whose
// clocks file holds `archivo` (empty: no file), in Spanish.
#include <string>
#include <vector>

#include "clockeditor/clock_editor.h"
#include "config/tests/clocks_file_fixture.h"
#include "core/texts/tabla_textos.h"
#include "platform/runtime.h"

namespace vw::prueba {

struct Editor {
  EntornoPrueba p;
  EstadoShell shell;
  EstadoConfiguracion config;
  EditorConfig editor{shell, config, p.entorno};

  explicit Editor(const std::string& archivo = "") {
    CargarTextosFijos(shell.textos);
    CargarEspanol(shell.textos);
    shell.IdiomaActual = kIdiomaEspanol;
    config.ArchivoConfiguracion = RutaArchivoConfiguracion(p.entorno);
    if (!archivo.empty()) p.Escribir("VornW.cfg", archivo);
    editor.Cargar();
    editor.Abrir();
  }
  std::string Archivo() const { return p.Leer("VornW.cfg"); }
  std::vector<std::string> Mensajes() const {
    std::vector<std::string> m;
    for (const auto& q : p.dialogos.preguntas) m.push_back(q.texto);
    return m;
  }
  const std::string& T(int n) const { return shell.textos[n]; }
};

}  // namespace vw::prueba
