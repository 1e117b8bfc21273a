// How the window ABMHuellas is laid out: the clock and sensor row, the
// four tabs and the bottom row. What the controls do is in
// abm_huellas_window.cpp.
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "fingerprint/module_parameters.h"
#include "app/ui/box_over_view.h"
#include "app/ui/chooser_over_view.h"
#include "app/ui/progress_bar.h"
#include "fingerprint/ui/abm_huellas_look.h"
#include "fingerprint/ui/abm_huellas_window.h"
#include "fingerprint/ui/clock_list.h"

namespace vw {

namespace {

using namespace huella;
using namespace abm;

// Callers write vw::Boton, which reaches this function even from a class that has a member with
// the same name.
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
  // Only the drawing option is altered. The selection itself stays in the model, so
  // itemSelectionChanged keeps reporting the rows that are dragged over.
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
  // A drag takes in one unbroken block, whose changes reach SeleccionEnGrid through
  // itemSelectionChanged.
  g->setSelectionMode(QAbstractItemView::ContiguousSelection);
  // The name column takes the width that the number and count columns leave.
  g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  QPalette p = g->palette();
  // Base is the palette role painted behind cells without a colour of their own, so it sets the
  // grid's ground colour while marked cells keep theirs. The palette is a copy and has to be set
  // back on the grid.
  p.setColor(QPalette::Base, fondo);
  g->setPalette(p);
  // The view does not take ownership of a delegate; making the grid its parent ties their
  // lifetimes together.
  g->setItemDelegate(new DelegadoMarcas(g));
  return g;
}

}  // namespace

// Builds from top to bottom and stores the pointers that the window's other methods use, so it
// must run before any of them touches a control.
void VentanaABMHuellas::Construir() {
  auto* raiz = new QVBoxLayout(this);
  auto* arriba = new QHBoxLayout;
  equipos_ = ColumnaDeEquipos(this, arriba);
  auto* frameSensor = new QGroupBox(QStringLiteral("Seleccione sensor"), this);
  frameSensor->setObjectName(QStringLiteral("FrameQueSensor"));
  auto* fs = new QHBoxLayout(frameSensor);
  for (int i = 0; i < 2; ++i) {
    sensores_[static_cast<std::size_t>(i)] =
        vw::Boton(frameSensor, i == 0 ? "Sensor1" : "Sensor2", QString::number(i + 1));
    fs->addWidget(sensores_[static_cast<std::size_t>(i)]);
    // The index is captured by copy and shifted by one, as sensors count from 1: the button at i =
    // 1 asks for sensor 2.
    connect(sensores_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { ElegirSensor(i + 1); });
  }
  arriba->addWidget(frameSensor);
  para_ = vw::Boton(this, "para", QStringLiteral("Parar"));
  para_->setStyleSheet(QStringLiteral("background: #FF8000; font-weight: bold;"));
  para_->hide();
  // The click stops nothing by itself. It sets PararProceso, and the work in progress ends only
  // where it reads that flag.
  connect(para_, &QPushButton::clicked, this, [this] { admin_->PararProceso = true; });
  arriba->addWidget(para_);
  auto* colDesc = new QVBoxLayout;
  desconectar_ = vw::Boton(this, "Desconectar", QStringLiteral("Desconectar este equipo"));
  desconectar_->setEnabled(false);
  connect(desconectar_, &QPushButton::clicked, this, &VentanaABMHuellas::Desconectar);
  colDesc->addWidget(desconectar_);
  // The single space gives the otherwise blank label a line's height, so that there is an area for
  // the mouse events its filter passes to the window.
  label3_ = new QLabel(QStringLiteral(" "), this);
  label3_->setObjectName(QStringLiteral("Label3"));
  label3_->installEventFilter(this);
  colDesc->addWidget(label3_);
  arriba->addLayout(colDesc);
  raiz->addLayout(arriba);
  // Only a choice made by the user emits activated; selecting a row from code does not start
  // ElegirEquipo.
  connect(equipos_, qOverload<int>(&QComboBox::activated), this, &VentanaABMHuellas::ElegirEquipo);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  tabs_->addTab(TabVerificar(), QStringLiteral("Verificar y enrolar huellas"));
  tabs_->addTab(TabSensor(), QStringLiteral("Administrar huellas en sensor"));
  tabs_->addTab(TabDisco(), QStringLiteral("Administrar huellas en archivos de disco"));
  // The page is built now but left out of tabs_, so label18_ and the parameter lists already exist
  // while the page is not on view.
  tabParametros_ = TabParametros();
  tabParametros_->hide();
  // Connected only after the pages are in: adding the first page to an empty tab widget emits
  // currentChanged, which would run CambioDeTab in a half-built window.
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
  // Made without a parent, because addTab in Construir takes the page over. The same holds for the
  // sensor and disk pages.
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
  // A label normally lets its parent's background show through; with this, a background colour set
  // in its palette is painted.
  situacion_->setAutoFillBackground(true);
  situacion_->hide();
  m->addWidget(situacion_);
  // The hand picture: the ten fingers, left little finger to right little
  // finger, each a mark that shows "X" when chosen.
  auto* dedos = new QGridLayout;
  for (int i = 0; i < 10; ++i) {
    auto* b = vw::Boton(manos, "OpFinger", QString());
    // Replaces the common name given just before by one with the finger's number, so that each
    // button can be found on its own.
    b->setObjectName(QStringLiteral("OpFinger%1").arg(i));
    b->setFixedSize(28, 28);
    b->setToolTip(Q(NombresDedos()[static_cast<std::size_t>(i)]));
    dedos_[static_cast<std::size_t>(i)] = b;
    // The column is the finger's number, and the thumbs, 4 and 5, sit one row lower, which gives
    // the outline of two hands: finger 3 is at row 0, column 3, and finger 4 at row 1, column 4.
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
  // Called when the ten buttons and label13_ are in place. Counting from 0 at the left little
  // finger, 6 is the right index finger.
  MarcarDedo(6);
  return w;
}

QWidget* VentanaABMHuellas::TabSensor() {
  auto* w = new QWidget;
  auto* l = new QVBoxLayout(w);
  frame6_ = new QGroupBox(QStringLiteral("Huellas registradas en equipo"), w);
  frame6_->setObjectName(QStringLiteral("Frame6"));
  auto* f = new QVBoxLayout(frame6_);
  // The position in grids_ also picks the colour and is the number handed to the grid handlers, so
  // the three must stay in step.
  grids_[0] = NuevaGrilla(frame6_, "Grid0", kColoresGrid[0]);
  f->addWidget(grids_[0]);
  bar1_ = new BarraProgreso(frame6_);
  bar1_->setObjectName(QStringLiteral("Bar1"));
  bar1_->hide();
  f->addWidget(bar1_);
  l->addWidget(frame6_);
  auto* b = new QHBoxLayout;
  auto* todas = vw::Boton(w, "SeleccionTotal", QString::fromLatin1(kSeleccionarTodas));
  auto* borrarSel = vw::Boton(w, "BorrarUnaPersona", QStringLiteral("Borrar huellas seleccionadas del sensor"));
  auto* guardar = vw::Boton(w, "GuardarHuellas", QStringLiteral("Guardar selección en disco"));
  auto* borrarTodas = vw::Boton(w, "BorrarTodas", QStringLiteral("Borrar todas las huellas del sensor"));
  // The argument is the grid's number; the disk page uses the same method with 1.
  connect(todas, &QPushButton::clicked, this, [this] { SeleccionTotal(0); });
  connect(borrarSel, &QPushButton::clicked, this, &VentanaABMHuellas::BorrarUnaPersona);
  connect(guardar, &QPushButton::clicked, this, &VentanaABMHuellas::GuardarHuellas);
  connect(borrarTodas, &QPushButton::clicked, this, &VentanaABMHuellas::BorrarTodas);
  for (auto* x : {todas, borrarSel, guardar, borrarTodas}) b->addWidget(x);
  l->addLayout(b);
  // Marking with the mouse needs two signals: cellPressed names the cell that was hit, while
  // itemSelectionChanged says only that the selected block changed, so its handler receives just
  // the grid number.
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
  // Grids 1 and 2 share the same place in the frame, and the page opens with only grid 1 visible.
  grids_[2]->hide();
  f->addWidget(grids_[1]);
  f->addWidget(grids_[2]);
  // The box is a child of the viewport, not of the grid, so its position is in the same
  // coordinates as the cells' rectangles and it is clipped at the edge of the scrolled area.
  editNom_ = new QLineEdit(grids_[1]->viewport());
  editNom_->setObjectName(QStringLiteral("EditNom"));
  editNom_->setStyleSheet(QStringLiteral("background: cyan; border: none;"));
  // Lets the window's eventFilter see the keys typed in the box before the box does.
  editNom_->installEventFilter(this);
  editNom_->hide();
  new CajaSobreVista(*editNom_, *grids_[1]);
  selDedo_ = new QComboBox(grids_[2]->viewport());
  selDedo_->setObjectName(QStringLiteral("SelDedo"));
  // The entries follow the order of NombresDedos, so an entry's index is the same finger number
  // that the OpFinger buttons use.
  for (const std::string& d : NombresDedos()) selDedo_->addItem(Q(d));
  selDedo_->hide();
  // Placed over grid 2 only. A choice comes back through the callback as a row and a finger, which
  // CambiarDedo then applies.
  elegidorDedo_ =
      new ElegidorSobreVista(*selDedo_, *grids_[2], [this](int fila, int dedo) { CambiarDedo(fila, dedo); });
  bar2_ = new BarraProgreso(frame7_);
  bar2_->setObjectName(QStringLiteral("Bar2"));
  bar2_->hide();
  f->addWidget(bar2_);
  desglo_ = new QLabel(frame7_);
  desglo_->setObjectName(QStringLiteral("Desglo"));
  f->addWidget(desglo_);
  l->addWidget(frame7_);

  // A plain widget holds these buttons so that the whole row can be shown or hidden in one step;
  // frame5_ below does the same for the second set.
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
  // Hidden like grid 2, so the page starts with the buttons of frame3_ under grid 1.
  frame5_->hide();
  l->addWidget(frame5_);

  connect(grids_[1], &QTableWidget::cellPressed, this, [this](int r, int c) { PresionEnGrid(1, r, c); });
  // The number is captured by copy, so each grid reports its own, 1 or 2, after the loop has
  // ended.
  for (int i : {1, 2})
    connect(grids_[static_cast<std::size_t>(i)], &QTableWidget::itemSelectionChanged, this,
            [this, i] { SeleccionEnGrid(i); });
  connect(grids_[2], &QTableWidget::cellPressed, this, [this](int r, int c) { PresionEnGrid(2, r, c); });
  // A double click begins with an ordinary press, so PresionEnGrid has already run for the cell
  // when DobleClickEnGrid is called.
  connect(grids_[1], &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { DobleClickEnGrid(1, r, c); });
  connect(grids_[2], &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { DobleClickEnGrid(2, r, c); });
  return w;
}

// One row is built for each entry of ParametrosModulo, so a parameter added to that table gets its
// control and its connection without a change here.
QWidget* VentanaABMHuellas::TabParametros() {
  auto* w = new QWidget;
  auto* g = new QGridLayout(w);
  int fila = 0;
  for (const DefinicionParametro& d : ParametrosModulo()) {
    g->addWidget(new QLabel(Q(std::string(d.etiqueta)), w), fila, 0);
    // A parameter without a list of items is typed as free text. There is a single pointer tid_
    // for it, so the table may hold only one such entry; a second would take the pointer from the
    // first.
    if (d.items.empty()) {
      tid_ = new QLineEdit(w);
      tid_->setObjectName(QStringLiteral("Tid%1").arg(d.id));
      g->addWidget(tid_, fila, 1);
      // The signal textEdited is limited to typing by the user, so showing a value with setText
      // does not write it back to the table.
      connect(tid_, &QLineEdit::textEdited, this,
              [this](const QString& t) { EscribirTerminal(admin_->TablaParametrosSensor, C(t)); });
    } else {
      auto* c = new QComboBox(w);
      c->setObjectName(QStringLiteral("MCCombo%1").arg(d.id));
      for (const ItemParametro& i : d.items) c->addItem(Q(std::string(i.texto)));
      // Stored under the parameter's id, not its row, so lookups do not depend on the order of the
      // table.
      mcCombo_[d.id] = c;
      g->addWidget(c, fila, 1);
      const int id = d.id;
      // Connected after the items are added, because the first addItem changes the current index
      // from -1 to 0 and would write item 0 into the table. Unlike textEdited, this signal also
      // fires when code changes the selection.
      connect(c, qOverload<int>(&QComboBox::currentIndexChanged), this,
              [this, id](int item) { ElegirItem(admin_->TablaParametrosSensor, id, item); });
    }
    ++fila;
  }
  auto* get = vw::Boton(w, "GetModCfg", QStringLiteral("Get Module Config"));
  auto* send = vw::Boton(w, "SendModCfg", QStringLiteral("Send Module Config"));
  connect(get, &QPushButton::clicked, this, &VentanaABMHuellas::GetModCfg);
  connect(send, &QPushButton::clicked, this, &VentanaABMHuellas::SendModCfg);
  // After the loop fila equals the number of parameters, which is the first free row: with seven
  // of them in rows 0 to 6, the buttons go in row 7 and label18_ in row 8.
  g->addWidget(get, fila, 0);
  g->addWidget(send, fila, 1);
  label18_ = new QLabel(w);
  label18_->setObjectName(QStringLiteral("Label18"));
  g->addWidget(label18_, fila + 1, 0, 1, 2);
  return w;
}

}  // namespace vw
