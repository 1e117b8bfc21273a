#pragma once
// The few words of the list editors that the text table has no slot for,
// in the program's three languages (Windows-1252).
#include <string>

namespace vw {

// "{1}" stands for the file's name.
std::string TextoNoSeGrabo(int idioma, const std::string& archivo);
// A time of an event that is not one: what the box takes.
std::string TextoHoraInvalida(int idioma);
// A table that cannot take what was typed.
std::string TextoTablaLlena(int idioma, int capacidad);

}  // namespace vw
