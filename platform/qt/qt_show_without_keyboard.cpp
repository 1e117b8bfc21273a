#include "platform/qt/qt_show_without_keyboard.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformwindow.h>

#include "platform/dialogs.h"

namespace vw {

// The window asks for the operator's attention (its task-bar button). The
// toolkit's own request asks nothing of a window it counts as active with
// the one that has the keyboard: any window of the program, while the
// operator types in one of them, as they all stand over the main window.
// So it is asked of the window system directly, unless the window has the
// keyboard itself; the toolkit takes the request back once the window is
// activated.
void PedirAtencion(QWidget& ventana) {
  QWindow* nativa = ventana.windowHandle();
  QPlatformWindow* plataforma = nativa != nullptr ? nativa->handle() : nullptr;
  if (plataforma == nullptr) {
    QApplication::alert(&ventana);
    return;
  }
  if (QGuiApplication::focusWindow() == nativa || plataforma->isAlertState()) return;
  plataforma->setAlertState(true);
}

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

// Made modal on its native window alone (the widget, made modal while
// up, would show its window again, and then take the keyboard), and
// counted as such: it holds the other windows as a modal window shown so
// does, and it is let go as it hides.
void HacerModal(QWidget& ventana, Qt::WindowModality modalidad) {
  QWindow* nativa = ventana.windowHandle();
  if (nativa == nullptr || !ventana.isVisible() || modalidad == Qt::NonModal) return;
  nativa->setModality(modalidad);
  QGuiApplicationPrivate::showModalWindow(nativa);
}

// A window left up beside the one the operator types in: made modal once
// it takes the keyboard (the operator clicked it, or switched to it); it
// holds nothing if it hides first.
class ModalAlLlegar : public QObject {
 public:
  ModalAlLlegar(QWidget& ventana, Qt::WindowModality modalidad) : QObject(&ventana), modalidad_(modalidad) {
    setObjectName(QStringLiteral("vw_modal_al_llegar"));
    ventana.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override {
    if (e->type() == QEvent::WindowActivate) {
      HacerModal(*static_cast<QWidget*>(objeto), modalidad_);
      Quitar(*static_cast<QWidget*>(objeto));
    } else if (e->type() == QEvent::Hide && !e->spontaneous()) {
      Quitar(*static_cast<QWidget*>(objeto));
    }
    return false;
  }

 private:
  void Quitar(QWidget& ventana) {
    ventana.removeEventFilter(this);
    deleteLater();
  }
  Qt::WindowModality modalidad_;
};

// The boxes answered whose wait has not returned yet.
int& EnCamino() {
  static int enCamino = 0;
  return enCamino;
}

// From the box's answer until its wait returns.
class RespuestaDe {
 public:
  explicit RespuestaDe(QDialog& dialogo) {
    conexion_ = QObject::connect(&dialogo, &QDialog::finished, [this] {
      if (contada_) return;
      contada_ = true;
      ++EnCamino();
    });
  }
  ~RespuestaDe() {
    QObject::disconnect(conexion_);
    if (contada_) --EnCamino();
  }
  RespuestaDe(const RespuestaDe&) = delete;
  RespuestaDe& operator=(const RespuestaDe&) = delete;

 private:
  QMetaObject::Connection conexion_;
  bool contada_ = false;
};

ModalAlLlegar* PendienteDe(const QWidget& ventana) {
  for (QObject* o : ventana.children())
    if (o->objectName() == QLatin1String("vw_modal_al_llegar")) return static_cast<ModalAlLlegar*>(o);
  return nullptr;
}

// Shown beside the window of the program the operator types in, the
// window manager may place it over that one: the window with the keyboard
// is brought back over it, so that the operator sees what he types.
void ALaVistaElTeclado(const QWidget& ventana) {
  QWindow* foco = QGuiApplication::focusWindow();
  if (foco != nullptr && foco != ventana.windowHandle() && foco->isVisible()) foco->raise();
}

// Shown through `mostrar` as `modo` says, held as `modalidad` says from
// when `modo` says. True when it is up.
bool MostrarConModalidad(QWidget& ventana, Qt::WindowModality modalidad, ModoDeMostrar modo,
                         const std::function<void()>& mostrar) {
  if (modo == ModoDeMostrar::ConTeclado) {
    Marcar(ventana, false);
    ventana.setWindowModality(modalidad);
    mostrar();
    return ventana.isVisible();
  }
  // Shown without modality: the toolkit asks for the keyboard for a
  // window that is modal as it shows.
  ventana.setWindowModality(Qt::NonModal);
  if (QWindow* w = ventana.windowHandle()) w->setModality(Qt::NonModal);
  if (ModalAlLlegar* antes = PendienteDe(ventana)) {
    ventana.removeEventFilter(antes);
    delete antes;
  }
  if (!MostrarSinTeclado(ventana, mostrar)) return false;
  if (modo == ModoDeMostrar::SinTeclado) HacerModal(ventana, modalidad);
  else if (modalidad != Qt::NonModal) new ModalAlLlegar(ventana, modalidad);
  PedirAtencion(ventana);
  if (modo == ModoDeMostrar::JuntoAlTeclado) ALaVistaElTeclado(ventana);
  return true;
}

}  // namespace

ModoDeMostrar ModoPara(const Dialogos& dialogos) {
  if (!dialogos.DejarTeclado()) return ModoDeMostrar::ConTeclado;
  return dialogos.TecladoEnOtroPrograma() ? ModoDeMostrar::SinTeclado : ModoDeMostrar::JuntoAlTeclado;
}

void MostrarVentana(QWidget& ventana, ModoDeMostrar modo, const std::function<void()>& mostrar) {
  if (modo == ModoDeMostrar::ConTeclado) {
    Marcar(ventana, false);
    mostrar();
    return;
  }
  if (!MostrarSinTeclado(ventana, mostrar)) return;
  PedirAtencion(ventana);
  if (modo == ModoDeMostrar::JuntoAlTeclado) ALaVistaElTeclado(ventana);
}

void MostrarModal(QWidget& ventana, Qt::WindowModality modalidad, ModoDeMostrar modo,
                  const std::function<void()>& mostrar) {
  MostrarConModalidad(ventana, modalidad, modo, mostrar);
}

bool ModalPendiente(const QWidget& ventana) { return PendienteDe(ventana) != nullptr; }

bool RespuestaEnCamino() { return EnCamino() > 0; }

int EsperarDialogo(QDialog& dialogo, ModoDeMostrar modo) {
  const RespuestaDe respuesta(dialogo);
  if (modo == ModoDeMostrar::ConTeclado) {
    Marcar(dialogo, false);
    return dialogo.exec();
  }
  QPointer<QDialog> viva(&dialogo);
  const Qt::WindowModality antes = dialogo.windowModality();
  dialogo.setResult(0);
  const bool arriba = MostrarConModalidad(dialogo, antes == Qt::NonModal ? Qt::ApplicationModal : antes, modo,
                                          [&dialogo] { dialogo.show(); });
  if (viva.isNull()) return QDialog::Rejected;
  if (arriba) {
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
