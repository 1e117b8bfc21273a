#include "app/ui/windows_at_exit.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "platform/qt/qt_own_window_modal.h"

namespace vw {
namespace {

// Each window through its close, in turn: false at the first that stays.
// Each close may open questions, delete windows or open others: the list
// is taken first, and each window looked at as it is then.
bool CerrarEnOrden(const std::vector<QPointer<QWidget>>& ventanas) {
  for (const QPointer<QWidget>& w : ventanas) {
    if (w.isNull() || !w->isVisible()) continue;
    TraerParaPreguntar(*w);
    if (auto* propia = dynamic_cast<SalidaPropia*>(w.data())) {
      if (!propia->SoltarParaSalir()) return false;
      continue;
    }
    // Some windows refuse the close event and hide themselves instead: what
    // counts is whether the window is still there.
    w->close();
    if (!w.isNull() && w->isVisible()) return false;
  }
  return true;
}

// Not the waiting boxes and other tool windows of a wait in progress.
bool VentanaQueSeCierra(const QWidget& w) {
  const Qt::WindowType tipo = w.windowType();
  return tipo == Qt::Window || tipo == Qt::Dialog;
}

}  // namespace

void TraerParaPreguntar(QWidget& ventana) {
  ventana.raise();
  ventana.activateWindow();
  QApplication::setActiveWindow(&ventana);
}

bool CerrarVentanasParaSalir(const QWidget& principal) {
  std::vector<QPointer<QWidget>> ventanas;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &principal && VentanaQueSeCierra(*w)) ventanas.emplace_back(w);
  return CerrarEnOrden(ventanas);
}

bool CerrarVentanasHijas(QWidget& padre) {
  // Qt hides a window with its parent, and deletes it with its parent,
  // without a close: an editor among them would go without its question.
  std::vector<QPointer<QWidget>> hijas;
  for (QObject* o : padre.children()) {
    auto* w = qobject_cast<QWidget*>(o);
    // A box of `padre` waiting for its answer is answered by the operator,
    // not by the close of the window it asks for.
    if (w != nullptr && w->isWindow() && w->isVisible() && VentanaQueSeCierra(*w) && !RetieneSuVentana(w))
      hijas.emplace_back(w);
  }
  if (hijas.empty()) return true;
  if (!CerrarEnOrden(hijas)) return false;
  TraerParaPreguntar(padre);
  return true;
}

}  // namespace vw
