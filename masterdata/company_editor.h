#pragma once
// The companies window's rules (`Empresas`) on its rows: adding a company
// with a file name no other company uses, deleting one (and, when asked,
// its employee file, never one another company uses), editing a cell and
// applying the rows to the settings' company table.
#include <functional>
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

// The editing commands ask (core/wait_questions.h: inside a wait on the
// line, in a box that holds nobody) and act on the answer when it comes,
// on the company the question named, where it is then; an answer that
// comes after `vida` (the window's) went is dropped.

// "Agregar": the name and second line asked in turn (a backslash is refused
// and asked again); `hecho` gets the row of the new company, -1 when
// nothing was added (a full list is told to the operator).
void AgregarEmpresa(const EdicionMaestros& e, const Vigencia& vida, std::function<void(int)> hecho);
// "Eliminar" on row `fila`: `hecho(true)` when the company was removed.
void EliminarEmpresa(const EdicionMaestros& e, int fila, const Vigencia& vida, std::function<void(bool)> hecho);
// Double-click or Enter on a cell: `hecho(true)` when it changed.
void EditarEmpresa(const EdicionMaestros& e, int fila, int columna, const Vigencia& vida,
                   std::function<void(bool)> hecho);
// "Aplicar": the companies in their rows order into the table (entries 1
// on), the rest empty entries; a company without file name gets one.
void AplicarEmpresas(EdicionMaestros& e, ListaFija<kCantidadEmpresas>& tabla);
// The rows not applied dropped ("No" on leaving, or the close box): the
// rows again from the settings' table, the tick on the current company.
void DescartarEmpresas(DatosMaestros& d, const ListaFija<kCantidadEmpresas>& tabla);

}  // namespace vw
