/*
 * Builds the central area of the report window: the employee list, the punch panel with its grid
 * and boxes, the day list, and the calendars that float above them. CrearPaneles calls the
 * builders in an order that matters, because later ones use widgets made by earlier ones. Many
 * widgets get an object name and no text, as their captions are assigned by that name. The
 * employee list is kept in three parallel sequences, the items on screen, filaDeItem_ and
 * nombresEmple_, which must be filled and cleared together. SincronizarEmple refills them when the
 * employee table has changed.
 */
#include "reports/ui/report_window.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

#include "app/shell/date_names.h"
#include "app/ui/box_over_view.h"
#include "app/ui/box_row.h"
#include "app/ui/captions.h"
#include "app/ui/wait_cursor.h"
#include "config/clocks_file.h"
#include "core/logs.h"
#include "masterdata/ui/companies_window.h"
#include "masterdata/ui/employees_window.h"
#include "masterdata/ui/holidays_window.h"
#include "masterdata/ui/master_data_ui.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"
#include "reports/day_hours.h"
#include "reports/day_list_output.h"
#include "reports/listing_output.h"
#include "reports/messages.h"
#include "reports/period_choice.h"
#include "reports/presence_clocks.h"
#include "reports/processing.h"
#include "reports/semicolon_file.h"
#include "reports/sheet_marks.h"
#include "reports/ui/day_panel.h"
#include "reports/status_line.h"
#include "reports/time_entry.h"
#include "reports/ui/report_window_support.h"

// Building the report window's panels, and the employee list they show.
namespace vw {

using namespace listados;

// Makes a button without text; the name is the key for its caption and for Boton. Auto-default is
// off so that the button is not the one a dialog presses on Enter.
QPushButton* VentanaListados::NuevoBoton(QWidget* padre, const char* nombre) {
  auto* b = new QPushButton(padre);
  b->setObjectName(QString::fromLatin1(nombre));
  b->setAutoDefault(false);
  return b;
}

// The employee list has a fixed width, and the punch panel and the day list share the rest with
// equal stretch. The day list starts hidden, so at first the punch panel gets all of that space.
void VentanaListados::CrearPaneles() {
  auto* centro = new QWidget(this);
  centro->setObjectName(QStringLiteral("Centro"));
  setCentralWidget(centro);
  auto* fila = new QHBoxLayout(centro);
  fila->addWidget(CrearPanelEmpleados(centro));
  fila->addWidget(CrearPanelFichadas(centro), 1);
  // The buttons can be updated only once CrearPanelFichadas has made them.
  ActualizarBotones();
  fila->addWidget(CrearPanelDia(centro), 1);
  CrearCalendarios(centro);
  CrearSelectorRelojes(centro);
  // Goes last because it links widgets that must already exist, some of them looked up by name.
  OrdenDeTabulacion();
}

// The employee list with its two selection buttons.
QWidget* VentanaListados::CrearPanelEmpleados(QWidget* centro) {
  panelEmp_ = new QGroupBox(centro);
  panelEmp_->setObjectName(QStringLiteral("PanelEmp"));
  panelEmp_->setFixedWidth(PxDe(*this, 3000));
  auto* emp = new QVBoxLayout(panelEmp_);
  emple_ = new QListWidget(panelEmp_);
  emple_->setObjectName(QStringLiteral("Emple"));
  // The list and its two buttons pass their events through the window first, which can then handle
  // keys in one place whichever of them has the focus.
  emple_->installEventFilter(this);
  emp->addWidget(emple_, 1);
  aTodos_ = NuevoBoton(panelEmp_, "ATodos");
  invertir_ = NuevoBoton(panelEmp_, "Invertir");
  aTodos_->installEventFilter(this);
  invertir_->installEventFilter(this);
  connect(aTodos_, &QPushButton::clicked, this, [this] { ATodos(); });
  connect(invertir_, &QPushButton::clicked, this, [this] { Invertir(); });
  emp->addWidget(aTodos_);
  emp->addWidget(invertir_);
  return panelEmp_;
}

// The punch panel: the month grid with its boxes, the status line, the
// totals and period, the buttons.
QWidget* VentanaListados::CrearPanelFichadas(QWidget* centro) {
  panelFich_ = new QGroupBox(centro);
  panelFich_->setObjectName(QStringLiteral("PanelFich"));
  // The grid starts without rows but with all its columns; the rows come with the first sheet
  // drawn.
  grid_ = new QTableWidget(0, kColumnasGrilla, panelFich_);
  grid_->setObjectName(QStringLiteral("GridFM"));
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  grid_->setWordWrap(false);
  // A selection is one unbroken block, which is what a correction typed or deleted over several
  // cells works on.
  grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  // The table's own editors are off: times and observations are typed in the separate boxes, which
  // check them before the sheet changes.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  grid_->installEventFilter(this);
  // Both need the filter: in a Qt scroll area keys go to the table itself, while mouse events go
  // to its viewport.
  grid_->viewport()->installEventFilter(this);
  // Qt counts rows from 0 and the sheet from 1, so grid row 0 is day row 1; columns count the same
  // in both. The flag silences this while a redraw moves the current cell, and the code that sets
  // it explains the final cell itself.
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
    if (!recalculando_) ExplicarCelda(r + 1, c);
  });
  // A double click does the same as Enter. The first column is left out because it holds the day
  // and cannot be corrected.
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int, int c) {
    if (c >= 1) TeclaGrilla(Qt::Key_Return, {});
  });

  auto* fich = new QVBoxLayout(panelFich_);
  fich->addWidget(grid_, 1);
  // The boxes need the grid's viewport as parent, so grid_ must exist by now. The status line made
  // there also lands between the grid and the totals, because it is added to the layout at this
  // point.
  CrearCajasGrilla(fich);
  fich->addWidget(CrearPanelProc());
  fich->addLayout(CrearBotonesFichadas());
  return panelFich_;
}

// The status line under the grid and the boxes that open over it: the
// explanation of a cell, the time entry and the observation.
void VentanaListados::CrearCajasGrilla(QVBoxLayout* fich) {
  const QString info = QStringLiteral("background: #FFFFE1; color: black;");
  explain_ = new QLabel(panelFich_);
  explain_->setObjectName(QStringLiteral("ExplainFichada"));
  explain_->setFrameShape(QFrame::Box);
  explain_->setStyleSheet(QStringLiteral("QLabel { %1 }").arg(info));
  explain_->setMinimumHeight(explain_->fontMetrics().height() + 6);
  fich->addWidget(explain_);

  // This label and the two boxes below are children of the viewport, not of the panel. Cell
  // rectangles from visualRect and visualItemRect are in viewport coordinates, so they can be used
  // directly, and the boxes are clipped to the grid.
  aclaracion_ = new QLabel(grid_->viewport());
  aclaracion_->setObjectName(QStringLiteral("Aclaracion"));
  aclaracion_->setAlignment(Qt::AlignCenter);
  aclaracion_->setFrameShape(QFrame::Box);
  aclaracion_->setStyleSheet(QStringLiteral("QLabel { %1 }").arg(info));
  aclaracion_->hide();

  input_ = new QLineEdit(grid_->viewport());
  input_->setObjectName(QStringLiteral("InputFichada"));
  // Five characters are enough for a time such as 08:30.
  input_->setMaxLength(5);
  input_->setAlignment(Qt::AlignCenter);
  input_->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));
  input_->installEventFilter(this);
  input_->hide();
  new CajaSobreVista(*input_, *grid_);

  obs_ = new QPlainTextEdit(grid_->viewport());
  obs_->setObjectName(QStringLiteral("ObsText"));
  obs_->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 }").arg(info));
  obs_->installEventFilter(this);
  obs_->hide();
  new CajaSobreVista(*obs_, *grid_);
  // Remembers the day the observation box was opened for. EnterObservacion asks it for the row
  // instead of using the current cell, which may have moved.
  filaObs_ = new FilaDeCaja(*obs_);
}

// The totals and the month or period of the punch panel.
QWidget* VentanaListados::CrearPanelProc() {
  panelProc_ = new QGroupBox(panelFich_);
  panelProc_->setObjectName(QStringLiteral("PanelProc"));
  auto* proc = new QHBoxLayout(panelProc_);
  auto* totales = new QGridLayout;
  // The labels are owned by panelProc_, so the two captions need no field; only the totals are
  // kept, because their text changes.
  auto etiqueta = [this](const char* nombre) {
    auto* l = new QLabel(panelProc_);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
  };
  totalNormal_ = etiqueta("TotalNormal");
  totalExced_ = etiqueta("TotalExced");
  for (QLabel* t : {totalNormal_, totalExced_}) {
    t->setFrameShape(QFrame::Panel);
    t->setFrameShadow(QFrame::Sunken);
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The width is measured on a sample with four hour digits, so the panel does not shift as the
    // totals grow.
    t->setMinimumWidth(t->fontMetrics().horizontalAdvance(QStringLiteral("0000:00")) + 8);
  }
  totales->addWidget(etiqueta("Labeltm"), 0, 0);
  totales->addWidget(totalNormal_, 0, 1);
  totales->addWidget(etiqueta("Label1"), 1, 0);
  totales->addWidget(totalExced_, 1, 1);
  proc->addLayout(totales);
  proc->addStretch();

  panelMes_ = new QGroupBox(panelProc_);
  panelMes_->setObjectName(QStringLiteral("PanelMes"));
  auto* mesLayout = new QHBoxLayout(panelMes_);
  mes_ = new QComboBox(panelMes_);
  mes_->setObjectName(QStringLiteral("Mes"));
  mes_->setMinimumContentsLength(10);
  // The activated signal comes only from a choice by the operator, so filling the box or setting
  // its index in code does not start ElegirMes.
  connect(mes_, &QComboBox::activated, this, [this](int i) { ElegirMes(i); });
  mesLayout->addWidget(mes_);
  proc->addWidget(panelMes_);
  // The panel and the button come in as references to pointers, so one lambda sets the fields of
  // both ends of the period. The sample text is one digit longer than a date, leaving some room
  // around it.
  auto periodo = [&](QGroupBox*& panel, QPushButton*& boton, const char* nombrePanel, const char* nombreBoton) {
    panel = new QGroupBox(panelProc_);
    panel->setObjectName(QString::fromLatin1(nombrePanel));
    auto* l = new QHBoxLayout(panel);
    boton = NuevoBoton(panel, nombreBoton);
    boton->setMinimumWidth(boton->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    l->addWidget(boton);
    proc->addWidget(panel);
  };
  periodo(panelDesde_, desdeDia_, "PanelDesde", "DesdeDia");
  periodo(panelHasta_, hastaDia_, "PanelHasta", "HastaDia");
  // Both buttons use one method, where true means the start of the period and false its end.
  connect(desdeDia_, &QPushButton::clicked, this, [this] { AbrirCalendario(true); });
  connect(hastaDia_, &QPushButton::clicked, this, [this] { AbrirCalendario(false); });
  return panelProc_;
}

// Three of the buttons stay in local variables: the panel owns them, and OrdenDeTabulacion finds
// them again by name.
QHBoxLayout* VentanaListados::CrearBotonesFichadas() {
  auto* botones = new QHBoxLayout;
  QPushButton* procesar = NuevoBoton(panelFich_, "ProceseFich");
  aceptarFich_ = NuevoBoton(panelFich_, "AceptarFich");
  QPushButton* cancelar = NuevoBoton(panelFich_, "CancelarFich");
  aplicarFich_ = NuevoBoton(panelFich_, "AplicarFich");
  QPushButton* columnas = NuevoBoton(panelFich_, "AgregarColumnas");
  connect(procesar, &QPushButton::clicked, this, [this] { ProceseFich(); });
  connect(aceptarFich_, &QPushButton::clicked, this, [this] { AceptarFich(); });
  connect(cancelar, &QPushButton::clicked, this, [this] { CancelarFich(); });
  connect(aplicarFich_, &QPushButton::clicked, this, [this] { AplicarFich(); });
  connect(columnas, &QPushButton::clicked, this, [this] { AgregarColumnasFich(); });
  botones->addWidget(procesar);
  // Together with the stretch of 1 further on, this divides the spare width two to one: of 300
  // spare pixels, about 200 go before the three middle buttons and 100 after them.
  botones->addStretch(2);
  botones->addWidget(aceptarFich_);
  botones->addWidget(cancelar);
  botones->addWidget(aplicarFich_);
  botones->addStretch(1);
  botones->addWidget(columnas);
  return botones;
}

// The day list of all employees; the outputs write the list it holds.
QWidget* VentanaListados::CrearPanelDia(QWidget* centro) {
  panelXDia_ = new PanelXDia(ctx_, centro);
  // The panel asks for the value each time it needs it, so it sees the current valorTLR_ and not
  // the one from when it was built.
  panelXDia_->valorTLR = [this] { return valorTLR_; };
  panelXDia_->escape = [this] { Salir(); };
  // Each time the panel finishes a list, its title and rows are handed to the window, from where
  // EmitirDia and GenerarExcel take them.
  connect(panelXDia_, &PanelXDia::ListaArmada, this, [this] {
    const ListaFichadasDia& l = panelXDia_->Lista();
    FijarListaDelDia(ListaDelDia{l.titulo, l.filas});
  });
  panelXDia_->hide();
  return panelXDia_;
}

// The calendars open above their date buttons.
void VentanaListados::CrearCalendarios(QWidget* centro) {
  // The calendars belong to the central widget but to no layout, so they can lie over the panels
  // without pushing them aside.
  auto calendario = [&](const char* nombre, bool desde) {
    auto* c = new QCalendarWidget(centro);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    c->setLocale(LocalIdioma(ctx_.Idioma()));
    // No layout sizes the calendar, so it takes its preferred size here.
    c->resize(c->sizeHint());
    c->hide();
    connect(c, &QCalendarWidget::clicked, this, [this, desde](const QDate& d) { TomarFecha(desde, d); });
    // Qt sends clicked for the mouse and activated for Enter or a double click, so a date can also
    // be taken from the keyboard.
    connect(c, &QCalendarWidget::activated, this, [this, desde](const QDate& d) { TomarFecha(desde, d); });
    return c;
  };
  calenDesde_ = calendario("CalenDesde", true);
  calenHasta_ = calendario("CalenHasta", false);
}

// The punch panel's tab order.
void VentanaListados::OrdenDeTabulacion() {
  // Each call places its second widget right after its first, so the pairs form a chain and have
  // to be made in this order. The names given to Boton must match those in CrearBotonesFichadas.
  setTabOrder(mes_, emple_);
  setTabOrder(emple_, aTodos_);
  setTabOrder(aTodos_, invertir_);
  setTabOrder(invertir_, grid_);
  setTabOrder(grid_, Boton("ProceseFich"));
  setTabOrder(Boton("ProceseFich"), aceptarFich_);
  setTabOrder(aceptarFich_, Boton("CancelarFich"));
  setTabOrder(Boton("CancelarFich"), aplicarFich_);
  setTabOrder(aplicarFich_, Boton("AgregarColumnas"));
}

// Table rows count from 1 and empty ones are skipped, so an item's position is not its table row.
// With rows 1 and 3 in use and row 2 empty, items 0 and 1 map to rows 1 and 3 through filaDeItem_.
// Every tick is lost here; SincronizarEmple puts them back when that is wanted.
void VentanaListados::LlenarEmple() {
  const TablaLegajos& t = ctx_.maestros.legajos;
  emple_->clear();
  filaDeItem_.clear();
  nombresEmple_.clear();
  for (int fila = 1; fila <= t.CantLegajos(); ++fila) {
    if (t[fila].Vacio()) continue;
    auto* item = new QListWidgetItem(TextoVisible(t[fila].Nombre), emple_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // Qt draws a check box only after a state has been set, so the unticked state has to be given
    // explicitly.
    item->setCheckState(Qt::Unchecked);
    filaDeItem_.push_back(fila);
    nombresEmple_.push_back(t[fila].Nombre);
  }
}

void VentanaListados::SincronizarEmple() {
  // The employee editor changes the table the list mirrors: the list
  // follows it, each name keeping its tick.
  const TablaLegajos& t = ctx_.maestros.legajos;
  std::vector<std::string> nombres;
  // Skips empty rows just as LlenarEmple does; otherwise the comparison below would find a
  // difference every time.
  for (int fila = 1; fila <= t.CantLegajos(); ++fila)
    if (!t[fila].Vacio()) nombres.push_back(t[fila].Nombre);
  // With the same names in the same order the list is not touched, which also keeps its scroll
  // position and current row.
  if (nombres == nombresEmple_) return;
  // The ticks are kept by name because positions move: a ticked item 0 becomes item 1 when someone
  // is added before it. They must be gathered before LlenarEmple, which clears both the ticks and
  // nombresEmple_.
  std::set<std::string> marcados;
  for (const int i : FilasMarcadas()) marcados.insert(nombresEmple_[static_cast<size_t>(i)]);
  const QString actual = emple_->currentItem() ? emple_->currentItem()->text() : QString();
  LlenarEmple();
  for (int i = 0; i < emple_->count(); ++i) {
    if (marcados.count(nombresEmple_[static_cast<size_t>(i)])) emple_->item(i)->setCheckState(Qt::Checked);
    if (emple_->item(i)->text() == actual) emple_->setCurrentRow(i);
  }
}

}  // namespace vw
