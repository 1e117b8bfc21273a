#include "app/ui/banner_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "app/ui/main_window_captions.h"
#include "app/ui/shown_by_itself.h"
#include "platform/qt/qt_text.h"

namespace vw {

VentanaCartelon::VentanaCartelon(ContextoUi& contexto)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint), ctx_(contexto) {
  setObjectName(QString::fromLatin1(kVentanaCartelon));
  MarcarVentana(*this, contexto);
  setAutoFillBackground(true);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, QColor(255, 0, 0));
  paleta.setColor(QPalette::WindowText, Qt::white);
  setPalette(paleta);
  label1_ = new QLabel(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setAlignment(Qt::AlignCenter);
  label1_->setWordWrap(true);
  QFont negrita = label1_->font();
  negrita.setBold(true);
  negrita.setPointSizeF(negrita.pointSizeF() * 1.5);
  label1_->setFont(negrita);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->addWidget(label1_);
  resize(480, 160);
  TraducirVentana(*this, ctx_);
}

void VentanaCartelon::Mostrar(std::string_view texto) {
  label1_->setText(TextoVisible(texto));
  // Long texts grow the banner downwards, never beyond the screen.
  const QRect pantalla = screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 600);
  const int alto = std::min(pantalla.height(), std::max(160, label1_->heightForWidth(480 - 48) + 48));
  resize(480, alto);
  move(pantalla.center() - rect().center());
  // A session's or a dependent program's failure may come with nobody
  // at the program.
  if (MostrarPorSiMisma(ctx_, *this)) raise();
}

void VentanaCartelon::Descargar() { close(); }

void VentanaCartelon::closeEvent(QCloseEvent* e) {
  ctx_.espera.EsperaCancelada = true;
  QWidget::closeEvent(e);
}

void MostrarCartel(ContextoUi& contexto, std::string_view texto, double segundos) {
  // Closed by the operator it is only hidden; it goes once the wait is over.
  auto* cartel = new VentanaCartelon(contexto);
  const auto& entorno = contexto.entorno;
  vw::MostrarCartel(*cartel, entorno.tiempo, entorno.bomba, contexto.espera, texto, segundos);
  cartel->deleteLater();
}

}  // namespace vw
