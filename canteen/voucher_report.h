#pragma once
// The voucher report of a count: one set of rows taken from the counted
// sheet, which the text file and the printed pages lay out each in their
// own way. Amounts are cents; figures are never cut to fit a column: a
// column that would cut one grows instead.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "canteen/canteen_period.h"
#include "canteen/canteen_sheet.h"

namespace vw {

// One line of the table of employees (per-employee layout), or one of its
// three total lines (the name is then the grid's label of the row).
struct FilaTablaVales {
  std::string nombre;
  std::string legajo;
  std::string tarjeta;
  std::vector<std::optional<int64_t>> cantidades;  // per menu; empty where nothing was counted
  std::vector<int64_t> importes;                   // per title
};

// One line of the summary by type of service.
struct FilaResumenVales {
  std::string codigo;  // in two digits; blanks for the undeclared menus
  std::string descripcion;
  // Per employee: declared and others; per menu: the quantity.
  std::vector<int64_t> cantidades;
  std::vector<int64_t> importes;  // per title: price times quantity
};

struct InformeVales {
  DisposicionComedor disposicion = DisposicionComedor::Ninguna;
  std::string desde;  // the period's days as the window shows them
  std::string hasta;
  std::vector<std::string> codigosMenu;  // headings of the menu columns
  std::vector<std::string> titulos;      // headings of the amount columns
  std::vector<FilaTablaVales> empleados;
  FilaTablaVales declarados;
  FilaTablaVales otros;
  FilaTablaVales totales;
  std::vector<FilaResumenVales> resumen;
  std::vector<int64_t> totalResumen;  // running totals of the summary, per title
  // Per menu: the sheet's totals row, as the grid shows it.
  std::optional<int64_t> totalCantidad;
  std::vector<std::optional<int64_t>> totalImportes;
};

// The report of a counted sheet. The undeclared menus are priced at 0.
InformeVales ArmarInformeVales(const PlanillaComedor& planilla, const PeriodoComedor& periodo);

// Right in w: the last w characters of w blanks and the text. Left in w:
// the first w characters of the text and w blanks.
std::string DerechaEn(const std::string& texto, size_t ancho);
std::string IzquierdaEn(const std::string& texto, size_t ancho);
// In two digits: the last two characters of "00" and the trimmed text.
std::string EnDosDigitos(const std::string& texto);

}  // namespace vw
