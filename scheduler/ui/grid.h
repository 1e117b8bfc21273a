#pragma once
// The grids of the scheduler's editors: read-only cells edited through the
// window's own commands, one cell current at a time, centred headers.
#include <QHeaderView>
#include <QTableWidget>

namespace vw {

inline QTableWidget* NuevaGrilla(QWidget* padre, int columnas) {
  auto* grid = new QTableWidget(0, columnas, padre);
  grid->setObjectName(QStringLiteral("Grid"));
  grid->verticalHeader()->hide();
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->horizontalHeader()->setHighlightSections(false);
  for (int c = 0; c < columnas; ++c) {
    auto* cabecera = new QTableWidgetItem;
    cabecera->setTextAlignment(Qt::AlignCenter);
    grid->setHorizontalHeaderItem(c, cabecera);
  }
  return grid;
}

}  // namespace vw
