#pragma once
// Caption rows of the session's windows, registered under their names so a
// change of language reaches them as it reaches every window.
#include <vector>

#include "app/shell/caption_registry.h"

namespace vw {

inline constexpr const char* kVentanaComunica = "Comunica";
inline constexpr const char* kVentanaFrmFallas = "FrmFallas";
// The session window's own title ("VORNWIN - Subsistema de comunicaciones"),
// which shows each clock's location while that clock is in hand.
inline constexpr int kTextoTituloComunica = 611;

std::vector<FilaTitulo> FilasTitulosComunica();
std::vector<FilaTitulo> FilasTitulosFrmFallas();
// Registers both (once).
void RegistrarTitulosSesion(RegistroTitulos& registro);

}  // namespace vw
