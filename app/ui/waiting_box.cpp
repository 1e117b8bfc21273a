/*
 * Builds a red, frameless box with one bold label, and before each showing retranslates, resizes
 * and centres it, in that order because its size depends on the caption and its place on the size.
 */
#include "app/ui/waiting_box.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "app/ui/main_window_captions.h"
#include "app/ui/shown_by_itself.h"

namespace vw {

VentanaEsperand::VentanaEsperand(ContextoUi& contexto)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ctx_(contexto) {
  setObjectName(QString::fromLatin1(kVentanaEsperand));
  MarcarVentana(*this, contexto);
  setAutoFillBackground(true);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, QColor(255, 0, 0));
  paleta.setColor(QPalette::WindowText, Qt::white);
  // Children made below inherit this palette, so the label's text and the frame's line are white
  // too.
  setPalette(paleta);
  // Without a window frame, a line of its own marks its edge.
  auto* borde = new QFrame(this);
  borde->setFrameShape(QFrame::Box);
  auto* exterior = new QVBoxLayout(this);
  exterior->setContentsMargins(0, 0, 0, 0);
  exterior->addWidget(borde);
  label1_ = new QLabel(borde);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setAlignment(Qt::AlignCenter);
  QFont negrita = label1_->font();
  negrita.setBold(true);
  label1_->setFont(negrita);
  auto* layout = new QVBoxLayout(borde);
  layout->setContentsMargins(32, 20, 32, 20);
  layout->addWidget(label1_);
  TraducirVentana(*this, ctx_);
}

void VentanaEsperand::Mostrar() {
  TraducirVentana(*this, ctx_);
  adjustSize();
  const QRect pantalla = screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 600);
  // In an 800x600 area the centre is (399, 299); a 200x80 box, whose own centre is (99, 39), goes
  // to (300, 260).
  move(pantalla.center() - rect().center());
  // A connection nobody asked for now (the seasonal change's pass).
  if (MostrarPorSiMisma(ctx_, *this)) raise();
  // update() would only queue the painting for the event loop.
  repaint();
}

}  // namespace vw
