#pragma once
// Where a window of the program first appears. Without a window manager (or
// on a small screen) a window would open at whatever size Qt guessed and in
// the screen's top-left corner, over the main window's menus: each top-level
// window is instead sized to its content within the screen's available
// area and centred on the window it belongs to, once, when it is first
// shown. A window the program maximizes covers the available area.
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

namespace vw {

struct PedidoUbicacion {
  QSize actual;       // the size the window has now
  QSize contenido;    // what its content asks for (its size hint)
  QSize minimo;       // its minimum size
  bool maximizada = false;
  bool colocada = false;  // the program already placed it: its place is kept
  QPoint lugar;           // where it stands now (kept when `colocada`)
  QRect disponible;       // the screen's available area
  QRect padre;            // the window it belongs to; empty when none is shown
};

// The first geometry of a window: at least its content's size and never
// more than the available area; centred on its owner (on the available area
// when it has none) and wholly inside the available area.
QRect GeometriaInicial(const PedidoUbicacion& p);

// Placed on the application, it gives every top-level window and dialog
// its first geometry when it is first shown.
class UbicadorVentanas : public QObject {
 public:
  explicit UbicadorVentanas(QObject* padre = nullptr) : QObject(padre) {}
  bool eventFilter(QObject* objeto, QEvent* e) override;
  // The first geometry of `w` now (used by the filter; public for windows
  // that place themselves again).
  static void Ubicar(QWidget& w);
};

}  // namespace vw
