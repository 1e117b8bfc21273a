#pragma once
// The companies window's rules (`Empresas`) on its rows: adding a company
// with a file name no other company uses, deleting one (and, when asked,
// its employee file, never one another company uses), editing a cell and
// applying the rows to the settings' company table.
#include <string>

#include "core/settings_list.h"
#include "masterdata/editing.h"

namespace vw {

// The first name "Emples" + two digits + ".TXT" that names no file in the
// folder and no other company's file (row `excepto` left out); "" when
// every one is taken.
std::string NuevoArchivoLegajos(const GrillaEmpresas& grilla, const std::filesystem::path& carpeta,
                                int excepto = -1);

// Another company's row whose employee file is the same file as `archivo`
// (compared in ".TXT" form, without regard to case); -1 when none.
int OtraEmpresaConArchivo(const GrillaEmpresas& grilla, const std::string& archivo, int excepto);

// "Agregar": the row of the new company, -1 when nothing was added (a full
// list is told to the operator).
int AgregarEmpresa(EdicionMaestros& e);
// "Eliminar" on row `fila`: true when the company was removed.
bool EliminarEmpresa(EdicionMaestros& e, int fila);
// Double-click or Enter on a cell: true when it changed.
bool EditarEmpresa(EdicionMaestros& e, int fila, int columna);
// "Aplicar": the companies in their rows order into the table (entries 1
// on), the rest empty entries; a company without file name gets one.
void AplicarEmpresas(EdicionMaestros& e, ListaFija<kCantidadEmpresas>& tabla);
// The rows not applied dropped ("No" on leaving, or the close box): the
// rows again from the settings' table, the tick on the current company.
void DescartarEmpresas(DatosMaestros& d, const ListaFija<kCantidadEmpresas>& tabla);

}  // namespace vw
