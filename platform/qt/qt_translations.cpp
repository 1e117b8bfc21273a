#include "platform/qt/qt_translations.h"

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

TraduccionesQt::~TraduccionesQt() {
  if (instalado_ && QCoreApplication::instance() != nullptr)
    QCoreApplication::removeTranslator(&traductor_);
}

bool TraduccionesQt::Usar(int idioma) {
  if (idioma == idioma_) return true;
  idioma_ = idioma;
  if (instalado_) {
    QCoreApplication::removeTranslator(&traductor_);
    instalado_ = false;
  }
  const QStringList catalogos = Catalogos(idioma);
  if (catalogos.isEmpty()) return true;
  const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const QString& catalogo : catalogos) {
    if (traductor_.load(catalogo, carpeta)) {
      instalado_ = QCoreApplication::installTranslator(&traductor_);
      return instalado_;
    }
  }
  return false;
}

}  // namespace vw
