#pragma once
// The master-data commands as the menus reach them: "Ver Empresas", the
// company items, "Legajos", "Horarios" and "Feriados".
#include "app/ui/menu_hooks.h"
#include "masterdata/ui/masterdata_context.h"

namespace vw {

// The company item of row `fila`: that company becomes current and its
// employees are loaded (an employee editor on screen shows them).
void ElegirEmpresaUi(ContextoMaestrosUi& contexto, int fila);

// Registers the windows' captions and sets the menu commands.
void ConectarDatosMaestros(ContextoMaestrosUi& contexto, RegistroTitulos& titulos, ManejadoresMenu& menus);

}  // namespace vw
