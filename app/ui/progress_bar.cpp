#include "app/ui/progress_bar.h"

#include <QPainter>

#include <algorithm>

namespace vw {

BarraProgreso::BarraProgreso(QWidget* padre) : QProgressBar(padre) {
  // Every pixel is its own: what lies behind is not painted first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  texto_.setTextFormat(Qt::PlainText);
}

namespace {

// The one-pixel edge of `r`: its top and left in `arribaIzquierda`, its
// bottom and right in `abajoDerecha` (flat fills: a stroked rectangle costs
// the painter many times more).
void Borde(QPainter& p, const QRect& r, const QBrush& arribaIzquierda, const QBrush& abajoDerecha) {
  if (!r.isValid()) return;
  p.fillRect(QRect(r.left(), r.top(), r.width(), 1), arribaIzquierda);
  p.fillRect(QRect(r.left(), r.top(), 1, r.height()), arribaIzquierda);
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), abajoDerecha);
  p.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 1), abajoDerecha);
}

}  // namespace

int BarraProgreso::Lleno(int ancho) const {
  const int64_t tramo = static_cast<int64_t>(maximum()) - minimum();
  if (tramo <= 0 || ancho <= 0) return 0;
  const int64_t hecho = std::clamp<int64_t>(static_cast<int64_t>(value()) - minimum(), 0, tramo);
  return static_cast<int>(hecho * ancho / tramo);
}

void BarraProgreso::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& paleta = palette();
  const QRect r = rect();
  // A sunken edge: shadow above and to the left, light below and to the
  // right, the window's colour between it and the inside.
  Borde(p, r, paleta.brush(QPalette::Dark), paleta.brush(QPalette::Light));
  Borde(p, r.adjusted(1, 1, -1, -1), paleta.brush(QPalette::Window), paleta.brush(QPalette::Window));
  const QRect dentro = r.adjusted(2, 2, -2, -2);
  if (!dentro.isValid()) return;
  const QRect lleno(dentro.topLeft(), QSize(Lleno(dentro.width()), dentro.height()));
  const QRect vacio(QPoint(lleno.right() + 1, dentro.top()), dentro.bottomRight());
  if (!lleno.isEmpty()) p.fillRect(lleno, paleta.brush(QPalette::Highlight));
  if (!vacio.isEmpty()) p.fillRect(vacio, paleta.brush(QPalette::Base));
  if (!isTextVisible()) return;
  const QString t = text();
  if (t.isEmpty()) return;
  if (t != textoPuesto_) {
    texto_.setText(t);
    textoPuesto_ = t;
  }
  const QSizeF medida = texto_.size();
  const QPointF donde(dentro.x() + (dentro.width() - medida.width()) / 2,
                      dentro.y() + (dentro.height() - medida.height()) / 2);
  // Over the filled part in the highlight's text colour, beside it in the
  // window's.
  p.save();
  p.setClipRect(lleno);
  p.setPen(paleta.color(QPalette::HighlightedText));
  p.drawStaticText(donde, texto_);
  p.restore();
  p.setClipRect(vacio);
  p.setPen(paleta.color(QPalette::Text));
  p.drawStaticText(donde, texto_);
}

}  // namespace vw
