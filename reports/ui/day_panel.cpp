/*
 * Shows the punches of one day in two side-by-side table views over a single model, and lets the
 * operator choose the day and build its list. The shared state is lista_: Abrir and Procesar
 * replace it, and the model only refers to it, so Mostrar has to follow each replacement to reset
 * the model and size the columns. TomarDia stores the calendar's pick in dia_, which Procesar
 * reads when it fills its request. Both ways of filling the grid end with ListaArmada, emitted
 * once the views show the new list.
 */
#include "reports/ui/day_panel.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "app/ui/wait_cursor.h"
#include "masterdata/ui/employees_window.h"
#include "masterdata/ui/master_data_ui.h"
#include "platform/qt/qt_text.h"
#include "reports/messages.h"
#include "reports/period.h"
#include "reports/ui/report_window_support.h"
#include "reports/valid_clocks.h"

namespace vw {
namespace {

constexpr int kTextoProcesar = 1611;            // "&Procesar"
constexpr int kTextoSinLegajos = 1197;          // "No existen legajos declarados"
constexpr int kTextoSinLegajosProcesar = 1209;  // "No exiten legajos declarados"
// A twip is 1/1440 of an inch, so 3900 is about 2.7 inches. Mostrar treats these widths as
// minimums.
constexpr int kAnchoNombre = 3900;              // twips
constexpr int kAnchoNumero = 1500;
constexpr int kAnchoFichada = 660;

QDate QtDe(const FechaHora& f) { return QDate(f.anio, f.mes, f.dia); }

}  // namespace

// The list as the grid shows it: row 0 of the list is the heading.
class ModeloListaDia : public QAbstractTableModel {
 public:
  explicit ModeloListaDia(const ListaFichadasDia& lista) : lista_(lista) {}
  // The list has already been replaced when this runs; the reset makes the views drop their
  // selection and read counts, titles and cells again.
  void Renovar() {
    beginResetModel();
    endResetModel();
  }
  int rowCount(const QModelIndex& padre = {}) const override {
    // The heading is not counted: 41 entries in filas give 40 rows. The test for an empty list
    // keeps the result from being -1.
    return padre.isValid() || lista_.filas.empty() ? 0 : static_cast<int>(lista_.filas.size()) - 1;
  }
  int columnCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : lista_.columnas; }

  QVariant data(const QModelIndex& i, int rol) const override {
    if (!i.isValid()) return {};
    const bool empleado = i.column() < kColumnasEmpleadoDia;
    switch (rol) {
      case Qt::DisplayRole: {
        // The + 1 steps over the heading, so grid row 0 reads filas[1]. A row shorter than the
        // column count gives blank cells instead of a read past its end.
        const auto& fila = lista_.filas[static_cast<size_t>(i.row()) + 1];
        return static_cast<size_t>(i.column()) < fila.size() ? QStringDeWin1252(fila[static_cast<size_t>(i.column())])
                                                              : QString();
      }
      case Qt::TextAlignmentRole:
        if (i.column() == 0) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        if (empleado) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignCenter);
      case Qt::BackgroundRole:
        // The palette is read at each call, so the employee columns follow a change of colours at
        // the next repaint.
        return empleado ? QVariant(QApplication::palette().color(QPalette::Button)) : QVariant();
      case Qt::ForegroundRole:
        return empleado ? QVariant(QApplication::palette().color(QPalette::ButtonText)) : QVariant();
      default:
        return {};
    }
  }
  QVariant headerData(int seccion, Qt::Orientation o, int rol) const override {
    if (o != Qt::Horizontal) return {};
    if (rol == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    // An empty list has no heading row, so filas[0] must not be touched.
    if (rol != Qt::DisplayRole || lista_.filas.empty()) return {};
    const auto& titulos = lista_.filas[0];
    return static_cast<size_t>(seccion) < titulos.size() ? QStringDeWin1252(titulos[static_cast<size_t>(seccion)])
                                                          : QString();
  }

 private:
  // A reference, so an assignment to the panel's lista_ changes what is read here at once. The
  // panel declares lista_ before modelo_, which makes the list outlive the model.
  const ListaFichadasDia& lista_;
};

PanelXDia::PanelXDia(ContextoMaestrosUi& contexto, QWidget* padre) : QGroupBox(padre), ctx_(contexto) {
  setObjectName(QStringLiteral("PanelXDia"));
  modelo_ = std::make_unique<ModeloListaDia>(lista_);

  auto vista = [this](const char* nombre) {
    auto* v = new QTableView(this);
    v->setObjectName(QString::fromLatin1(nombre));
    v->setModel(modelo_.get());
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 6);
    v->horizontalHeader()->setFixedHeight(Px(300));
    // Keys go to the view that has the focus; the filter lets the panel see Esc before the view
    // does.
    v->installEventFilter(this);
    return v;
  };
  // The employee columns in a view of their own that does not scroll
  // sideways; both views share the rows, the selection and the scrolling.
  fijas_ = vista("GridFDFijas");
  grid_ = vista("GridFD");
  // This must come after both setModel calls, because setModel gives a view a new selection model
  // and setSelectionModel requires one built on the same model.
  fijas_->setSelectionModel(grid_->selectionModel());
  fijas_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fijas_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fijas_->setFocusPolicy(Qt::NoFocus);
  // The two connections mirror each other without looping, since a scroll bar emits valueChanged
  // only when its value really changes.
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, fijas_->verticalScrollBar(), &QScrollBar::setValue);
  connect(fijas_->verticalScrollBar(), &QScrollBar::valueChanged, grid_->verticalScrollBar(), &QScrollBar::setValue);

  procesar_ = new QPushButton(this);
  procesar_->setObjectName(QStringLiteral("ProcesarXDYV"));
  procesar_->setAutoDefault(false);
  connect(procesar_, &QPushButton::clicked, this, &PanelXDia::Procesar);
  elejirDia_ = new QPushButton(QStringLiteral("dd/mm/aaaa"), this);
  elejirDia_->setObjectName(QStringLiteral("ElejirDia"));
  elejirDia_->setAutoDefault(false);
  connect(elejirDia_, &QPushButton::clicked, this, &PanelXDia::ElejirDia);

  // The calendar belongs to no layout, so it can float over the grid where ElejirDia puts it; the
  // filled background keeps the grid from showing through.
  calendario_ = new QCalendarWidget(this);
  calendario_->setObjectName(QStringLiteral("CalenDia"));
  calendario_->setAutoFillBackground(true);
  calendario_->hide();
  connect(calendario_, &QCalendarWidget::clicked, this, &PanelXDia::TomarDia);
  connect(calendario_, &QCalendarWidget::activated, this, &PanelXDia::TomarDia);

  auto* vistas = new QHBoxLayout;
  // Without spacing the two views read as one table. The stretch gives spare width to grid_, as
  // fijas_ gets a fixed width in Mostrar.
  vistas->setSpacing(0);
  vistas->addWidget(fijas_);
  vistas->addWidget(grid_, 1);
  auto* botones = new QHBoxLayout;
  botones->addWidget(procesar_);
  botones->addWidget(elejirDia_);
  botones->addStretch();
  auto* raiz = new QVBoxLayout(this);
  raiz->addLayout(vistas, 1);
  raiz->addLayout(botones);
  Traducir();
  Mostrar();
}

// Defined here because the header only declares ModeloListaDia, and unique_ptr needs the complete
// type to delete it.
PanelXDia::~PanelXDia() = default;

int PanelXDia::Px(int twips) const { return PxDe(*this, twips); }

void PanelXDia::Traducir() { procesar_->setText(TextoVisible(ctx_.Textos()[kTextoProcesar])); }

void PanelXDia::changeEvent(QEvent* e) {
  QGroupBox::changeEvent(e);
  if (e->type() == QEvent::LanguageChange) {
    Traducir();
    // The list's titles come from the text table: the next list speaks the new language.
  }
}

void PanelXDia::Avisar(const std::string& texto) {
  ctx_.entorno.dialogos.MsgBox(texto, Botones::Ok, "", Icono::Ninguno);
}

// Without employees it returns before lista_ or dia_ change, so the earlier list and day stay.
bool PanelXDia::Abrir() {
  const TablaLegajos& legajos = ctx_.maestros.legajos;
  if (legajos.CantLegajos() == 0) {
    Avisar(ctx_.Textos()[kTextoSinLegajos]);
    return false;
  }
  lista_ = ListaSinFichadas(legajos, ctx_.Textos());
  Mostrar();
  const FechaHora ayer = SumarDias(ctx_.entorno.tiempo.Ahora(), -1);
  dia_ = QtDe(ayer);
  // Setting the date from code emits neither clicked nor activated, so TomarDia does not run.
  calendario_->setSelectedDate(dia_);
  elejirDia_->setText(dia_.toString(QStringLiteral("dd/MM/yyyy")));
  calendario_->hide();
  emit ListaArmada();
  return true;
}

void PanelXDia::ElejirDia() {
  // The size must be settled first, because the position below depends on the calendar's height.
  calendario_->adjustSize();
  const QPoint esquina = elejirDia_->mapTo(this, QPoint(elejirDia_->width(), 0));
  // Lines up the bottoms of calendar and button: a button at y 400, 24 high, puts a 200-high
  // calendar at 224. A negative result becomes 0, the panel's top.
  calendario_->move(esquina.x(), std::max(0, esquina.y() + elejirDia_->height() - calendario_->height()));
  calendario_->raise();
  calendario_->show();
  calendario_->setFocus();
}

void PanelXDia::TomarDia(const QDate& fecha) {
  const QDate hoy = QtDe(ctx_.entorno.tiempo.Ahora());
  dia_ = fecha > hoy ? hoy : fecha;
  // Selected again so the calendar also shows the day after a future date was cut back to today.
  // The grid keeps its old list until Procesar runs.
  calendario_->setSelectedDate(dia_);
  calendario_->hide();
  elejirDia_->setText(dia_.toString(QStringLiteral("dd/MM/yyyy")));
  procesar_->setFocus();
}

void PanelXDia::Procesar() {
  // Employees edited and neither applied nor dropped are settled first.
  if (!LegajosResueltos()) return;
  // Checked again after the employees are settled, since Abrir's check may no longer hold.
  if (ctx_.maestros.legajos.CantLegajos() == 0) {
    Avisar(ctx_.Textos()[kTextoSinLegajosProcesar]);
    return;
  }
  {
    // The block ends the cursor's life before the signal and the warning below, so the message box
    // does not open under a wait cursor.
    CursorEspera cursor;
    // Hidden views are not painted between the assignment to lista_ and the reset in Mostrar.
    grid_->hide();
    fijas_->hide();
    PedidoListaDelDia pedido;
    pedido.dia = NumeroDia(dia_.year(), dia_.month(), dia_.day());
    pedido.directorioACU = ctx_.shell.ajustes.DirectorioACU;
    pedido.relojesValidos = GetRelPresentismo(ctx_.shell.ajustes.RelojesPresentismo, ctx_.maestros.anormalidades);
    // Asked at each run, so a value changed since the last list counts. An unset function must not
    // be called, as std::function would throw.
    pedido.valorTLR = valorTLR ? valorTLR() : std::string();
    pedido.valeCodigo = ctx_.shell.ajustes.ValeCodigoFichada != 0;
    pedido.primeraYUltima = ctx_.shell.ajustes.SoloPrimeraYUltima != 0;
    lista_ = ArmarListaDelDia(ctx_.entorno, pedido, ctx_.maestros.legajos, ctx_.Textos());
    Mostrar();
    fijas_->show();
    grid_->show();
    // The employee columns are hidden in grid_, so the current cell goes to the first punch
    // column, and only when such a column and a row exist.
    if (lista_.columnas > kColumnasEmpleadoDia && modelo_->rowCount() > 0) {
      grid_->setCurrentIndex(modelo_->index(0, kColumnasEmpleadoDia));
      grid_->setFocus();
    }
  }
  emit ListaArmada();
  if (!lista_.legible)
    Avisar(TextoInformes(MensajeInformes::DiariosIlegibles, ctx_.Idioma(), lista_.archivo.filename().string()));
}

// Both views hold every column and each hides what the other shows. The reset comes first, because
// the counts and titles below are read through the model.
void PanelXDia::Mostrar() {
  modelo_->Renovar();
  setTitle(QStringDeWin1252(lista_.titulo));
  const int columnas = modelo_->columnCount();
  int anchoFijas = 0;
  for (int c = 0; c < columnas; ++c) {
    const bool empleado = c < kColumnasEmpleadoDia;
    // A punch column is as wide as its title too ("Entrou" in bold over the
    // current cell is wider than a time).
    const QString titulo = modelo_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // The larger width wins: a 44-pixel punch column under a title needing 52 becomes 52.
    const int ancho = std::max(Px(c == 0 ? kAnchoNombre : empleado ? kAnchoNumero : kAnchoFichada),
                               listados::AnchoTitulo(*grid_->horizontalHeader(), titulo));
    fijas_->setColumnHidden(c, !empleado);
    grid_->setColumnHidden(c, empleado);
    fijas_->setColumnWidth(c, ancho);
    grid_->setColumnWidth(c, ancho);
    if (empleado) anchoFijas += ancho;
  }
  // Employee columns of 260, 100 and 100 pixels with a 1-pixel frame give 462, so nothing is left
  // to scroll sideways.
  fijas_->setFixedWidth(anchoFijas + 2 * fijas_->frameWidth());
}

// Esc closes an open calendar first and runs the window's exit command only when none is open.
// Returning true stops the key here, so the window does not handle it a second time.
bool PanelXDia::eventFilter(QObject* objeto, QEvent* e) {
  if ((objeto == grid_ || objeto == fijas_) && e->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    if (calendario_->isVisible()) {
      calendario_->hide();
      return true;
    }
    if (escape) escape();
    return true;
  }
  return QGroupBox::eventFilter(objeto, e);
}

}  // namespace vw
