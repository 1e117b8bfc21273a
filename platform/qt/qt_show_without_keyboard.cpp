#include "platform/qt/qt_show_without_keyboard.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <private/qguiapplication_p.h>

namespace vw {
namespace {

// The toolkit reads the mark from the native window as it maps it, and
// copies the widget's attribute there only when it makes that window: a
// window made before is told directly.
void Marcar(QWidget& ventana, bool sinActivar) {
  ventana.setAttribute(Qt::WA_ShowWithoutActivating, sinActivar);
  if (QWindow* w = ventana.windowHandle()) w->setProperty("_q_showWithoutActivating", sinActivar);
}

// Shown without activation, a dialog skips what it does as it is activated:
// its default button is the one with the focus once the operator comes.
void BotonPorDefecto(QWidget& ventana) {
  auto* dialogo = qobject_cast<QDialog*>(&ventana);
  if (dialogo == nullptr || dialogo->focusWidget() != nullptr) return;
  for (QPushButton* b : dialogo->findChildren<QPushButton*>())
    if (b->isDefault() && b->isVisible() && b->isEnabled()) {
      b->setFocus();
      return;
    }
}

// Shown through `mostrar` without taking the keyboard; true when it is up.
bool MostrarSinTeclado(QWidget& ventana, const std::function<void()>& mostrar) {
  Marcar(ventana, true);
  QPointer<QWidget> viva(&ventana);
  mostrar();
  if (viva.isNull() || !ventana.isVisible()) return false;
  BotonPorDefecto(ventana);
  return true;
}

}  // namespace

void MostrarVentana(QWidget& ventana, bool tomarTeclado, const std::function<void()>& mostrar) {
  if (tomarTeclado) {
    Marcar(ventana, false);
    mostrar();
    return;
  }
  if (MostrarSinTeclado(ventana, mostrar)) QApplication::alert(&ventana);
}

int EsperarDialogo(QDialog& dialogo, bool tomarTeclado) {
  if (tomarTeclado) {
    Marcar(dialogo, false);
    return dialogo.exec();
  }
  // Shown without modality, and made modal once up: the toolkit asks for
  // the keyboard for a window that is modal as it shows.
  QPointer<QDialog> viva(&dialogo);
  const Qt::WindowModality antes = dialogo.windowModality();
  dialogo.setResult(0);
  dialogo.setWindowModality(Qt::NonModal);
  const bool arriba = MostrarSinTeclado(dialogo, [&dialogo] { dialogo.show(); });
  if (viva.isNull()) return QDialog::Rejected;
  QWindow* ventana = dialogo.windowHandle();
  if (arriba && ventana != nullptr) {
    // Made modal on its native window alone (the widget, made modal while
    // up, would show its window again, and then take the keyboard), and
    // counted as such: it holds the other windows as exec() has them held,
    // and it is let go as it hides.
    ventana->setModality(antes == Qt::NonModal ? Qt::ApplicationModal : antes);
    QGuiApplicationPrivate::showModalWindow(ventana);
    QApplication::alert(&dialogo);
    QEventLoop bucle;
    QObject::connect(&dialogo, &QDialog::finished, &bucle, &QEventLoop::quit);
    QObject::connect(&dialogo, &QObject::destroyed, &bucle, &QEventLoop::quit);
    if (dialogo.isVisible()) bucle.exec(QEventLoop::DialogExec);
  }
  if (viva.isNull()) return QDialog::Rejected;
  dialogo.setWindowModality(antes);
  if (QWindow* w = dialogo.windowHandle()) w->setModality(antes);
  return dialogo.result();
}

}  // namespace vw
