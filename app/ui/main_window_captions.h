#pragma once
// Caption rows of the windows of the program shell.
#include "app/shell/caption_registry.h"

namespace vw {

inline constexpr const char* kVentanaInstalar = "Instalar";
inline constexpr const char* kVentanaCartelon = "Cartelon";
inline constexpr const char* kVentanaEsperand = "Esperand";

// Registers the rows of the main window, the banner and the waiting box.
void RegistrarTitulosShell(RegistroTitulos& registro);

}  // namespace vw
