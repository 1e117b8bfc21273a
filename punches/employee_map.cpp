/*
 * Builds the card index in one pass, settling repeated cards by comparing whole lines, so the
 * outcome does not depend on the order of the file.
 */
#include "punches/employee_map.h"

#include "punches/capture_line.h"

namespace vw {

MapaLegajos::MapaLegajos(const std::vector<std::string>& lineas) : enUso_(!lineas.empty()) {
  porTarjeta_.reserve(lineas.size());
  for (const auto& linea : lineas) {
    const size_t igual = linea.find('=');
    if (igual == std::string::npos) continue;
    const std::string tarjeta = ValorTarjeta(std::string_view(linea).substr(0, igual));
    // "7=3" and "007=5" share one key; "007=5" sorts first, so its employee is kept.
    auto [it, nueva] = porTarjeta_.try_emplace(tarjeta, Entrada{linea, linea.substr(igual + 1)});
    // The entry met first in ascending text order is the one used.
    if (!nueva && linea < it->second.linea) it->second = Entrada{linea, linea.substr(igual + 1)};
  }
}

const std::string* MapaLegajos::Buscar(const std::string& valorTarjeta) const {
  const auto it = porTarjeta_.find(valorTarjeta);
  return it == porTarjeta_.end() ? nullptr : &it->second.legajo;
}

}  // namespace vw
