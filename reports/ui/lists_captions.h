#pragma once
// The captions of the access-control listing (`TraducirCtrlList`) and of
// the present-now list, as rows of the caption tables.
#include <vector>

#include "app/shell/caption_registry.h"

namespace vw {

inline constexpr const char* kVentanaCtrlList = "CtrlList";
inline constexpr const char* kVentanaPresentesYa = "PresentesYa";

std::vector<FilaTitulo> FilasTitulosCtrlList();
std::vector<FilaTitulo> FilasTitulosPresentesYa();
// Registers both windows' rows (once).
void RegistrarTitulosListas(RegistroTitulos& registro);

}  // namespace vw
