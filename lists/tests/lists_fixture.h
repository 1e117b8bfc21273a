#pragma once
// A program folder of its own with the Spanish text table, for the lists'
// tests.
#include "core/shell_state.h"
#include "platform/testing/entorno_prueba.h"

namespace vw::prueba {

struct ListasPrueba {
  EntornoPrueba p;
  EstadoShell shell;
  ListasPrueba() {
    CargarTextosFijos(shell.textos);
    CargarEspanol(shell.textos);
    shell.IdiomaActual = kIdiomaEspanol;
  }
  const TablaTextos& t() const { return shell.textos; }
};

}  // namespace vw::prueba
