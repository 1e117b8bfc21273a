#pragma once
// The few words of the technician consoles that the text table has no slot
// for, in the program's three languages (Windows-1252).
#include <string>

namespace vw {

// "Borrar fich." on a clock that answered and held no punches.
std::string TextoSinFichadasParaBorrar(int idioma);
// "Borrar fich." whose punches could not all be read and saved: the clock
// kept them.
std::string TextoNoAseguradasParaBorrar(int idioma);

}  // namespace vw
