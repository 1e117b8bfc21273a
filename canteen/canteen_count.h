#pragma once
// The canteen consumption count ("Procesar"): the daily files of the
// period, day by day; every line of a canteen clock adds its quantity to
// the cell of its employee (or of the others row) and menu, or in the
// per-menu layout to its menu's row (or the undeclared-menus row). Then the
// totals and amounts are computed. Lines of known employees with an unknown
// menu, and lines of cards that are no employee, are kept for the two logs.
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "canteen/canteen_period.h"
#include "canteen/canteen_sheet.h"
#include "platform/entorno.h"

namespace vw {

struct PedidoConteo {
  std::string directorioACU;          // the daily-file folder as the settings hold it
  std::string prefijo;                // "MC", or "MN" when the settings ask for it
  std::vector<std::string> lectores;  // serials of the canteen clocks
  PeriodoComedor periodo;
};

struct ResultadoConteo {
  std::vector<std::string> menuDesconocido;      // lines for "UnkMenu.txt"
  std::vector<std::string> comensalDesconocido;  // lines for "UnkComen.txt"
  std::vector<std::string> diariosIlegibles;     // daily files there but unreadable
  int dias = 0;
  int lineasComedor = 0;  // lines of canteen clocks read
};

// The prefix of the daily files the count reads: "MC", the canteen clocks'
// files, unless the settings ask for the attendance files "MN".
std::string PrefijoConteo(int leerDiariosAsistencia);

// Counts the period into the sheet (a sheet that was not built is left as it
// is). Every cell the count fills is emptied first, so a second run gives
// the same sheet. `avance` is told the days done and the days of the period.
ResultadoConteo ContarConsumos(const Entorno& entorno, const PedidoConteo& pedido, PlanillaComedor& planilla,
                               const std::function<void(int hechos, int total)>& avance = {});

}  // namespace vw
