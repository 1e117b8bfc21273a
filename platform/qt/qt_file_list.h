#pragma once
// Qt's own file dialog lists each file's type and date in the system's
// language, whatever the program speaks ("Folder", "13 Dec"): this model,
// put between the dialog and its file list, writes those two columns in
// the application's locale (the program's language, see qt_translations).
#include <QFileInfo>
#include <QIdentityProxyModel>
#include <QString>

namespace vw {

class ListaArchivosEnIdioma : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
};

// The type column of a file or folder in the locale's language.
QString TipoEnIdioma(const QFileInfo& archivo);

}  // namespace vw
