#pragma once
// Options of a simulated module shared by the two simulator programs: its
// users made up at the start and its faults.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/fingersim/module.h"

namespace vw::sim {

// Users 1..n, each with 1 to 3 made-up templates (the same every time).
std::map<uint32_t, std::vector<std::string>> UsuariosDePrueba(int n);

// Applies one fault switch of a module ("silencio=2", "suma=1", "ajena=1",
// "ocupado=1:1500", "sin-bloque=1", "bloque-corto=1", "id-rechazado=1",
// "subida-tardia=2:2500" ...).
bool AplicarFallaModulo(const std::string& texto, FallasModulo& f, std::string& error);

// The text of the module options, for the help of both programs.
std::string AyudaModulo();

}  // namespace vw::sim
