/*
 * Carries text between Windows-1252 bytes and QString with UTF-8 as the step between, and readies
 * line breaks for widgets.
 */
#include "platform/qt/qt_text.h"

#include "platform/cp1252.h"

namespace vw {

QString QStringDeWin1252(std::string_view texto) {
  return QString::fromStdString(Utf8DeWin1252(texto));
}

std::string Win1252DeQString(const QString& texto) {
  const QByteArray utf8 = texto.toUtf8();
  return Win1252DeUtf8(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

QString TextoVisible(std::string_view texto) {
  QString q = QStringDeWin1252(texto);
  // Pairs go first: were lone CRs replaced before them, "a\r\nb" would show an empty line.
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return q;
}

}  // namespace vw
