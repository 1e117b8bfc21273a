/*
 * Puts up a red box with a message and a Cancelar button while a call runs, and moves it clear of
 * any visible VentanaEsperand. EsperaVisible drives it by scope: construction clears the cancel
 * and shows the box, destruction hides it. While shown, the box filters the whole application's
 * events, so a VentanaEsperand that appears later makes it step aside too.
 */
#include "parameters/ui/wait_box.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/ui/waiting_box.h"
#include "platform/qt/qt_text.h"

namespace vw {

namespace {

constexpr int kSeparacion = 8;  // pixels between the two boxes

}  // namespace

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
  // The lambda holds a reference, so the Cancelacion must outlive this box.
  connect(cancelar_, &QPushButton::clicked, this, [&cancelar] { cancelar.Pedir(); });
  hide();
}

void CajaEspera::Mostrar() {
  // The size has to be settled first, because the centring below uses rect().
  adjustSize();
  if (QWidget* p = parentWidget()) move(p->mapToGlobal(p->rect().center()) - rect().center());
  // The program's box may be up already; if not, it is watched for.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<VentanaEsperand*>(w) && w->isVisible()) Apartarse(*w);
  qApp->installEventFilter(this);
  show();
  raise();
  // Paints at once instead of waiting for the event loop to get a turn.
  repaint();
}

void CajaEspera::Ocultar() {
  qApp->removeEventFilter(this);
  hide();
}

bool CajaEspera::eventFilter(QObject* objeto, QEvent* e) {
  // The program's box is placed before it is shown, and shown again at the
  // same place while it is up.
  if (e->type() == QEvent::Show && objeto != this)
    if (auto* otra = qobject_cast<VentanaEsperand*>(objeto)) Apartarse(*otra);
  // Events are only watched here, so they still reach their objects.
  return false;
}

void CajaEspera::Apartarse(const QWidget& otra) {
  const QRect suya = otra.frameGeometry();
  if (!frameGeometry().intersects(suya)) return;
  const QRect pantalla = screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 600);
  const int x = suya.center().x() - frameGeometry().width() / 2;
  // bottom() is the last row inside the other box, hence the 1: with bottom at 499 this box starts
  // at 508, leaving 8 free rows.
  int y = suya.bottom() + 1 + kSeparacion;
  if (y + frameGeometry().height() > pantalla.bottom() + 1) y = suya.top() - kSeparacion - frameGeometry().height();
  move(x, y);
}

EsperaVisible::EsperaVisible(CajaEspera& caja, Cancelacion& cancelar) : caja_(caja) {
  // Cleared before the box shows, so that a click on the new box is not wiped.
  cancelar.Reiniciar();
  caja_.Mostrar();
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

EsperaVisible::~EsperaVisible() {
  // Override cursors stack, so this pops the one the constructor pushed.
  QApplication::restoreOverrideCursor();
  caja_.Ocultar();
}

}  // namespace vw
