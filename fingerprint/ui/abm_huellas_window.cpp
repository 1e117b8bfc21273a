#include "fingerprint/ui/abm_huellas_window.h"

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
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/wait_cursor.h"
#include "config/clock_record.h"
#include "fingerprint/commands.h"
#include "fingerprint/names_file.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"

namespace vw {

namespace {

using namespace huella;

QString Q(const std::string& s) { return QStringDeWin1252(s); }
std::string C(const QString& s) { return Win1252DeQString(s); }
QColor ColorBgr(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

const QColor kColorSeleccion = ColorBgr(0x00FF00);
const std::array<QColor, 3> kColoresGrid = {ColorBgr(0xE1FFFF), ColorBgr(0xFFFF00), ColorBgr(0xC0FFFF)};
const char* const kSeleccionarTodas = "Seleccionar todas las huellas";
const char* const kSeleccionarNinguna = "Seleccionar ninguna huella";

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
  auto* b = new QPushButton(texto, padre);
  b->setObjectName(QString::fromLatin1(nombre));
  return b;
}

// The marks are the cells' colours: the list's own selection (which only
// serves to drag over rows) must not paint over them.
class DelegadoMarcas : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
    QStyledItemDelegate::initStyleOption(o, i);
    o->state &= ~QStyle::State_Selected;
  }
};

QTableWidget* NuevaGrilla(QWidget* padre, const char* nombre, QColor fondo) {
  auto* g = new QTableWidget(0, 3, padre);
  g->setObjectName(QString::fromLatin1(nombre));
  g->setHorizontalHeaderLabels({QStringLiteral("Número"), QStringLiteral("Apellido y Nombre"),
                                QStringLiteral("Cantidad")});
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionMode(QAbstractItemView::ContiguousSelection);
  g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  QPalette p = g->palette();
  p.setColor(QPalette::Base, fondo);
  g->setPalette(p);
  g->setItemDelegate(new DelegadoMarcas(g));
  return g;
}

QTableWidgetItem* Celda(const QString& t, Qt::Alignment a) {
  auto* c = new QTableWidgetItem(t);
  c->setTextAlignment(a | Qt::AlignVCenter);
  return c;
}

}  // namespace

VentanaABMHuellas::VentanaABMHuellas(ContextoUi& contexto, Enlace& enlace, bool modoDirecto, QWidget* padre)
    : QWidget(padre, Qt::Window),
      ctx_(contexto),
      enlace_(enlace),
      admin_(std::make_unique<AdministracionHuellas>(enlace, static_cast<VistaHuellas&>(*this), cancelar_)),
      modoDirecto_(modoDirecto) {
  setObjectName(QStringLiteral("ABMHuellas"));
  setWindowTitle(QStringLiteral("Administrador de huellas dactilares"));
  admin_->Eleccion().ModoDirecto = modoDirecto;
  Construir();
  LlenarEquipos();
  HabilitarTabs(false);
  timer1_.setInterval(60000);
  connect(&timer1_, &QTimer::timeout, this, [this] { admin_->MantenerVivo(); });
  timer1_.start();
  timer2_.setSingleShot(true);
  connect(&timer2_, &QTimer::timeout, this, [this] {
    situacion_->hide();
    // The check of a disk template goes back to the person it came from.
    if (volverADisco_) VolverADisco();
  });
}

VentanaABMHuellas::~VentanaABMHuellas() = default;

QPushButton* VentanaABMHuellas::Boton(const char* nombre) const {
  return findChild<QPushButton*>(QString::fromLatin1(nombre));
}

bool VentanaABMHuellas::TabParametrosVisible() const { return tabs_->indexOf(tabParametros_) >= 0; }

void VentanaABMHuellas::Construir() {
  auto* raiz = new QVBoxLayout(this);
  auto* arriba = new QHBoxLayout;
  auto* columna = new QVBoxLayout;
  columna->addWidget(new QLabel(QStringLiteral("Seleccione equipo"), this));
  equipos_ = new QComboBox(this);
  equipos_->setObjectName(QStringLiteral("CBEquipos"));
  equipos_->setMinimumWidth(220);
  columna->addWidget(equipos_);
  arriba->addLayout(columna);
  auto* frameSensor = new QGroupBox(QStringLiteral("Seleccione sensor"), this);
  frameSensor->setObjectName(QStringLiteral("FrameQueSensor"));
  auto* fs = new QHBoxLayout(frameSensor);
  for (int i = 0; i < 2; ++i) {
    sensores_[static_cast<std::size_t>(i)] =
        vw::Boton(frameSensor, i == 0 ? "Sensor1" : "Sensor2", QString::number(i + 1));
    fs->addWidget(sensores_[static_cast<std::size_t>(i)]);
    connect(sensores_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { ElegirSensor(i + 1); });
  }
  arriba->addWidget(frameSensor);
  para_ = vw::Boton(this, "para", QStringLiteral("Parar"));
  para_->setStyleSheet(QStringLiteral("background: #FF8000; font-weight: bold;"));
  para_->hide();
  connect(para_, &QPushButton::clicked, this, [this] { admin_->PararProceso = true; });
  arriba->addWidget(para_);
  auto* colDesc = new QVBoxLayout;
  desconectar_ = vw::Boton(this, "Desconectar", QStringLiteral("Desconectar este equipo"));
  desconectar_->setEnabled(false);
  connect(desconectar_, &QPushButton::clicked, this, &VentanaABMHuellas::Desconectar);
  colDesc->addWidget(desconectar_);
  label3_ = new QLabel(QStringLiteral(" "), this);
  label3_->setObjectName(QStringLiteral("Label3"));
  label3_->installEventFilter(this);
  colDesc->addWidget(label3_);
  arriba->addLayout(colDesc);
  raiz->addLayout(arriba);
  connect(equipos_, qOverload<int>(&QComboBox::activated), this, &VentanaABMHuellas::ElegirEquipo);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  tabs_->addTab(TabVerificar(), QStringLiteral("Verificar y enrolar huellas"));
  tabs_->addTab(TabSensor(), QStringLiteral("Administrar huellas en sensor"));
  tabs_->addTab(TabDisco(), QStringLiteral("Administrar huellas en archivos de disco"));
  tabParametros_ = TabParametros();
  tabParametros_->hide();
  connect(tabs_, &QTabWidget::currentChanged, this, &VentanaABMHuellas::CambioDeTab);
  raiz->addWidget(tabs_);

  auto* abajo = new QHBoxLayout;
  netMode_ = new QLabel(this);
  netMode_->setObjectName(QStringLiteral("NetMode"));
  abajo->addWidget(netMode_);
  abajo->addStretch();
  cerrar_ = vw::Boton(this, "Cerrar", QStringLiteral("Cerrar"));
  connect(cerrar_, &QPushButton::clicked, this, &VentanaABMHuellas::Cerrar);
  abajo->addWidget(cerrar_);
  raiz->addLayout(abajo);
  resize(760, 560);
}

QWidget* VentanaABMHuellas::TabVerificar() {
  auto* w = new QWidget;
  auto* l = new QHBoxLayout(w);
  auto* datos = new QGroupBox(QStringLiteral("Datos de la persona"), w);
  auto* g = new QGridLayout(datos);
  g->addWidget(new QLabel(QStringLiteral("Id:"), datos), 0, 0);
  perId_ = new QLineEdit(datos);
  perId_->setObjectName(QStringLiteral("PerId"));
  g->addWidget(perId_, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Válido = 1 a 2000000000"), datos), 1, 1);
  auto* nombre = new QLabel(QStringLiteral("Nombre"), datos);
  nombre->setObjectName(QStringLiteral("Label2_0"));
  g->addWidget(nombre, 2, 0);
  perData_ = new QLineEdit(datos);
  perData_->setObjectName(QStringLiteral("PerData0"));
  g->addWidget(perData_, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("Status del proceso:"), datos), 3, 0);
  label5_ = new QLabel(datos);
  label5_->setObjectName(QStringLiteral("Label5"));
  g->addWidget(label5_, 3, 1);
  g->setRowStretch(4, 1);
  l->addWidget(datos);

  auto* manos = new QGroupBox(QStringLiteral("Dedos de las manos"), w);
  auto* m = new QVBoxLayout(manos);
  situacion_ = new QLabel(manos);
  situacion_->setObjectName(QStringLiteral("Situacion"));
  QFont f = situacion_->font();
  f.setBold(true);
  f.setPointSize(14);
  situacion_->setFont(f);
  situacion_->setAlignment(Qt::AlignCenter);
  situacion_->setAutoFillBackground(true);
  situacion_->hide();
  m->addWidget(situacion_);
  // The hand picture: the ten fingers, left little finger to right little
  // finger, each a mark that shows "X" when chosen.
  auto* dedos = new QGridLayout;
  for (int i = 0; i < 10; ++i) {
    auto* b = vw::Boton(manos, "OpFinger", QString());
    b->setObjectName(QStringLiteral("OpFinger%1").arg(i));
    b->setFixedSize(28, 28);
    b->setToolTip(Q(NombresDedos()[static_cast<std::size_t>(i)]));
    dedos_[static_cast<std::size_t>(i)] = b;
    dedos->addWidget(b, i == 4 || i == 5 ? 1 : 0, i);
    connect(b, &QPushButton::clicked, this, [this, i] { MarcarDedo(i); });
  }
  m->addLayout(dedos);
  label13_ = new QLabel(QStringLiteral("Seleccione un dedo de la mano"), manos);
  label13_->setObjectName(QStringLiteral("Label13"));
  m->addWidget(label13_);
  auto* botones = new QHBoxLayout;
  auto* enrolar = vw::Boton(manos, "Enrolar", QStringLiteral("Enrolar nueva huella"));
  auto* verificar = vw::Boton(manos, "Verificar", QStringLiteral("Verificar huella"));
  connect(enrolar, &QPushButton::clicked, this, &VentanaABMHuellas::Enrolar);
  connect(verificar, &QPushButton::clicked, this, &VentanaABMHuellas::Verificar);
  botones->addWidget(enrolar);
  botones->addWidget(verificar);
  m->addLayout(botones);
  l->addWidget(manos);
  MarcarDedo(6);
  return w;
}

QWidget* VentanaABMHuellas::TabSensor() {
  auto* w = new QWidget;
  auto* l = new QVBoxLayout(w);
  frame6_ = new QGroupBox(QStringLiteral("Huellas registradas en equipo"), w);
  frame6_->setObjectName(QStringLiteral("Frame6"));
  auto* f = new QVBoxLayout(frame6_);
  grids_[0] = NuevaGrilla(frame6_, "Grid0", kColoresGrid[0]);
  f->addWidget(grids_[0]);
  bar1_ = new QProgressBar(frame6_);
  bar1_->setObjectName(QStringLiteral("Bar1"));
  bar1_->hide();
  f->addWidget(bar1_);
  l->addWidget(frame6_);
  auto* b = new QHBoxLayout;
  auto* todas = vw::Boton(w, "SeleccionTotal", QString::fromLatin1(kSeleccionarTodas));
  auto* borrarSel = vw::Boton(w, "BorrarUnaPersona", QStringLiteral("Borrar huellas seleccionadas del sensor"));
  auto* guardar = vw::Boton(w, "GuardarHuellas", QStringLiteral("Guardar selección en disco"));
  auto* borrarTodas = vw::Boton(w, "BorrarTodas", QStringLiteral("Borrar todas las huellas del sensor"));
  connect(todas, &QPushButton::clicked, this, [this] { SeleccionTotal(0); });
  connect(borrarSel, &QPushButton::clicked, this, &VentanaABMHuellas::BorrarUnaPersona);
  connect(guardar, &QPushButton::clicked, this, &VentanaABMHuellas::GuardarHuellas);
  connect(borrarTodas, &QPushButton::clicked, this, &VentanaABMHuellas::BorrarTodas);
  for (auto* x : {todas, borrarSel, guardar, borrarTodas}) b->addWidget(x);
  l->addLayout(b);
  connect(grids_[0], &QTableWidget::cellPressed, this, [this](int r, int c) { PresionEnGrid(0, r, c); });
  connect(grids_[0], &QTableWidget::itemSelectionChanged, this, [this] { SeleccionEnGrid(0); });
  return w;
}

QWidget* VentanaABMHuellas::TabDisco() {
  auto* w = new QWidget;
  auto* l = new QVBoxLayout(w);
  frame7_ = new QGroupBox(QStringLiteral("Huellas guardadas en disco"), w);
  frame7_->setObjectName(QStringLiteral("Frame7"));
  auto* f = new QVBoxLayout(frame7_);
  grids_[1] = NuevaGrilla(frame7_, "Grid1", kColoresGrid[1]);
  grids_[2] = NuevaGrilla(frame7_, "Grid2", kColoresGrid[2]);
  grids_[2]->hide();
  f->addWidget(grids_[1]);
  f->addWidget(grids_[2]);
  editNom_ = new QLineEdit(grids_[1]->viewport());
  editNom_->setObjectName(QStringLiteral("EditNom"));
  editNom_->setStyleSheet(QStringLiteral("background: cyan; border: none;"));
  editNom_->installEventFilter(this);
  editNom_->hide();
  selDedo_ = new QComboBox(grids_[2]->viewport());
  selDedo_->setObjectName(QStringLiteral("SelDedo"));
  for (const std::string& d : NombresDedos()) selDedo_->addItem(Q(d));
  selDedo_->hide();
  connect(selDedo_, qOverload<int>(&QComboBox::activated), this, &VentanaABMHuellas::CambiarDedo);
  bar2_ = new QProgressBar(frame7_);
  bar2_->setObjectName(QStringLiteral("Bar2"));
  bar2_->hide();
  f->addWidget(bar2_);
  desglo_ = new QLabel(frame7_);
  desglo_->setObjectName(QStringLiteral("Desglo"));
  f->addWidget(desglo_);
  l->addWidget(frame7_);

  frame3_ = new QWidget(w);
  frame3_->setObjectName(QStringLiteral("Frame3"));
  auto* b3 = new QHBoxLayout(frame3_);
  auto* todas = vw::Boton(frame3_, "SelAllDisco", QString::fromLatin1(kSeleccionarTodas));
  auto* borrar = vw::Boton(frame3_, "BorrarHuellasDisco", QStringLiteral("Borrar huellas seleccionadas del disco"));
  auto* enviar = vw::Boton(frame3_, "HuellasSelec", QStringLiteral("Enviar huellas seleccionadas al sensor"));
  auto* ver = vw::Boton(frame3_, "VerHuellasDePersona", QStringLiteral("Ver huellas de esta persona"));
  connect(todas, &QPushButton::clicked, this, [this] { SeleccionTotal(1); });
  connect(borrar, &QPushButton::clicked, this, &VentanaABMHuellas::BorrarHuellasDisco);
  connect(enviar, &QPushButton::clicked, this, &VentanaABMHuellas::HuellasSelec);
  connect(ver, &QPushButton::clicked, this, &VentanaABMHuellas::VerHuellasDePersona);
  for (auto* x : {todas, borrar, enviar, ver}) b3->addWidget(x);
  l->addWidget(frame3_);

  frame5_ = new QWidget(w);
  frame5_->setObjectName(QStringLiteral("Frame5"));
  auto* b5 = new QHBoxLayout(frame5_);
  auto* veri = vw::Boton(frame5_, "VeriDedo", QStringLiteral("Verificar  Huella Seleccionada"));
  auto* borrarUna = vw::Boton(frame5_, "borrar", QStringLiteral("Borrar esta huella del disco"));
  auto* enrolar1 = vw::Boton(frame5_, "Enrolar1", QStringLiteral("Enrolar"));
  auto* volver = vw::Boton(frame5_, "Volver", QStringLiteral("Ver todas las huellas en disco"));
  connect(veri, &QPushButton::clicked, this, &VentanaABMHuellas::VerificarDedo);
  connect(borrarUna, &QPushButton::clicked, this, &VentanaABMHuellas::BorrarDelDisco);
  connect(enrolar1, &QPushButton::clicked, this, &VentanaABMHuellas::Enrolar1);
  connect(volver, &QPushButton::clicked, this, &VentanaABMHuellas::Volver);
  for (auto* x : {veri, borrarUna, enrolar1, volver}) b5->addWidget(x);
  frame5_->hide();
  l->addWidget(frame5_);

  connect(grids_[1], &QTableWidget::cellPressed, this, [this](int r, int c) { PresionEnGrid(1, r, c); });
  for (int i : {1, 2})
    connect(grids_[static_cast<std::size_t>(i)], &QTableWidget::itemSelectionChanged, this,
            [this, i] { SeleccionEnGrid(i); });
  connect(grids_[2], &QTableWidget::cellPressed, this, [this](int r, int c) { PresionEnGrid(2, r, c); });
  connect(grids_[1], &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { DobleClickEnGrid(1, r, c); });
  connect(grids_[2], &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { DobleClickEnGrid(2, r, c); });
  return w;
}

QWidget* VentanaABMHuellas::TabParametros() {
  auto* w = new QWidget;
  auto* g = new QGridLayout(w);
  int fila = 0;
  for (const DefinicionParametro& d : ParametrosModulo()) {
    g->addWidget(new QLabel(Q(std::string(d.etiqueta)), w), fila, 0);
    if (d.items.empty()) {
      tid_ = new QLineEdit(w);
      tid_->setObjectName(QStringLiteral("Tid%1").arg(d.id));
      g->addWidget(tid_, fila, 1);
      connect(tid_, &QLineEdit::textEdited, this, [this](const QString& t) {
        for (FilaParametro& f : admin_->TablaParametrosSensor)
          if (f.id == kParametroTerminal) f.valor = static_cast<uint32_t>(std::max(0.0, Val(C(t))));
      });
    } else {
      auto* c = new QComboBox(w);
      c->setObjectName(QStringLiteral("MCCombo%1").arg(d.id));
      for (const ItemParametro& i : d.items) c->addItem(Q(std::string(i.texto)));
      mcCombo_[d.id] = c;
      g->addWidget(c, fila, 1);
      const int id = d.id;
      connect(c, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, id](int item) {
        const DefinicionParametro* def = DefinicionDe(id);
        for (FilaParametro& f : admin_->TablaParametrosSensor)
          if (f.id == id && def && item >= 0) f.valor = ValorDeItem(*def, item);
      });
    }
    ++fila;
  }
  auto* get = vw::Boton(w, "GetModCfg", QStringLiteral("Get Module Config"));
  auto* send = vw::Boton(w, "SendModCfg", QStringLiteral("Send Module Config"));
  connect(get, &QPushButton::clicked, this, &VentanaABMHuellas::GetModCfg);
  connect(send, &QPushButton::clicked, this, &VentanaABMHuellas::SendModCfg);
  g->addWidget(get, fila, 0);
  g->addWidget(send, fila, 1);
  label18_ = new QLabel(w);
  label18_->setObjectName(QStringLiteral("Label18"));
  g->addWidget(label18_, fila + 1, 0, 1, 2);
  return w;
}

void VentanaABMHuellas::LlenarEquipos() {
  equipos_->clear();
  const auto& archivo = ctx_.programa.relojes.ConfiguracionArchivo;
  for (int i = 1; i <= ctx_.programa.relojes.CantConfig; ++i) equipos_->addItem(Q(archivo[i][campo::Ubicacion]));
  equipos_->setCurrentIndex(-1);
}

void VentanaABMHuellas::HabilitarTabs(bool si) {
  for (int i = 0; i < tabs_->count(); ++i) tabs_->widget(i)->setEnabled(si);
  sensores_[0]->parentWidget()->setEnabled(si);
}

// ------------------------------------------------------------ the view

void VentanaABMHuellas::Estado(const std::string& texto) {
  label5_->setText(Q(texto));
  label5_->repaint();
}

void VentanaABMHuellas::Aviso(const std::string& texto, uint32_t color) {
  timer2_.stop();
  situacion_->setText(Q(texto));
  QPalette p = situacion_->palette();
  p.setColor(QPalette::Window, ColorBgr(color));
  situacion_->setPalette(p);
  situacion_->show();
  situacion_->repaint();
}

void VentanaABMHuellas::OcultarAviso() { situacion_->hide(); }

void VentanaABMHuellas::Ocupado(bool si) {
  if (si) QApplication::setOverrideCursor(Qt::WaitCursor);
  else if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  timer1_.start();  // a packet restarts the keep-alive's minute
}

void VentanaABMHuellas::Progreso(int valor, int maximo) {
  QProgressBar* b = tabs_->currentIndex() == 2 ? bar2_ : bar1_;
  if (maximo > 0) b->setMaximum(maximo);
  else b->setMaximum(std::max(b->maximum(), valor));
  b->setValue(std::min(valor, b->maximum()));
  b->show();
  b->repaint();
}

void VentanaABMHuellas::SinProgreso() {
  bar1_->hide();
  bar2_->hide();
}

// ------------------------------------------------------------ clock and sensor

void VentanaABMHuellas::ElegirEquipo(int fila) {
  if (fila < 0) return;
  const FinEleccion fin = admin_->ElegirEquipo(fila + 1);
  const EstadoEleccion& el = admin_->Eleccion();
  if (fin == FinEleccion::GeneracionAnterior && AbrirGeneracionAnterior) {
    puedeCerrar_ = true;
    AbrirGeneracionAnterior();
    QTimer::singleShot(500, this, &QWidget::close);
    return;
  }
  if (fin == FinEleccion::GeneracionAnterior) {
    // The older generation's window is not part of this program yet.
    ctx_.programa.entorno.dialogos.MsgBox(
        "Los m\xF3" "dulos de huella de este equipo son de la generaci\xF3n anterior: esta ventana no los administra.",
        Botones::Ok, "", Icono::Exclamacion);
    equipos_->setCurrentIndex(-1);
    return;
  }
  if (fin == FinEleccion::SinCambio) return;
  if (el.moduloEnLinea) {
    sensores_[0]->setText(QString::number(admin_->Modulo().Terminal()));
    sensores_[1]->hide();
  } else {
    // A sensor whose module did not answer the choice stays disabled.
    sensores_[0]->setText(QStringLiteral("1"));
    sensores_[1]->show();
    sensores_[0]->setEnabled(el.Sensor1Responde);
    sensores_[1]->setEnabled(el.Sensor2Responde);
  }
  if (fin == FinEleccion::SinConexion || fin == FinEleccion::SinLector) {
    equipos_->setCurrentIndex(-1);
    HabilitarTabs(false);
    desconectar_->setEnabled(false);
    return;
  }
  for (int i = 0; i < 2; ++i) {
    QFont f = sensores_[static_cast<std::size_t>(i)]->font();
    f.setBold(el.sensorElegido == i + 1);
    f.setUnderline(el.sensorElegido == i + 1);
    sensores_[static_cast<std::size_t>(i)]->setFont(f);
  }
  HabilitarTabs(el.Sensor1Responde || el.Sensor2Responde);
  desconectar_->setEnabled(el.Sensor1Responde || el.Sensor2Responde);
  netMode_->setText(QStringLiteral("Network"));
  MostrarListaModulo();
  MostrarParametrosSensor();
}

void VentanaABMHuellas::ElegirSensor(int sensor) {
  if (admin_->Eleccion().EquipoSeleccionado == 0) return;
  admin_->ElegirSensor(sensor);
  for (int i = 0; i < 2; ++i) {
    QFont f = sensores_[static_cast<std::size_t>(i)]->font();
    f.setBold(sensor == i + 1);
    f.setUnderline(sensor == i + 1);
    sensores_[static_cast<std::size_t>(i)]->setFont(f);
  }
  MostrarListaModulo();
  MostrarParametrosSensor();
}

// ------------------------------------------------------------ tab 0

void VentanaABMHuellas::MarcarDedo(int i) {
  for (int k = 0; k < 10; ++k) dedos_[static_cast<std::size_t>(k)]->setText(k == i ? QStringLiteral("X") : QString());
  label13_->setText(Q(NombresDedos()[static_cast<std::size_t>(i)]));
}

int VentanaABMHuellas::CualDedo() const {
  for (int k = 0; k < 10; ++k)
    if (dedos_[static_cast<std::size_t>(k)]->text() == QStringLiteral("X")) return k;
  return 6;
}

void VentanaABMHuellas::Enrolar() {
  if (admin_->Eleccion().EquipoSeleccionado == 0) return;
  std::string nombre = C(perData_->text());
  const std::string antes = nombre;
  admin_->Enrolar(C(perId_->text()), nombre, CualDedo());
  if (nombre != antes) perData_->setText(Q(nombre));
  if (perId_->text().trimmed().isEmpty()) perId_->setFocus();
  if (enrolarDesdeDisco_) {
    enrolarDesdeDisco_ = false;
    tabs_->setCurrentIndex(2);
    MostrarPersona(grids_[1]->currentRow());
  }
}

void VentanaABMHuellas::Verificar() {
  if (admin_->Eleccion().EquipoSeleccionado == 0) return;
  if (perId_->text().trimmed().isEmpty()) {
    admin_->Verificar("");
    perId_->setFocus();
    return;
  }
  volverADisco_ = false;
  const auto v = admin_->Verificar(C(perId_->text()));
  if (v) timer2_.start(3000);
}

// ------------------------------------------------------------ tabs and lists

void VentanaABMHuellas::CambioDeTab(int tab) {
  if (tab == 1) {
    Boton("SeleccionTotal")->setText(QString::fromLatin1(kSeleccionarTodas));
    if (admin_->RecargarSensor) {
      admin_->LeerUsuariosDelSensor();
      admin_->RecargarSensor = false;
    }
    MostrarListaModulo();
  } else if (tab == 2) {
    Boton("SelAllDisco")->setText(QString::fromLatin1(kSeleccionarTodas));
    if (admin_->RecargarDisco) {
      MostrarHuellasDeDisco();
      admin_->RecargarDisco = false;
    }
    desglo_->clear();
  } else if (tabs_->widget(tab) == tabParametros_) {
    MostrarParametrosSensor();
  }
}

void VentanaABMHuellas::MostrarListaModulo() {
  QTableWidget* g = grids_[0];
  g->setRowCount(0);
  const ListaModulo& l = admin_->listaModulo;
  if (!l.leida) return;
  std::vector<FilaNombrada> filas;
  std::vector<UsuarioModulo> usuarios = l.usuarios;
  std::sort(usuarios.begin(), usuarios.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  for (const UsuarioModulo& u : usuarios) filas.push_back({u.id, ""});
  CargarLosNombres(LeerArchivoDeNombres(ctx_.programa.entorno.carpeta), filas);
  g->setRowCount(static_cast<int>(usuarios.size()));
  for (std::size_t i = 0; i < usuarios.size(); ++i) {
    const int r = static_cast<int>(i);
    g->setItem(r, 0, Celda(QString::number(usuarios[i].id), Qt::AlignRight));
    g->setItem(r, 1, Celda(Q(filas[i].nombre), Qt::AlignLeft));
    g->setItem(r, 2, Celda(QString::number(usuarios[i].templates), Qt::AlignRight));
  }
  frame6_->setTitle(QStringLiteral("%1 personas con un total de %2 huellas").arg(usuarios.size()).arg(l.templates));
}

void VentanaABMHuellas::MostrarHuellasDeDisco() {
  QTableWidget* g = grids_[1];
  const auto lista = admin_->Archivos().Listar();
  std::vector<FilaNombrada> filas;
  for (const auto& p : lista) filas.push_back({p.ide, p.nombre});
  CargarLosNombres(LeerArchivoDeNombres(ctx_.programa.entorno.carpeta), filas);
  g->setRowCount(static_cast<int>(lista.size()));
  for (std::size_t i = 0; i < lista.size(); ++i) {
    const int r = static_cast<int>(i);
    g->setItem(r, 0, Celda(QString::number(lista[i].ide), Qt::AlignRight));
    g->setItem(r, 1, Celda(Q(filas[i].nombre), Qt::AlignLeft));
    g->setItem(r, 2, Celda(QString::number(lista[i].cantidad), Qt::AlignRight));
  }
  frame7_->setTitle(QStringLiteral("%1 Personas guardadas en disco").arg(lista.size()));
}

void VentanaABMHuellas::Marcar(int grid, int fila, bool marcada) {
  QTableWidgetItem* c = grids_[static_cast<std::size_t>(grid)]->item(fila, 0);
  if (c) c->setBackground(marcada ? kColorSeleccion : kColoresGrid[static_cast<std::size_t>(grid)]);
}

bool VentanaABMHuellas::Marcada(int grid, int fila) const {
  const QTableWidgetItem* c = grids_[static_cast<std::size_t>(grid)]->item(fila, 0);
  return c && c->background().color() == kColorSeleccion;
}

std::vector<int> VentanaABMHuellas::FilasMarcadas(int grid) const {
  std::vector<int> filas;
  for (int r = PrimeraFila(grid); r < grids_[static_cast<std::size_t>(grid)]->rowCount(); ++r)
    if (Marcada(grid, r)) filas.push_back(r);
  return filas;
}

void VentanaABMHuellas::PresionEnGrid(int grid, int fila, int columna) {
  if (columna != 0 || fila < PrimeraFila(grid)) return;
  const Qt::KeyboardModifiers m = QApplication::keyboardModifiers();
  if (m == Qt::ControlModifier) {
    Marcar(grid, fila, true);
  } else if (m == Qt::NoModifier) {
    if (Marcada(grid, fila)) {
      Marcar(grid, fila, false);
    } else {
      for (int r = PrimeraFila(grid); r < grids_[static_cast<std::size_t>(grid)]->rowCount(); ++r)
        Marcar(grid, r, false);
      Marcar(grid, fila, true);
    }
  }
}

void VentanaABMHuellas::SeleccionEnGrid(int grid) {
  // Dragging, or Shift with the list's own range selection, over column 0
  // marks every row of the range; marks outside it stay.
  QTableWidget* g = grids_[static_cast<std::size_t>(grid)];
  if (g->currentColumn() != 0) return;
  for (const QTableWidgetSelectionRange& r : g->selectedRanges())
    if (r.rowCount() > 1)
      for (int f = std::max(r.topRow(), PrimeraFila(grid)); f <= r.bottomRow(); ++f) Marcar(grid, f, true);
}

void VentanaABMHuellas::SeleccionTotal(int grid) {
  QPushButton* b = Boton(grid == 0 ? "SeleccionTotal" : "SelAllDisco");
  const bool todas = b->text() == QString::fromLatin1(kSeleccionarTodas);
  for (int r = PrimeraFila(grid); r < grids_[static_cast<std::size_t>(grid)]->rowCount(); ++r) Marcar(grid, r, todas);
  b->setText(QString::fromLatin1(todas ? kSeleccionarNinguna : kSeleccionarTodas));
  grids_[static_cast<std::size_t>(grid)]->setCurrentCell(PrimeraFila(grid), 0);
}

// ------------------------------------------------------------ module list

void VentanaABMHuellas::BorrarUnaPersona() {
  if (ctx_.programa.entorno.dialogos.MsgBox(ctx_.Textos()[2027], Botones::YesNo, ctx_.Textos()[2028], Icono::Pregunta,
                                            2) != Respuesta::Yes)
    return;
  std::vector<uint32_t> ids;
  for (int r : FilasMarcadas(0)) ids.push_back(grids_[0]->item(r, 0)->text().toUInt());
  admin_->BorrarPersonas(ids);
  MostrarListaModulo();
}

void VentanaABMHuellas::BorrarTodas() {
  if (ctx_.programa.entorno.dialogos.MsgBox(ctx_.Textos()[2020], Botones::YesNo, ctx_.Textos()[2021], Icono::Pregunta,
                                            2) != Respuesta::Yes)
    return;
  admin_->BorrarTodas();
  grids_[0]->setRowCount(0);
  frame6_->setTitle(Q(ctx_.Textos()[2022]));
}

void VentanaABMHuellas::GuardarHuellas() {
  if (admin_->Eleccion().EquipoSeleccionado == 0) return;
  std::vector<UsuarioModulo> sel;
  std::vector<int> filas = FilasMarcadas(0);
  for (int r : filas)
    sel.push_back({grids_[0]->item(r, 0)->text().toUInt(), grids_[0]->item(r, 2)->text().toInt()});
  para_->show();
  admin_->GuardarEnDisco(sel, [&](std::size_t i) { Marcar(0, filas[i], false); });
  para_->hide();
}

void VentanaABMHuellas::HuellasSelec() {
  if (admin_->Eleccion().EquipoSeleccionado == 0) return;
  std::vector<int64_t> ids;
  std::vector<int> filas = FilasMarcadas(1);
  for (int r : filas) ids.push_back(grids_[1]->item(r, 0)->text().toLongLong());
  para_->show();
  admin_->EnviarAlSensor(ids, [&](std::size_t i) { Marcar(1, filas[i], false); });
  para_->hide();
}

// ------------------------------------------------------------ disk list

void VentanaABMHuellas::BorrarHuellasDisco() {
  if (ctx_.programa.entorno.dialogos.MsgBox("Est\xE1 seguro de eliminar estas huellas del disco", Botones::YesNo,
                                            "Eliminar huellas", Icono::Pregunta, 1) != Respuesta::Yes)
    return;
  for (int r : FilasMarcadas(1)) {
    const ResultadoHuellas b = admin_->Archivos().EliminarHuellaDisco(grids_[1]->item(r, 0)->text().toLongLong());
    if (!b) ctx_.programa.entorno.dialogos.MsgBox(b.mensaje, Botones::Ok, "", Icono::Error);
  }
  MostrarHuellasDeDisco();
}

void VentanaABMHuellas::VerHuellasDePersona() {
  const int fila = grids_[1]->currentRow();
  if (fila < 0) return;
  MostrarPersona(fila);
}

void VentanaABMHuellas::MostrarPersona(int fila) {
  if (fila < 0 || fila >= grids_[1]->rowCount()) return;
  const int64_t ide = grids_[1]->item(fila, 0)->text().toLongLong();
  const QString titulo = grids_[1]->item(fila, 1)->text() + QStringLiteral(" (") + grids_[1]->item(fila, 0)->text() +
                         QStringLiteral(")");
  IdeEnMemoria& p = admin_->Persona();
  admin_->Archivos().CargarIdeEnMemoria(ide, p);
  p.Ide = ide;
  QTableWidget* g = grids_[2];
  const int n = p.CantidadTemplates();
  g->setRowCount(n + 1);
  g->setSpan(0, 0, 1, 3);
  g->setItem(0, 0, Celda(titulo, Qt::AlignHCenter));
  for (int k = 1; k <= n; ++k) {
    const int digito = k - 1 < static_cast<int>(p.Dedos.size()) ? p.Dedos[static_cast<std::size_t>(k - 1)] - '0' : -1;
    g->setItem(k, 0, Celda(QString::number(k), Qt::AlignRight));
    g->setItem(k, 1, Celda(digito >= 0 && digito < 10 ? Q(NombresDedos()[static_cast<std::size_t>(digito)]) : QString(),
                           Qt::AlignLeft));
    g->setItem(k, 2, Celda(Q(Mid(p.Calidades, 2 * (k - 1) + 1, 2)), Qt::AlignRight));
  }
  g->setHorizontalHeaderLabels({QStringLiteral("Huella"), QStringLiteral("Dedo"), QStringLiteral("Calidad")});
  desglo_->setText(QStringLiteral("Doble Click sobre un dedo permite elegir otro dedo"));
  grids_[1]->hide();
  frame3_->hide();
  g->show();
  frame5_->show();
  enDetalle_ = true;
}

void VentanaABMHuellas::Volver() {
  frame3_->show();
  frame5_->hide();
  grids_[2]->hide();
  desglo_->clear();
  grids_[1]->show();
  selDedo_->hide();
  enDetalle_ = false;
}

void VentanaABMHuellas::Enrolar1() {
  const int fila = grids_[1]->currentRow();
  if (fila < 0) return;
  perData_->setText(grids_[1]->item(fila, 1)->text());
  perId_->setText(grids_[1]->item(fila, 0)->text());
  tabs_->setCurrentIndex(0);
  enrolarDesdeDisco_ = true;
}

void VentanaABMHuellas::BorrarDelDisco() {
  if (ctx_.programa.entorno.dialogos.MsgBox("Est\xE1 seguro de eliminar esta huella del disco", Botones::YesNo,
                                            "Eliminar huellas", Icono::Pregunta, 1) != Respuesta::Yes)
    return;
  IdeEnMemoria& p = admin_->Persona();
  std::vector<int> filas = FilasMarcadas(2);
  // From the last, so the numbers of the others stay as shown.
  std::sort(filas.rbegin(), filas.rend());
  for (int r : filas) {
    const std::size_t k = static_cast<std::size_t>(r - 1);
    if (k >= static_cast<std::size_t>(p.CantidadTemplates())) continue;
    p.Templates.erase(k * kLargoRegistroTemplate, kLargoRegistroTemplate);
    if (2 * k < p.Calidades.size()) p.Calidades.erase(2 * k, 2);
    if (k < p.Dedos.size()) p.Dedos.erase(k, 1);
    p.Cantidad = Right("00" + Trim(Str(static_cast<int64_t>(Val(p.Cantidad) - 1))), 2);
  }
  if (!filas.empty()) {
    const ResultadoHuellas g = admin_->Archivos().GuardarIdeEnDisco(p.Ide, p);
    if (!g) ctx_.programa.entorno.dialogos.MsgBox(g.mensaje, Botones::Ok, "", Icono::Error);
    admin_->RecargarDisco = true;
  }
  for (int r = 0; r < grids_[1]->rowCount(); ++r)
    if (grids_[1]->item(r, 0)->text().toLongLong() == p.Ide) MostrarPersona(r);
}

void VentanaABMHuellas::VerificarDedo() {
  const int fila = grids_[2]->currentRow();
  if (fila < 1) return;
  const int n = grids_[2]->item(fila, 0)->text().toInt();
  if (n <= 0) return;
  const QString dedo = grids_[2]->item(fila, 1)->text();
  for (int i = 0; i < 10; ++i)
    if (Q(NombresDedos()[static_cast<std::size_t>(i)]) == dedo) MarcarDedo(i);
  perData_->setText(grids_[1]->currentRow() >= 0 ? grids_[1]->item(grids_[1]->currentRow(), 1)->text() : QString());
  perId_->setText(QString::number(admin_->Persona().Ide));
  tabs_->setCurrentIndex(0);
  volverADisco_ = true;
  if (admin_->VerificarTemplateDeDisco(n)) timer2_.start(3000);
  else VolverADisco();
}

void VentanaABMHuellas::VolverADisco() {
  volverADisco_ = false;
  situacion_->hide();
  admin_->RecargarDisco = false;  // the detail view stays as it was
  tabs_->setCurrentIndex(2);
}

void VentanaABMHuellas::DobleClickEnGrid(int grid, int fila, int columna) {
  if (grid == 1) {
    selDedo_->hide();
    if (columna != 1 || fila < 0) return;
    desglo_->clear();
    filaEditada_ = fila;
    const QRect celda = grids_[1]->visualItemRect(grids_[1]->item(fila, 1));
    editNom_->setGeometry(celda);
    editNom_->setText(grids_[1]->item(fila, 1)->text());
    editNom_->show();
    editNom_->setFocus();
    editNom_->selectAll();
    admin_->Archivos().CargarIdeEnMemoria(grids_[1]->item(fila, 0)->text().toLongLong(), admin_->Persona());
  } else if (grid == 2) {
    if (columna != 1 || fila < 1) {
      selDedo_->hide();
      return;
    }
    const QRect celda = grids_[2]->visualItemRect(grids_[2]->item(fila, 1));
    selDedo_->setGeometry(celda.x(), celda.y(), grids_[2]->columnWidth(1), celda.height());
    selDedo_->setCurrentText(grids_[2]->item(fila, 1)->text());
    selDedo_->show();
    selDedo_->showPopup();
  }
}

void VentanaABMHuellas::GuardarNombre() {
  if (filaEditada_ < 0) return;
  const int64_t ide = grids_[1]->item(filaEditada_, 0)->text().toLongLong();
  grids_[1]->item(filaEditada_, 1)->setText(editNom_->text());
  IdeEnMemoria& p = admin_->Persona();
  p.Nombre = NombreDeArchivo(C(editNom_->text()));
  GuardarEnArchivoDeNombres(ctx_.programa.entorno.carpeta, p.Nombre, ide);
  if (!p.Templates.empty()) {
    const ResultadoHuellas g = admin_->Archivos().GuardarIdeEnDisco(ide, p);
    if (!g) ctx_.programa.entorno.dialogos.MsgBox(g.mensaje, Botones::Ok, "", Icono::Error);
  }
  editNom_->hide();
  desglo_->clear();
  filaEditada_ = -1;
}

void VentanaABMHuellas::CambiarDedo(int indice) {
  const int fila = grids_[2]->currentRow();
  IdeEnMemoria& p = admin_->Persona();
  const std::size_t k = static_cast<std::size_t>(fila - 1);
  selDedo_->hide();
  if (fila < 1 || k >= p.Dedos.size()) return;
  p.Dedos[k] = static_cast<char>('0' + indice);
  grids_[2]->item(fila, 1)->setText(Q(NombresDedos()[static_cast<std::size_t>(indice)]));
  const ResultadoHuellas g = admin_->Archivos().GuardarIdeEnDisco(p.Ide, p);
  if (!g) ctx_.programa.entorno.dialogos.MsgBox(g.mensaje, Botones::Ok, "", Icono::Error);
  admin_->RecargarDisco = true;
}

// ------------------------------------------------------------ parameters

void VentanaABMHuellas::AlternarTabParametros() {
  if (TabParametrosVisible()) tabs_->removeTab(tabs_->indexOf(tabParametros_));
  else tabs_->addTab(tabParametros_, QStringLiteral("Uso técnico Quorvane"));
}

void VentanaABMHuellas::MostrarParametrosSensor() {
  const auto tabla = admin_->TablaParametrosSensor;  // the lists' own changes write back into it
  for (const FilaParametro& f : tabla) {
    if (f.id == 0) break;
    if (f.id == kParametroTerminal) {
      if (tid_) tid_->setText(QString::number(f.valor));
      continue;
    }
    auto it = mcCombo_.find(f.id);
    const DefinicionParametro* d = DefinicionDe(f.id);
    if (it == mcCombo_.end() || !d) continue;
    it->second->setCurrentIndex(ItemDeValor(*d, f.valor));
  }
}

void VentanaABMHuellas::GetModCfg() {
  label18_->setText(QStringLiteral("Espere... "));
  label18_->repaint();
  const bool leidos = admin_->TraerParametros();
  MostrarParametrosSensor();
  label18_->setText(leidos ? QStringLiteral("Parametros recibidos") : QString());
}

void VentanaABMHuellas::SendModCfg() {
  label18_->setText(QStringLiteral("Espere.... "));
  label18_->repaint();
  const bool enviados = admin_->EnviarParametros();
  label18_->setText(enviados ? QStringLiteral("Parametros enviados") : QString());
}

// ------------------------------------------------------------ close

void VentanaABMHuellas::Desconectar() {
  if (!admin_->Desconectar()) return;
  desconectar_->setEnabled(false);
  equipos_->setCurrentIndex(-1);
  HabilitarTabs(false);
}

void VentanaABMHuellas::Cerrar() {
  if (!admin_->Cerrar()) return;
  puedeCerrar_ = true;
  close();
}

void VentanaABMHuellas::closeEvent(QCloseEvent* e) {
  if (puedeCerrar_) {
    timer1_.stop();
    e->accept();
    return;
  }
  // The close box does what "Cerrar" does; the close goes ahead from here
  // (a close asked again from inside this one would be ignored).
  if (admin_->Cerrar()) {
    puedeCerrar_ = true;
    timer1_.stop();
    e->accept();
    return;
  }
  e->ignore();
}

void VentanaABMHuellas::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  equipos_->setFocus();
}

bool VentanaABMHuellas::eventFilter(QObject* objeto, QEvent* e) {
  if (objeto == label3_ && e->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    AlternarTabParametros();
    return true;
  }
  if (objeto == editNom_ && e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      GuardarNombre();
      return true;
    }
    if (tecla == Qt::Key_Escape) {
      editNom_->hide();
      desglo_->clear();
      filaEditada_ = -1;
      return true;
    }
  }
  return QWidget::eventFilter(objeto, e);
}

void MenuABMHuellas(ContextoUi& contexto, Enlace& enlace, QPointer<VentanaABMHuellas>& ventana) {
  if (!ventana.isNull()) {
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
    return;
  }
  const bool modoDirecto = contexto.programa.arranque.LineaComandos.find("/HSR") != std::string::npos;
  ventana = new VentanaABMHuellas(contexto, enlace, modoDirecto, contexto.Padre());
  ventana->setAttribute(Qt::WA_DeleteOnClose);
  ventana->show();
}

}  // namespace vw
