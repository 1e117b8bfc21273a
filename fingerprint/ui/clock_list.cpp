/*
 * Builds the captioned clock list and fills it in record order.
 */
#include "fingerprint/ui/clock_list.h"

#include <QLabel>

#include "config/clock_record.h"
#include "fingerprint/ui/abm_huellas_look.h"

namespace vw {

QComboBox* ColumnaDeEquipos(QWidget* ventana, QBoxLayout* fila) {
  auto* columna = new QVBoxLayout;
  columna->addWidget(new QLabel(QStringLiteral("Seleccione equipo"), ventana));
  auto* equipos = new QComboBox(ventana);
  equipos->setObjectName(QStringLiteral("CBEquipos"));
  equipos->setMinimumWidth(220);
  columna->addWidget(equipos);
  fila->addLayout(columna);
  return equipos;
}

void LlenarEquipos(QComboBox* lista, const EstadoConfiguracion& relojes) {
  lista->clear();
  // Records count from 1 and items from 0, so record 1 becomes item 0; leaving one out would shift
  // the later ones.
  for (int i = 1; i <= relojes.CantConfig; ++i) lista->addItem(abm::Q(relojes.ConfiguracionArchivo[i][campo::Ubicacion]));
  // Qt makes the first item added current, so this must follow the loop.
  lista->setCurrentIndex(-1);
}

}  // namespace vw
