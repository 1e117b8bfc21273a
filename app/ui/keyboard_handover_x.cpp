#include "app/ui/keyboard_handover_x.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include "app/ui/raw_keys_x.h"

namespace vw {

namespace {

// Where the keyboard goes back to once `ventana` is gone: the modal window
// still up under it, or else the nearest shown window it belongs to.
QWindow* DondeVuelve(const QWindow& ventana) {
  for (QWindow* modal : QGuiApplicationPrivate::instance()->modalWindowList)
    if (modal != &ventana && modal->isVisible()) return modal;
  QWindow* duenia = ventana.transientParent();
  while (duenia != nullptr && !duenia->isVisible()) duenia = duenia->transientParent();
  return duenia;
}

}  // namespace

TecladoAlCerrarX::TecladoAlCerrarX(QObject* padre) : QObject(padre) {
  if (qGuiApp != nullptr) qGuiApp->installEventFilter(this);
}

bool TecladoAlCerrarX::eventFilter(QObject* objeto, QEvent* e) {
  // A window is told it is about to go before it is taken off the screen
  // (visibleChanged), and that is when it can still give the keyboard.
  if (e->type() == QEvent::Show)
    if (auto* ventana = qobject_cast<QWindow*>(objeto); ventana != nullptr && ventana->isTopLevel())
      connect(ventana, &QWindow::visibleChanged, this, &TecladoAlCerrarX::VisibleCambio, Qt::UniqueConnection);
  return QObject::eventFilter(objeto, e);
}

void TecladoAlCerrarX::VisibleCambio(bool visible) {
  auto* ventana = qobject_cast<QWindow*>(sender());
  xcb_connection_t* conexion = ConexionX();
  if (visible || ventana == nullptr || conexion == nullptr || ventana->handle() == nullptr) return;
  QWindow* vuelve = DondeVuelve(*ventana);
  if (vuelve == nullptr || vuelve->handle() == nullptr) return;
  // Only while this window has the keyboard, as the server has it now.
  xcb_get_input_focus_reply_t* foco = xcb_get_input_focus_reply(conexion, xcb_get_input_focus(conexion), nullptr);
  const bool loTiene = foco != nullptr && foco->focus == static_cast<xcb_window_t>(ventana->winId());
  std::free(foco);
  if (!loTiene) return;
  // Sent before the window is taken off the screen, so the server never
  // has the keyboard anywhere else in between.
  xcb_set_input_focus(conexion, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(vuelve->winId()), XCB_CURRENT_TIME);
}

}  // namespace vw
