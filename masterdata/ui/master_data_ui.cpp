#include "masterdata/ui/master_data_ui.h"

#include "platform/qt/qt_text.h"

namespace vw {

void AsegurarDatosMaestros(ContextoUi& ctx) {
  Programa& p = ctx.programa;
  if (!p.maestros.cargados)
    CargarDatosMaestros(p.maestros, p.shell.ajustes.TablaEmpresas, p.shell.textos, p.entorno.carpeta);
}

QTableWidgetItem* CeldaFija(const std::string& texto, Qt::Alignment alineacion) {
  auto* c = new QTableWidgetItem(QStringDeWin1252(texto));
  c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  c->setTextAlignment(alineacion);
  return c;
}

}  // namespace vw
