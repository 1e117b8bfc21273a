#pragma once
// The open and save dialogs of the list editors: every list is looked for
// in the program folder first, and a cancelled dialog or an empty name
// chooses nothing. The dialogs hold nobody: the call returns at once and
// `elegido` gets the name when the operator gives it (a list editor's
// command may run inside a session's wait on the line). Whoever hands
// `elegido` wraps it in its own Vigencia.
#include <functional>
#include <optional>
#include <string>

#include "platform/entorno.h"

namespace vw {

using AlElegirArchivo = std::function<void(std::optional<std::string>)>;

void ElegirArchivoParaAbrir(const Entorno& entorno, const std::string& filtro, AlElegirArchivo elegido);
void ElegirArchivoParaGuardar(const Entorno& entorno, const std::string& filtro, AlElegirArchivo elegido);

}  // namespace vw
