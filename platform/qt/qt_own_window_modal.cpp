#include "platform/qt/qt_own_window_modal.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "platform/qt/qt_show_without_keyboard.h"

namespace vw {
namespace {

// What the operator does to a window: held while its box is up.
bool EsEntrada(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

// The boxes up and the windows they hold: one filter over the
// application's events, there while any box is up.
class Retenciones : public QObject {
 public:
  static Retenciones& Una() {
    // Goes with the application, which outlives every box.
    static QPointer<Retenciones> una;
    if (una.isNull()) una = new Retenciones(QCoreApplication::instance());
    return *una;
  }

  // `desdeYa`: it holds its window from now on; otherwise once it takes
  // the keyboard.
  void Agregar(QDialog* caja, QWidget* ventana, bool desdeYa) {
    if (retenciones_.empty()) QCoreApplication::instance()->installEventFilter(this);
    retenciones_.push_back({caja, caja, ventana, desdeYa});
    // Hidden (answered, closed) or gone, the box holds nothing more.
    QObject::connect(caja, &QDialog::finished, this, [this, caja] { Quitar(caja); });
    QObject::connect(caja, &QObject::destroyed, this, [this, caja] { Quitar(caja); });
  }

  // The box up that holds `ventana`, or null. A box, and a window a box
  // owns, is never held, not even by another box of the same window: two
  // questions asked of one window can each be answered.
  QDialog* Retenedora(const QWidget* ventana) const {
    for (const QWidget* w = ventana; w != nullptr; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
      if (Caja(w) != nullptr) return nullptr;
    for (const Retencion& r : retenciones_)
      if (r.ventana == ventana && r.reteniendo && r.caja && r.caja->isVisible()) return r.caja.data();
    return nullptr;
  }

  // `w` is a box that is up.
  QDialog* Caja(const QWidget* w) const {
    for (const Retencion& r : retenciones_)
      if (r.clave == w && r.caja && r.caja->isVisible()) return r.caja.data();
    return nullptr;
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override {
    if (!objeto->isWidgetType()) return false;
    const QEvent::Type t = e->type();
    if (t == QEvent::WindowActivate)
      // A box that came up beside the window the operator types in holds
      // its window once he comes to it.
      for (Retencion& r : retenciones_)
        if (r.clave == objeto) r.reteniendo = true;
    const bool cierre = t == QEvent::Close && e->spontaneous();
    if (!EsEntrada(t) && !cierre && t != QEvent::WindowActivate) return false;
    auto* widget = static_cast<QWidget*>(objeto);
    QDialog* caja = Retenedora(widget->window());
    if (caja == nullptr) return false;
    if (t == QEvent::WindowActivate) {
      // The operator brought the window forward: its box comes over it and
      // takes the keyboard, as a modal box does.
      QTimer::singleShot(0, caja, [caja] {
        if (!caja->isVisible()) return;
        caja->raise();
        caja->activateWindow();
      });
      return false;
    }
    if (cierre && widget != widget->window()) return false;
    // Accepted, a shortcut's override keeps the shortcut from running.
    if (t == QEvent::ShortcutOverride) e->accept();
    else e->ignore();
    return true;
  }

 private:
  explicit Retenciones(QObject* padre) : QObject(padre) {}

  void Quitar(const QObject* caja) {
    std::erase_if(retenciones_, [caja](const Retencion& r) { return r.clave == caja || r.caja.isNull(); });
    if (retenciones_.empty()) QCoreApplication::instance()->removeEventFilter(this);
  }

  struct Retencion {
    const QObject* clave;  // compared only: it may be going already
    QPointer<QDialog> caja;
    QPointer<QWidget> ventana;
    bool reteniendo = true;
  };
  std::vector<Retencion> retenciones_;
};

}  // namespace

void AbrirSobreSuVentana(QDialog* dialogo, ModoDeMostrar modo) {
  dialogo->setWindowModality(Qt::NonModal);
  QWidget* padre = dialogo->parentWidget();
  if (padre != nullptr) Retenciones::Una().Agregar(dialogo, padre->window(), modo != ModoDeMostrar::JuntoAlTeclado);
  // Shown over its window, it takes the keyboard as a modal box does.
  MostrarVentana(*dialogo, modo, [dialogo] { dialogo->show(); });
  if (modo == ModoDeMostrar::ConTeclado) dialogo->activateWindow();
}

bool RetieneSuVentana(const QWidget* ventana) {
  return ventana != nullptr && QCoreApplication::instance() != nullptr && Retenciones::Una().Caja(ventana) != nullptr;
}

QDialog* CajaQueRetiene(const QWidget* ventana) {
  if (ventana == nullptr || QCoreApplication::instance() == nullptr) return nullptr;
  return Retenciones::Una().Retenedora(ventana->window());
}

}  // namespace vw
