#pragma once
// The open and save dialogs of the list editors: every list is looked for
// in the program folder first, and a cancelled dialog or an empty name
// chooses nothing.
#include <optional>
#include <string>

#include "platform/entorno.h"

namespace vw {

std::optional<std::string> ElegirArchivoParaAbrir(const Entorno& entorno, const std::string& filtro);
std::optional<std::string> ElegirArchivoParaGuardar(const Entorno& entorno, const std::string& filtro);

}  // namespace vw
