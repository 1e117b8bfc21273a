/*
 * Shows the link's progress and questions in Qt windows built on demand. The waiting box is
 * discarded at each close, while the modem dialog is kept for reuse. The QPointer members turn
 * null when their window is destroyed elsewhere, so the methods test them before use.
 */
#include "link/ui/link_view_qt.h"

#include <QApplication>
#include <QLabel>

#include "app/ui/waiting_box.h"
#include "link/link_texts.h"
#include "link/ui/modem_window.h"
#include "platform/qt/qt_text.h"

namespace vw {

VistaEnlaceQt::VistaEnlaceQt(ContextoUi& contexto, Enlace& enlace) : ctx_(contexto), enlace_(enlace) {}

VistaEnlaceQt::~VistaEnlaceQt() {
  // Windows a parent has already destroyed are null here.
  delete esperand_.data();
  delete modem_.data();
}

void VistaEnlaceQt::Pitido() { QApplication::beep(); }

void VistaEnlaceQt::MostrarEspera() {
  if (esperand_ == nullptr) esperand_ = new VentanaEsperand(ctx_);
  esperand_->Mostrar();
}

void VistaEnlaceQt::CerrarEspera() {
  if (esperand_ == nullptr) return;
  esperand_->Descargar();
  esperand_->deleteLater();
  // deleteLater has not destroyed the box yet; clearing the pointer now makes the next
  // MostrarEspera build a new one.
  esperand_ = nullptr;
}

void VistaEnlaceQt::TextoConsola(const std::string& texto) {
  if (consola_ == nullptr) return;
  consola_->setText(TextoVisible(texto));
  // repaint() draws at once instead of waiting for the event loop.
  if (consola_->isVisible()) consola_->repaint();
}

VentanaModem& VistaEnlaceQt::Modem() {
  if (modem_ == nullptr) modem_ = new VentanaPorModem(ctx_, enlace_, ctx_.Padre());
  return *modem_;
}

bool VistaEnlaceQt::AceptarModulo(const std::string& pregunta) {
  // Any answer other than Yes counts as a refusal.
  return ctx_.entorno.dialogos.MsgBox(pregunta, Botones::YesNo, ctx_.Textos()[texto_enlace::Atencion],
                                               Icono::Pregunta) == Respuesta::Yes;
}

}  // namespace vw
