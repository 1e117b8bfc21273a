#pragma once
// The output commands of the month and period listings: every ticked
// employee, in the employee list's order, is processed anew over the
// listing's period and handed to the output (paper, text file or
// semicolon file); and how those files are written.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "masterdata/master_data.h"
#include "platform/entorno.h"
#include "reports/month_report.h"
#include "reports/month_sheet.h"

namespace vw {

struct PedidoListado {
  const DatosMaestros& maestros;
  Periodo periodo;
  OpcionesPlanilla opciones;
  NombresFecha nombres;
  std::string directorioACU;
};

struct ResultadoRecorrido {
  // Daily files that exist and could not be read: their punches are missing.
  std::vector<std::filesystem::path> ilegibles;
};

// Processes the employees of rows `filas` of the employee table in that
// order, one reading of the daily files shared by all, and gives each sheet
// to `salida` with its place in the order.
ResultadoRecorrido RecorrerEmpleados(const Entorno& entorno, const PedidoListado& pedido, const std::vector<int>& filas,
                                     const std::function<void(const Planilla&, size_t)>& salida);

// A month or period listing taken whole when it is asked for, with its own
// copy of the master data: its output may be made later (a file chosen
// meanwhile, a preview drawn again while it is up), and is made of what was
// asked for then, whatever the editors changed since.
struct ListadoTomado {
  DatosMaestros maestros;
  Periodo periodo;
  OpcionesPlanilla opciones;
  NombresFecha nombres;
  std::string directorioACU;
  std::vector<int> filas;  // employee-table rows in the list's order; none: the grid as shown
  Planilla grilla;         // the grid as it was shown
  EncabezadoListado encabezado;
  // What the last walk through it gave: the last employee's sheet, and the
  // daily files it could not read.
  Planilla ultima;
  ResultadoRecorrido recorrido;
};

// Each employee of the listing in turn (RecorrerEmpleados), or the grid as
// it was shown when it names nobody.
void RecorrerListado(const Entorno& entorno, ListadoTomado& listado,
                     const std::function<void(const Planilla&, size_t)>& salida);

// A grid output with nobody ticked writes the sheet as shown, when a row
// holds a punch in its first four pairs of columns.
bool HayFichadasParaListar(const Planilla& p);

// How an output file is written: appended to (created when absent), or
// rewritten from empty.
enum class ModoArchivoSalida { Agregar, Reemplazar };

// The text output appends its employees to the chosen file; a file that
// existed when the save dialog returned was confirmed for replacement
// there, so it is rewritten.
ModoArchivoSalida ModoTextoElegido(const std::filesystem::path& archivo);

// Writes the lines (CR LF ended); a replaced file is swapped whole, an
// appended one keeps its old content if the append fails. False when the
// file could not be written.
bool GrabarSalida(const std::filesystem::path& archivo, const std::vector<std::string>& lineas, ModoArchivoSalida modo);

}  // namespace vw
