#include "link/ui/modem_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "app/ui/captions.h"
#include "app/ui/shown_by_itself.h"
#include "link/link_texts.h"
#include "link/modem.h"
#include "platform/qt/qt_text.h"

namespace vw {
namespace {

constexpr int kTextoTitulo = 1212;
constexpr int kTextoCancelar = 1213;
constexpr int kTextoContinuar = 1214;
constexpr int kTextoLograda = 253;

// Every status line the link writes into the dialog. The dialog's size is
// fixed; it is made tall enough for the longest of them in the language in
// use, so none is cut off.
constexpr int kTextosEstado[] = {242, 245, 246, 248, 249, 250, 251, 255, 257, 259, 260, 1211};
// "Comunicación lograda" is followed by " a " and up to four characters of speed.
constexpr const char* kVelocidadMasLarga = " a 28800";

// Width of the status line, in average characters of the dialog's font.
constexpr int kCaracteresPorLinea = 36;
constexpr int kLado = 32;  // side of the picture

}  // namespace

std::vector<FilaTitulo> FilasTitulosPorModem() {
  return {Titulo("", kTextoTitulo), Titulo("Cancelar", kTextoCancelar),
          Titulo("Continuar", kTextoContinuar)};
}

void RegistrarTitulosPorModem(RegistroTitulos& registro) {
  if (registro.Filas(kVentanaPorModem).empty()) registro.Registrar(kVentanaPorModem, FilasTitulosPorModem());
}

VentanaPorModem::VentanaPorModem(ContextoUi& contexto, Enlace& enlace, QWidget* padre)
    : QDialog(padre), ctx_(contexto), enlace_(enlace) {
  setObjectName(QString::fromLatin1(kVentanaPorModem));
  MarcarVentana(*this, contexto);
  // Fixed border; no close, minimise or maximise box: the operator leaves
  // through "Cancelar".
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  RegistrarTitulosPorModem(ctx_.titulos);

  picture1_ = new QLabel(this);
  picture1_->setObjectName(QStringLiteral("Picture1"));
  picture1_->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(kLado, kLado));
  picture1_->setFixedSize(kLado, kLado);

  label1_ = new QLabel(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setAlignment(Qt::AlignCenter);
  label1_->setWordWrap(true);
  label1_->setFixedWidth(fontMetrics().averageCharWidth() * kCaracteresPorLinea);

  continuar_ = new QPushButton(QStringLiteral("C&ontinuar"), this);
  continuar_->setObjectName(QStringLiteral("Continuar"));
  cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar_->setObjectName(QStringLiteral("Cancelar"));
  // A button that comes and goes must not move the status line.
  for (QPushButton* b : {continuar_, cancelar_}) {
    QSizePolicy politica = b->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    b->setSizePolicy(politica);
    b->setAutoDefault(false);
  }
  continuar_->hide();

  auto* botones = new QVBoxLayout;
  botones->addWidget(continuar_);
  botones->addWidget(cancelar_);
  botones->addStretch();
  auto* raiz = new QHBoxLayout(this);
  raiz->addWidget(picture1_, 0, Qt::AlignVCenter);
  raiz->addWidget(label1_, 1);
  raiz->addLayout(botones);
  raiz->setSizeConstraint(QLayout::SetFixedSize);

  connect(continuar_, &QPushButton::clicked, this, &VentanaPorModem::Continuar);
  connect(cancelar_, &QPushButton::clicked, this, &VentanaPorModem::Cancelar);

  TraducirVentana(*this, ctx_);
  AjustarTamano();
}

void VentanaPorModem::AjustarTamano() {
  const TablaTextos& textos = ctx_.Textos();
  const QString anterior = label1_->text();
  int alto = 0;
  auto medir = [&](const std::string& t) {
    label1_->setText(TextoVisible(t));
    alto = std::max(alto, label1_->heightForWidth(label1_->width()));
  };
  for (int n : kTextosEstado) medir(textos[n]);
  medir(textos[kTextoLograda] + kVelocidadMasLarga);
  label1_->setText(anterior);
  label1_->setMinimumHeight(std::max(alto, kLado));

  // Both buttons as wide as the wider caption.
  continuar_->setMinimumWidth(0);
  cancelar_->setMinimumWidth(0);
  const int ancho = std::max(continuar_->sizeHint().width(), cancelar_->sizeHint().width());
  continuar_->setMinimumWidth(ancho);
  cancelar_->setMinimumWidth(ancho);
  if (layout() != nullptr) layout()->activate();
}

void VentanaPorModem::Centrar() {
  const QScreen* pantalla = screen() ? screen() : QApplication::primaryScreen();
  if (pantalla == nullptr) return;
  QRect r = frameGeometry();
  r.moveCenter(pantalla->availableGeometry().center());
  move(r.topLeft());
}

void VentanaPorModem::Abrir() {
  const bool minimizado = ctx_.interruptores.Minimizado;
  // Each activation takes the captions first, so a change of language
  // since the last call shows.
  TraducirVentana(*this, ctx_);
  AjustarTamano();
  label1_->clear();
  continuar_->hide();
  cancelar_->show();
  abierta_ = true;
  Centrar();
  // Modal without an event loop of its own: the link's waits keep the
  // events running, and nothing else of the program takes input meanwhile.
  if (minimizado) {
    setWindowModality(Qt::ApplicationModal);
    showMinimized();
    return;
  }
  // A session nobody at the PC started dials too: made modal only once it
  // is up (or once the operator comes to it, when he types in another
  // window of the program), as the toolkit takes the keyboard for a window
  // that is modal as it shows.
  if (MostrarModalPorSiMisma(ctx_, *this, Qt::ApplicationModal, Aparicion::Restaurada)) {
    raise();
    activateWindow();
  }
}

void VentanaPorModem::Cerrar() {
  abierta_ = false;
  hide();
}

void VentanaPorModem::FijarTexto(const std::string& texto) {
  label1_->setText(TextoVisible(texto));
  // The link may wait right after writing it: paint it now.
  if (isVisible()) label1_->repaint();
}

void VentanaPorModem::MostrarContinuar(bool visible) {
  continuar_->setVisible(visible);
  if (visible) continuar_->setFocus();
}

void VentanaPorModem::MostrarCancelar(bool visible) { cancelar_->setVisible(visible); }

bool VentanaPorModem::PreguntarOtraEspera(const std::string& pregunta) {
  return ctx_.entorno.dialogos.MsgBox(pregunta, Botones::YesNo, ctx_.Textos()[texto_enlace::Atencion]) ==
         Respuesta::Yes;
}

void VentanaPorModem::Continuar() {
  if (!abierta_ || pulsando_ || continuar_->isHidden()) return;
  pulsando_ = true;
  PulsarContinuarModem(enlace_);
  pulsando_ = false;
}

void VentanaPorModem::Cancelar() {
  // Esc does nothing while the button is hidden (its action is running, or
  // the operator already chose).
  if (!abierta_ || pulsando_ || cancelar_->isHidden()) return;
  pulsando_ = true;
  PulsarCancelarModem(enlace_);
  pulsando_ = false;
}

void VentanaPorModem::reject() { Cancelar(); }

void VentanaPorModem::closeEvent(QCloseEvent* e) {
  // While the link dials, only the link closes the dialog; a close asked
  // by the window system counts as "Cancelar", so the dialog never goes
  // while the dial goes on unseen.
  if (abierta_) {
    e->ignore();
    Cancelar();
    return;
  }
  e->accept();
}

void VentanaPorModem::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::LanguageChange) AjustarTamano();
}

}  // namespace vw
