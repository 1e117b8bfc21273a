#pragma once
// The voucher sheet as the processing window's grid shows it: row 0 of the
// sheet is the grid's header, the other rows and every column are the
// sheet's cells, with the alignments and colours of the two layouts.
#include <QAbstractTableModel>

#include "canteen/canteen_sheet.h"
#include "core/texts/tabla_textos.h"

namespace vw {

class ModeloPlanilla : public QAbstractTableModel {
  Q_OBJECT

 public:
  ModeloPlanilla(const PlanillaComedor& planilla, const TablaTextos& textos, QObject* padre = nullptr);

  // The sheet changed (built again, or counted): the grid reads it anew.
  void Renovar(char separadorDecimal);

  int rowCount(const QModelIndex& padre = {}) const override;
  int columnCount(const QModelIndex& padre = {}) const override;
  QVariant data(const QModelIndex& indice, int rol) const override;
  QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;

 private:
  const PlanillaComedor& planilla_;
  const TablaTextos& textos_;
  char separador_ = ',';
};

}  // namespace vw
