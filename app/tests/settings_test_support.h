#pragma once
// The settings tests' support as start-up uses it: the lists of older
// versions waiting in the state are merged once the settings file is read.
#include <filesystem>
#include <string>
#include <string_view>

#include "app/import_older_versions.h"
#include "core/tests/settings_test_support.h"

namespace vw::prueba {

inline std::string FixtureImportacion(std::string_view nombre) {
  return LeerArchivo(CarpetaDelFuente(__FILE__) / "fixtures" / "import" / nombre)
      .value_or("");
}

// Reads the settings file and merges what the import left waiting.
inline ResultadoLectura CargarConImportacion(Programa& p) {
  ResultadoLectura r = p.Cargar();
  auto importado = AplicarImportacionPendiente(*p.estado, p.entorno());
  r.avisos.insert(r.avisos.end(), importado.avisos.begin(), importado.avisos.end());
  return r;
}

}  // namespace vw::prueba
