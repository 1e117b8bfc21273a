// How the window ABMHuellasOld is laid out: the clock and sensor row
// with the hidden spot, and the tabs (verify and enrol, the persons on the
// sensor, the person files on disk, the module configuration). What the
// controls do is in abm_huellas_old_window.cpp.
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/progress_bar.h"
#include "fingerprint/ui/abm_huellas_old_look.h"
#include "fingerprint/ui/abm_huellas_old_window.h"
#include "fingerprint/ui/clock_list.h"

namespace vw {

namespace {

using namespace huella::anterior;
using namespace abm_anterior;

// The object name is the key that Boton() in the window class hands to findChild, so a button is
// reachable by name only as long as the literal passed here and the one used by the caller agree.
QPushButton* NuevoBoton(QWidget* padre, const char* nombre, const QString& texto) {
  auto* b = new QPushButton(texto, padre);
  b->setObjectName(QString::fromLatin1(nombre));
  return b;
}

// With no text given the label starts blank; labels such as label6_ and memoria_ are made this way
// and get their words later from MostrarEstado.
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

// The grid starts with no rows and twelve columns. The index passed in must be the grid's position
// in grids_, because it also goes into the object name: index 1 gives "Grid1".
QTableWidget* NuevaGrilla(QWidget* padre, int indice) {
  auto* g = new QTableWidget(0, kColumnas, padre);
  g->setObjectName(QStringLiteral("Grid%1").arg(indice));
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // One whole row at a time can be selected, so the current row is enough to tell which record is
  // meant.
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->horizontalHeader()->setSectionsClickable(true);
  return g;
}

}  // namespace

// Runs once, from the constructor, and must finish before LlenarEquipos, Titulos and
// MostrarEstado, which work on the widgets whose pointers are set here.
void VentanaABMHuellasOld::Construir() {
  auto* raiz = new QVBoxLayout(this);
  auto* arriba = new QHBoxLayout;
  equipos_ = ColumnaDeEquipos(this, arriba);
  // The signal activated comes only from a choice by the user, not from setCurrentIndex.
  // ElegirEquipo can therefore put the list back to another row without calling itself again.
  connect(equipos_, qOverload<int>(&QComboBox::activated), this, &VentanaABMHuellasOld::ElegirEquipo);
  auto* frameSensor = new QGroupBox(QStringLiteral("Sensor"), this);
  auto* fs = new QHBoxLayout(frameSensor);
  for (int i = 0; i < 2; ++i) {
    auto* b = NuevoBoton(frameSensor, i == 0 ? "Sensor1" : "Sensor2", QString::number(i + 1));
    // Both sensor buttons start disabled; MostrarEstado enables each one from the administration's
    // own flags.
    b->setEnabled(false);
    fs->addWidget(b);
    // Sensors are numbered from 1 while the array counts from 0, so the first button (i = 0) calls
    // ElegirSensor(1). The lambda takes i by copy because the loop variable is gone when the click
    // arrives.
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
  // The label has no text and would shrink to almost nothing in the row, so a fixed size gives the
  // mouse something to hit. The press itself is handled in eventFilter.
  label3_->setFixedSize(24, 24);
  label3_->installEventFilter(this);
  arriba->addWidget(label3_, 0, Qt::AlignTop);
  raiz->addLayout(arriba);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  tabs_->addTab(TabVerificar(), QStringLiteral("Verificar y enrolar huellas"));
  tabs_->addTab(TabSensor(), QStringLiteral("Administrar huellas en sensor"));
  tabs_->addTab(TabDisco(), QStringLiteral("Administrar huellas en archivos de disco"));
  // The page is built but not added to tabs_, which is what TabConfiguracionVisible tests. It is a
  // child of the window outside any layout, so without the hide() below it would appear on top of
  // the other controls when the window is shown.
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
  // Five characters are enough for the largest identifier, 65000, but they also admit 99999, so
  // the length limit does not by itself keep the range.
  perId_->setMaxLength(5);
  // The value -1 stands for no data field: the free-memory figure is worked out again, but no text
  // is shortened.
  connect(perId_, &QLineEdit::textChanged, this, [this] { CalcularBytesLibres(-1); });
  g->addWidget(perId_, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("V\u00E1lido = 1 a 65000"), datos), 0, 2);
  for (int i = 0; i < 10; ++i) {
    auto* l = NuevaEtiqueta(datos, "Label2");
    // The ten captions share one object name, so the property, or the position in label2_, is what
    // tells them apart.
    l->setProperty("indice", i);
    // Double clicks on a caption reach the window through this filter and open the caption editor
    // for that position.
    l->installEventFilter(this);
    label2_[static_cast<std::size_t>(i)] = l;
    auto* c = NuevaCaja(datos, "PerData");
    c->setProperty("indice", i);
    // The signal textChanged also fires when the program sets the text, so filling the form in
    // Verificar updates the free-memory figure as typing does. CalcularBytesLibres relies on this
    // when it shortens a field.
    connect(c, &QLineEdit::textChanged, this, [this, i] { CalcularBytesLibres(i); });
    perData_[static_cast<std::size_t>(i)] = c;
    // Row 0 belongs to the identifier, so field i sits in row i + 1: fields 0 to 9 take rows 1 to
    // 10, and the memory line follows in row 11.
    g->addWidget(l, i + 1, 0);
    g->addWidget(c, i + 1, 1, 1, 2);
  }
  g->addWidget(new QLabel(QStringLiteral("Memoria de datos disponible:"), datos), 11, 0);
  freeBytes_ = NuevaEtiqueta(datos, "FreeBytes");
  g->addWidget(freeBytes_, 11, 1);
  // The caption editor floats over the caption it edits.
  txt2_ = NuevaCaja(datos, "txt2");
  txt2_->hide();
  // Enter typed in the box is caught by the window's eventFilter, which ends the edit through
  // TerminarTitulo.
  txt2_->installEventFilter(this);
  h->addWidget(datos, 3);

  auto* derecha = new QVBoxLayout;
  auto* manos = new QGroupBox(QStringLiteral("Dedos de las manos"), t);
  auto* gm = new QGridLayout(manos);
  for (int i = 0; i < 10; ++i) {
    auto* d = NuevoBoton(manos, "OpFinger", QString());
    d->setProperty("indice", i);
    // The position i is the finger's number throughout: it picks the name here, the button in
    // dedos_ and the value that Enrolar passes on. A change in the order of one has to be made in
    // all of them.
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
  // This has to come after the ten buttons and label13_ exist, since MarcarDedo writes to all of
  // them. Counting from the left little finger as 0, the right thumb is 5 and the index finger 6.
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
  // The bar stays hidden until Progreso is called for bar 1 with a maximum of zero or more; a
  // negative maximum hides it again.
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
  // Enabled by MostrarEstado only while the administration reports a download in progress.
  stopBajada_->setEnabled(false);
  auto* guardar = NuevoBoton(t, "GuardarHuellas", QStringLiteral("Guardar huellas en el disco"));
  connect(bajar, &QPushButton::clicked, this, &VentanaABMHuellasOld::BajarHuellas);
  connect(stopBajada_, &QPushButton::clicked, this, [this] {
    // The click only raises a flag for the download to read. It skips the Ocupada() test made by
    // the operations, because it is meant to be pressed while BajarHuellas is still running. With
    // no clock chosen the click does nothing.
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
  // BorrarUnaPersona takes the person to delete from this box, not from the identifier on the
  // first tab.
  id2Clear_ = NuevaCaja(borrar, "Id2Clear");
  connect(todas, &QPushButton::clicked, this, &VentanaABMHuellasOld::BorrarTodas);
  connect(una, &QPushButton::clicked, this, &VentanaABMHuellasOld::BorrarUnaPersona);
  gb->addWidget(todas);
  gb->addWidget(una);
  gb->addWidget(id2Clear_);
  derecha->addWidget(borrar);
  lblHuella_ = NuevaEtiqueta(t, "lblHuella");
  lblHuella_->setFont(QFont(QStringLiteral("Monospace"), 8));
  // A label's text cannot be marked with the mouse by default; this lets the user select and copy
  // it.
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
  // Grid numbers start at 0 and bar numbers at 1, so this tab has grid 1 but bar 2.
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
  // Follows the administration's Enviando flag in MostrarEstado, as the other STOP button follows
  // Bajando.
  stopEnvio_->setEnabled(false);
  connect(una, &QPushButton::clicked, this, &VentanaABMHuellasOld::EnviarUnaPersona);
  connect(todas, &QPushButton::clicked, this, &VentanaABMHuellasOld::EnviarTodas);
  connect(stopEnvio_, &QPushButton::clicked, this, [this] {
    // Like the download's STOP, this bypasses Ocupada() so that it works during the sending, and
    // it leaves the flag alone when no clock is chosen.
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
  // The table may have at most five entries, because mcCombo_ has five places and its index is not
  // checked. Entry i goes to grid row i + 1, below the password.
  for (std::size_t i = 0; i < campos.size(); ++i) {
    g->addWidget(new QLabel(QString::fromLatin1(campos[i].etiqueta), t), static_cast<int>(i) + 1, 0);
    auto* c = new QComboBox(t);
    // The names count from 1, in step with the accessor MCCombo(i), which subtracts one: entry 0
    // is "MCCombo1".
    c->setObjectName(QStringLiteral("MCCombo%1").arg(i + 1));
    // An editable list can also show and take a value that is not among its options.
    c->setEditable(true);
    for (const std::string& o : campos[i].opciones) c->addItem(QString::fromStdString(o));
    // Adding the first item makes it the current one; going back to -1 leaves the field empty, so
    // that no option looks like a setting read from the module.
    c->setCurrentIndex(-1);
    mcCombo_[i] = c;
    g->addWidget(c, static_cast<int>(i) + 1, 1);
  }
  auto* leer = NuevoBoton(t, "GetModCfg", QStringLiteral("Get Module Config"));
  auto* escribir = NuevoBoton(t, "SendModCfg", QStringLiteral("Send Module Config"));
  connect(leer, &QPushButton::clicked, this, &VentanaABMHuellasOld::GetModCfg);
  connect(escribir, &QPushButton::clicked, this, &VentanaABMHuellasOld::SendModCfg);
  // Five fields end at row 5, so the buttons in row 7 stand apart from them.
  g->addWidget(leer, 7, 0);
  g->addWidget(escribir, 7, 1);
  // The empty row 8 and column 2 take up the spare space, which keeps the form together at the top
  // left.
  g->setRowStretch(8, 1);
  g->setColumnStretch(2, 1);
  return t;
}

}  // namespace vw
