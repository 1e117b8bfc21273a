/*
 * Shows the output of a ping that is already running, adding new text on a timer until the process
 * ends. The window knows the process only by its id and asks Procesos for both the text and the
 * state.
 */
#include "config/ui/ping_window.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"

namespace vw {

namespace {

// How often the window looks for more output.
constexpr int kLecturaMs = 200;

}  // namespace

// The window keeps a reference to procesos, which therefore has to outlive it.
VentanaPing::VentanaPing(Procesos& procesos, const PingVisible& ping, QWidget* padre)
    : QDialog(padre), procesos_(procesos), id_(ping.id) {
  setObjectName(QStringLiteral("Ping"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringDeWin1252(ping.comando));
  texto_ = new QPlainTextEdit(this);
  texto_->setObjectName(QStringLiteral("Salida"));
  texto_->setReadOnly(true);
  texto_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  texto_->setLineWrapMode(QPlainTextEdit::NoWrap);
  const QFontMetrics m(texto_->font());
  texto_->setMinimumSize(m.horizontalAdvance(QLatin1Char('0')) * 72, m.height() * 12);
  auto* cerrar = new QPushButton(QStringLiteral("Cerrar"), this);
  cerrar->setObjectName(QStringLiteral("Cerrar"));
  connect(cerrar, &QPushButton::clicked, this, &QDialog::close);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(cerrar);
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(texto_);
  raiz->addLayout(botones);
  leer_.setInterval(kLecturaMs);
  connect(&leer_, &QTimer::timeout, this, &VentanaPing::Leer);
  leer_.start();
  // Called after the timer is started, not before: if the ping has already ended, Leer stops the
  // timer, and a later start would set it going again.
  Leer();
}

void VentanaPing::Leer() {
  std::string nuevo = procesos_.Salida(id_);
  // The state is asked after the first read and followed by another read when the ping has ended;
  // with a single read, text written between the two calls would be lost, as no later tick would
  // fetch it.
  const EstadoProceso e = procesos_.Estado(id_);
  // What it wrote just before it ended is still to be read.
  if (!e.corriendo) {
    nuevo += procesos_.Salida(id_);
    leer_.stop();
  }
  if (nuevo.empty()) return;
  // insertPlainText writes at the cursor, which the operator may have moved by clicking in the
  // text, so it is put at the end first. The second move leaves the view on the newest line.
  texto_->moveCursor(QTextCursor::End);
  texto_->insertPlainText(QString::fromLocal8Bit(nuevo.data(), static_cast<qsizetype>(nuevo.size())));
  texto_->moveCursor(QTextCursor::End);
}

}  // namespace vw
