/*
 * Shows how far a clock send has got and lets the operator ask it to stop. Mostrar starts a piece
 * of work with its label and an empty bar, Avance moves the bar, and Descargar hides the window.
 * The cancel token belongs to the caller and must outlive the window.
 */
#include "clockeditor/ui/sender_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "app/ui/progress_bar.h"
#include "platform/qt/qt_text.h"

namespace vw {

void RegistrarTitulosEnviador(RegistroTitulos& registro) {
  // Each new window comes through here, so rows already registered are left alone.
  if (registro.Filas(kVentanaEnviador).empty())
    registro.Registrar(kVentanaEnviador, {Titulo("", 1425), Titulo("Cancelar", 1213)});
}

VentanaEnviador::VentanaEnviador(ContextoUi& contexto, Cancelacion& cancelar, QWidget* padre)
    : QDialog(padre), ctx_(contexto), cancelacion_(cancelar) {
  setObjectName(kVentanaEnviador);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  MarcarVentana(*this, ctx_);
  RegistrarTitulosEnviador(ctx_.titulos);
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("Label"));
  label_->setMinimumWidth(360);
  porcent_ = new BarraProgreso(this);
  porcent_->setObjectName(QStringLiteral("Porcent"));
  porcent_->setRange(0, 100);
  cancelar_ = new QPushButton(this);
  cancelar_->setObjectName(QStringLiteral("Cancelar"));
  cancelar_->setAutoDefault(false);
  connect(cancelar_, &QPushButton::clicked, this, [this] { reject(); });
  auto* v = new QVBoxLayout(this);
  v->addWidget(label_);
  v->addWidget(porcent_);
  v->addWidget(cancelar_, 0, Qt::AlignRight);
  v->setSizeConstraint(QLayout::SetFixedSize);
  TraducirVentana(*this, ctx_);
}

void VentanaEnviador::Mostrar(const std::string& rotulo) {
  TraducirVentana(*this, ctx_);
  label_->setText(TextoVisible(rotulo));
  porcent_->setValue(0);
  cancelar_->setEnabled(true);
  show();
  raise();
  repaint();
}

void VentanaEnviador::Avance(int porciento) {
  porcent_->setValue(porciento < 0 ? 0 : porciento > 100 ? 100 : porciento);
  // Painted at once, so the bar moves even while the send keeps the event loop waiting.
  porcent_->repaint();
}

void VentanaEnviador::Descargar() { hide(); }

// The base reject is not called, so cancelling by itself leaves the window up.
void VentanaEnviador::reject() {
  // The send sees the request at its next wait or command and stops there.
  cancelacion_.Pedir();
  // Stays disabled until the next Mostrar enables it again.
  cancelar_->setEnabled(false);
}

}  // namespace vw
