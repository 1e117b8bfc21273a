/*
 * Builds the dialog in which the operator types an Ethernet module's MAC, address, gateway, mask
 * and ports, and programs, tests or pings it. The boxes are the only store of what was typed:
 * Datos copies them into a DatosModulo, Correr hands that copy to the action, and Poner writes the
 * MAC and address back. Two flags order the work: cargando_ keeps the address boxes' handler quiet
 * while code fills them, and ocupado_ marks a run, during which neither a second run nor closing
 * is accepted. Leaving goes through Salir_Click, which saves the MAC and address and offers the
 * address to the clocks editor.
 */
#include "config/ui/ethernet_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "config/ui/ping_window.h"
#include "core/waits.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"

namespace vw {

namespace {

// Texts here are Windows-1252 bytes, so accented letters are written as hex escapes and have to
// pass through this conversion before Qt shows them.
QString T(const char* win1252) { return QStringDeWin1252(win1252); }

// A literal is split after an escape such as \xF3 when the next letter is a hex digit: without the
// split the "d" of "dulo" would be read as part of the escape.
const char* kAyuda =
    "Ingrese los datos de la siguiente manera:\r\n\r\nEn los casilleros de la Direcci\xF3n Ethernet del M\xF3"
    "dulo (MAC) coloque la informaci\xF3n suministrada en la etiqueta del mismo. Luego ingrese la direcci\xF3n "
    "IP que desea programarle al m\xF3" "dulo. Ejemplo: 192.168.0.38. \r\n\r\nEn el caso de utilizar una placa "
    "ethernet modelo 2 deber\xE1 agregar la puerta de enlace o Gateway y la m\xE1scara de subred.";

}  // namespace

VentanaInitEth::VentanaInitEth(ContextoUi& contexto, EnlaceInitEth enlace, QWidget* padre)
    : QDialog(padre), ctx_(contexto), enlace_(std::move(enlace)) {
  setObjectName(kVentanaInitEth);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // Closing deletes the window, so it has to be created with new, and a caller may not keep using
  // its pointer after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(T("Programador de m\xF3" "dulos ethernet Quorvane"));

  // A largo of 0 sets no length limit of its own, which is how the mask boxes are made. The event
  // filter installed here is what gives a box the arrow jumps and the selection on focus; the port
  // boxes are made without it.
  auto caja = [this](QWidget* padre, const QString& nombre, int largo) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    if (largo > 0) e->setMaxLength(largo);
    e->setAlignment(Qt::AlignCenter);
    e->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    e->installEventFilter(this);
    return e;
  };
  auto* direccion = new QGroupBox(T("Direcci\xF3n ethernet del m\xF3" "dulo"), this);
  auto* g = new QGridLayout(direccion);
  // The size of the array passed decides how many boxes the row gets. Column 0 holds the label, so
  // box i goes in column i + 1, and its object name is the row's name plus the index, as in
  // "EthH_0".
  auto fila = [&](int f, const char* rotulo, auto& cajas, const char* nombre, int largo) {
    g->addWidget(new QLabel(T(rotulo), direccion), f, 0);
    for (size_t i = 0; i < cajas.size(); ++i) {
      cajas[i] = caja(direccion, QStringLiteral("%1_%2").arg(QString::fromLatin1(nombre)).arg(i), largo);
      g->addWidget(cajas[i], f, static_cast<int>(i) + 1);
    }
  };
  fila(0, "Direcci\xF3n MAC", ethH_, "EthH", 2);
  fila(1, "Direcci\xF3n IP", ip_, "IPAddr", 3);
  fila(2, "Puerta de enlace (Gateway)", gw_, "GWAddr", 3);
  fila(3, "M\xE1scara de subred", msk_, "MSK", 0);
  // A default-constructed DatosModulo supplies the starting gateway, mask and ports; the MAC and
  // address come later, from the remembered file or the clocks editor.
  const DatosModulo inicial;
  for (int i = 0; i < 4; ++i) {
    gw_[static_cast<size_t>(i)]->setText(QString::fromStdString(inicial.gateway[static_cast<size_t>(i)]));
    msk_[static_cast<size_t>(i)]->setText(QString::fromStdString(inicial.mascara[static_cast<size_t>(i)]));
  }
  for (size_t i = 0; i < ip_.size(); ++i) {
    connect(ip_[i], &QLineEdit::textChanged, this, [this, i](const QString& q) {
      // setText emits textChanged too, so without this test an address filled in by code would
      // move the focus from box to box.
      if (cargando_) return;
      // A number above 255 keeps its first two digits; one above 25 can
      // take no further digit, so the next box takes the focus.
      if (Val(Win1252DeQString(q)) > 255) ip_[i]->setText(q.left(2));
      // The box is read again because the line above may have shortened it. Typing 256 leaves
      // "25", which is not above 25, so the focus stays; typing 300 leaves "30" and the focus
      // moves on. For 192 the focus stays at "19" and moves at "192". After the last box the
      // modulo leads back to the first.
      if (Val(Win1252DeQString(ip_[i]->text())) > 25) ip_[(i + 1) % ip_.size()]->setFocus();
    });
  }
  // The MAC text is adjusted when editing ends, by Enter or loss of focus, and not at each key, so
  // a half-typed pair is left alone. setText does not emit editingFinished, so the handler does
  // not call itself.
  for (auto* e : ethH_)
    connect(e, &QLineEdit::editingFinished, this,
            [e] { e->setText(QStringDeWin1252(MacAlSalir(Win1252DeQString(e->text())))); });

  auto* puerto = new QGroupBox(T("Puerto"), this);
  auto* gp = new QGridLayout(puerto);
  tcp_ = new QLineEdit(QString::fromStdString(inicial.puertoTcp), puerto);
  tcp_->setObjectName(QStringLiteral("TBPTCP"));
  udp_ = new QLineEdit(QString::fromStdString(inicial.puertoUdp), puerto);
  udp_->setObjectName(QStringLiteral("TBPUDP"));
  gp->addWidget(new QLabel(T("Protocolo TCP"), puerto), 0, 0);
  gp->addWidget(tcp_, 0, 1);
  gp->addWidget(new QLabel(T("Protocolo UDP"), puerto), 1, 0);
  gp->addWidget(udp_, 1, 1);
  auto* tipo = new QGroupBox(T("Tipo de Adaptador"), this);
  auto* gt = new QVBoxLayout(tipo);
  mod1_ = new QRadioButton(T("Modelo I"), tipo);
  mod1_->setObjectName(QStringLiteral("CkMod1"));
  mod2_ = new QRadioButton(T("Modelo II"), tipo);
  mod2_->setObjectName(QStringLiteral("CkMod2"));
  gt->addWidget(mod1_);
  gt->addWidget(mod2_);
  // clicked is emitted for the operator's clicks but not for setChecked, so code that changes the
  // choice has to call Modelo itself, as the constructor does below.
  connect(mod1_, &QRadioButton::clicked, this, [this] { Modelo(false); });
  connect(mod2_, &QRadioButton::clicked, this, [this] { Modelo(true); });

  resultado_ = new QLabel(this);
  resultado_->setObjectName(QStringLiteral("Resultado"));
  resultado_->setAlignment(Qt::AlignCenter);
  resultado_->setFrameShape(QFrame::Box);
  resultado_->setMinimumHeight(2 * fontMetrics().height());
  QFont negrita = resultado_->font();
  negrita.setBold(true);
  resultado_->setFont(negrita);
  // Without this the label would not paint the background colour that Estado puts in its palette.
  resultado_->setAutoFillBackground(true);

  auto boton = [this](const char* nombre, const char* texto, void (VentanaInitEth::*accion)()) {
    auto* b = new QPushButton(T(texto), this);
    b->setObjectName(QString::fromLatin1(nombre));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a box would then
    // press one of them. With it off, Enter only ends the editing of the box.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, accion);
    botones_[nombre] = b;
    return b;
  };
  auto* botones = new QHBoxLayout;
  botones->addWidget(boton("Programar", "Programar", &VentanaInitEth::Programar_Click));
  botones->addWidget(boton("Probar", "Probar conexi\xF3n", &VentanaInitEth::Probar_Click));
  botones->addWidget(boton("Pinguear", "Hacer PING", &VentanaInitEth::Pinguear_Click));
  botones->addWidget(boton("Ayuda", "Ayuda", &VentanaInitEth::Ayuda_Click));
  botones->addWidget(boton("Salir", "Salir", &VentanaInitEth::Salir_Click));

  auto* abajo = new QHBoxLayout;
  abajo->addWidget(puerto);
  abajo->addWidget(tipo);
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(direccion);
  raiz->addLayout(abajo);
  raiz->addWidget(resultado_);
  raiz->addLayout(botones);
  // Keeps the dialog at the size its contents ask for; the operator cannot resize it.
  raiz->setSizeConstraint(QLayout::SetFixedSize);

  // Opening: the remembered MAC and address, "Modelo I", and the clocks
  // editor's address, which wins over the remembered one.
  if (auto a = LeerInitEth(ctx_.programa.entorno.Archivo(kArchivoInitEth))) {
    // If nothing could be read from the file, the MAC and address boxes simply stay as they were
    // created.
    for (int i = 0; i < 6; ++i) EthH(i)->setText(QStringDeWin1252(a->mac[static_cast<size_t>(i)]));
    for (int i = 0; i < 4; ++i) IPAddr(i)->setText(QStringDeWin1252(a->ip[static_cast<size_t>(i)]));
  }
  mod1_->setChecked(true);
  // Needed besides setChecked, which does not emit clicked: it disables the gateway and mask boxes
  // to match "Modelo I".
  Modelo(false);
  if (enlace_.LeerTelefono) {
    if (auto d = LeerIPDeConfig(enlace_.LeerTelefono())) {
      for (int i = 0; i < 4; ++i) IPAddr(i)->setText(QStringDeWin1252(d->ip[static_cast<size_t>(i)]));
      // The port that came with the clocks editor's address has no box here; it is kept so that
      // Salir_Click can put it back together with the new address.
      puertoConfig_ = d->puerto;
    }
  }
  // From here on a change in an address box is treated as typing. This has to stay after the
  // filling above.
  cargando_ = false;
}

// Gives null for a name that no button was registered under, so the caller has to check the
// result.
QPushButton* VentanaInitEth::Boton(const char* nombre) const {
  auto it = botones_.find(nombre);
  return it == botones_.end() ? nullptr : it->second;
}

// Disabled boxes keep their text, and Datos still copies it; what tells the actions which adapter
// is meant is modelo2, not empty fields.
void VentanaInitEth::Modelo(bool dos) {
  for (auto* e : gw_) e->setEnabled(dos);
  for (auto* e : msk_) e->setEnabled(dos);
}

// Copies the boxes as they stand, without checking them: incomplete or impossible values reach the
// actions and the saved file unchanged.
DatosModulo VentanaInitEth::Datos() const {
  DatosModulo d;
  for (size_t i = 0; i < 6; ++i) d.mac[i] = Win1252DeQString(ethH_[i]->text());
  for (size_t i = 0; i < 4; ++i) {
    d.ip[i] = Win1252DeQString(ip_[i]->text());
    d.gateway[i] = Win1252DeQString(gw_[i]->text());
    d.mascara[i] = Win1252DeQString(msk_[i]->text());
  }
  d.puertoTcp = Win1252DeQString(tcp_->text());
  d.puertoUdp = Win1252DeQString(udp_->text());
  d.modelo2 = mod2_->isChecked();
  return d;
}

// Only the MAC and the address are written back; gateway, mask and ports are left alone. The
// earlier value of cargando_ is restored instead of false, so a call made while the boxes are
// already being filled does not end the quiet period early.
void VentanaInitEth::Poner(const DatosModulo& d) {
  const bool antes = cargando_;
  cargando_ = true;
  for (size_t i = 0; i < 6; ++i) ethH_[i]->setText(QStringDeWin1252(d.mac[i]));
  for (size_t i = 0; i < 4; ++i) ip_[i]->setText(QStringDeWin1252(d.ip[i]));
  cargando_ = antes;
}

void VentanaInitEth::Estado(EstadoModulo e) {
  struct Aspecto {
    const char* texto;
    QColor fondo;
    QColor letra;
  };
  const Aspecto a = [&]() -> Aspecto {
    switch (e) {
      case EstadoModulo::Programando: return {"Programando", QColor(192, 192, 192), Qt::black};
      case EstadoModulo::Aguarde: return {"Aguarde un instante", QColor(255, 0, 0), Qt::white};
      case EstadoModulo::Probando: return {"Probando m\xF3" "dulo", QColor(255, 255, 0), Qt::black};
      case EstadoModulo::Lograda: return {"Conexi\xF3n lograda correctamente", QColor(0, 255, 0), Qt::black};
      case EstadoModulo::NoLograda: return {"Conexi\xF3n no lograda", QColor(255, 0, 0), Qt::white};
      case EstadoModulo::NoProgramado: return {"M\xF3" "dulo no programado", QColor(255, 0, 0), Qt::white};
    }
    // Reached only for a value that is none of the enumerators; the label is then blank on white.
    return {"", Qt::white, Qt::black};
  }();
  QPalette p = resultado_->palette();
  p.setColor(QPalette::Window, a.fondo);
  p.setColor(QPalette::WindowText, a.letra);
  resultado_->setPalette(p);
  resultado_->setText(T(a.texto));
  // Paints the label at once instead of at the next pass of the event loop, so a state is seen
  // even if the run goes straight on to its next step.
  resultado_->repaint();
  // The three states that end an attempt beep; Programando, Aguarde and Probando are steps on the
  // way and stay silent.
  if (e == EstadoModulo::Lograda || e == EstadoModulo::NoLograda || e == EstadoModulo::NoProgramado)
    QApplication::beep();
}

// Dereferences enlace_.procesos, so callers check it for null first, as Correr and Pinguear_Click
// do. It is built anew for each run, which therefore uses the program paths set at that moment.
// Without a DireccionesLocales function the list of local addresses stays empty.
ServiciosModulo VentanaInitEth::Servicios() {
  Programa& p = ctx_.programa;
  ServiciosModulo s{*enlace_.procesos, p.entorno.tiempo, p.entorno.bomba, p.espera, {}, {}, kIdiomaEspanol};
  const auto& a = p.shell.ajustes;
  s.programas = ProgramasModulo{a.ProgramaRuta, a.ProgramaDifusion, a.ProgramaPing};
  if (enlace_.DireccionesLocales) s.direccionesLocales = enlace_.DireccionesLocales();
  return s;
}

// Programming and testing share this path and differ only in the function passed. The action works
// on a copy of the boxes and reports its progress through the callback, which ends in Estado.
void VentanaInitEth::Correr(AvisoModulo (*accion)(ServiciosModulo&, DatosModulo&, const AvisoEstado&)) {
  // The runs keep the windows alive while they wait; a second one meanwhile
  // would start programs over the first.
  if (ocupado_ || enlace_.procesos == nullptr) return;
  ocupado_ = true;
  DatosModulo d = Datos();
  ServiciosModulo s = Servicios();
  const AvisoModulo r = accion(s, d, [this](EstadoModulo e) { Estado(e); });
  // The action takes the data by non-const reference and may change it, so the MAC and address are
  // shown again as it left them.
  Poner(d);
  ocupado_ = false;
  // Shown after ocupado_ is cleared: the run is over by then, and the window accepts a close or
  // another run again.
  if (!r.mensaje.empty()) ctx_.programa.entorno.dialogos.MsgBox(r.mensaje);
}

void VentanaInitEth::Programar_Click() { Correr(&ProgramarModulo); }

void VentanaInitEth::Probar_Click() { Correr(&ProbarModulo); }

// Does not go through Correr: the ping is started and left running, so ocupado_ is neither tested
// nor set and several pings can run at once. The message and the start are tested separately,
// because a message does not by itself say that the ping failed to start.
void VentanaInitEth::Pinguear_Click() {
  if (enlace_.procesos == nullptr) return;
  ServiciosModulo s = Servicios();
  const PingVisible ping = IniciarPing(s, Datos());
  if (!ping.mensaje.empty()) ctx_.programa.entorno.dialogos.MsgBox(ping.mensaje);
  if (!ping.iniciado) return;
  // Each ping has its window; the operator reads it and closes it.
  auto* ventana = new VentanaPing(*enlace_.procesos, ping, this);
  ventana->show();
  ventana->raise();
  ventana->activateWindow();
}

// The help dialog is built on the first request and then kept. Closing it only hides it, as it is
// not set to delete itself, so later requests show the same one.
void VentanaInitEth::Ayuda_Click() {
  if (!ayuda_) {
    ayuda_ = new QDialog(this);
    ayuda_->setObjectName(QStringLiteral("Dialog"));
    ayuda_->setWindowTitle(T("Ayuda"));
    auto* titulo = new QLabel(QStringLiteral("InitEthernet"), ayuda_);
    QFont f(QStringLiteral("Times New Roman"), 24);
    f.setItalic(true);
    titulo->setFont(f);
    titulo->setStyleSheet(QStringLiteral("color: rgb(0, 255, 255)"));
    auto* texto = new QLabel(TextoVisible(kAyuda), ayuda_);
    texto->setObjectName(QStringLiteral("Label2"));
    texto->setWordWrap(true);
    texto->setMinimumWidth(360);
    auto* ok = new QPushButton(T("Aceptar"), ayuda_);
    ok->setObjectName(QStringLiteral("OKButton"));
    connect(ok, &QPushButton::clicked, ayuda_, &QDialog::close);
    auto* v = new QVBoxLayout(ayuda_);
    v->addWidget(titulo);
    v->addWidget(texto);
    v->addWidget(ok, 0, Qt::AlignRight);
    // Placed only when it is built, near the top right corner of this window; a help dialog the
    // operator has moved is not put back.
    ayuda_->move(geometry().right() - 40, geometry().top() + 56);
  }
  ayuda_->show();
  ayuda_->raise();
}

void VentanaInitEth::Salir_Click() {
  // Both the button and closeEvent lead here. Setting salido_ before anything else keeps the
  // close() at the end from saving a second time, since closeEvent then finds it set.
  if (salido_ || ocupado_) return;
  salido_ = true;
  const DatosModulo d = Datos();
  // A failed save is reported but does not hold the window open: the address is still passed on
  // and the window closes.
  if (!GrabarInitEth(ctx_.programa.entorno.Archivo(kArchivoInitEth), d.mac, d.ip))
    ctx_.programa.entorno.dialogos.MsgBox(std::string("No se pudo grabar InitEth.Ini."));
  if (ayuda_) ayuda_->close();
  // Only a whole address replaces the clocks editor's.
  if (auto telefono = TelefonoDeModulo(d.ip, puertoConfig_); telefono && enlace_.EscribirTelefono)
    enlace_.EscribirTelefono(*telefono);
  close();
}

void VentanaInitEth::closeEvent(QCloseEvent* e) {
  // Correr is still on the stack during a run and uses the window and its boxes when the action
  // returns, so the window has to outlive it.
  if (ocupado_) {
    e->ignore();
    return;
  }
  // Closing from the title bar has to save just as the Salir button does.
  if (!salido_) Salir_Click();
  e->accept();
}

// Gives null for an index outside the row. A negative index is covered too: -1 turns into a huge
// size_t and fails the same comparison.
QLineEdit* VentanaInitEth::Caja(CajaModulo c) const {
  const auto i = static_cast<size_t>(c.indice);
  switch (c.fila) {
    case FilaModulo::Mac: return i < ethH_.size() ? ethH_[i] : nullptr;
    case FilaModulo::Ip: return i < ip_.size() ? ip_[i] : nullptr;
    case FilaModulo::Gateway: return i < gw_.size() ? gw_[i] : nullptr;
    case FilaModulo::Mascara: return i < msk_.size() ? msk_[i] : nullptr;
  }
  return nullptr;
}

// Tries indexes 0 to 5 in every row; the shorter rows answer null for the last ones, and the null
// test keeps those from matching a null object. An object that is none of these boxes gives no
// value.
std::optional<CajaModulo> VentanaInitEth::CajaDe(const QObject* objeto) const {
  for (FilaModulo f : {FilaModulo::Mac, FilaModulo::Ip, FilaModulo::Gateway, FilaModulo::Mascara})
    for (int i = 0; i < 6; ++i)
      if (QLineEdit* c = Caja({f, i}); c != nullptr && c == objeto) return CajaModulo{f, i};
  return std::nullopt;
}

// Returns true only when the focus has moved to another box; on false the key is left for the box
// itself.
bool VentanaInitEth::Flecha(QLineEdit& caja, CajaModulo desde, int tecla) {
  const bool derecha = tecla == Qt::Key_Right;
  const int inicio = caja.hasSelectedText() ? caja.selectionStart() : caja.cursorPosition();
  // An arrow leaves the box only from its edge. With "192" fully selected the cursor is at 3 and
  // the selection starts at 0, so either arrow may leave. With the cursor at 1 and nothing
  // selected, both stay and move inside the text.
  if (derecha ? caja.cursorPosition() < caja.text().size() : inicio > 0) return false;
  const auto salto = SaltoConFlecha(desde, derecha, mod2_->isChecked());
  QLineEdit* destino = salto ? Caja(salto->destino) : nullptr;
  if (destino == nullptr) return false;
  destino->setFocus();
  // After the selection that taking the focus makes.
  const bool alFinal = salto->cursorAlFinal;
  // The focus change queues a selectAll in eventFilter, and run directly this would be undone by
  // it. The target box is the timer's context, so nothing runs if the box is destroyed first.
  QTimer::singleShot(0, destino, [destino, alFinal] {
    destino->deselect();
    destino->setCursorPosition(alFinal ? destino->text().size() : 0);
  });
  return true;
}

bool VentanaInitEth::eventFilter(QObject* objeto, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Left || tecla == Qt::Key_Right) {
      auto* caja = qobject_cast<QLineEdit*>(objeto);
      // Returning true consumes the key; otherwise the box would handle the same arrow as well.
      if (const auto desde = CajaDe(objeto); caja != nullptr && desde && Flecha(*caja, *desde, tecla)) return true;
    }
  }
  if (e->type() == QEvent::FocusIn) {
    // Queued because a mouse press that gives the focus also places the cursor just afterwards,
    // which would clear a selection made here at once.
    if (auto* l = qobject_cast<QLineEdit*>(objeto)) QMetaObject::invokeMethod(l, &QLineEdit::selectAll, Qt::QueuedConnection);
  }
  return QDialog::eventFilter(objeto, e);
}

}  // namespace vw
