/*
 * Shows the time in a small window that updates itself once a second and closes on its own, and
 * keeps that window for the rest of the program. Each tick rewrites the label and then advances a
 * counter; when the counter reports the end, the timer stops and the window closes, which also
 * deletes it. Coming back from minimized starts the count again. The owner holds the window
 * through a QPointer, which turns null on deletion, so a later request builds a new one.
 */
#include "scheduler/ui/onscreen_clock_window.h"

#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "app/ui/shown_by_itself.h"
#include "platform/qt/qt_text.h"
#include "scheduler/ui/twips.h"

namespace vw {
namespace {

constexpr int kTextoTitulo = 1303;

}  // namespace

void RegistrarTitulosMuestraReloj(RegistroTitulos& registro) {
  if (registro.Filas(kVentanaMuestraReloj).empty()) registro.Registrar(kVentanaMuestraReloj, {Titulo("", kTextoTitulo)});
}

VentanaMuestraReloj::VentanaMuestraReloj(ContextoUi& contexto)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      ctx_(contexto) {
  setObjectName(kVentanaMuestraReloj);
  setAttribute(Qt::WA_DeleteOnClose);
  MarcarVentana(*this, contexto);
  RegistrarTitulosMuestraReloj(ctx_.titulos);
  setAutoFillBackground(true);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  setPalette(paleta);
  label1_ = new QLabel(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setAlignment(Qt::AlignCenter);
  QFont fuente(QStringLiteral("Arial"));
  fuente.setPointSizeF(31.5);
  fuente.setBold(true);
  label1_->setFont(fuente);
  label1_->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128); background: transparent;"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label1_);
  TraducirVentana(*this, ctx_);
  // Filled here because the first tick comes only a second after the timer starts.
  label1_->setText(QStringDeWin1252(TextoRelojPantalla(ctx_.entorno.tiempo.Ahora())));
  // Its size and place in normal state, as the window has always had them.
  setGeometry(PxTwips(*this, 6045), PxTwips(*this, 540), PxTwips(*this, 3555), PxTwips(*this, 1245));
  timer1_.setInterval(1000);
  connect(&timer1_, &QTimer::timeout, this, [this] { Tick(); });
  cuenta_.Reiniciar();
  timer1_.start();
}

void VentanaMuestraReloj::Tick() {
  label1_->setText(QStringDeWin1252(TextoRelojPantalla(ctx_.entorno.tiempo.Ahora())));
  // With delete-on-close the deletion is deferred to the event loop, so the object is still alive
  // when close() returns into this method.
  if (cuenta_.Tick()) {
    timer1_.stop();
    close();
  }
}

void VentanaMuestraReloj::Normal() { cuenta_.Reiniciar(); }

void VentanaMuestraReloj::changeEvent(QEvent* e) {
  // Restored to normal size: it shows its six seconds again.
  if (e->type() == QEvent::WindowStateChange && !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
    const auto* cambio = static_cast<QWindowStateChangeEvent*>(e);
    // Only leaving the minimized state restarts the count; going from maximized to normal lets it
    // run on.
    if (cambio->oldState() & Qt::WindowMinimized) Normal();
  }
  QWidget::changeEvent(e);
}

RelojPantallaQt::~RelojPantallaQt() { delete ventana_.data(); }

VentanaMuestraReloj& RelojPantallaQt::Asegurar() {
  if (ventana_.isNull()) ventana_ = new VentanaMuestraReloj(ctx_);
  return *ventana_;
}

void RelojPantallaQt::Mostrar() {
  VentanaMuestraReloj& v = Asegurar();
  // At the top of the hour it comes by itself.
  if (MostrarPorSiMisma(ctx_, v, v.isMinimized() ? Aparicion::Restaurada : Aparicion::Normal)) v.raise();
}

void RelojPantallaQt::MostrarMinimizado() { Asegurar().showMinimized(); }

void RelojPantallaQt::Descargar() {
  // Closing is enough, since delete-on-close frees the window and that clears the pointer.
  if (ventana_) ventana_->close();
}

}  // namespace vw
