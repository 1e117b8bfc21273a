/*
 * Connects the menu commands to the master-data windows and changes the current company. A change
 * of company first settles the employee editor's pending edits, then replaces the employee table,
 * then tells the editor that its table is new.
 */
#include "masterdata/ui/master_data_menu.h"

#include "masterdata/messages.h"
#include "masterdata/ui/companies_window.h"
#include "masterdata/ui/employees_window.h"
#include "masterdata/ui/holidays_window.h"
#include "masterdata/ui/master_data_ui.h"
#include "masterdata/ui/schedule_window.h"

namespace vw {

void ElegirEmpresaUi(ContextoMaestrosUi& contexto, int fila) {
  AsegurarDatosMaestros(contexto);
  DatosMaestros& d = contexto.maestros;
  // Employees typed and not applied belong to the company in hand: the
  // operator saves or drops them first, or stays with that company.
  auto* legajos = VentanaDeTipo<VentanaLegajos1>();
  if (legajos != nullptr && !legajos->DejarCambios()) return;
  if (ElegirEmpresa(d, fila, contexto.entorno.carpeta) == EstadoArchivoLegajos::NombreInvalido)
    contexto.entorno.dialogos.MsgBox(
        TextoMaestros(MensajeMaestros::ArchivoLegajosInvalido, contexto.Idioma(), d.actual.EmpresaArchivoLegajos),
        Botones::Ok, "", Icono::Exclamacion);
  // Must follow ElegirEmpresa, since the editor shows the table itself; it runs after an invalid
  // file name too.
  if (legajos != nullptr) legajos->TablaRecargada();
}

void ConectarDatosMaestros(ContextoMaestrosUi& contexto, RegistroTitulos& titulos, ManejadoresMenu& menus) {
  RegistrarTitulosEmpresas(titulos);
  RegistrarTitulosLegajos(titulos);
  RegistrarTitulosDefHorario(titulos);
  RegistrarTitulosFeriados(titulos);
  // The handlers keep this pointer, so the context must live as long as the menus can call them.
  ContextoMaestrosUi* ctx = &contexto;
  menus.NewEmpresa = [ctx] { MenuVerEmpresas(*ctx); };
  menus.MenuLegajos = [ctx] { MenuLegajos(*ctx); };
  menus.MenuDefHorario = [ctx] { MenuDefHorario(*ctx); };
  menus.MenuFeriados = [ctx] { MenuFeriados(*ctx); };
  menus.EmpresaX = [ctx](int fila) { ElegirEmpresaUi(*ctx, fila); };
}

}  // namespace vw
