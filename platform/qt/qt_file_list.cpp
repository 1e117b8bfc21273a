/*
 * Words the type and date cells of a file list by the default QLocale. For those cells data()
 * takes the row's path from the source model, looks the file up through QFileInfo and builds the
 * text from that. Other columns and roles pass through as the source gives them.
 */
#include "platform/qt/qt_file_list.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

namespace vw {
namespace {

// The columns of Qt's file list.
constexpr int kColumnaTipo = 2;
constexpr int kColumnaFecha = 3;

struct Palabras {
  const char* carpeta;
  const char* archivo;      // a file without extension
  const char* archivoTipo;  // %1 the extension
};

Palabras PalabrasDelIdioma() {
  switch (QLocale().language()) {
    case QLocale::Spanish: return {"Carpeta", "Archivo", "Archivo %1"};
    case QLocale::Portuguese: return {"Pasta", "Arquivo", "Arquivo %1"};
    default: return {"Folder", "File", "%1 File"};
  }
}

}  // namespace

QString TipoEnIdioma(const QFileInfo& archivo) {
  const Palabras p = PalabrasDelIdioma();
  // Tested before the suffix: a folder named "fotos.2024" would otherwise read as a file of type
  // 2024.
  if (archivo.isDir()) return QString::fromUtf8(p.carpeta);
  const QString extension = archivo.suffix();
  if (extension.isEmpty()) return QString::fromUtf8(p.archivo);
  // suffix() is what follows the last dot: in Spanish "copia.tar.gz" gives "Archivo gz".
  return QString::fromUtf8(p.archivoTipo).arg(extension);
}

QVariant ListaArchivosEnIdioma::data(const QModelIndex& indice, int rol) const {
  const int columna = indice.column();
  if (rol != Qt::DisplayRole || (columna != kColumnaTipo && columna != kColumnaFecha))
    return QIdentityProxyModel::data(indice, rol);
  const QString ruta = QIdentityProxyModel::data(indice, QFileSystemModel::FilePathRole).toString();
  // Without a path there is no file to look up, so the source's own text stands.
  if (ruta.isEmpty()) return QIdentityProxyModel::data(indice, rol);
  const QFileInfo archivo(ruta);
  if (columna == kColumnaTipo) return TipoEnIdioma(archivo);
  return QLocale().toString(archivo.lastModified(), QLocale::ShortFormat);
}

}  // namespace vw
