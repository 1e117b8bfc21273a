#pragma once
// A program folder of its own with the Spanish text table, for the lists'
// tests.
#include <optional>
#include <utility>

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

// What a command hands on when it is done (a decision, the row a walk
// ended on), the script answering its boxes at once; nothing while a box
// is left open.
template <typename T, typename Comando>
std::optional<T> Dado(Comando&& comando) {
  std::optional<T> r;
  comando([&r](T v) { r = std::move(v); });
  return r;
}

}  // namespace vw::prueba
