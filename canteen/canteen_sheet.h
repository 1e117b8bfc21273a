#pragma once
// The voucher sheet of the canteen processing window: what its grid shows,
// as numbers. Built at each activation from the menus file, the price
// titles, the canteen clocks and the employees; filled by the count; read
// by the window, its status sentence and the voucher report.
//
// Two layouts. Per employee (the company has employees): one row per
// employee (name, number, card), then the declared-totals row, the others
// row (cards that are no employee) and the totals row; one count column per
// menu, then one amount column per price title. Per menu (no employees):
// one row per menu (code, description, count), then the undeclared-menus
// row and the totals row; one amount column per price title.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "canteen/menu_prices.h"
#include "core/texts/tabla_textos.h"
#include "masterdata/legajo.h"

namespace vw {

// Menu positions the sheet holds: the first 99 lines of the menus file.
inline constexpr int kMaxMenusPlanilla = 99;
// Employees the per-employee layout holds; a larger company gets no sheet.
inline constexpr int kMaxLegajosPlanilla = 2000;

enum class DisposicionComedor {
  Ninguna,  // no sheet: no canteen clock, no menus file, or too many employees
  PorEmpleado,
  PorMenu,
};

// Why a sheet was not built.
enum class SinPlanilla { Ninguno, SinRelojesComedor, SinArchivoMenus, DemasiadosLegajos };

struct MenuPlanilla {
  std::string codigo;       // the line's first two characters, as the file holds them
  std::string descripcion;  // DescripcionMenu: column 19 up to the first "\"
  PreciosNivel precios{};   // cents, levels 1 to 10
};

enum class TipoFila { Empleado, Declarados, Otros, Totales, Menu, NoDeclarados, TotalMenus };

struct FilaPlanilla {
  TipoFila tipo = TipoFila::Empleado;
  // Columns 0 to 2 as text: name, number and card; in the per-menu layout
  // code and description (column 2 is the count).
  std::array<std::string, 3> textos;
  // Counts: one per menu (per employee), or the count of column 2 (per
  // menu). Empty where nothing was counted.
  std::vector<std::optional<int64_t>> cantidades;
  // Amounts in cents, one per price title; empty where none was written.
  std::vector<std::optional<int64_t>> importes;
};

struct PlanillaComedor {
  DisposicionComedor disposicion = DisposicionComedor::Ninguna;
  SinPlanilla motivo = SinPlanilla::Ninguno;
  std::vector<MenuPlanilla> menus;
  std::vector<std::string> titulos;  // the headings of the amount columns
  std::vector<FilaPlanilla> filas;   // grid rows 1 to Rows - 1
  bool procesada = false;            // a count has filled it

  int M() const { return static_cast<int>(menus.size()); }
  int T() const { return static_cast<int>(titulos.size()); }
  // The grid's size, heading row and fixed columns included (2 x 5 when
  // there is no sheet).
  int Filas() const;
  int Columnas() const;
  // The grid column of menu position m (1-based), per-employee layout.
  int ColumnaMenu(int m) const { return 2 + m; }
  // The grid column of title k (1-based).
  int ColumnaTitulo(int k) const { return Columnas() - T() - 1 + k; }
};

struct EntradasPlanilla {
  std::vector<std::string> lectoresComedor;  // serials of the canteen clocks
  bool hayArchivoMenus = false;
  std::vector<std::string> lineasMenus;  // "Comedor.dat" in file order
  std::vector<Legajo> legajos;           // the current company's (TablaLegajos), by name
  std::vector<std::string> titulos;      // TitulosComedor 1 to T, T >= 1
};

// The activation's sheet: empty counts ("0" in the employee and others
// rows' menu cells), the row labels in the current language, every menu
// priced afresh from its line.
PlanillaComedor ArmarPlanilla(const EntradasPlanilla& e, const TablaTextos& textos);

// The totals and amounts that follow from the counts: the totals rows'
// counts, every row's amounts (count times the menu's price under each
// title) and the totals rows' amounts as exact sums of cents.
void ValorarPlanilla(PlanillaComedor& planilla);

// Changes the price titles of a sheet (the titles panel applied while the
// window is open): the amount columns follow the new titles, and a sheet
// already counted is valued again from its counts, which do not change.
void CambiarTitulos(PlanillaComedor& planilla, std::vector<std::string> titulos);

// A count as a cell shows it: the number after one blank (" 3"), or "-2".
std::string TextoCantidad(int64_t cantidad);
// An amount as a cell shows it: "$", at least one integer digit and two
// decimals after the separator given, no thousands separator ("$12,50").
std::string TextoImporte(int64_t centavos, char separadorDecimal);

// A menu's description as the grid and the status line show it: the first
// price it carries (after its "$") written as every amount is, with the
// separator given ("MILANESA$12,50" under a decimal comma).
std::string DescripcionMenuVisible(const MenuPlanilla& menu, char separadorDecimal);

// The text of a grid cell (row 0 the headings).
std::string TextoCelda(const PlanillaComedor& p, int fila, int columna, const TablaTextos& textos,
                       char separadorDecimal);

// The status sentence of the current cell (row, column of the grid).
std::string FraseCelda(const PlanillaComedor& p, int fila, int columna, const TablaTextos& textos,
                       char separadorDecimal);

}  // namespace vw
