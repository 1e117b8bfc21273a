#include "app/ui/user_key_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/password_supervisor.h"
#include "app/ui/captions.h"
#include "app/ui/main_window.h"
#include "core/wait_notice.h"
#include "platform/qt/qt_text.h"

namespace vw {
namespace {

constexpr int kTextoMarcoClave = 1224;
constexpr int kTextoAceptar = 1225;
constexpr int kTextoCancelar = 1213;

DialogoUserKey* UserKeyAbierta() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* d = qobject_cast<DialogoUserKey*>(w); d && !d->isHidden()) return d;
  }
  return nullptr;
}

}  // namespace

std::vector<FilaTitulo> FilasTitulosUserKey() {
  return {Titulo("", kTextoTituloClave), Titulo("Frame1", kTextoMarcoClave),
          Titulo("aceptar", kTextoAceptar), Titulo("cancelar", kTextoCancelar)};
}

void RegistrarTitulosUserKey(RegistroTitulos& registro) {
  if (registro.Filas(kVentanaUserKey).empty()) registro.Registrar(kVentanaUserKey, FilasTitulosUserKey());
}

DialogoUserKey::DialogoUserKey(ContextoUi& contexto, EstadoClave& estado, QWidget* padre)
    : QDialog(padre), ctx_(contexto), estado_(estado) {
  setObjectName(kVentanaUserKey);
  setAttribute(Qt::WA_DeleteOnClose);
  // Fixed border, no minimise or maximise box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  RegistrarTitulosUserKey(ctx_.titulos);

  frame1_ = new QGroupBox(QStringLiteral("Clave"), this);
  frame1_->setObjectName(QStringLiteral("Frame1"));
  inclave_ = new QLineEdit(frame1_);
  inclave_->setObjectName(QStringLiteral("inclave"));
  inclave_->setEchoMode(QLineEdit::Password);
  // Characters show as "*", as the operators know it.
  inclave_->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
  inclave_->setMinimumWidth(220);
  auto* marco = new QVBoxLayout(frame1_);
  marco->addWidget(inclave_);

  aceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
  aceptar_->setObjectName(QStringLiteral("aceptar"));
  aceptar_->setDefault(true);
  cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar_->setObjectName(QStringLiteral("cancelar"));
  cancelar_->setAutoDefault(false);

  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(aceptar_);
  botones->addWidget(cancelar_);
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(frame1_);
  raiz->addLayout(botones);
  raiz->setSizeConstraint(QLayout::SetFixedSize);

  setTabOrder(inclave_, cancelar_);
  setTabOrder(cancelar_, aceptar_);

  connect(aceptar_, &QPushButton::clicked, this, &DialogoUserKey::Aceptar);
  connect(cancelar_, &QPushButton::clicked, this, &DialogoUserKey::Cancelar);
}

DialogoUserKey::~DialogoUserKey() {
  // A window that goes away by any other road still ends the gate's wait.
  if (!cerrada_) CerrarClave(estado_, ctx_.shell.OperacionActual);
}

void DialogoUserKey::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (activada_) return;
  activada_ = true;
  TraducirVentana(*this, ctx_);
  Centrar();
  inclave_->setFocus();
}

void DialogoUserKey::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  // After a change of language the rows wrote the title 1223; a step of a
  // password change keeps its own.
  if (e->type() == QEvent::LanguageChange && tituloModo_ != 0)
    setWindowTitle(TextoVisible(ctx_.Textos()[tituloModo_]));
}

void DialogoUserKey::Centrar() {
  const QScreen* pantalla = screen() ? screen() : QApplication::primaryScreen();
  if (pantalla == nullptr) return;
  adjustSize();
  QRect r = frameGeometry();
  r.moveCenter(pantalla->availableGeometry().center());
  move(r.topLeft());
}

void DialogoUserKey::Aceptar() {
  if (cerrada_) return;
  const RespuestaClave r = AceptarClave(ctx_.entorno, ctx_.Textos(),
                                        ctx_.shell.OperacionActual, estado_, dialogo_,
                                        Win1252DeQString(inclave_->text()));
  Dialogos& dialogos = ctx_.entorno.dialogos;
  switch (r.accion) {
    case RespuestaClave::Accion::Nada:
      return;
    case RespuestaClave::Accion::Reintentar:
      dialogos.MsgBox(ctx_.Textos()[r.mensaje]);
      // The message box took the focus away: it comes back here, where the
      // operator goes on typing.
      activateWindow();
      inclave_->selectAll();
      inclave_->setFocus();
      return;
    case RespuestaClave::Accion::Siguiente:
      tituloModo_ = r.titulo;
      setWindowTitle(TextoVisible(ctx_.Textos()[r.titulo]));
      inclave_->clear();
      inclave_->setFocus();
      return;
    case RespuestaClave::Accion::Cerrar:
      if (r.mensaje != 0) dialogos.MsgBox(ctx_.Textos()[r.mensaje]);
      if (!r.error.empty()) dialogos.MsgBox(r.error, Botones::Ok, "", Icono::Error);
      CerrarVentana();
      return;
  }
}

void DialogoUserKey::Cancelar() {
  if (cerrada_) return;
  CancelarClave(estado_);
  CerrarVentana();
}

void DialogoUserKey::reject() { Cancelar(); }

void DialogoUserKey::CerrarVentana() {
  cerrada_ = true;
  activada_ = false;
  CerrarClave(estado_, ctx_.shell.OperacionActual);
  close();
}

void DialogoUserKey::closeEvent(QCloseEvent* e) {
  // The close box: the window closes and the acceptance keeps its value.
  if (!cerrada_) {
    cerrada_ = true;
    activada_ = false;
    CerrarClave(estado_, ctx_.shell.OperacionActual);
  }
  // Not QDialog's: it would take the close for "Cancelar".
  e->accept();
}

void MostrarUserKey(ContextoUi& contexto, EstadoClave& estado) {
  DialogoUserKey* ventana = UserKeyAbierta();
  if (ventana == nullptr) ventana = new DialogoUserKey(contexto, estado, contexto.principal.instalar);
  ventana->show();
  ventana->raise();
  ventana->activateWindow();
}

bool PuertaClaveUi(ContextoUi& contexto, EstadoClave& estado) {
  const Entorno& e = contexto.entorno;
  // The gate waits for the password window with a loop of its own: inside
  // a session's wait on the line (a menu runs there) it would hold the
  // session until somebody typed. The command waits for the end instead.
  if (estado.ClaveAceptada == 0 && NoPreguntarEnEspera(e.dialogos, contexto.Idioma())) return false;
  return PuertaClave(estado, contexto.shell.OperacionActual, e.bomba, e.tiempo,
                     [&] { MostrarUserKey(contexto, estado); });
}

void MenuCambioDeClave(ContextoUi& contexto, EstadoClave& estado) {
  contexto.shell.OperacionActual = std::string(kOperacionCambiarClave);
  MostrarUserKey(contexto, estado);
}

void SupervisorKey(ContextoUi& contexto, const std::string& entrada) {
  const ResultadoSupervisor r = EntradaSupervisor(contexto.entorno.registro, entrada);
  if (contexto.principal.instalar != nullptr) contexto.principal.instalar->HabilitarMenusSupervisor(r.habilitarMenus);
  if (!r.guardado)
    contexto.entorno.dialogos.MsgBox(
        "No se pudo guardar el bloqueo del supervisor en la configuraci\xF3n del usuario; "
        "rige hasta que termine el programa.",
        Botones::Ok, "", Icono::Exclamacion);
}

}  // namespace vw
