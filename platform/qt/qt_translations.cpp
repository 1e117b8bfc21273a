/*
 * Switches Qt's texts and default locale while the program runs. One translator object is reused
 * from language to language, and a flag tells whether it is installed, so a change or the
 * destructor takes out only what was put in.
 */
#include "platform/qt/qt_translations.h"

#include <QApplication>
#include <QWidget>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>

namespace vw {
namespace {

// The catalogues tried for each language, best first.
QStringList Catalogos(int idioma) {
  switch (idioma) {
    case 0: return {QStringLiteral("qtbase_es"), QStringLiteral("qt_es")};
    case 1: return {QStringLiteral("qtbase_pt_BR"), QStringLiteral("qt_pt_BR"), QStringLiteral("qt_pt_PT")};
    default: return {};
  }
}

}  // namespace

QLocale LocalDeIdioma(int idioma) {
  switch (idioma) {
    case 1: return QLocale(QLocale::Portuguese, QLocale::Brazil);
    case 2: return QLocale(QLocale::English, QLocale::UnitedStates);
    default: return QLocale(QLocale::Spanish, QLocale::Spain);
  }
}

TraduccionesQt::~TraduccionesQt() {
  // The application may be gone before this object is.
  if (instalado_ && QCoreApplication::instance() != nullptr)
    QCoreApplication::removeTranslator(&traductor_);
}

bool TraduccionesQt::Usar(int idioma) {
  // The field starts at -2, so a first call with 0 still does the work.
  if (idioma == idioma_) return true;
  idioma_ = idioma;
  if (idioma >= 0 && idioma <= 2) {
    QLocale::setDefault(LocalDeIdioma(idioma));
    // Windows already made keep the locale they were made with otherwise.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
      for (QWidget* w : QApplication::topLevelWidgets()) w->setLocale(QLocale());
  }
  if (instalado_) {
    QCoreApplication::removeTranslator(&traductor_);
    instalado_ = false;
  }
  const QStringList catalogos = Catalogos(idioma);
  // English and unknown values end here: with the old catalogue out, Qt's built-in English shows.
  if (catalogos.isEmpty()) return true;
  const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const QString& catalogo : catalogos) {
    // The first catalogue that loads wins: for 1, qt_pt_PT serves only when both Brazilian ones
    // fail.
    if (traductor_.load(catalogo, carpeta)) {
      instalado_ = QCoreApplication::installTranslator(&traductor_);
      return instalado_;
    }
  }
  return false;
}

}  // namespace vw
