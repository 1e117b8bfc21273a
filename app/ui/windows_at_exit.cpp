#include "app/ui/windows_at_exit.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace vw {

bool CerrarVentanasParaSalir(const QWidget& principal) {
  // Each close may open questions, delete windows or open others: the list
  // is taken first, and each window looked at as it is then.
  std::vector<QPointer<QWidget>> ventanas;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const Qt::WindowType tipo = w->windowType();
    // Not the waiting boxes and other tool windows of a wait in progress.
    if (w != &principal && (tipo == Qt::Window || tipo == Qt::Dialog)) ventanas.emplace_back(w);
  }
  for (const QPointer<QWidget>& w : ventanas) {
    if (w.isNull() || !w->isVisible()) continue;
    // The window that may ask comes to the front and is the one worked in,
    // so that its question stands over it: the operator sees what the
    // question is about, and the box is that window's, not the main
    // window's the exit was asked from.
    w->raise();
    w->activateWindow();
    QApplication::setActiveWindow(w.data());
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

}  // namespace vw
