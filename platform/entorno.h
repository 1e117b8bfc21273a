#pragma once
// What the platform gives the logic: the program folder and the services a
// routine may need. Built once by the program (real services) or by a test
// (fakes); passed by reference.
#include <filesystem>
#include <string_view>
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/registry.h"
#include "platform/time_source.h"

namespace vw {

struct Entorno {
  std::filesystem::path carpeta;  // the program folder
  FuenteTiempo& tiempo;
  BombaEventos& bomba;
  Dialogos& dialogos;
  Registro& registro;

  // A file of the program folder, resolved as names in data files are.
  std::filesystem::path Archivo(std::string_view nombre) const;
};

}  // namespace vw
