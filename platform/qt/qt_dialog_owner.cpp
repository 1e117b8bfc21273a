#include "platform/qt/qt_dialog_owner.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

namespace vw {

DuenioDeDialogos::~DuenioDeDialogos() { QObject::disconnect(activaciones_); }

bool DuenioDeDialogos::Visible(const QWidget* ventana) const {
  return ventana != nullptr && ventana->isVisible() && !ventana->window()->isMinimized();
}

QWidget* DuenioDeDialogos::Elegir() {
  if (porSiMisma_ && porSiMisma_() && Visible(principal_.data())) return principal_.data();
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  QWidget* activa = QApplication::activeWindow();
  // A window just hidden (a progress window closed, the waiting box) may
  // still count as the active one until the window system says otherwise,
  // and a dialog given to it would go with it: the window it stood over
  // takes the dialog.
  while (activa != nullptr && !activa->isVisible())
    activa = activa->parentWidget() != nullptr ? activa->parentWidget()->window() : nullptr;
  if (activa != nullptr && activa != principal_.data()) return activa;
  if (Visible(devolviendo_.data())) return devolviendo_.data();
  return activa != nullptr ? activa : principal_.data();
}

QWidget* DuenioDeDialogos::Elegir(QWidget* pide) {
  if (pide != nullptr && pide->isVisible()) return pide->window();
  return Elegir();
}

void DuenioDeDialogos::Cerrado(QWidget* ventana) {
  devolviendo_ = nullptr;
  if (!Visible(ventana)) return;
  if (tecladoEnOtro_ && tecladoEnOtro_()) return;
  QWidget* activa = QApplication::activeWindow();
  if (activa != nullptr && activa != principal_.data()) return;
  if (activa == ventana) return;
  // Once the window system has made any window of the program but the
  // main one active, what it chose (the window given back, or the one the
  // operator clicked) stands.
  if (!activaciones_ && qGuiApp != nullptr)
    activaciones_ = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, [this](QWindow* w) {
      if (w != nullptr && (principal_.isNull() || w != principal_->windowHandle())) devolviendo_ = nullptr;
    });
  devolviendo_ = ventana;
  ventana->activateWindow();
}

}  // namespace vw
