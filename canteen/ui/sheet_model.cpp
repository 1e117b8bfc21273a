/*
 * Presents a sheet owned elsewhere as a read-only Qt table. Cells are not copied: each request
 * goes to the sheet, so whoever changes the sheet must call Renovar afterwards for the view to
 * follow.
 */
#include "canteen/ui/sheet_model.h"

#include <QColor>

#include "platform/qt/qt_text.h"

namespace vw {
namespace {

// The grid's colours (0xBBGGRR, as the settings store colours): dark grey 4210752, dark
// blue 12582912, white text.
const QColor kGrisOscuro(0x40, 0x40, 0x40);
// 12582912 is 0xC00000; with blue in the high byte that is blue C0, which QColor takes as its last
// argument.
const QColor kAzulOscuro(0x00, 0x00, 0xC0);
const QColor kBlanco(0xFF, 0xFF, 0xFF);

}  // namespace

ModeloPlanilla::ModeloPlanilla(const PlanillaComedor& planilla, const TablaTextos& textos, QObject* padre)
    : QAbstractTableModel(padre), planilla_(planilla), textos_(textos) {}

// A full reset, because a sheet built again can have other numbers of rows and columns.
void ModeloPlanilla::Renovar(char separadorDecimal) {
  beginResetModel();
  separador_ = separadorDecimal;
  endResetModel();
}

// A sheet of six rows gives five here, its row 0 being the header. A valid parent has no children
// in a flat table.
int ModeloPlanilla::rowCount(const QModelIndex& padre) const {
  return padre.isValid() ? 0 : planilla_.Filas() - 1;
}

int ModeloPlanilla::columnCount(const QModelIndex& padre) const {
  return padre.isValid() ? 0 : planilla_.Columnas();
}

QVariant ModeloPlanilla::data(const QModelIndex& indice, int rol) const {
  if (!indice.isValid()) return {};
  const int fila = indice.row() + 1;  // row 0 of the sheet is the header
  const int columna = indice.column();
  const int filas = planilla_.Filas();
  // The price titles are the last T columns: with seven columns and one title, only column 6.
  const bool titulo = columna >= planilla_.Columnas() - planilla_.T();
  const bool porEmpleado = planilla_.disposicion == DisposicionComedor::PorEmpleado;
  // With six rows, rows 3 and 5 are blue per employee, rows 4 and 5 otherwise.
  const bool filaAzul = fila == filas - 1 || (porEmpleado ? fila == filas - 3 : fila == filas - 2);
  const bool ninguna = planilla_.disposicion == DisposicionComedor::Ninguna;
  switch (rol) {
    case Qt::DisplayRole:
      return QStringDeWin1252(TextoCelda(planilla_, fila, columna, textos_, separador_));
    case Qt::TextAlignmentRole:
      if (columna == 0)
        return QVariant::fromValue(porEmpleado ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
      if (columna == 1 && !porEmpleado) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      if (ninguna) return {};
      // Blue is tested before grey, so a title column turns blue where it crosses one of those
      // rows.
      if (columna >= 3 && filaAzul) return kAzulOscuro;
      if (titulo) return kGrisOscuro;
      return {};
    case Qt::ForegroundRole:
      if (!ninguna && ((columna >= 3 && filaAzul) || titulo)) return kBlanco;
      return {};
    default:
      return {};
  }
}

QVariant ModeloPlanilla::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
  if (orientacion != Qt::Horizontal) return {};
  if (rol == Qt::DisplayRole) return QStringDeWin1252(TextoCelda(planilla_, 0, seccion, textos_, separador_));
  if (rol == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
  return {};
}

}  // namespace vw
