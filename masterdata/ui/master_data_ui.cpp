/*
 * Loads the master data the first time a window needs it, and builds the grids' read-only cells.
 */
#include "masterdata/ui/master_data_ui.h"

#include "platform/qt/qt_text.h"

namespace vw {

void AsegurarDatosMaestros(ContextoMaestrosUi& ctx) {
  if (!ctx.maestros.cargados)
    CargarDatosMaestros(ctx.maestros, ctx.shell.ajustes.TablaEmpresas, ctx.shell.textos, ctx.entorno.carpeta);
}

QTableWidgetItem* CeldaFija(const std::string& texto, Qt::Alignment alineacion) {
  auto* c = new QTableWidgetItem(QStringDeWin1252(texto));
  // Without Qt::ItemIsEditable the cell can be selected but not typed in.
  c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  c->setTextAlignment(alineacion);
  return c;
}

}  // namespace vw
