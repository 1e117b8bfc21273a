#pragma once
// A small canteen for the tests: two canteen clocks, three menus with
// prices, employees, and daily lines as the punch-file writer lays them out.
#include <string>
#include <vector>

#include "canteen/canteen_sheet.h"
#include "core/texts/tabla_textos.h"

namespace vw {

inline TablaTextos TextosEspanol() {
  TablaTextos t;
  CargarTextosFijos(t);
  CargarIdioma(t, kIdiomaEspanol);
  return t;
}

inline std::vector<std::string> MenusPrueba() {
  return {
      "01  07:00  10:00  DESAYUNO$2,50\\$3",
      "05  12:00  15:00  MILANESA CON PURE$12,50\\$15,00\\$9,90\\$20",
      "07  20:00  22:00  CENA$10",
  };
}

inline std::vector<Legajo> LegajosPrueba() {
  return {{"GOMEZ ANA", "101", "12345", ""}, {"PEREZ JUAN", "102", "777", ""}};
}

inline EntradasPlanilla EntradasPrueba(std::vector<Legajo> legajos = LegajosPrueba(),
                                       std::vector<std::string> titulos = {"General", "Visitas"}) {
  return {{"00900", "00901"}, true, MenusPrueba(), std::move(legajos), std::move(titulos)};
}

// A daily line: card widened to 10, date, time, clock, menu code and the
// optional quantity.
inline std::string LineaComedor(const std::string& tarjeta, const std::string& reloj, const std::string& menu,
                               const std::string& cantidad = "") {
  return std::string(10 - tarjeta.size(), '0') + tarjeta + " 16/05/24 12:30 " + reloj + " " + menu + cantidad;
}

}  // namespace vw
