#pragma once
// Options of a simulated older-generation module, shared by the two
// simulator programs: its persons made up at the start, its scripted
// fingers and its faults.
#include <string>

#include "tools/fingersim/older_module.h"

namespace vw::sim {

// True when `opcion` is one of them.
bool EsOpcionModuloAnterior(const std::string& opcion);
// Applies one ("--personas 20", "--dedo 3:6", "--dedo ninguno", "--dedo-resultado C680000F",
// "--falla-anterior ocupado=2"); false with the reason in `error`.
bool AplicarOpcionModuloAnterior(const std::string& opcion, const std::string& valor,
                                 ConfiguracionModuloAnterior& m, std::string& error);
// The text of these options, for the help of both programs.
std::string AyudaModuloAnterior();

}  // namespace vw::sim
