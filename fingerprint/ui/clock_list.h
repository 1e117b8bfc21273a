#pragma once
// The list of clocks above both fingerprint windows, "Seleccione equipo":
// one item per record of the clocks file, its location, the item's index
// plus one being the record.
#include <QBoxLayout>
#include <QComboBox>
#include <QWidget>

#include "config/clock_tables.h"

namespace vw {

// The caption with the list under it, added to `fila`; the list is empty.
QComboBox* ColumnaDeEquipos(QWidget* ventana, QBoxLayout* fila);
// Fills the list from the clocks file, nothing chosen.
void LlenarEquipos(QComboBox* lista, const EstadoConfiguracion& relojes);

}  // namespace vw
