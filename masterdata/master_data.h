#pragma once
// The attendance master data as the program holds it (`DatosMaestros`, one
// copy in the program's state): the companies window's rows, the current
// company, its employees, the work schedules, the holidays and the anomaly
// codes. The editors change these tables; the report window and the canteen
// read them. A reader that opens loads them with CargarDatosMaestros; the
// editors keep them current while they are open.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/settings_list.h"
#include "core/texts/tabla_textos.h"
#include "masterdata/anomaly.h"
#include "masterdata/company.h"
#include "masterdata/employee_file.h"
#include "masterdata/employee_table.h"
#include "masterdata/holiday.h"
#include "masterdata/schedule_table.h"

namespace vw {

// The current company: its name and second line head the reports, its
// employee file is the one the employee table is loaded from and saved to.
struct EmpresaActual {
  std::string EmpresaNombre;
  std::string EmpresaLinea2;
  std::string EmpresaArchivoLegajos;
};

struct DatosMaestros {
  // The companies window's rows: the settings' companies and the edits not
  // yet applied to them.
  GrillaEmpresas empresas{};
  // The row of the company menu that carries the tick.
  int empresaMarcada = 0;
  EmpresaActual actual;

  TablaLegajos legajos;
  // How the last load or save of the employee file went.
  EstadoArchivoLegajos estadoLegajos = EstadoArchivoLegajos::SinNombre;

  TablaHorarios horarios;
  TablaFeriados feriados{Feriado{}};
  // "Feriados.txt" is there but could not be read: it is not written over.
  bool feriadosIlegibles = false;
  TablaAnormalidades anormalidades;

  // Every table has been loaded once in this run (CargarDatosMaestros).
  bool cargados = false;
};

// The rows of the companies window from the settings' table (an entry that
// does not split is a free row).
void FilasDeEmpresas(GrillaEmpresas& filas, const ListaFija<kCantidadEmpresas>& tablaEmpresas);

// The companies window's load: when entry 1 of the settings' table is empty
// or the empty entry "\\" (as the settings file stores a free one) the
// default company (text 1293) goes there and the other empty entries become
// "\\"; the rows are split from the entries; row 0 becomes the
// current company (its employees are not loaded here).
void CargarEmpresas(DatosMaestros& d, ListaFija<kCantidadEmpresas>& tablaEmpresas, const TablaTextos& textos);

// `GetEmples`: the current company's employee file (its name made ".TXT"
// and kept so) into the employee table.
EstadoArchivoLegajos CargarLegajos(DatosMaestros& d, const std::filesystem::path& carpeta);
// `GuardarEmples`: the employee table into the current company's file;
// nothing is written over a file whose load found it unreadable (Ilegible).
EstadoArchivoLegajos GuardarLegajos(DatosMaestros& d, const std::filesystem::path& carpeta);

// The company menu: row `fila` (0-99) becomes current and ticked, and its
// employees are loaded. A free row changes nothing.
EstadoArchivoLegajos ElegirEmpresa(DatosMaestros& d, int fila, const std::filesystem::path& carpeta);

// Everything a report reads, as the report window's opening loads it:
// companies (row 0 current), employees, schedules, holidays, anomaly codes.
void CargarDatosMaestros(DatosMaestros& d, ListaFija<kCantidadEmpresas>& tablaEmpresas,
                         const TablaTextos& textos, const std::filesystem::path& carpeta);

// The current company's employee with that card (same numeric value), or
// nullptr.
const Legajo* BuscarLegajoPorTarjeta(const DatosMaestros& d, std::string_view tarjeta);

}  // namespace vw
