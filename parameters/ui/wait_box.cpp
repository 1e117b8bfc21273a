#include "parameters/ui/wait_box.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"

namespace vw {

CajaEspera::CajaEspera(ContextoUi& contexto, Cancelacion& cancelar, QWidget* padre)
    : QWidget(padre, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Esperand"));
  setAutoFillBackground(true);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, QColor(255, 0, 0));
  paleta.setColor(QPalette::WindowText, Qt::white);
  setPalette(paleta);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(32, 20, 32, 20);
  auto* texto = new QLabel(QStringDeWin1252(contexto.Textos()[1301]), this);
  texto->setObjectName(QStringLiteral("Label1"));
  QFont negrita = texto->font();
  negrita.setBold(true);
  texto->setFont(negrita);
  texto->setAlignment(Qt::AlignCenter);
  layout->addWidget(texto);
  cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
  cancelar_->setObjectName(QStringLiteral("Cancelar"));
  layout->addWidget(cancelar_);
  connect(cancelar_, &QPushButton::clicked, this, [&cancelar] { cancelar.Pedir(); });
  hide();
}

EsperaVisible::EsperaVisible(CajaEspera& caja, Cancelacion& cancelar) : caja_(caja) {
  cancelar.Reiniciar();
  caja_.adjustSize();
  if (QWidget* p = caja_.parentWidget()) caja_.move(p->mapToGlobal(p->rect().center()) - caja_.rect().center());
  caja_.show();
  caja_.raise();
  caja_.repaint();
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

EsperaVisible::~EsperaVisible() {
  QApplication::restoreOverrideCursor();
  caja_.hide();
}

}  // namespace vw
