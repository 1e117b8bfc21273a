#include "session/ui/session_window.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QResizeEvent>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "app/ui/progress_bar.h"
#include "app/ui/shown_by_itself.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"
#include "session/session_texts.h"
#include "session/ui/session_captions.h"

namespace vw {
namespace {

// A communicator for a program whose link to the clocks is not connected:
// every clock fails, with the reason, so no session reports a success it
// did not have.
class ComunicadorSinEnlace : public ComunicadorEquipo {
 public:
  Comunicacion Comunicar(int indice) override {
    Comunicacion c;
    c.resultado.indice = indice;
    c.resultado.ok = false;
    c.resultado.motivo.clave = Nota::SinEnlace;
    return c;
  }
  void Abortar() override {}
  void OlvidarLinea() override {}
};

// The clock terminal (left) and the PC (right) of the transfer display.
QPixmap Dibujo(bool pc, int lado) {
  QPixmap p(lado, lado);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 1));
  if (pc) {
    g.setBrush(QColor(200, 200, 200));
    g.drawRect(lado / 8, lado / 8, lado * 3 / 4, lado / 2);
    g.setBrush(QColor(0, 0, 128));
    g.drawRect(lado / 8 + 3, lado / 8 + 3, lado * 3 / 4 - 6, lado / 2 - 6);
    g.setBrush(QColor(200, 200, 200));
    g.drawRect(lado / 4, lado * 3 / 4, lado / 2, lado / 8);
  } else {
    g.setBrush(QColor(230, 230, 210));
    g.drawRoundedRect(lado / 6, lado / 12, lado * 2 / 3, lado * 5 / 6, 4, 4);
    g.setBrush(QColor(60, 120, 60));
    g.drawRect(lado / 4, lado / 6, lado / 2, lado / 5);
    g.setBrush(Qt::black);
    g.drawRect(lado / 3, lado / 2, lado / 3, lado / 16);
  }
  return p;
}

void Nombrar(QWidget* w, const char* nombre) { w->setObjectName(QString::fromLatin1(nombre)); }

// A widget that comes and goes keeps its room in the layout, so that what
// stands beside it does not move when it appears.
void ReservarLugar(QWidget& w) {
  QSizePolicy politica = w.sizePolicy();
  politica.setRetainSizeWhenHidden(true);
  w.setSizePolicy(politica);
}

// A label whose size may change lays the whole window out again whenever
// its text changes: the two times change every second, the punch count with
// every drawing of a download. Such a label keeps the size its longest text
// needs in the font's widest digits (`muestra`, a text of zeros; no
// narrower than its minimum width), so a new value repaints the label alone;
// set at the left of its cell, it leaves the column free to widen with the
// other values.
void FijarTamano(QLabel& valor, QGridLayout& grilla, QString muestra) {
  const QFontMetrics fm(valor.font());
  QChar ancha = u'0';
  for (char16_t c = u'1'; c <= u'9'; ++c)
    if (fm.horizontalAdvance(QChar(c)) > fm.horizontalAdvance(ancha)) ancha = QChar(c);
  muestra.replace(u'0', ancha);
  valor.setText(muestra);
  const QSize s = valor.sizeHint();
  valor.clear();
  valor.setFixedSize(std::max(valor.minimumWidth(), s.width()), s.height());
  grilla.setAlignment(&valor, Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace

class VentanaComunica::EnUso {
 public:
  explicit EnUso(VentanaComunica* v) : v_(v) { ++v_->ocupada_; }
  ~EnUso() {
    if (--v_->ocupada_ == 0 && v_->terminada_) v_->Finalizar();
  }
  EnUso(const EnUso&) = delete;
  EnUso& operator=(const EnUso&) = delete;

 private:
  VentanaComunica* v_;
};

VentanaComunica::VentanaComunica(ContextoSesionUi& contexto, ServiciosComunica servicios, QWidget* padre)
    : QDialog(padre), ctx_(contexto), servicios_(std::move(servicios)) {
  setObjectName(kVentanaComunica);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setModal(false);
  RegistrarTitulosSesion(ctx_.titulos);
  MarcarVentana(*this, ctx_);
  FuenteTiempo& tiempo = ctx_.entorno.tiempo;
  timer1_ = new TemporizadorFuente(tiempo, [this] { TickTimer1(); }, this);
  timer2_ = new TemporizadorFuente(tiempo, [this] { TickTimer2(); }, this);
  timerDibujo_ = new TemporizadorFuente(tiempo, [this] { DibujarPendiente(false); }, this);
  Construir();
}

VentanaComunica::~VentanaComunica() = default;

int VentanaComunica::Px(int twips) const { return twips * logicalDpiX() / 1440; }

void VentanaComunica::Construir() {
  ConstruirPanelReloj();
  ConstruirCaptura();
  QVBoxLayout* derecha = ConstruirBotones();
  auto* izquierda = new QVBoxLayout;
  izquierda->addWidget(panel_);
  izquierda->addWidget(captura_);
  izquierda->addStretch();
  auto* cuerpo = new QHBoxLayout;
  cuerpo->addLayout(izquierda, 1);
  cuerpo->addLayout(derecha);

  explain_ = new QStatusBar(this);
  Nombrar(explain_, "Explain");
  explain_->setSizeGripEnabled(false);
  explain_->setAutoFillBackground(true);
  explainTexto_ = new QLabel(explain_);
  Nombrar(explainTexto_, "ExplainTexto");
  explain_->addWidget(explainTexto_, 1);

  auto* raiz = new QVBoxLayout(this);
  raiz->addLayout(cuerpo, 1);
  raiz->addWidget(explain_);
  setMinimumSize(Px(8400), Px(4800));

  ConstruirFlotantes();
  Conectar();
}

void VentanaComunica::ConstruirPanelReloj() {
  // The clock in hand.
  panel_ = new QFrame(this);
  Nombrar(panel_, "Paneldatrel");
  panel_->setFrameShape(QFrame::StyledPanel);
  panel_->setAutoFillBackground(true);
  auto* grilla = new QGridLayout(panel_);
  auto fila = [&](int f, const char* etiqueta, const char* valor) {
    auto* e = new QLabel(panel_);
    Nombrar(e, etiqueta);
    auto* v = new QLabel(panel_);
    Nombrar(v, valor);
    v->setMinimumWidth(Px(2400));
    // Painted over the panel's own colour: the clock's time, repainted every
    // second, does not repaint the panel behind it.
    v->setAutoFillBackground(true);
    grilla->addWidget(e, f, 0, Qt::AlignRight);
    grilla->addWidget(v, f, 1);
    return std::pair{e, v};
  };
  address_ = fila(0, "Label1", "Address").second;
  ubicacion_ = fila(1, "Label2", "Ubicacion").second;
  relTime_ = fila(2, "Label5", "RelTime").second;
  pcTime_ = fila(3, "Label6", "PCTime").second;
  // Digits, slashes and colons need no shaping; laid out without it, the
  // two times cost a fraction to draw every second.
  for (QLabel* hora : {relTime_, pcTime_}) {
    QFont f = hora->font();
    f.setStyleStrategy(QFont::PreferNoShaping);
    hora->setFont(f);
    FijarTamano(*hora, *grilla, QStringLiteral("00/00/0000 00:00:00"));
  }
  acumuladas_ = fila(4, "Label3", "Acumuladas").second;
  FijarTamano(*acumuladas_, *grilla, QStringLiteral("0000000000"));
  archivo_ = fila(5, "Label4", "Archivo").second;
  puerto_ = fila(6, "Label7", "Puerto").second;
  auto velocidad = fila(7, "Label8", "Velocidad");
  label8_ = velocidad.first;
  velocidad_ = velocidad.second;
  ReservarLugar(*panel_);
  panel_->hide();
}

void VentanaComunica::ConstruirCaptura() {
  // The transfer display: the clock at the left, the PC at the right, the
  // indicator moving along the line between them.
  captura_ = new QFrame(this);
  Nombrar(captura_, "Captura");
  captura_->setFrameShape(QFrame::StyledPanel);
  captura_->setAutoFillBackground(true);
  const int ancho = Px(5400);
  const int alto = Px(1700);
  const int lado = Px(720);
  captura_->setFixedSize(ancho, alto);
  auto* picture1 = new QLabel(captura_);
  Nombrar(picture1, "Picture1");
  picture1->setPixmap(Dibujo(false, lado));
  picture1->setGeometry(Px(120), Px(120), lado, lado);
  auto* picture2 = new QLabel(captura_);
  Nombrar(picture2, "Picture2");
  picture2->setPixmap(Dibujo(true, lado));
  picture2->setGeometry(ancho - Px(120) - lado, Px(120), lado, lado);
  line1_ = new QFrame(captura_);
  Nombrar(line1_, "Line1");
  line1_->setStyleSheet(QStringLiteral("background-color: blue"));
  const int x1 = Px(120) + lado + Px(60);
  const int x2 = ancho - Px(120) - lado - Px(60);
  line1_->setGeometry(x1, Px(120) + lado / 2, x2 - x1, 2);
  envio_ = new QFrame(captura_);
  Nombrar(envio_, "Envio");
  envio_->setStyleSheet(QStringLiteral("background-color: red"));
  envio_->setGeometry(x1, Px(120) + lado / 2 - Px(45), Px(90), Px(90) + 2);
  envio_->hide();
  accion_ = new QLabel(captura_);
  Nombrar(accion_, "Accion");
  accion_->setGeometry(Px(120), Px(120) + lado + Px(60), ancho - Px(240), Px(300));
  porcent_ = new BarraProgreso(captura_);
  Nombrar(porcent_, "Porcent");
  porcent_->setRange(0, 100);
  porcent_->setGeometry(Px(120), alto - Px(120) - Px(300), ancho - Px(240), Px(300));
  ReservarLugar(*captura_);
  captura_->hide();
}

QVBoxLayout* VentanaComunica::ConstruirBotones() {
  // The operator's buttons and options, in the right-hand column.
  soloUno_ = new QPushButton(this);
  Nombrar(soloUno_, "SoloUno");
  todos_ = new QPushButton(this);
  Nombrar(todos_, "Todos");
  accionar_ = new QPushButton(this);
  Nombrar(accionar_, "Accionar");
  accionar_->setDefault(true);
  cancelar_ = new QPushButton(this);
  Nombrar(cancelar_, "Cancelar");
  for (QPushButton* b : {soloUno_, todos_, cancelar_}) b->setAutoDefault(false);
  auto* label9 = new QLabel(this);
  Nombrar(label9, "Label9");
  label9->setWordWrap(true);
  tentativas_ = new QLineEdit(QStringLiteral("3"), this);
  Nombrar(tentativas_, "Tentativas");
  tentativas_->setMaximumWidth(Px(600));
  auto* ud = new QWidget(this);
  Nombrar(ud, "UDTentativas");
  auto* udCaja = new QVBoxLayout(ud);
  udCaja->setContentsMargins(0, 0, 0, 0);
  udCaja->setSpacing(0);
  arriba_ = new QToolButton(ud);
  Nombrar(arriba_, "UDTentativasArriba");
  arriba_->setArrowType(Qt::UpArrow);
  abajo_ = new QToolButton(ud);
  Nombrar(abajo_, "UDTentativasAbajo");
  abajo_->setArrowType(Qt::DownArrow);
  udCaja->addWidget(arriba_);
  udCaja->addWidget(abajo_);
  optConPc_ = new QCheckBox(this);
  Nombrar(optConPc_, "OptConPc");
  optVerReporte_ = new QCheckBox(this);
  Nombrar(optVerReporte_, "OptVerReporte");
  // These stand on the painted gradient: white text, as the window's own.
  for (QWidget* w : std::initializer_list<QWidget*>{label9, optConPc_, optVerReporte_}) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(p);
  }
  // SoloUno and Todos come and go; the buttons under them keep their place.
  ReservarLugar(*soloUno_);
  ReservarLugar(*todos_);

  auto* intentos = new QHBoxLayout;
  intentos->addWidget(tentativas_);
  intentos->addWidget(ud);
  intentos->addStretch();
  auto* derecha = new QVBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(soloUno_), static_cast<QWidget*>(todos_),
                     static_cast<QWidget*>(accionar_), static_cast<QWidget*>(cancelar_)})
    derecha->addWidget(w);
  derecha->addSpacing(Px(240));
  derecha->addWidget(label9);
  derecha->addLayout(intentos);
  derecha->addWidget(optConPc_);
  derecha->addWidget(optVerReporte_);
  derecha->addStretch();
  return derecha;
}

void VentanaComunica::ConstruirFlotantes() {
  // The clock list and the report float over the window when shown.
  listRel_ = new QListWidget(this);
  Nombrar(listRel_, "ListRel");
  listRel_->setFixedWidth(Px(3000));
  listRel_->installEventFilter(this);
  listRel_->hide();
  reportext_ = new QPlainTextEdit(this);
  Nombrar(reportext_, "reportext");
  reportext_->setReadOnly(true);
  reportext_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Its lines fit its width (ColocarReporte): no horizontal bar to show.
  reportext_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  reportext_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont courier(QStringLiteral("Courier New"));
  courier.setStyleHint(QFont::Monospace);
  courier.setPointSizeF(8.25);
  courier.setBold(true);
  letraReporte_ = courier;
  reportext_->setFont(courier);
  reportext_->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 192)"));
  reportext_->installEventFilter(this);
  reportext_->hide();
}

void VentanaComunica::Conectar() {
  connect(soloUno_, &QPushButton::clicked, this, [this] {
    EnUso u(this);
    corrida_->SoloUno();
    AplicarTimer1();
  });
  connect(todos_, &QPushButton::clicked, this, [this] {
    EnUso u(this);
    corrida_->Todos();
    AplicarTimer1();
  });
  connect(accionar_, &QPushButton::clicked, this, [this] { ClickAccionar(); });
  connect(cancelar_, &QPushButton::clicked, this, [this] { ClickCancelar(); });
  connect(arriba_, &QToolButton::clicked, this, [this] { Flecha(true); });
  connect(abajo_, &QToolButton::clicked, this, [this] { Flecha(false); });
  connect(listRel_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (corrida_) corrida_->Marcar(static_cast<size_t>(listRel_->row(item)), item->checkState() == Qt::Checked);
  });
  connect(listRel_, &QListWidget::itemDoubleClicked, this, [this] { ClickAccionar(); });
  connect(optVerReporte_, &QCheckBox::toggled, this, [this](bool v) {
    if (corrida_) corrida_->OptVerReporte = v;
  });
  connect(optConPc_, &QCheckBox::toggled, this, [this](bool v) {
    if (sesion_) sesion_->OptConPc = v;
  });
}

bool VentanaComunica::Cargar(int segundosParaComenzar, bool desatendida) {
  EnUso u(this);
  // Each session starts the program's session state afresh.
  ctx_.sesion = EstadoSesion{};
  sesion_ = &ctx_.sesion;
  sesion_->Desatendida = desatendida;
  // Nobody at the PC asked for it now (the schedule's, one that waited for
  // the line, the automatic start's): what it shows and asks as it runs,
  // it shows and asks by itself.
  porSiMisma_ = desatendida || ctx_.entorno.dialogos.IniciativaPropia().PorSiMisma();
  sesion_->HayCapturasProgramadas = ctx_.subsistemas.planificador->HayCapturasProgramadas();
  // Copies of the program that share the folder take turns to communicate.
  servicios_.comunicaciones.cerrojo = ctx_.cerrojo ? &*ctx_.cerrojo : nullptr;
  comunicador_ = servicios_.fabrica ? servicios_.fabrica(*sesion_, *this) : nullptr;
  if (!comunicador_) comunicador_ = std::make_unique<ComunicadorSinEnlace>();
  corrida_ = std::make_unique<CorridaSesion>(ContextoCorrida{
      ctx_.entorno, ctx_.shell, ctx_.relojes, servicios_.comunicaciones, *sesion_, *ctx_.subsistemas.dependientes,
      *ctx_.subsistemas.planificador, *comunicador_, servicios_.AgregarFalla, *this});

  if (ctx_.shell.OperacionActual == ctx_.Textos()[texto_sesion::CL]) {
    // Loaded for its captions only: nothing of a session.
    TraducirVentana(*this, ctx_);
    Cerrar();
    return false;
  }
  TraducirVentana(*this, ctx_);
  AplicarTitulosPropios();
  const CorridaSesion::Carga c = corrida_->Cargar(segundosParaComenzar);
  listRel_->clear();
  for (const std::string& linea : corrida_->Lineas()) {
    auto* item = new QListWidgetItem(QStringDeWin1252(linea), listRel_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  Marcas(corrida_->Marcas());
  if (c != CorridaSesion::Carga::Lista) {
    Cerrar();
    return false;
  }
  AplicarTimer1();
  return true;
}

void VentanaComunica::Centrar() {
  const QWidget* padre = ctx_.Padre();
  const QScreen* pantalla =
      padre != nullptr && padre->screen() != nullptr ? padre->screen() : QApplication::primaryScreen();
  if (pantalla == nullptr) return;
  adjustSize();
  QRect r = frameGeometry();
  r.moveCenter(pantalla->availableGeometry().center());
  move(r.topLeft());
}

void VentanaComunica::Mostrar() {
  EnUso u(this);
  const bool minimizar = ctx_.PrincipalMinimizada();
  // Centred on the screen whatever opens it: the main window may not have
  // its place yet when the command line starts a session at once.
  Centrar();
  // A capture nobody at the PC asked for now (the schedule's, one that
  // waited for the line) leaves the keyboard where the operator types.
  if (minimizar) showMinimized();
  else MostrarPorSiMisma(ctx_, *this);
  if (terminada_ || activado_) return;
  // The first activation.
  activado_ = true;
  sesion_->VentanaMinimizada = isMinimized();
  tentativas_->setText(QStringDeWin1252(corrida_->PrimeraActivacion(ctx_.arranque.ConfiguracionElegida)));
}

void VentanaComunica::RevisarTemporizadores() {
  timer1_->Revisar();
  if (!terminada_) timer2_->Revisar();
  if (!terminada_) timerDibujo_->Revisar();
}

void VentanaComunica::ProgramarDibujo() {
  if (terminada_) return;
  if (const auto demora = limitador_.Cambio(ctx_.entorno.tiempo.Milisegundos()))
    timerDibujo_->Iniciar(static_cast<int>(*demora));
}

void VentanaComunica::DibujarPendiente(bool enElActo) {
  timerDibujo_->Detener();
  if (!limitador_.Pendiente()) return;
  if (porcentajePendiente_) {
    // The bar repaints itself at once when its value changes; held back, it
    // is painted with the indicator's move in one pass.
    porcent_->setUpdatesEnabled(false);
    porcent_->setValue(*porcentajePendiente_);
    porcent_->setUpdatesEnabled(true);
  }
  if (envioPendiente_) envio_->move(*envioPendiente_, envio_->y());
  if (acumuladasPendientes_) acumuladas_->setText(QStringDeWin1252(*acumuladasPendientes_));
  if (enElActo) {
    if (porcentajePendiente_ || envioPendiente_) captura_->repaint();
    if (acumuladasPendientes_) acumuladas_->repaint();
  }
  porcentajePendiente_.reset();
  envioPendiente_.reset();
  acumuladasPendientes_.reset();
  limitador_.Dibujado(ctx_.entorno.tiempo.Milisegundos());
}

void VentanaComunica::AplicarTimer1() {
  if (terminada_ || !corrida_) {
    timer1_->Detener();
    return;
  }
  const EstadoTemporizador t = corrida_->Temporizador1();
  if (!t.activo) {
    timer1_->Detener();
  } else if (!timer1_->Activo() || timer1_->Intervalo() != t.intervaloMs) {
    timer1_->Iniciar(t.intervaloMs);
  }
}

void VentanaComunica::TickTimer1() {
  if (terminada_ || !corrida_) return;
  EnUso u(this);
  const Iniciativa::Propia marco(ctx_.entorno.dialogos.IniciativaPropia(), porSiMisma_);
  corrida_->Tick();
  AplicarTimer1();
}

void VentanaComunica::TickTimer2() {
  if (terminada_ || !corrida_) return;
  const auto diferencias = comunicador_->Diferencias(corrida_->RelojDelPanel());
  const HorasPantalla h = TextosHora(ctx_.entorno.tiempo.Ahora(), diferencias ? diferencias->first : 0,
                                     diferencias ? diferencias->second : 0);
  pcTime_->setText(QStringDeWin1252(h.PCTime));
  // A clock that never answered shows no date or time of its own.
  if (diferencias)
    relTime_->setText(QStringDeWin1252(h.RelTime));
  else
    relTime_->clear();
  // Both at once, in one drawing: a repaint of each would draw the first
  // again with the second.
  QRegion horas(relTime_->geometry());
  horas += pcTime_->geometry();
  panel_->repaint(horas);
  timer2_->Iniciar(1000);
}

void VentanaComunica::ClickAccionar() {
  if (!accionar_->isEnabled() || !corrida_) return;
  EnUso u(this);
  corrida_->Accionar();
  AplicarTimer1();
}

void VentanaComunica::ClickCancelar() {
  if (!corrida_) return;
  EnUso u(this);
  corrida_->Cancelar();
  AplicarTimer1();
}

void VentanaComunica::reject() { ClickCancelar(); }

void VentanaComunica::Flecha(bool arriba) {
  if (!corrida_) return;
  const std::string texto = Win1252DeQString(tentativas_->text());
  tentativas_->setText(QStringDeWin1252(corrida_->FlechaIntentos(texto, arriba)));
}

void VentanaComunica::closeEvent(QCloseEvent* e) {
  if (terminada_ || enCierre_ || !corrida_) {
    e->accept();
    return;
  }
  EnUso u(this);
  enCierre_ = true;
  const bool ahora = corrida_->PedirCierre();
  enCierre_ = false;
  if (ahora) e->accept();
  else e->ignore();  // during a pass: the session ends once the line is closed
}

void VentanaComunica::paintEvent(QPaintEvent* e) {
  // The background: from black at the top to full blue at the bottom.
  const int h = height();
  if (h > 0) {
    QPainter p(this);
    QLinearGradient degrade(0, 0, 0, h);
    degrade.setColorAt(0, Qt::black);
    degrade.setColorAt(1, QColor(0, 0, 255));
    p.fillRect(rect(), degrade);
  }
  QDialog::paintEvent(e);
}

void VentanaComunica::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::LanguageChange) AplicarTitulosPropios();
  if (e->type() == QEvent::WindowStateChange && sesion_) sesion_->VentanaMinimizada = isMinimized();
}

bool VentanaComunica::eventFilter(QObject* objeto, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (objeto == listRel_ && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
      ClickAccionar();
      return true;
    }
    if (objeto == reportext_ && tecla == Qt::Key_Escape) {
      EnUso u(this);
      reportext_->hide();
      if (corrida_) corrida_->EscReporte();
      AplicarTimer1();
      return true;
    }
  }
  return QDialog::eventFilter(objeto, e);
}

void VentanaComunica::AplicarTitulosPropios() {
  const TablaTextos& t = ctx_.Textos();
  accionar_->setText(TextoVisible(t[textoAccionar_]));
  cancelar_->setText(TextoVisible(t[textoCancelar_]));
}

void VentanaComunica::ColocarLista() {
  const int cantidad = listRel_->count();
  const int alto = cantidad > 18 ? Px(4350) : Px(30 + 240 * cantidad);
  listRel_->setFixedHeight(std::max(alto, Px(270)));
  const QPoint boton = soloUno_->mapTo(this, QPoint(0, 0));
  const int izquierda = std::max(0, boton.x() - listRel_->width() - Px(90));
  const int arriba = std::max(0, (height() - listRel_->height()) / 2 - Px(390));
  listRel_->move(izquierda, arriba);
}

void VentanaComunica::Finalizar() { deleteLater(); }

// VistaCorrida

void VentanaComunica::MostrarEleccion(bool visible) {
  soloUno_->setVisible(visible);
  todos_->setVisible(visible);
}

void VentanaComunica::MostrarLista(bool visible) {
  if (!visible) {
    listRel_->hide();
    return;
  }
  ColocarLista();
  listRel_->show();
  listRel_->raise();
  if (listRel_->count() > 0) listRel_->setCurrentRow(0);
  listRel_->setFocus();
}

void VentanaComunica::Marcas(const std::vector<bool>& marcas) {
  const QSignalBlocker bloqueo(listRel_);
  for (int i = 0; i < listRel_->count() && i < static_cast<int>(marcas.size()); ++i)
    listRel_->item(i)->setCheckState(marcas[static_cast<size_t>(i)] ? Qt::Checked : Qt::Unchecked);
}

void VentanaComunica::Accionar(bool habilitado, int texto) {
  accionar_->setEnabled(habilitado);
  textoAccionar_ = texto;
  AplicarTitulosPropios();
}

void VentanaComunica::Cancelar(int texto) {
  textoCancelar_ = texto;
  AplicarTitulosPropios();
}

void VentanaComunica::Estado(const std::string& texto) {
  if (terminando_) return;
  explainTexto_->setText(TextoVisible(texto));
}

void VentanaComunica::Terminando(const std::string& texto) {
  DibujarPendiente();
  explainTexto_->setText(TextoVisible(texto));
  terminando_ = true;
  for (QWidget* w : std::initializer_list<QWidget*>{soloUno_, todos_, accionar_, cancelar_, listRel_})
    w->setEnabled(false);
  explainTexto_->repaint();
}

void VentanaComunica::Archivo(const std::string& texto) {
  archivo_->setText(QStringDeWin1252(texto));
  archivo_->repaint();
}

void VentanaComunica::LimpiarPanel() {
  DibujarPendiente();  // before the panel is cleared, not after
  for (QLabel* l : {address_, puerto_, velocidad_, ubicacion_, relTime_, pcTime_, acumuladas_, archivo_})
    l->clear();
  panel_->hide();
  // The title named the clock in hand: with none in hand it is the
  // window's own again (during the retry countdown, over the report).
  setWindowTitle(TextoVisible(ctx_.Textos()[kTextoTituloComunica]));
}

void VentanaComunica::OcultarCaptura() {
  DibujarPendiente();
  captura_->hide();
}

void VentanaComunica::ApagarHoraReloj() {
  timer2_->Detener();
  // The next clock's time is not known until it answers.
  relTime_->clear();
  pcTime_->clear();
}

void VentanaComunica::TextoReporte(const std::string& texto) {
  reportext_->setPlainText(TextoVisible(texto));
}

int VentanaComunica::AnchoLineasReporte(const QFont& letra) const {
  int largo = 0;
  const QFontMetrics medida(letra);
  for (const QString& linea : reportext_->toPlainText().split(QLatin1Char('\n')))
    largo = std::max(largo, medida.horizontalAdvance(linea));
  return largo;
}

int VentanaComunica::MargenReporte() const {
  return 2 * reportext_->frameWidth() + reportext_->verticalScrollBar()->sizeHint().width() +
         static_cast<int>(reportext_->document()->documentMargin() * 2) + 4;
}

void VentanaComunica::MostrarReporte() {
  // The report's lines are not wrapped: the window widens, within the
  // screen, until its longest line shows whole.
  const int necesario = AnchoLineasReporte(letraReporte_) + MargenReporte() + Px(60);
  if (QScreen* pantalla = screen(); pantalla != nullptr && necesario > width()) {
    const QRect disponible = pantalla->availableGeometry();
    const int ancho = std::min(necesario, disponible.width());
    const int izquierda =
        std::clamp(x() - (ancho - width()) / 2, disponible.left(), disponible.right() + 1 - ancho);
    resize(ancho, height());
    move(izquierda, y());
  }
  reportext_->show();
  ColocarReporte();
  reportext_->raise();
  reportext_->setFocus();
  panel_->repaint();
}

void VentanaComunica::ColocarReporte() {
  // The window's size may come later from the window system, or not at
  // all (a narrow screen, a window manager that keeps it): the box follows
  // the size the window has, and where the longest line is still wider
  // than the box, smaller letters make it fit.
  reportext_->setGeometry(0, 0, std::max(0, width() - Px(60)), std::max(0, height() - Px(630)));
  const int disponible = reportext_->width() - MargenReporte();
  QFont letra = letraReporte_;
  constexpr double kMenorTamano = 5.0;
  while (AnchoLineasReporte(letra) > disponible && letra.pointSizeF() > kMenorTamano)
    letra.setPointSizeF(letra.pointSizeF() - 0.25);
  reportext_->setFont(letra);
}

void VentanaComunica::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  if (reportext_ != nullptr && reportext_->isVisible()) ColocarReporte();
}

void VentanaComunica::MostrarFallas() {
  if (servicios_.MostrarFallas) servicios_.MostrarFallas();
}

bool VentanaComunica::Minimizada() { return isMinimized(); }

void VentanaComunica::Repintar() {
  DibujarPendiente();
  update();
}

void VentanaComunica::Cerrar() {
  if (terminada_) return;
  DibujarPendiente();
  terminada_ = true;
  timer1_->Detener();
  timer2_->Detener();
  hide();
  if (servicios_.Terminada) servicios_.Terminada();
  if (ocupada_ == 0) Finalizar();
}

// VistaSesion

void VentanaComunica::Titulo(const std::string& texto) { setWindowTitle(QStringDeWin1252(texto)); }

void VentanaComunica::MostrarPanelReloj(bool visible) { panel_->setVisible(visible); }

void VentanaComunica::DatosReloj(const std::string& serie, const std::string& puerto,
                                 const std::string& velocidad, bool conVelocidad,
                                 const std::string& ubicacion) {
  address_->setText(QStringDeWin1252(serie));
  puerto_->setText(QStringDeWin1252(puerto));
  velocidad_->setText(QStringDeWin1252(velocidad));
  velocidad_->setVisible(conVelocidad);
  label8_->setVisible(conVelocidad);
  ubicacion_->setText(QStringDeWin1252(ubicacion));
  ubicacion_->repaint();
}

void VentanaComunica::Accion(const std::string& texto) { accion_->setText(TextoVisible(texto)); }

void VentanaComunica::Acumuladas(const std::string& texto) {
  acumuladasPendientes_ = texto;
  ProgramarDibujo();
}

void VentanaComunica::Horas(const std::string& reloj, const std::string& pc) {
  relTime_->setText(QStringDeWin1252(reloj));
  pcTime_->setText(QStringDeWin1252(pc));
}

void VentanaComunica::MostrarCaptura(bool visible) {
  DibujarPendiente();
  captura_->setVisible(visible);
  if (visible) captura_->repaint();
}

void VentanaComunica::Progreso(int porciento) {
  porcentajePendiente_ = std::clamp(porciento, 0, 100);
  ProgramarDibujo();
}

void VentanaComunica::PasanDatos(int64_t cuanto, int medida, int sentido) {
  const int x1 = line1_->x();
  const int x2 = line1_->x() + line1_->width();
  if (const auto x = PosicionEnvio(cuanto, medida, sentido, x1, x2)) {
    envioPendiente_ = *x;
    ProgramarDibujo();
  }
}

void VentanaComunica::MostrarEnvio(bool visible) {
  DibujarPendiente();  // the transfer starts or ends: its last values show
  envio_->setVisible(visible);
}

void VentanaComunica::IniciarHoraReloj() { timer2_->Iniciar(1000); }

void VentanaComunica::PonerEnHoraMarcado() { optConPc_->setChecked(true); }

}  // namespace vw
