/*
 * Converts employees to and from fixed-column lines and reduces a card number to the key by which
 * cards are compared.
 */
#include "masterdata/legajo.h"

#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {
namespace {

std::string Derecha(std::string_view texto, size_t ancho) {
  const std::string t = Trim(texto);
  // Too long a value loses its front: a 12-digit card keeps its last 10 digits.
  if (t.size() >= ancho) return t.substr(t.size() - ancho);
  return std::string(ancho - t.size(), ' ') + t;
}

std::string Izquierda(std::string_view texto, size_t ancho) {
  std::string t = Trim(texto);
  t.resize(ancho, ' ');
  return t;
}

}  // namespace

std::string LineaLegajo(const Legajo& l) {
  return Derecha(l.Tarjeta, 10) + Izquierda(l.Nombre, 30) + Derecha(l.NumeroLegajo, 10) +
         Izquierda(l.Horario, 10);
}

Legajo LeerLineaLegajo(std::string_view linea) {
  // The values follow the field order of the struct, not the column order of the line, where the
  // card comes first.
  return Legajo{Trim(Mid(linea, 11, 30)), Trim(Mid(linea, 41, 10)), Trim(Mid(linea, 1, 10)),
                Trim(Mid(linea, 51))};
}

std::optional<std::vector<Legajo>> LeerLegajos(const std::filesystem::path& archivo) {
  const auto lineas = LeerLineasTexto(archivo);
  if (!lineas) return std::nullopt;
  std::vector<Legajo> legajos;
  legajos.reserve(lineas->size());
  for (const auto& linea : *lineas) legajos.push_back(LeerLineaLegajo(linea));
  return legajos;
}

// Blanks, then zeros are skipped and digits taken up to the first other character: " 00123A" gives
// "123", while "000" and "A5" give "0".
std::string ClaveTarjeta(std::string_view tarjeta) {
  size_t i = 0;
  while (i < tarjeta.size() && tarjeta[i] == ' ') ++i;
  while (i < tarjeta.size() && tarjeta[i] == '0') ++i;
  size_t fin = i;
  while (fin < tarjeta.size() && tarjeta[fin] >= '0' && tarjeta[fin] <= '9') ++fin;
  if (fin == i) return "0";
  return std::string(tarjeta.substr(i, fin - i));
}

}  // namespace vw
