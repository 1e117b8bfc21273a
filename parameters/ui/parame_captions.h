#pragma once
// The captions of the parametrization window in the program's language
// (the 24-bit console keeps its fixed Spanish texts).
#include <vector>

#include "app/shell/caption_registry.h"

namespace vw {

std::vector<FilaTitulo> FilasTitulosParame();
void RegistrarTitulosParame(RegistroTitulos& registro);

}  // namespace vw
