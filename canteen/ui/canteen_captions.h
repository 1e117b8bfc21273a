#pragma once
// The captions of the canteen's windows, as rows of the caption tables:
// TraducirComedor (the menu editor) and TraducirComeProc (the processing
// window and its price-titles panel), with the grids' headings.
#include <vector>

#include "app/shell/caption_registry.h"

namespace vw {

inline constexpr const char* kVentanaComedor = "Comedor";
inline constexpr const char* kVentanaComeProc = "ComeProc";

std::vector<FilaTitulo> FilasTitulosComedor();
std::vector<FilaTitulo> FilasTitulosComeProc();
// Registers both windows' rows (once).
void RegistrarTitulosComedor(RegistroTitulos& registro);

}  // namespace vw
