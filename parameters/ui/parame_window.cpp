/*
 * Lets an operator pick a clock from a list, reads its parameters into a menu model, takes changes
 * through menus and prompts, and sends them back. The read fills m_ for the menus and v_ for the
 * values; AbrirAplicar gathers the menus into v_ and shows a summary, from which Aplicar sends.
 * reloj_ and modeloMenus_ say whose values are held. Prompt answers and work behind the
 * technician's code return through callbacks, and lecturas_ drops answers meant for an earlier
 * selection. While a call to the clock runs, ocupado_ turns new choices away.
 */
#include "parameters/ui/parame_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "config/configured_clock.h"
#include "link/identification.h"
#include "link/link_support.h"
#include "link/window_message.h"
#include "parameters/console_texts.h"
#include "parameters/option_prompts.h"
#include "parameters/parameter_block.h"
#include "parameters/parameter_texts.h"
#include "parameters/technician_code.h"
#include "parameters/technician_commands.h"
#include "parameters/ui/console24_window.h"
#include "parameters/ui/technician_actions.h"
#include "parameters/ui/wait_box.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"

namespace vw {

namespace tp = texto_param;

namespace {

QString Q(std::string_view t) { return QStringDeWin1252(t); }

}  // namespace

// The order matters. The layout must exist before ConstruirAplicar and ConstruirDobleTabla, which
// add their panels through centralWidget()->layout(), and Dibujar comes last because it uses the
// check boxes without testing them.
VentanaParame::VentanaParame(ContextoUi& contexto, ServiciosParame servicios, QWidget* padre)
    : QMainWindow(padre), ctx_(contexto), s_(std::move(servicios)) {
  setObjectName(QString::fromLatin1(kVentanaParame));
  // Closing destroys the window, so a pointer to it must not be used after that, and callbacks
  // that may arrive late need the guard PedirOpcion puts on them.
  setAttribute(Qt::WA_DeleteOnClose);
  MarcarVentana(*this, ctx_);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  ConstruirMenus();
  auto* layout = new QVBoxLayout(central);
  ConstruirListaRelojes(layout);
  ConstruirConsola(layout);
  ConstruirAplicar();
  ConstruirDobleTabla();
  espera_ = new CajaEspera(ctx_, cancelar_, this);
  timer1_ = new QTimer(this);
  timer1_->setInterval(1000);
  // The title is rebuilt each second because it depends on the configuration, where the clock's
  // record can change while the window is open. Seleccionar starts the timer once a read has
  // succeeded.
  connect(timer1_, &QTimer::timeout, this, [this] { TituloReloj(); });
  // Loading: the option menus disabled, each table list with "0".
  m_.Lectores = m_.menuSensores = m_.Tarjeta = m_.Display = m_.Misce = m_.Aplicar = false;
  resize(760, 560);
  Dibujar();
}

VentanaParame::~VentanaParame() = default;

// Uses find and not the index operator, which would add an empty entry for an unknown name.
// Callers have to expect null.
QAction* VentanaParame::Accion(const QString& nombre) const {
  auto i = acciones_.find(nombre);
  return i == acciones_.end() ? nullptr : i->second;
}

QPushButton* VentanaParame::Boton(const QString& nombre) const {
  auto i = botones_.find(nombre);
  return i == botones_.end() ? nullptr : i->second;
}

bool VentanaParame::Ocupado() { return ocupado_; }

void VentanaParame::ConstruirListaRelojes(QVBoxLayout* layout) {
  reList_ = new QListWidget(centralWidget());
  reList_->setObjectName(QStringLiteral("ReList"));
  QFont negrita = reList_->font();
  negrita.setBold(true);
  reList_->setFont(negrita);
  // The filter lets eventFilter see Enter before the list does, so the key selects a clock just as
  // the double click below.
  reList_->installEventFilter(this);
  connect(reList_, &QListWidget::itemDoubleClicked, this, [this] {
    if (!Ocupado()) Seleccionar(reList_->currentRow());
  });
  layout->addWidget(reList_);
  reList_->hide();
}

// Builds the summary empty and registers each list and label by name. AbrirAplicar fetches them by
// the same names with the index operator, which yields a null pointer for a name not entered here,
// so a renaming has to be made in both places.
void VentanaParame::ConstruirAplicar() {
  frameAplicar_ = new QGroupBox(QStringLiteral("Enviar estos parámetros al equipo"), centralWidget());
  frameAplicar_->setObjectName(QStringLiteral("FrameAplicar"));
  auto* g = new QGridLayout(frameAplicar_);
  int col = 0;
  for (const auto& [nombre, titulo] : std::vector<std::pair<QString, QString>>{
           {QStringLiteral("AP_UsoLec1"), QStringLiteral("Usos del lector 1")},
           {QStringLiteral("AP_UsoLec2"), QStringLiteral("Usos del lector 2")},
           {QStringLiteral("AP_UsoSens1"), QStringLiteral("Usos del sensor 0")},
           {QStringLiteral("AP_UsoSens2"), QStringLiteral("Usos del sensor 1")},
           {QStringLiteral("AP_Funciones"), QStringLiteral("Teclas de función")}}) {
    g->addWidget(new QLabel(titulo, frameAplicar_), 0, col);
    auto* l = new QPlainTextEdit(frameAplicar_);
    l->setObjectName(nombre);
    l->setReadOnly(true);
    l->setLineWrapMode(QPlainTextEdit::NoWrap);
    listasAplicar_[nombre] = l;
    g->addWidget(l, 1, col++);
  }
  // Rows 0 and 1 hold the headings and the five lists, in columns 0 to 4. The ten labels then take
  // rows 2 to 11, each value spanning columns 1 to 4, which leaves fila at 12 for the buttons.
  int fila = 2;
  for (const auto& [nombre, titulo] : std::vector<std::pair<QString, QString>>{
           {QStringLiteral("AP_TipoLec"), QStringLiteral("Tipo de tarjeta:")},
           {QStringLiteral("AP_Formato"), QStringLiteral("Formato:")},
           {QStringLiteral("AP_Display"), QStringLiteral("Display:")},
           {QStringLiteral("AP_EspCard_0"), QStringLiteral("Supervisor:")},
           {QStringLiteral("AP_EspCard_1"), QStringLiteral("Altas y bajas:")},
           {QStringLiteral("AP_EspCard_2"), QStringLiteral("Borrado:")},
           {QStringLiteral("AP_EspCard_3"), QStringLiteral("Enrol.de huellas:")},
           {QStringLiteral("AP_Tiempos_0"), QStringLiteral("Tiempo de abrepuerta:")},
           {QStringLiteral("AP_Tiempos_1"), QStringLiteral("Cacheo %:")},
           {QStringLiteral("AP_Tiempos_2"), QStringLiteral("Tiempo puerta abierta:")}}) {
    g->addWidget(new QLabel(titulo, frameAplicar_), fila, 0);
    auto* l = new QLabel(frameAplicar_);
    l->setObjectName(nombre);
    etiquetasAplicar_[nombre] = l;
    g->addWidget(l, fila++, 1, 1, 4);
  }
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), frameAplicar_);
  cancelar->setObjectName(QStringLiteral("AP_Cancelar"));
  botones_[cancelar->objectName()] = cancelar;
  // Cancelling only hides the summary; what was gathered into v_ stays there.
  connect(cancelar, &QPushButton::clicked, this, [this] { frameAplicar_->hide(); });
  auto* aplicar = new QPushButton(QStringLiteral("Aplicar"), frameAplicar_);
  aplicar->setObjectName(QStringLiteral("AP_Aplicar"));
  botones_[aplicar->objectName()] = aplicar;
  connect(aplicar, &QPushButton::clicked, this, [this] {
    if (!Ocupado()) Aplicar();
  });
  g->addWidget(cancelar, fila, 3);
  g->addWidget(aplicar, fila, 4);
  centralWidget()->layout()->addWidget(frameAplicar_);
  frameAplicar_->hide();
}

void VentanaParame::ConstruirDobleTabla() {
  pictureDth_ = new QGroupBox(QStringLiteral("Seleccione que tabla controla cada lector"), centralWidget());
  pictureDth_->setObjectName(QStringLiteral("PictureDTH"));
  auto* d = new QGridLayout(pictureDth_);
  for (int l = 0; l < 3; ++l) {
    auto* marco = new QGroupBox(QStringLiteral("Lector %1").arg(l + 1), pictureDth_);
    auto* ml = new QVBoxLayout(marco);
    for (int t = 0; t < 2; ++t) {
      // Indices count from 0 while names and captions count from 1: chk_[2][1] is ChkL3T2, the
      // second table of the third reader.
      chk_[l][t] = new QCheckBox(QStringLiteral("Tabla %1").arg(t + 1), marco);
      chk_[l][t]->setObjectName(QStringLiteral("ChkL%1T%2").arg(l + 1).arg(t + 1));
      ml->addWidget(chk_[l][t]);
    }
    d->addWidget(marco, 0, l);
  }
  auto* cantidad = new QGroupBox(QStringLiteral("Cantidad de habilitados por tabla"), pictureDth_);
  auto* cl = new QHBoxLayout(cantidad);
  cbl1_ = new QComboBox(cantidad);
  cbl1_->setObjectName(QStringLiteral("CBL1DH"));
  cbl2_ = new QComboBox(cantidad);
  cbl2_->setObjectName(QStringLiteral("CBL2DH"));
  cbl1_->addItem(QStringLiteral("0"));
  cbl2_->addItem(QStringLiteral("0"));
  cl->addWidget(new QLabel(QStringLiteral("Tabla 1"), cantidad));
  cl->addWidget(cbl1_);
  cl->addWidget(new QLabel(QStringLiteral("Tabla 2"), cantidad));
  cl->addWidget(cbl2_);
  // The two tables share a fixed total: with 1000 in all, choosing 300 here selects 700 in the
  // other box. The complement must be among that box's items, since setCurrentText on a list that
  // cannot be edited ignores a text it does not find. The signal activated comes only from the
  // user, so the two boxes do not set each other off.
  connect(cbl1_, &QComboBox::activated, this, [this] {
    cbl2_->setCurrentText(QString::number(totalHabilitados_ - cbl1_->currentText().toInt()));
  });
  connect(cbl2_, &QComboBox::activated, this, [this] {
    cbl1_->setCurrentText(QString::number(totalHabilitados_ - cbl2_->currentText().toInt()));
  });
  d->addWidget(cantidad, 1, 0, 1, 3);
  auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), pictureDth_);
  aceptar->setObjectName(QStringLiteral("AceptarDTH"));
  connect(aceptar, &QPushButton::clicked, pictureDth_, &QWidget::hide);
  d->addWidget(aceptar, 2, 2);
  centralWidget()->layout()->addWidget(pictureDth_);
  pictureDth_->hide();
}

// ---------------------------------------------------------------------------
// Opening, the clock list and the selection.

void VentanaParame::showEvent(QShowEvent* ev) {
  QMainWindow::showEvent(ev);
  // Qt also sends a show event when a minimized window is restored. Without this flag the clock
  // list would be filled again and the menus of a clock already read would be disabled.
  if (activada_) return;
  activada_ = true;
  TraducirVentana(*this, ctx_);
  for (const char* n : {"Modulos", "Lectores", "menuSensores", "Tarjeta", "Display", "Misce", "Aplicar", "Tecnico"})
    if (QAction* a = Accion(QString::fromLatin1(n))) a->setEnabled(false);
  // The flags of the model are cleared as well as the actions, because the Dibujar below sets the
  // actions from them.
  m_.Modulos = m_.Lectores = m_.menuSensores = m_.Tarjeta = m_.Display = m_.Misce = m_.Aplicar = m_.Tecnico = false;
  reList_->clear();
  // Row 0 must be clock 1, and so on without gaps: Seleccionar turns a row into a record's index
  // just by adding 1. Sorting or filtering this list would select the wrong clock.
  for (const std::string& l : ListaRelojes(e().config)) reList_->addItem(Q(l));
  if (reList_->count() > 0) reList_->setCurrentRow(0);
  setWindowTitle(Q(ctx_.Textos()[tp::Titulo]));
  Dibujar();
}

// The clock list, the console and the code panel appear and vanish together, so a caller that
// wants only one of them hides all and then shows its own, as MostrarLista does. cmndMan_ is
// hidden along with them but not shown again here.
void VentanaParame::MostrarConsolaTecnica(bool visible) {
  reList_->setVisible(visible);
  consola_->setVisible(visible);
  panelClave_->setVisible(visible);
  if (!visible) cmndMan_->hide();
}

void VentanaParame::MostrarLista() {
  MostrarConsolaTecnica(false);
  frameAplicar_->hide();
  // Pending menu changes are gathered into v_ before another clock can be chosen. Index 0 means no
  // clock is held, and then there is nothing to gather.
  if (modificados_ == 1 && reloj_.indice != 0) {
    const Recoleccion r = LeerMenuesParametros(m_, v_, e().config);
    // Cleared whatever the outcome, so a refusal is told once and not again on the next opening of
    // the list.
    modificados_ = 0;
    if (!r.ok) Mensaje(r.motivo);
  }
  reList_->show();
  reList_->setFocus();
}

void VentanaParame::TituloReloj() {
  // The window's clock by its serial; its location while its record still
  // holds it.
  std::string equipo = ": ";
  // Without a clock the title ends in a bare ": "; with one, the serial comes first and then the
  // location.
  if (reloj_.indice != 0) {
    equipo = reloj_.serie + ": ";
    if (SigueEnSuRegistro(e().config, reloj_)) equipo += e().config.ConfiguracionArchivo[reloj_.indice][campo::Ubicacion];
  }
  setWindowTitle(Q(ctx_.Textos()[tp::TituloEquipo] + equipo));
}

// Reads the chosen clock into the menus or opens the 24-bit console in their place. The console
// can be decided at two points: before the read, from the configured type, or after it, from the
// model the read reports.
void VentanaParame::Seleccionar(int fila) {
  // The current row is -1 when nothing is selected, as with an empty list; that ends here without
  // touching the clock in hand.
  if (fila < 0 || fila >= reList_->count()) return;
  const int indice = fila + 1;
  // The window works on this clock from now on; until its block is read,
  // the menus hold no clock's. Nothing shared changes before the line takes
  // the read: a session running meanwhile keeps the clock it works with.
  reloj_ = RelojDelRegistro(e().config, indice);
  // From here on, the answers to questions opened for the previous clock are dropped: PedirOpcion
  // compares the count it saw on opening with this one.
  ++lecturas_;
  RelojEnMano elegido = reloj_;
  modeloMenus_ = Modelo::Ninguno;
  // Clocks of type "1": the 24-bit console, behind the technician's code.
  if (GetTipoEquipo(e(), indice) == "1") {
    ConAccesoTecnico([this, indice] { AbrirParamePX(ctx_, s_, indice, this); });
    return;
  }
  reList_->hide();
  if (e().interruptores.ModoDemo)
    m_.Modulos = m_.Lectores = m_.menuSensores = m_.Tarjeta = m_.Display = m_.Misce = m_.Aplicar = m_.Tecnico = true;
  TituloReloj();
  // The function captures local variables by reference, which holds because ConEspera gives back
  // the read's result and so has finished with them. cancelar_ goes along so that closing the
  // window can ask the read to stop.
  const CargaParametros c =
      ConEspera(Llamada(elegido), [&] { return CargarParametrosEquipo(e(), indice, m_, v_, *s_.estado, cancelar_); });
  Dibujar();
  if (!c.lectura.mensaje.empty()) Mensaje(c.lectura.mensaje);
  if (c.lectura.resultado.motivo == MotivoFallo::LineaOcupada) SinSuReloj(c.lectura.resultado);
  if (!c.lectura.resultado) {
    // Back to index 0: leaving the window or returning to the list then gathers nothing, and the
    // title shows no clock.
    reloj_ = {};
  } else {
    // The clock read is the program's clock in hand.
    e().config.RelojActual = indice;
    if (Parametrizacion(c.reloj.modelo).consola24) {
      // The read leaves its waiting box open for the console; the day's
      // code is asked first, and may never come.
      e().vista.CerrarEspera();
      ConAccesoTecnico([this, indice] { AbrirParamePX(ctx_, s_, indice, this); });
      return;
    }
    // The identity is replaced by the one the read brought. Together with modeloMenus_ it is what
    // AbrirAplicar and Aplicar work from, so both are set only on this path of success.
    reloj_ = c.reloj;
    modeloMenus_ = c.modelo;
    timer1_->start();
    totalHabilitados_ = c.totalHabilitados;
    cbl1_->clear();
    cbl2_->clear();
    // The boxes are filled before their current values are set, because a selection by text needs
    // its item to be there already.
    for (int n : TamanosTablas(totalHabilitados_, m_.tabla1, m_.tabla2)) {
      cbl1_->addItem(QString::number(n));
      cbl2_->addItem(QString::number(n));
    }
    cbl1_->setCurrentText(QString::number(m_.tabla1));
    cbl2_->setCurrentText(QString::number(m_.tabla2));
  }
  pictureDth_->hide();
}

// Returning true keeps the event from the widget. Enter on the list is swallowed even while busy,
// when it selects nothing.
bool VentanaParame::eventFilter(QObject* objeto, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(ev);
    if (objeto == reList_ && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      if (!Ocupado()) Seleccionar(reList_->currentRow());
      return true;
    }
    // Escape in the code field closes only its panel. If it were passed on, it would reach
    // keyPressEvent, which closes the whole window.
    if (objeto == claveTec_ && k->key() == Qt::Key_Escape) {
      panelClave_->hide();
      return true;
    }
    if (objeto == grid_) return TeclaGrilla(*k);
  }
  if (ev->type() == QEvent::MouseButtonRelease && objeto == tecnico2_) {
    // A clock whose model the link does not know is left unmarked as
    // connected, though its line is open: the square answers for it too.
    if ((e().estado.RelojConectado != 0 || LineaDelRelojAbierta(e(), reloj_.indice)) && !Ocupado()) Tecnico();
    return true;
  }
  return QMainWindow::eventFilter(objeto, ev);
}

void VentanaParame::keyPressEvent(QKeyEvent* k) {
  if (k->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  QMainWindow::keyPressEvent(k);
}

// ---------------------------------------------------------------------------
// Leaving.

void VentanaParame::Salir() { close(); }

void VentanaParame::closeEvent(QCloseEvent* ev) {
  if (ocupado_) {
    // A call to the clock is running: it is cancelled, and the window
    // stays to say what the call did by then; closed again, it goes.
    cancelar_.Pedir();
    ev->ignore();
    return;
  }
  // The cleaning up comes before the event is accepted, since the window is deleted once it has
  // closed.
  CerrarComoSalir();
  ev->accept();
}

// Runs once per window, however often closing is asked for. saliendo_ is set before the menus are
// gathered, so that a refusal told by Mensaje is not tied to a window that is about to go.
void VentanaParame::CerrarComoSalir() {
  if (saliendo_) return;
  saliendo_ = true;
  MostrarConsolaTecnica(false);
  if (modificados_ == 1 && reloj_.indice > 0) {
    const Recoleccion r = LeerMenuesParametros(m_, v_, e().config);
    modificados_ = 0;
    if (!r.ok) Mensaje(r.motivo);
  }
  timer1_->stop();
  activada_ = false;
}

// ---------------------------------------------------------------------------
// Messages and questions.

void VentanaParame::Mensaje(const std::string& texto) {
  // Over the window, while it stays: a message of its closing belongs to
  // no window.
  DecirEnVentana(ctx_.entorno.dialogos, e(), vw::Mensaje{texto, ""}, saliendo_ ? nullptr : this);
}

// Only an explicit Yes counts as consent; any other reply gives false.
bool VentanaParame::Pregunta(const std::string& texto) {
  return ctx_.entorno.dialogos.MsgBox(texto, Botones::YesNo, ctx_.Textos()[tp::Atencion], Icono::Pregunta, 2) ==
         Respuesta::Yes;
}

std::optional<std::string> VentanaParame::Entrada(const std::string& pregunta, const std::string& titulo,
                                                  const std::string& inicial) {
  return ctx_.entorno.dialogos.InputBox(pregunta, titulo, inicial);
}

// The answer arrives later through a callback, so code after a call to this must not assume it has
// come. If the question was opened with lecturas_ at 3 and another clock has been selected since,
// the count is 4 and alResponder is not called at all; nothing essential may depend on it. The
// guard vida_ is there because the callback uses the window.
void VentanaParame::PedirOpcion(const std::string& pregunta, const std::string& titulo, const std::string& inicial,
                                std::function<void(std::optional<std::string>)> alResponder) {
  ctx_.entorno.dialogos.PedirTexto(
      pregunta, titulo, inicial,
      vida_.Mientras([this, lectura = lecturas_, alResponder = std::move(alResponder)](std::optional<std::string> r) {
        if (lectura == lecturas_) alResponder(std::move(r));
      }));
}

void VentanaParame::IngresoInvalido() { Mensaje(ctx_.Textos()[tp::IngresoInvalido]); }

// Apart from the busy line, the message is built from reloj_, so this has to be called while
// reloj_ still names the clock concerned.
void VentanaParame::SinSuReloj(const ResultadoEnlace& r) {
  if (r.motivo == MotivoFallo::LineaOcupada) {
    // Said from inside the wait of whoever holds the line: a box that
    // waited for its Ok would hold that wait too.
    ctx_.entorno.dialogos.Aviso(TextoLineaOcupada(r, ctx_.Idioma()));
    return;
  }
  Mensaje(TextoSinSuReloj(ctx_.Textos(), reloj_, !SigueEnSuRegistro(e().config, reloj_), r.detalle));
}

// A failure with nothing sent is told as a missing clock. Otherwise the chosen text is followed by
// the command on a line of its own and then the detail after a colon, each left out when empty.
void VentanaParame::FalloEnlace(int texto, const ResultadoEnlace& r) {
  if (NadaEnviado(r)) {
    SinSuReloj(r);
    return;
  }
  std::string m = ctx_.Textos()[texto];
  if (!r.comando.empty()) m += "\r\n" + r.comando;
  if (!r.detalle.empty()) m += ": " + r.detalle;
  Mensaje(m);
}

// ---------------------------------------------------------------------------
// The option prompts.

void VentanaParame::PedirTarjetaEspecial(int cual) {
  // The question, title and value tables are indexed by the same kind of card, 0 to 3, as the
  // captions in Dibujar; a new order has to be applied to all of them at once.
  static constexpr int kPregunta[4] = {tp::PideAltasBajas, tp::PideBorrarTabla, tp::PideSupervisor, tp::PideEnrolador};
  static constexpr int kTitulo[4] = {tp::TituloAltasBajas, tp::TituloBorrarTabla, tp::TituloSupervisor,
                                     tp::TituloEnrolador};
  // The callback copies this array, and its pointers lead into v_ and the state behind s_, not to
  // local variables, so they still hold when the answer comes. The card at index 1 is the one kept
  // outside v_.
  std::string* valores[4] = {&v_.TarjetaAltasBajas, &s_.estado->TarjetaBorrado, &v_.TarjetaSupervisor,
                             &v_.TarjetaEnrolador};
  // A cancel or an empty answer clears the card: Aplicar then writes
  // nothing for it. A card that cannot be written is refused at once.
  PedirOpcion(ctx_.Textos()[kPregunta[cual]], ctx_.Textos()[kTitulo[cual]], *valores[cual],
              [this, cual, valores](std::optional<std::string> respuesta) {
                const auto r = TarjetaEspecialDeRespuesta(respuesta);
                // An invalid card returns before anything is stored, so the previous one stays
                // both in the values and in the caption.
                if (r.estado == Respondido<std::string>::Invalida) {
                  Mensaje(ctx_.Textos()[tp::IngresoInvalido] + ": " + r.valor);
                  return;
                }
                *valores[cual] = r.valor;
                // The caption has its own copy in the model, changed together with the value so
                // that the menu shows the card Aplicar will work with.
                m_.valorEspecial[static_cast<size_t>(cual)] = r.valor;
                Dibujar();
              });
}

void VentanaParame::PedirDisplay() {
  MostrarConsolaTecnica(false);
  PedirOpcion(ctx_.Textos()[tp::PideDisplay], ctx_.Textos()[tp::TituloDisplay], v_.TextoDisplay,
              [this](std::optional<std::string> respuesta) {
                // Without a usable answer the text in hand stays as it was.
                if (auto t = DisplayDeRespuesta(respuesta)) v_.TextoDisplay = *t;
              });
}

void VentanaParame::PedirFormato() {
  reloj_.digitos = DigitosDeMascara(v_.FormatoTarjeta);
  PedirFormato(v_.FormatoTarjeta, 0);
}

// A new round is started from the callback and not by a loop, because the answer is not there when
// PedirOpcion returns. previa carries the first mask through the rounds, to be put back on a
// cancel. Rounds 0 to 99 ask; at 100 it stops without a further question.
void VentanaParame::PedirFormato(const std::string& previa, int vuelta) {
  // Asked until a mask with a card (three asterisks) is given or the
  // operator cancels.
  if (vuelta >= 100) return;
  PedirOpcion(ctx_.Textos()[tp::PideFormato], ctx_.Textos()[tp::TituloFormato], v_.FormatoTarjeta,
              [this, previa, vuelta](std::optional<std::string> r) {
                if (!r) {
                  v_.FormatoTarjeta = previa;
                  return;
                }
                if (MascaraValida(*r)) {
                  v_.FormatoTarjeta = *r;
                  return;
                }
                Mensaje(ctx_.Textos()[tp::IngresoInvalido]);
                PedirFormato(previa, vuelta + 1);
              });
}

void VentanaParame::PedirCacheo() {
  PedirOpcion("Ingrese porcentaje de cacheo", "Porcentaje de cacheo", Str(static_cast<int64_t>(v_.CacheoBloque)),
              [this](std::optional<std::string> respuesta) {
                const auto c = CacheoDeRespuesta(respuesta);
                // The value goes straight into v_ and has no item in the menu model, so no redraw
                // is needed; an answer that is not accepted leaves it unchanged.
                if (Aceptada(c)) v_.CacheoBloque = c.valor;
              });
}

void VentanaParame::PedirPuertaAbierta() {
  std::string actual = Str(v_.TiempoPuertaAbierta);
  PedirOpcion("Ingrese tiempo de senseo de acceso abierto", "Senseos", Trim(actual),
              [this](std::optional<std::string> respuesta) {
                const auto t = TiempoDeRespuesta(respuesta, false);
                if (Aceptada(t)) v_.TiempoPuertaAbierta = t.valor;
              });
}

// The tick does not wait for the question: cancelling the ring count still leaves the modem
// marked, and choosing the item again removes the mark without asking.
void VentanaParame::Modem() {
  if (m_.modem.marcado) {
    m_.modem.marcado = false;
  } else {
    m_.modem.marcado = true;
    // The ring count has no place in the parameter area: it is only asked.
    PedirOpcion(ctx_.Textos()[tp::PideRing], ctx_.Textos()[tp::TituloModem], "5", [](std::optional<std::string>) {});
  }
  Marcar(true);
  Dibujar();
}

// ---------------------------------------------------------------------------
// The summary and the writes.

void VentanaParame::AbrirAplicar() {
  // The menus are applied to the clock they were read from, and only while
  // its record still holds it.
  if (!SigueEnSuRegistro(e().config, reloj_)) {
    SinSuReloj();
    return;
  }
  // The decision rests on the model the menus were read from, not on the current configuration,
  // because the values in hand belong to that model.
  switch (Parametrizacion(modeloMenus_).aplicar) {
    case AplicarParametros::Nada: return;
    case AplicarParametros::SinIdentificar: Mensaje(ctx_.Textos()[tp::NoConfigurado]); return;
    case AplicarParametros::Resumen: break;
  }
  // The gathering has to come before ArmarResumen, which builds the summary from v_ as well as
  // from the menus.
  const Recoleccion r = LeerMenuesParametros(m_, v_, e().config);
  modificados_ = 0;
  if (!r.ok) Mensaje(r.motivo);
  MostrarConsolaTecnica(false);
  const ResumenAplicar res = ArmarResumen(ctx_.Textos(), m_, v_, s_.estado->TarjetaBorrado, reloj_.digitos);
  // Each entry is converted to Unicode and put on a line of its own; setPlainText replaces what an
  // earlier summary left in the list.
  auto lista = [this](const char* nombre, const std::vector<std::string>& l) {
    QStringList q;
    for (const auto& s : l) q << Q(s);
    listasAplicar_[QString::fromLatin1(nombre)]->setPlainText(q.join(QLatin1Char('\n')));
  };
  lista("AP_UsoLec1", res.usosLector1);
  lista("AP_UsoLec2", res.usosLector2);
  lista("AP_UsoSens1", res.usosSensor1);
  lista("AP_UsoSens2", res.usosSensor2);
  lista("AP_Funciones", res.funciones);
  if (!res.tipoLector.empty()) etiquetasAplicar_[QStringLiteral("AP_TipoLec")]->setText(Q(res.tipoLector));
  etiquetasAplicar_[QStringLiteral("AP_Formato")]->setText(Q(res.formato));
  etiquetasAplicar_[QStringLiteral("AP_Display")]->setText(Q(res.display));
  for (int i = 0; i < 4; ++i) etiquetasAplicar_[QStringLiteral("AP_EspCard_%1").arg(i)]->setText(Q(res.especiales[i]));
  for (int i = 0; i < 3; ++i) etiquetasAplicar_[QStringLiteral("AP_Tiempos_%1").arg(i)]->setText(Q(res.tiempos[i]));
  frameAplicar_->show();
  frameAplicar_->raise();
}

// Sends v_ as AbrirAplicar gathered it, without reading the menu model again. Two results are
// judged in turn: error, for a request that could not be carried out as given, and then resultado,
// for the talk with the clock.
void VentanaParame::Aplicar() {
  const ResultadoAplicar r =
      ConEspera(Llamada(reloj_), [&] {
        return AplicarParametros(e(), reloj_, modeloMenus_, v_, s_.estado->TarjetaBorrado, cancelar_);
      });
  switch (r.error) {
    case ErrorAplicar::Ninguno:
      break;
    case ErrorAplicar::SinEquipo:
      frameAplicar_->hide();
      SinSuReloj();
      return;
    case ErrorAplicar::LiteralLargo:
      // The escape is the letter á in Windows-1252, the encoding of the program's messages; it
      // ends before the x, which is not a hexadecimal digit.
      Mensaje(ctx_.Textos()[tp::IngresoInvalido] + ": " + r.detalle + " (m\xE1ximo 16 caracteres)");
      return;
    case ErrorAplicar::TarjetaGrande:
      Mensaje(ctx_.Textos()[tp::IngresoInvalido] + ": " + r.detalle);
      return;
    default:
      Mensaje(ctx_.Textos()[tp::NoConfigurado]);
      return;
  }
  if (!r.resultado) {
    // The panel stays: the clock may keep some old values.
    FalloEnlace(tp::NoResponde, r.resultado);
    return;
  }
  frameAplicar_->hide();
}

// ---------------------------------------------------------------------------
// The technician's access and the memory editor.

void VentanaParame::ConAccesoTecnico(std::function<void()> accion) {
  // The stored code is checked against the present time on each request, so having been let in
  // once is not enough when the code no longer matches the time.
  if (s_.estado->ModoTecnico && ClaveTecnicaCorrecta(s_.estado->ClaveTecnicaActual, e().entorno.tiempo.Ahora())) {
    accion();
    return;
  }
  // Only one action can wait: a later request replaces it. ClaveIngresada takes it up once a code
  // has been entered.
  trasClave_ = std::move(accion);
  claveTec_->clear();
  panelClave_->show();
  claveTec_->setFocus();
}

void VentanaParame::Tecnico() {
  MostrarConsolaTecnica(false);
  // Any waiting action is dropped, so that ClaveIngresada goes on to open the memory console and
  // does not run something asked for earlier.
  trasClave_ = nullptr;
  if (!s_.estado->ModoTecnico) {
    claveTec_->clear();
    panelClave_->show();
    claveTec_->setFocus();
    return;
  }
  // With the mode already on, the stored code is put through the same check as a typed one, so a
  // code that no longer holds is refused here too.
  claveTec_->setText(Q(s_.estado->ClaveTecnicaActual));
  ClaveIngresada();
}

void VentanaParame::ClaveIngresada() {
  const std::string entrada = Win1252DeQString(claveTec_->text());
  panelClave_->hide();
  // The action is taken out and the member emptied before the code is judged. A wrong code thus
  // discards the action, and an action that itself calls ConAccesoTecnico finds the place free.
  std::function<void()> accion = std::move(trasClave_);
  trasClave_ = nullptr;
  if (!ClaveTecnicaCorrecta(entrada, e().entorno.tiempo.Ahora())) {
    Mensaje(ctx_.Textos()[tp::ClaveErronea]);
    return;
  }
  // Stored only after the check and before the action runs, so a further request for access made
  // by that action can pass without asking again.
  s_.estado->ModoTecnico = true;
  s_.estado->ClaveTecnicaActual = entrada;
  if (accion) {
    accion();
    return;
  }
  const std::string pagina(Parametrizacion(reloj_.modelo).paginaConsola);
  // A model without a console page of its own leaves the address field as it was.
  if (!pagina.empty()) inAdd_->setText(Q(pagina));
  consola_->show();
  logTxt_->hide();
  inAdd_->hide();
  cmndMan_->hide();
  // View and cursor are reset before the page is loaded, so the console opens in hexadecimal at
  // the starting position whatever was used last.
  editor_.FijarVista(VistaMemoria::Hex);
  cursor_ = {};
  CargarPaginaActual();
  grid_->setFocus();
}

// A visible window is brought to the front and reused, and the services passed in are then not
// used: it keeps those it was made with. A new one has no parent and deletes itself on closing, so
// the caller must not delete the pointer it gets.
VentanaParame* AbrirParame(ContextoUi& contexto, ServiciosParame servicios) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* v = qobject_cast<VentanaParame*>(w); v && v->isVisible()) {
      v->raise();
      v->activateWindow();
      return v;
    }
  }
  auto* v = new VentanaParame(contexto, std::move(servicios));
  v->show();
  return v;
}

}  // namespace vw
