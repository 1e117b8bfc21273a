#include "fingerprint/ui/abm_huellas_old_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/progress_bar.h"
#include "config/clock_options.h"
#include "config/clock_record.h"
#include "config/configured_clock.h"
#include "fingerprint/person_files.h"
#include "fingerprint/ui/abm_huellas_window.h"
#include "platform/hex_digits.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"

namespace vw {

namespace {

using namespace huella::anterior;

QString Q(const std::string& s) { return QStringDeWin1252(s); }
std::string C(const QString& s) { return Win1252DeQString(s); }

constexpr int kColumnas = 12;
constexpr int kColumnaHuella = 11;

QPushButton* NuevoBoton(QWidget* padre, const char* nombre, const QString& texto) {
  auto* b = new QPushButton(texto, padre);
  b->setObjectName(QString::fromLatin1(nombre));
  return b;
}

QLabel* NuevaEtiqueta(QWidget* padre, const char* nombre, const QString& texto = {}) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(QString::fromLatin1(nombre));
  return l;
}

QLineEdit* NuevaCaja(QWidget* padre, const char* nombre) {
  auto* c = new QLineEdit(padre);
  c->setObjectName(QString::fromLatin1(nombre));
  return c;
}

QTableWidget* NuevaGrilla(QWidget* padre, int indice) {
  auto* g = new QTableWidget(0, kColumnas, padre);
  g->setObjectName(QStringLiteral("Grid%1").arg(indice));
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->horizontalHeader()->setSectionsClickable(true);
  return g;
}

int Px(const QWidget* w, int twips) { return twips * w->logicalDpiX() / 1440; }

// The mark of an operation in course, for as long as it lives.
class EnCurso {
 public:
  explicit EnCurso(bool& marca) : marca_(marca) { marca_ = true; }
  ~EnCurso() { marca_ = false; }
  EnCurso(const EnCurso&) = delete;
  EnCurso& operator=(const EnCurso&) = delete;

 private:
  bool& marca_;
};

}  // namespace

VentanaABMHuellasOld::VentanaABMHuellasOld(ContextoHuellasUi& contexto, Enlace& enlace, VentanasHuellas& ventanas,
                                           QWidget* padre)
    : QWidget(padre, Qt::Window), ctx_(contexto), enlace_(enlace), ventanas_(ventanas) {
  setObjectName(QStringLiteral("ABMHuellasOld"));
  setWindowTitle(QStringLiteral("Administrador de huellas dactilares"));
  admin_ = std::make_unique<AdministracionHuellasAnterior>(
      enlace_, ctx_.shell.ajustes.TitulosHuella, static_cast<VistaHuellasAnterior&>(*this), cancelar_,
      ModosDeLineaComandos(ctx_.lineaComandos));
  Construir();
  LlenarEquipos();
  Titulos();
  MostrarEstado();
  // The keep-alive goes a minute after the last packet; the timer only
  // looks every second (also between the steps of an operation).
  timer1_.setInterval(1000);
  connect(&timer1_, &QTimer::timeout, this, [this] { admin_->MantenerVivo(); });
  timer1_.start();
  timer3_.setSingleShot(true);
  timer3_.setInterval(500);
  connect(&timer3_, &QTimer::timeout, this, &QWidget::close);
}

VentanaABMHuellasOld::~VentanaABMHuellasOld() = default;

QPushButton* VentanaABMHuellasOld::Boton(const char* nombre) const {
  return findChild<QPushButton*>(QString::fromLatin1(nombre));
}

bool VentanaABMHuellasOld::TabConfiguracionVisible() const { return tabs_->indexOf(tabConfiguracion_) >= 0; }

// ------------------------------------------------------------ layout

void VentanaABMHuellasOld::Construir() {
  auto* raiz = new QVBoxLayout(this);
  auto* arriba = new QHBoxLayout;
  auto* columna = new QVBoxLayout;
  columna->addWidget(new QLabel(QStringLiteral("Seleccione equipo"), this));
  equipos_ = new QComboBox(this);
  equipos_->setObjectName(QStringLiteral("CBEquipos"));
  equipos_->setMinimumWidth(220);
  columna->addWidget(equipos_);
  arriba->addLayout(columna);
  connect(equipos_, qOverload<int>(&QComboBox::activated), this, &VentanaABMHuellasOld::ElegirEquipo);
  auto* frameSensor = new QGroupBox(QStringLiteral("Sensor"), this);
  auto* fs = new QHBoxLayout(frameSensor);
  for (int i = 0; i < 2; ++i) {
    auto* b = NuevoBoton(frameSensor, i == 0 ? "Sensor1" : "Sensor2", QString::number(i + 1));
    b->setEnabled(false);
    fs->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, i] { ElegirSensor(i + 1); });
    sensores_[static_cast<std::size_t>(i)] = b;
  }
  arriba->addWidget(frameSensor);
  arriba->addStretch();
  auto* cerrar = NuevoBoton(this, "Cerrar", QStringLiteral("Cerrar"));
  connect(cerrar, &QPushButton::clicked, this, &VentanaABMHuellasOld::Cerrar);
  arriba->addWidget(cerrar);
  // The hidden spot: a right click shows or hides the technician's tab.
  label3_ = NuevaEtiqueta(this, "Label3");
  label3_->setFixedSize(24, 24);
  label3_->installEventFilter(this);
  arriba->addWidget(label3_, 0, Qt::AlignTop);
  raiz->addLayout(arriba);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  tabs_->addTab(TabVerificar(), QStringLiteral("Verificar y enrolar huellas"));
  tabs_->addTab(TabSensor(), QStringLiteral("Administrar huellas en sensor"));
  tabs_->addTab(TabDisco(), QStringLiteral("Administrar huellas en archivos de disco"));
  tabConfiguracion_ = TabConfiguracion();
  tabConfiguracion_->hide();
  raiz->addWidget(tabs_);
  resize(900, 620);
}

QWidget* VentanaABMHuellasOld::TabVerificar() {
  auto* t = new QWidget(this);
  auto* h = new QHBoxLayout(t);
  auto* datos = new QGroupBox(QStringLiteral("Datos de la persona"), t);
  auto* g = new QGridLayout(datos);
  g->addWidget(new QLabel(QStringLiteral("Identificador:"), datos), 0, 0);
  perId_ = NuevaCaja(datos, "PerId");
  perId_->setMaxLength(5);
  connect(perId_, &QLineEdit::textChanged, this, [this] { CalcularBytesLibres(-1); });
  g->addWidget(perId_, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("V\u00E1lido = 1 a 65000"), datos), 0, 2);
  for (int i = 0; i < 10; ++i) {
    auto* l = NuevaEtiqueta(datos, "Label2");
    l->setProperty("indice", i);
    l->installEventFilter(this);
    label2_[static_cast<std::size_t>(i)] = l;
    auto* c = NuevaCaja(datos, "PerData");
    c->setProperty("indice", i);
    connect(c, &QLineEdit::textChanged, this, [this, i] { CalcularBytesLibres(i); });
    perData_[static_cast<std::size_t>(i)] = c;
    g->addWidget(l, i + 1, 0);
    g->addWidget(c, i + 1, 1, 1, 2);
  }
  g->addWidget(new QLabel(QStringLiteral("Memoria de datos disponible:"), datos), 11, 0);
  freeBytes_ = NuevaEtiqueta(datos, "FreeBytes");
  g->addWidget(freeBytes_, 11, 1);
  // The caption editor floats over the caption it edits.
  txt2_ = NuevaCaja(datos, "txt2");
  txt2_->hide();
  txt2_->installEventFilter(this);
  h->addWidget(datos, 3);

  auto* derecha = new QVBoxLayout;
  auto* manos = new QGroupBox(QStringLiteral("Dedos de las manos"), t);
  auto* gm = new QGridLayout(manos);
  for (int i = 0; i < 10; ++i) {
    auto* d = NuevoBoton(manos, "OpFinger", QString());
    d->setProperty("indice", i);
    d->setToolTip(Q(NombresDedos()[static_cast<std::size_t>(i)]));
    d->setFixedSize(32, 32);
    connect(d, &QPushButton::clicked, this, [this, i] { MarcarDedo(i); });
    dedos_[static_cast<std::size_t>(i)] = d;
    // Left hand from the little finger, then the right hand from the thumb.
    gm->addWidget(d, i < 5 ? 0 : 1, i < 5 ? i : i - 5);
  }
  gm->addWidget(new QLabel(QStringLiteral("Izquierda"), manos), 0, 5);
  gm->addWidget(new QLabel(QStringLiteral("Derecha"), manos), 1, 5);
  label13_ = NuevaEtiqueta(manos, "Label13", QStringLiteral("Seleccione dedo de la mano"));
  gm->addWidget(label13_, 2, 0, 1, 6);
  MarcarDedo(6);  // the window opens on the right index finger
  derecha->addWidget(manos);
  auto* enrolar = NuevoBoton(t, "Enrolar", QStringLiteral("Enrolar nueva huella"));
  auto* verificar = NuevoBoton(t, "Verificar", QStringLiteral("Verificar huella"));
  auto* cambiar = NuevoBoton(t, "ChangePersonData", QStringLiteral("Cambiar datos de la persona"));
  connect(enrolar, &QPushButton::clicked, this, &VentanaABMHuellasOld::Enrolar);
  connect(verificar, &QPushButton::clicked, this, &VentanaABMHuellasOld::Verificar);
  connect(cambiar, &QPushButton::clicked, this, &VentanaABMHuellasOld::CambiarDatos);
  derecha->addWidget(enrolar);
  derecha->addWidget(verificar);
  derecha->addWidget(cambiar);
  derecha->addStretch();
  h->addLayout(derecha, 2);
  return t;
}

QWidget* VentanaABMHuellasOld::TabSensor() {
  auto* t = new QWidget(this);
  auto* h = new QHBoxLayout(t);
  auto* izquierda = new QVBoxLayout;
  label6_ = NuevaEtiqueta(t, "Label6");
  izquierda->addWidget(label6_);
  grids_[0] = NuevaGrilla(t, 0);
  ConectarGrilla(0);
  izquierda->addWidget(grids_[0]);
  bar1_ = new BarraProgreso(t);
  bar1_->setObjectName(QStringLiteral("Bar1"));
  bar1_->hide();
  izquierda->addWidget(bar1_);
  memoria_ = NuevaEtiqueta(t, "lblMemoryStatus");
  capturadas_ = NuevaEtiqueta(t, "Capturadas");
  izquierda->addWidget(memoria_);
  izquierda->addWidget(capturadas_);
  h->addLayout(izquierda, 3);

  auto* derecha = new QVBoxLayout;
  auto* bajar = NuevoBoton(t, "BajarHuellas", QStringLiteral("Bajar huellas desde el sensor"));
  stopBajada_ = NuevoBoton(t, "StopBajada", QStringLiteral("STOP"));
  stopBajada_->setEnabled(false);
  auto* guardar = NuevoBoton(t, "GuardarHuellas", QStringLiteral("Guardar huellas en el disco"));
  connect(bajar, &QPushButton::clicked, this, &VentanaABMHuellasOld::BajarHuellas);
  connect(stopBajada_, &QPushButton::clicked, this, [this] {
    if (admin_->EquipoElegido != 0) admin_->PararBajada = true;
  });
  connect(guardar, &QPushButton::clicked, this, &VentanaABMHuellasOld::GuardarHuellas);
  derecha->addWidget(bajar);
  derecha->addWidget(stopBajada_);
  derecha->addWidget(guardar);
  auto* borrar = new QGroupBox(QStringLiteral("Borrar huellas"), t);
  auto* gb = new QVBoxLayout(borrar);
  auto* todas = NuevoBoton(borrar, "BorrarTodas", QStringLiteral("Borrar todas las huellas del sensor"));
  auto* una = NuevoBoton(borrar, "BorrarUnaPersona", QStringLiteral("Borrar las huellas de esta persona"));
  id2Clear_ = NuevaCaja(borrar, "Id2Clear");
  connect(todas, &QPushButton::clicked, this, &VentanaABMHuellasOld::BorrarTodas);
  connect(una, &QPushButton::clicked, this, &VentanaABMHuellasOld::BorrarUnaPersona);
  gb->addWidget(todas);
  gb->addWidget(una);
  gb->addWidget(id2Clear_);
  derecha->addWidget(borrar);
  lblHuella_ = NuevaEtiqueta(t, "lblHuella");
  lblHuella_->setFont(QFont(QStringLiteral("Monospace"), 8));
  lblHuella_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblHuella_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  derecha->addWidget(lblHuella_, 1);
  h->addLayout(derecha, 2);
  return t;
}

QWidget* VentanaABMHuellasOld::TabDisco() {
  auto* t = new QWidget(this);
  auto* h = new QHBoxLayout(t);
  auto* izquierda = new QVBoxLayout;
  label12_ = NuevaEtiqueta(t, "Label12");
  izquierda->addWidget(label12_);
  grids_[1] = NuevaGrilla(t, 1);
  ConectarGrilla(1);
  izquierda->addWidget(grids_[1]);
  bar2_ = new BarraProgreso(t);
  bar2_->setObjectName(QStringLiteral("Bar2"));
  bar2_->hide();
  izquierda->addWidget(bar2_);
  h->addLayout(izquierda, 3);

  auto* derecha = new QVBoxLayout;
  auto* actualizar = NuevoBoton(t, "Actualizar", QStringLiteral("Actualizar"));
  auto* exportar = NuevoBoton(t, "Hue2Leg", QStringLiteral("Generar archivo de legajos para listados"));
  connect(actualizar, &QPushButton::clicked, this, &VentanaABMHuellasOld::Actualizar);
  connect(exportar, &QPushButton::clicked, this, &VentanaABMHuellasOld::ExportarLegajos);
  derecha->addWidget(actualizar);
  derecha->addWidget(exportar);
  auto* enviar = new QGroupBox(QStringLiteral("Enviar al sensor"), t);
  auto* ge = new QVBoxLayout(enviar);
  auto* una = NuevoBoton(enviar, "EnviarHuellasDeUnaPersona", QStringLiteral("Solo las huellas de esta persona"));
  id2Send_ = NuevaCaja(enviar, "Id2Send");
  auto* todas = NuevoBoton(enviar, "EnviarTodasLasHuellas", QStringLiteral("Todas las huella del archivo"));
  stopEnvio_ = NuevoBoton(enviar, "StopEnvio", QStringLiteral("STOP"));
  stopEnvio_->setEnabled(false);
  connect(una, &QPushButton::clicked, this, &VentanaABMHuellasOld::EnviarUnaPersona);
  connect(todas, &QPushButton::clicked, this, &VentanaABMHuellasOld::EnviarTodas);
  connect(stopEnvio_, &QPushButton::clicked, this, [this] {
    if (admin_->EquipoElegido != 0) admin_->PararEnvio = true;
  });
  ge->addWidget(una);
  ge->addWidget(id2Send_);
  ge->addWidget(todas);
  ge->addWidget(stopEnvio_);
  derecha->addWidget(enviar);
  desglo_ = NuevaEtiqueta(t, "Desglo", QStringLiteral("Haga doble click sobre la grilla para m\u00E1s informaci\u00F3n"));
  desglo_->setWordWrap(true);
  desglo_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  desglo_->setFrameShape(QFrame::StyledPanel);
  derecha->addWidget(desglo_, 1);
  h->addLayout(derecha, 2);
  return t;
}

QWidget* VentanaABMHuellasOld::TabConfiguracion() {
  auto* t = new QWidget(this);
  auto* g = new QGridLayout(t);
  g->addWidget(new QLabel(QStringLiteral("Module config password:"), t), 0, 0);
  modCfg_ = NuevaCaja(t, "ModCfg");
  modCfg_->setEnabled(false);
  modCfg_->setMaxLength(16);
  g->addWidget(modCfg_, 0, 1);
  const auto& campos = CamposConfiguracion();
  for (std::size_t i = 0; i < campos.size(); ++i) {
    g->addWidget(new QLabel(QString::fromLatin1(campos[i].etiqueta), t), static_cast<int>(i) + 1, 0);
    auto* c = new QComboBox(t);
    c->setObjectName(QStringLiteral("MCCombo%1").arg(i + 1));
    c->setEditable(true);
    for (const std::string& o : campos[i].opciones) c->addItem(QString::fromStdString(o));
    c->setCurrentIndex(-1);
    mcCombo_[i] = c;
    g->addWidget(c, static_cast<int>(i) + 1, 1);
  }
  auto* leer = NuevoBoton(t, "GetModCfg", QStringLiteral("Get Module Config"));
  auto* escribir = NuevoBoton(t, "SendModCfg", QStringLiteral("Send Module Config"));
  connect(leer, &QPushButton::clicked, this, &VentanaABMHuellasOld::GetModCfg);
  connect(escribir, &QPushButton::clicked, this, &VentanaABMHuellasOld::SendModCfg);
  g->addWidget(leer, 7, 0);
  g->addWidget(escribir, 7, 1);
  g->setRowStretch(8, 1);
  g->setColumnStretch(2, 1);
  return t;
}

void VentanaABMHuellasOld::LlenarEquipos() {
  const auto& config = ctx_.relojes;
  equipos_->clear();
  for (int i = 1; i <= config.CantConfig; ++i)
    equipos_->addItem(Q(config.ConfiguracionArchivo[i][campo::Ubicacion]));
  equipos_->setCurrentIndex(-1);
}

void VentanaABMHuellasOld::Titulos() {
  for (int g = 0; g < 2; ++g) {
    QStringList cabecera{QStringLiteral("Id")};
    for (int i = 1; i <= 10; ++i) cabecera << Q(admin_->Titulo(i));
    cabecera << QStringLiteral("Huella");
    grids_[static_cast<std::size_t>(g)]->setHorizontalHeaderLabels(cabecera);
  }
  for (int i = 0; i < 10; ++i) label2_[static_cast<std::size_t>(i)]->setText(Q(admin_->Titulo(i + 1)));
}

// ------------------------------------------------------------ showing the state

void VentanaABMHuellasOld::MostrarGrilla(int indice) {
  const GrillaPersonas& grilla = indice == 0 ? admin_->sensor : admin_->disco;
  QTableWidget* g = grids_[static_cast<std::size_t>(indice)];
  const auto& filas = grilla.Filas();
  g->setRowCount(static_cast<int>(filas.size()));
  std::array<bool, kColumnas> usadas{};
  for (std::size_t r = 0; r < filas.size(); ++r) {
    const FilaPersona& f = filas[r];
    const int fila = static_cast<int>(r);
    g->setItem(fila, 0, new QTableWidgetItem(Q(f.Id)));
    for (int k = 0; k < 10; ++k) {
      const std::string& campo = f.campos[static_cast<std::size_t>(k)];
      g->setItem(fila, k + 1, new QTableWidgetItem(Q(campo)));
      if (!campo.empty()) usadas[static_cast<std::size_t>(k + 1)] = true;
    }
    if (f.ilegible) {
      // What is known of the file is that it cannot be read.
      auto* aviso = new QTableWidgetItem(Q(TextoArchivoIlegible(f)));
      aviso->setForeground(Qt::red);
      g->setItem(fila, 1, aviso);
      usadas[1] = true;
    }
    g->setItem(fila, kColumnaHuella, new QTableWidgetItem(QString::fromStdString(HexDeBytes(f.registro))));
  }
  // The data columns show once a row fills them; the record stays hidden.
  g->setColumnWidth(0, Px(this, 600));
  for (int k = 1; k <= 10; ++k) {
    g->setColumnHidden(k, !usadas[static_cast<std::size_t>(k)]);
    g->setColumnWidth(k, Px(this, 1200));
  }
  g->setColumnHidden(kColumnaHuella, true);
  // An unreadable file's words are shown whole.
  if (grilla.Ilegibles() > 0) {
    const int ancho = g->columnWidth(1);
    g->resizeColumnToContents(1);
    if (g->columnWidth(1) < ancho) g->setColumnWidth(1, ancho);
  }
}

void VentanaABMHuellasOld::MostrarEstado() {
  const AdministracionHuellasAnterior& a = *admin_;
  tabs_->setEnabled(a.TabsHabilitados);
  for (int i = 0; i < 2; ++i) {
    QPushButton* b = sensores_[static_cast<std::size_t>(i)];
    b->setEnabled(i == 0 ? a.Sensor1Habilitado : a.Sensor2Habilitado);
    QFont f = b->font();
    f.setBold(a.SensorActivo == i + 1);
    f.setUnderline(a.SensorActivo == i + 1);
    b->setFont(f);
  }
  MostrarGrilla(0);
  MostrarGrilla(1);
  label6_->setText(Q(a.Label6));
  label12_->setText(Q(a.Label12));
  memoria_->setText(Q(a.EstadoMemoria));
  capturadas_->setText(Q(a.Capturadas));
  stopBajada_->setEnabled(a.Bajando);
  stopEnvio_->setEnabled(a.Enviando);
}

void VentanaABMHuellasOld::Ocupado(bool si) {
  if (si) {
    ++ocupado_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (ocupado_ > 0) {
    --ocupado_;
    QApplication::restoreOverrideCursor();
  }
}

void VentanaABMHuellasOld::Progreso(int barra, int valor, int maximo) {
  QProgressBar* b = barra == 1 ? bar1_ : bar2_;
  if (maximo < 0) {
    b->hide();
    return;
  }
  b->setRange(0, std::max(maximo, 1));
  b->setValue(std::min(valor, std::max(maximo, 1)));
  b->show();
}

void VentanaABMHuellasOld::Refrescar() {
  MostrarEstado();
  grids_[0]->scrollToBottom();
}

// ------------------------------------------------------------ clock and sensors

void VentanaABMHuellasOld::ElegirEquipo(int fila) {
  if (enCurso_) return;  // one operation at a time
  const EnCurso enCurso(enCurso_);
  if (fila < 0) return;
  const FinEleccionAnterior fin = admin_->ElegirEquipo(fila + 1);
  if (fin == FinEleccionAnterior::GeneracionActual) {
    // The current generation's window takes the clock; this one goes.
    MostrarHuellasActual(ctx_, enlace_, ventanas_);
    cerrando_ = true;
    timer3_.start();
    return;
  }
  if (fin == FinEleccionAnterior::SinLector || fin == FinEleccionAnterior::SinConexion)
    equipos_->setCurrentIndex(-1);
  MostrarEstado();
  if (fin == FinEleccionAnterior::Elegido) label6_->setText(Q(admin_->Label6));
}

void VentanaABMHuellasOld::ElegirSensor(int sensor) {
  if (enCurso_) return;  // one operation at a time
  const EnCurso enCurso(enCurso_);
  if (!admin_->ElegirSensor(sensor)) {
    MostrarEstado();
    return;
  }
  tabs_->setCurrentIndex(0);
  MostrarEstado();
}

void VentanaABMHuellasOld::Cerrar() {
  if (enCurso_) return;  // one operation at a time
  const EnCurso enCurso(enCurso_);
  if (!admin_->Cerrar()) return;
  cerrando_ = true;
  close();
}

void VentanaABMHuellasOld::closeEvent(QCloseEvent* e) {
  if (enCurso_ && !cerrando_) {
    // An operation is talking to the module: the window closes after it.
    e->ignore();
    return;
  }
  if (!cerrando_) {
    // The close box does what "Cerrar" does.
    if (!admin_->Cerrar()) {
      e->ignore();
      return;
    }
    cerrando_ = true;
  }
  timer1_.stop();
  e->accept();
}

void VentanaABMHuellasOld::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  equipos_->setFocus();
}

// ------------------------------------------------------------ persons

CamposPersona VentanaABMHuellasOld::Campos() const {
  CamposPersona c;
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = C(perData_[i]->text());
  return c;
}

void VentanaABMHuellasOld::CalcularBytesLibres(int cambiado) {
  int libres = huella::anterior::CalcularBytesLibres(Campos());
  if (cambiado >= 0 && libres < 0) {
    // Past the limit: the field loses its last characters, with a beep.
    QLineEdit* c = perData_[static_cast<std::size_t>(cambiado)];
    QString t = c->text();
    t.chop(-libres > t.size() ? t.size() : -libres);
    enlace_.vista.Pitido();
    c->setText(t);
    c->setCursorPosition(static_cast<int>(t.size()));
    return;
  }
  freeBytes_->setText(QStringLiteral("%1 bytes").arg(libres));
}

void VentanaABMHuellasOld::MarcarDedo(int indice) {
  for (int i = 0; i < 10; ++i)
    dedos_[static_cast<std::size_t>(i)]->setText(i == indice ? QStringLiteral("X") : QString());
  label13_->setText(indice >= 0 && indice < 10 ? Q(NombresDedos()[static_cast<std::size_t>(indice)]) : QString());
}

void VentanaABMHuellasOld::Enrolar() {
  if (enCurso_) return;  // one operation at a time
  const EnCurso enCurso(enCurso_);
  std::optional<int> dedo;
  for (int i = 0; i < 10 && !dedo; ++i)
    if (dedos_[static_cast<std::size_t>(i)]->text() == QStringLiteral("X")) dedo = i;
  const FinEnrolamiento fin = admin_->Enrolar(C(perId_->text()), Campos(), dedo);
  if (fin == FinEnrolamiento::Invalido && C(perId_->text()).empty()) perId_->setFocus();
  MostrarEstado();
}

void VentanaABMHuellasOld::Verificar() {
  if (enCurso_) return;  // one operation at a time
  const EnCurso enCurso(enCurso_);
  if (admin_->EquipoElegido == 0) return;
  perId_->clear();
  for (QLineEdit* c : perData_) c->clear();
  MarcarDedo(-1);
  const auto p = admin_->Verificar();
  if (!p) return;
  perId_->setText(QString::number(p->id));
  for (std::size_t k = 0; k < p->campos.size(); ++k) perData_[k]->setText(Q(p->campos[k]));
  if (p->dedo < 10) MarcarDedo(p->dedo);
  label13_->setText(Q(p->nombreDedo));
}

void VentanaABMHuellasOld::CambiarDatos() {
  if (enCurso_) return;  // one operation at a time
  const EnCurso enCurso(enCurso_);
  if (!admin_->CambiarDatos(C(perId_->text()), Campos())) perId_->setFocus();
  MostrarEstado();
}

void VentanaABMHuellasOld::BajarHuellas() {
  if (enCurso_) return;  // one operation at a time
  const EnCurso enCurso(enCurso_);
  admin_->BajarHuellas();
  MostrarEstado();
}

void VentanaABMHuellasOld::GuardarHuellas() {
  if (enCurso_) return;  // one operation at a time
  const EnCurso enCurso(enCurso_);
  admin_->GuardarHuellas();
  MostrarEstado();
}

void VentanaABMHuellasOld::BorrarTodas() {
  if (enCurso_) return;  // one operation at a time
  const EnCurso enCurso(enCurso_);
  admin_->BorrarTodas();
  MostrarEstado();
}

void VentanaABMHuellasOld::BorrarUnaPersona() {
  if (enCurso_) return;  // one operation at a time
  const EnCurso enCurso(enCurso_);
  admin_->BorrarUnaPersona(C(id2Clear_->text()));
  MostrarEstado();
}

void VentanaABMHuellasOld::Actualizar() {
  if (enCurso_) return;  // one operation at a time
  const EnCurso enCurso(enCurso_);
  admin_->MostrarHuellasDeDisco();
  MostrarEstado();
}

void VentanaABMHuellasOld::ExportarLegajos() {
  if (enCurso_) return;
  const EnCurso enCurso(enCurso_);
  admin_->ExportarLegajos();
}

void VentanaABMHuellasOld::EnviarUnaPersona() {
  if (enCurso_) return;  // one operation at a time
  const EnCurso enCurso(enCurso_);
  admin_->EnviarUnaPersona(C(id2Send_->text()));
  MostrarEstado();
}

void VentanaABMHuellasOld::EnviarTodas() {
  if (enCurso_) return;  // one operation at a time
  const EnCurso enCurso(enCurso_);
  admin_->EnviarTodas();
  MostrarEstado();
}

// ------------------------------------------------------------ grids

void VentanaABMHuellasOld::ConectarGrilla(int grid) {
  QTableWidget* g = grids_[static_cast<std::size_t>(grid)];
  g->installEventFilter(this);
  connect(g, &QTableWidget::cellClicked, this, [this, grid](int fila, int) { FilaAlFormulario(grid, fila); });
  connect(g, &QTableWidget::cellDoubleClicked, this, [this, grid](int, int) { DobleClickEnGrilla(grid); });
  connect(g, &QTableWidget::currentCellChanged, this, [this, grid](int fila, int, int, int) {
    const GrillaPersonas& p = grid == 0 ? admin_->sensor : admin_->disco;
    if (fila < 0 || static_cast<std::size_t>(fila) >= p.CantidadFilas()) return;
    (grid == 0 ? id2Clear_ : id2Send_)->setText(Q(p.Filas()[static_cast<std::size_t>(fila)].Id));
  });
  connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, grid](int columna) {
    (grid == 0 ? admin_->sensor : admin_->disco).Ordenar(columna);
    MostrarGrilla(grid);
    grids_[static_cast<std::size_t>(grid)]->setCurrentCell(0, columna);
  });
}

void VentanaABMHuellasOld::FilaAlFormulario(int grid, int fila) {
  const GrillaPersonas& g = grid == 0 ? admin_->sensor : admin_->disco;
  if (fila < 0 || static_cast<std::size_t>(fila) >= g.CantidadFilas()) return;
  const FilaPersona& f = g.Filas()[static_cast<std::size_t>(fila)];
  perId_->setText(Q(f.Id));
  for (std::size_t k = 0; k < f.campos.size(); ++k) perData_[k]->setText(Q(f.campos[k]));
}

void VentanaABMHuellasOld::DobleClickEnGrilla(int grid) {
  const int fila = grids_[static_cast<std::size_t>(grid)]->currentRow();
  const GrillaPersonas& g = grid == 0 ? admin_->sensor : admin_->disco;
  if (fila < 0 || static_cast<std::size_t>(fila) >= g.CantidadFilas()) return;
  const FilaPersona& f = g.Filas()[static_cast<std::size_t>(fila)];
  if (grid == 0) {
    lblHuella_->setText(QString::fromStdString(VistaHexadecimal(f.registro)));
  } else if (!f.registro.empty() || f.ilegible) {
    desglo_->setText(Q(DetalleDeHuellas(f)));
  }
}

void VentanaABMHuellasOld::TeclaEnGrilla(int grid, int tecla) {
  const int fila = grids_[static_cast<std::size_t>(grid)]->currentRow();
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    DobleClickEnGrilla(grid);
  } else if (tecla == Qt::Key_Delete && fila >= 0 && !enCurso_) {
    const EnCurso enCurso(enCurso_);
    if (grid == 0) admin_->BorrarDelSensor(static_cast<std::size_t>(fila));
    else admin_->BorrarArchivoDeDisco(static_cast<std::size_t>(fila));
    MostrarEstado();
  }
}

// ------------------------------------------------------------ configuration and captions

void VentanaABMHuellasOld::GetModCfg() {
  if (enCurso_) return;  // one operation at a time
  const EnCurso enCurso(enCurso_);
  const auto leida = admin_->GetModCfg();
  // The password is the module's: whether there is one shows, never what it is.
  modCfg_->setText(leida && leida->hayClave ? QStringLiteral("********") : QString());
  for (std::size_t i = 0; i < mcCombo_.size(); ++i)
    mcCombo_[i]->setEditText(QString::number(leida ? leida->valores[i] : 0));
}

void VentanaABMHuellasOld::SendModCfg() {
  if (enCurso_) return;  // one operation at a time
  const EnCurso enCurso(enCurso_);
  if (!admin_->HayConfiguracion()) GetModCfg();
  if (!admin_->HayConfiguracion()) return;
  std::array<std::string, kValoresConfiguracion> textos;
  for (std::size_t i = 0; i < textos.size(); ++i) textos[i] = C(mcCombo_[i]->currentText());
  admin_->SendModCfg(textos);
}

void VentanaABMHuellasOld::AlternarTabConfiguracion() {
  if (TabConfiguracionVisible()) {
    tabs_->removeTab(tabs_->indexOf(tabConfiguracion_));
    tabConfiguracion_->hide();
  } else {
    tabs_->addTab(tabConfiguracion_, QStringLiteral("Uso t\u00E9" "cnico Quorvane"));
  }
}

void VentanaABMHuellasOld::EditarTitulo(int indice) {
  QLabel* l = label2_[static_cast<std::size_t>(indice)];
  const QPoint p = l->mapTo(txt2_->parentWidget(), QPoint(0, 0));
  txt2_->setGeometry(p.x(), p.y() - Px(this, 30), l->width(), l->height() + Px(this, 30));
  txt2_->setText(l->text());
  txt2_->show();
  txt2_->raise();
  txt2_->setFocus();
  txt2_->selectAll();
  datoEnEdicion_ = indice;
}

void VentanaABMHuellasOld::TerminarTitulo() {
  if (datoEnEdicion_ < 0) return;
  admin_->CambiarTitulo(datoEnEdicion_ + 1, C(txt2_->text()));
  label2_[static_cast<std::size_t>(datoEnEdicion_)]->setText(txt2_->text());
  for (QTableWidget* g : grids_)
    g->horizontalHeaderItem(datoEnEdicion_ + 1)->setText(txt2_->text());
  txt2_->hide();
  datoEnEdicion_ = -1;
}

bool VentanaABMHuellasOld::eventFilter(QObject* objeto, QEvent* e) {
  if (objeto == label3_ && e->type() == QEvent::MouseButtonPress) {
    if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) AlternarTabConfiguracion();
    return true;
  }
  for (int g = 0; g < 2; ++g)
    if (objeto == grids_[static_cast<std::size_t>(g)] && e->type() == QEvent::KeyPress) {
      const int tecla = static_cast<QKeyEvent*>(e)->key();
      if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Delete) {
        TeclaEnGrilla(g, tecla);
        return true;
      }
    }
  if (objeto == txt2_ && e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      TerminarTitulo();
      return true;
    }
  }
  if (e->type() == QEvent::MouseButtonDblClick)
    for (int i = 0; i < 10; ++i)
      if (objeto == label2_[static_cast<std::size_t>(i)]) {
        EditarTitulo(i);
        return true;
      }
  return QWidget::eventFilter(objeto, e);
}

// ------------------------------------------------------------ opening

namespace {

bool RelojAnterior(const EstadoConfiguracion& c) {
  return c.RelojActual >= 1 && c.RelojActual <= c.CantConfig &&
         LeerReloj(c.Configuracion[c.RelojActual]).Opcion(OpcionModuloAnterior);
}

template <typename V>
bool Mostrar(QPointer<V>& ventana) {
  if (ventana.isNull()) return false;
  ventana->show();
  ventana->raise();
  ventana->activateWindow();
  return true;
}

}  // namespace

void MostrarHuellasAnterior(ContextoHuellasUi& contexto, Enlace& enlace, VentanasHuellas& ventanas) {
  if (Mostrar(ventanas.anterior)) return;
  ventanas.anterior = new VentanaABMHuellasOld(contexto, enlace, ventanas, contexto.Padre());
  ventanas.anterior->setAttribute(Qt::WA_DeleteOnClose);
  ventanas.anterior->show();
}

void MostrarHuellasActual(ContextoHuellasUi& contexto, Enlace& enlace, VentanasHuellas& ventanas) {
  MenuABMHuellas(contexto, enlace, ventanas.actual);
  if (ventanas.actual.isNull()) return;
  ventanas.actual->AbrirGeneracionAnterior = [&contexto, &enlace, &ventanas] {
    MostrarHuellasAnterior(contexto, enlace, ventanas);
  };
}

void MenuAdministrarHuellas(ContextoHuellasUi& contexto, Enlace& enlace, VentanasHuellas& ventanas) {
  if (RelojAnterior(contexto.relojes)) MostrarHuellasAnterior(contexto, enlace, ventanas);
  else MostrarHuellasActual(contexto, enlace, ventanas);
}

}  // namespace vw
