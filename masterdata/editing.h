#pragma once
// What the editors' logic works with: the master data, the dialogs it asks
// through (Qt in the program, a script in tests), the text table and the
// language, and the program folder.
#include <filesystem>

#include "core/texts/tabla_textos.h"
#include "masterdata/master_data.h"
#include "platform/dialogs.h"

namespace vw {

struct EdicionMaestros {
  DatosMaestros& datos;
  Dialogos& dialogos;
  const TablaTextos& textos;
  int idioma;
  std::filesystem::path carpeta;
};

}  // namespace vw
