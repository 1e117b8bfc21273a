#include "app/ui/main_window_background.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include "app/options_about.h"
#include "platform/qt/qt_text.h"

namespace vw {
namespace {

constexpr int kTextoEmpresa1 = 147;  // first part of the company name
constexpr int kTextoEmpresa2 = 445;  // the rest of it
const QColor kCian(0, 224, 224);

// Draws text with its top-left corner at `p`, as the old drawing calls placed it.
void Texto(QPainter& pintor, QPoint p, const QString& texto) {
  pintor.drawText(p + QPoint(0, pintor.fontMetrics().ascent()), texto);
}

}  // namespace

QString TituloVersion() { return QString::fromStdString(NombreConVersion(VersionDelPrograma())); }

FondoInstalar::FondoInstalar(const ContextoUi& contexto, QWidget* padre) : QWidget(padre), ctx_(contexto) {
  setObjectName(QStringLiteral("Fondo"));
  setAutoFillBackground(false);
}

int FondoInstalar::Px(int twips) const { return twips * logicalDpiX() / 1440; }

void FondoInstalar::FijarLineaDump(const QLine& linea) {
  lineaDump_ = linea;
  update();
}

void FondoInstalar::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  QLinearGradient degradado(0, 0, 0, height());
  degradado.setColorAt(0, QColor(0, 0, 255));
  degradado.setColorAt(1, QColor(0, 0, 0));
  pintor.fillRect(rect(), degradado);

  // Title: a grey shadow, a black one with the major version only, and the
  // white-and-cyan title on top.
  QFont titulo(QStringLiteral("Times New Roman"), 24);
  titulo.setItalic(true);
  titulo.setStyleHint(QFont::Serif);
  pintor.setFont(titulo);
  const QString completo = TituloVersion();
  pintor.setPen(QColor(192, 192, 192));
  Texto(pintor, QPoint(Px(615), Px(615)), completo);
  pintor.setPen(Qt::black);
  Texto(pintor, QPoint(Px(600), Px(600)), QStringLiteral("VornWin %1").arg(VersionDelPrograma().mayor));
  const QString vorn = QStringLiteral("Vorn");
  pintor.setPen(Qt::white);
  Texto(pintor, QPoint(Px(500), Px(500)), vorn);
  pintor.setPen(kCian);
  Texto(pintor, QPoint(Px(500) + pintor.fontMetrics().horizontalAdvance(vorn), Px(500)), completo.mid(4));

  // The company name, raised: black below, grey and cyan above.
  QFont empresa(QStringLiteral("Arial"), 24, QFont::Bold);
  empresa.setStyleHint(QFont::SansSerif);
  pintor.setFont(empresa);
  const QString parte1 = QStringDeWin1252(ctx_.Textos()[kTextoEmpresa1]);
  const QString parte2 = QStringDeWin1252(ctx_.Textos()[kTextoEmpresa2]);
  const QFontMetrics medidas(empresa);
  // Kept inside the window however narrow it is.
  const int ancho = medidas.horizontalAdvance(parte1 + parte2);
  const int x = std::max(Px(90), std::min(width() - Px(3000), width() - ancho - Px(300)));
  const int y = std::max(Px(90), height() - Px(2100));
  pintor.setPen(Qt::black);
  Texto(pintor, QPoint(x, y), parte1 + parte2);
  pintor.setPen(QColor(64, 64, 64));
  Texto(pintor, QPoint(x - Px(90), y - Px(90)), parte1);
  pintor.setPen(kCian);
  Texto(pintor, QPoint(x - Px(90) + medidas.horizontalAdvance(parte1), y - Px(90)), parte2);

  if (!lineaDump_.isNull()) {
    pintor.setPen(QPen(Qt::white, 1));
    pintor.drawLine(lineaDump_);
  }
}

}  // namespace vw
