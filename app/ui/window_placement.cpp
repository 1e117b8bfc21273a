/*
 * Gives each top-level window or dialog its size and place on its first show event. The filter
 * picks the window and marks it with a property, Ubicar collects its measures, and
 * GeometriaInicial works out the rectangle from those values alone. Later shows leave the window
 * as it is.
 */
#include "app/ui/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vw {
namespace {

constexpr const char* kPropiedadUbicada = "vornwinUbicada";

int Acotar(int valor, int desde, int hasta) { return std::max(desde, std::min(valor, hasta)); }

bool EsVentanaDelPrograma(const QWidget& w) {
  // Tool windows such as VentanaEsperand, which centres itself, are left out.
  const Qt::WindowType tipo = w.windowType();
  return w.isWindow() && (tipo == Qt::Window || tipo == Qt::Dialog);
}

}  // namespace

QRect GeometriaInicial(const PedidoUbicacion& p) {
  const QRect& d = p.disponible;
  if (d.isEmpty()) return QRect(p.lugar, p.actual);
  if (p.maximizada) return d;
  // The screen bound comes last, so it wins even over the minimum: 640x480 with a 900x300 hint
  // grows to 900x480, then is cut to 800x480 on an 800x600 area.
  QSize tam = p.actual.expandedTo(p.contenido).expandedTo(p.minimo).boundedTo(d.size());
  QPoint centro = p.padre.isEmpty() ? d.center() : p.padre.center();
  QRect r(QPoint(0, 0), tam);
  if (p.colocada) r.moveTopLeft(p.lugar);
  else r.moveCenter(centro);
  // QRect's right() is left + width - 1, hence the + 1.
  r.moveLeft(Acotar(r.left(), d.left(), d.right() + 1 - r.width()));
  r.moveTop(Acotar(r.top(), d.top(), d.bottom() + 1 - r.height()));
  return r;
}

void UbicadorVentanas::Ubicar(QWidget& w) {
  QScreen* pantalla = w.screen() != nullptr ? w.screen() : QGuiApplication::primaryScreen();
  if (pantalla == nullptr) return;
  PedidoUbicacion p;
  p.actual = w.size();
  p.contenido = w.sizeHint();
  p.minimo = w.minimumSize();
  p.maximizada = (w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
  // Qt sets this flag on move(), the one below included.
  p.colocada = w.testAttribute(Qt::WA_Moved);
  p.lugar = w.pos();
  p.disponible = pantalla->availableGeometry();
  const QWidget* duenio = w.parentWidget() != nullptr ? w.parentWidget()->window() : nullptr;
  // A hidden owner leaves `padre` empty, which centres on the screen.
  if (duenio != nullptr && duenio->isVisible()) p.padre = duenio->frameGeometry();
  const QRect r = GeometriaInicial(p);
  if (r.size() != w.size()) w.resize(r.size());
  if (r.topLeft() != w.pos()) w.move(r.topLeft());
}

bool UbicadorVentanas::eventFilter(QObject* objeto, QEvent* e) {
  if (e->type() == QEvent::Show && objeto->isWidgetType()) {
    auto* w = static_cast<QWidget*>(objeto);
    if (EsVentanaDelPrograma(*w) && !w->property(kPropiedadUbicada).toBool()) {
      w->setProperty(kPropiedadUbicada, true);
      Ubicar(*w);
    }
  }
  return QObject::eventFilter(objeto, e);
}

}  // namespace vw
