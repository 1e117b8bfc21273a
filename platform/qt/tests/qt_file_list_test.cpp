/*
 * Hands the proxy model a made-up table in which every cell reads "Qt" and carries the path of a
 * real entry in a temporary folder, then reads it back under three default locales. A type cell
 * that still says "Qt" was therefore not translated. The default locale belongs to the whole
 * process, so the test puts it back at the end.
 */
#include "platform/qt/qt_file_list.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLocale>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vw {
namespace {

// The file dialog's type and date columns speak the application's locale:
// a folder, a file with and without extension, and the date of each.
TEST(ListaArchivosEnIdioma, types_and_dates_in_the_programs_language) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("ACU")));
  for (const char* nombre : {"VORN.TXT", "LEEME"}) {
    QFile f(carpeta.filePath(QString::fromLatin1(nombre)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // Columns follow QFileSystemModel: name, size, type, date.
  QStandardItemModel fuente(3, 4);
  const QString rutas[] = {carpeta.filePath(QStringLiteral("ACU")), carpeta.filePath(QStringLiteral("VORN.TXT")),
                           carpeta.filePath(QStringLiteral("LEEME"))};
  for (int fila = 0; fila < 3; ++fila)
    for (int columna = 0; columna < 4; ++columna) {
      auto* celda = new QStandardItem(QStringLiteral("Qt"));
      celda->setData(rutas[fila], QFileSystemModel::FilePathRole);
      // The model takes ownership of the cell.
      fuente.setItem(fila, columna, celda);
    }
  ListaArchivosEnIdioma lista;
  lista.setSourceModel(&fuente);
  // Copies the current default, so it must be built before the loop changes it.
  const QLocale antes;
  struct Caso {
    QLocale local;
    const char* carpeta;
    const char* txt;
    const char* sinExtension;
  };
  for (const Caso& c : {Caso{QLocale(QLocale::Spanish, QLocale::Spain), "Carpeta", "Archivo TXT", "Archivo"},
                        Caso{QLocale(QLocale::Portuguese, QLocale::Brazil), "Pasta", "Arquivo TXT", "Arquivo"},
                        Caso{QLocale(QLocale::English, QLocale::UnitedStates), "Folder", "TXT File", "File"}}) {
    SCOPED_TRACE(c.local.name().toStdString());
    // One proxy serves all three cases, so a label kept from the previous locale would fail here.
    QLocale::setDefault(c.local);
    EXPECT_EQ(lista.index(0, 2).data().toString(), QString::fromUtf8(c.carpeta));
    EXPECT_EQ(lista.index(1, 2).data().toString(), QString::fromUtf8(c.txt));
    EXPECT_EQ(lista.index(2, 2).data().toString(), QString::fromUtf8(c.sinExtension));
    EXPECT_EQ(lista.index(1, 3).data().toString(),
              c.local.toString(QFileInfo(rutas[1]).lastModified(), QLocale::ShortFormat));
    EXPECT_EQ(lista.index(1, 0).data().toString(), QStringLiteral("Qt"));  // the name as Qt has it
  }
  // Reached even after a mismatch, since EXPECT does not leave the test.
  QLocale::setDefault(antes);
}

}  // namespace
}  // namespace vw
