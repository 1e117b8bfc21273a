#include "core/settings_escape.h"

namespace vw {
namespace {

// Blanks only (the empty text included), or "[" after the leading blanks.
bool NecesitaProteccion(std::string_view texto) {
  const auto i = texto.find_first_not_of(' ');
  return i == std::string_view::npos || texto[i] == '[';
}

}  // namespace

std::string ProtegerEntrada(std::string_view entrada) {
  if (NecesitaProteccion(entrada)) return " " + std::string(entrada);
  return std::string(entrada);
}

std::string DesprotegerEntrada(std::string_view linea) {
  if (!linea.empty() && linea.front() == ' ' && NecesitaProteccion(linea))
    return std::string(linea.substr(1));
  return std::string(linea);
}

}  // namespace vw
