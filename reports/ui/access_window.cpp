/*
 * Lets the operator choose persons, clocks and a range of date-times, lists the matching punches
 * in a coloured grid and prints them. The constructor builds the widgets and their captions, and
 * the first show fills the lists and the date range. Listar turns the selections into a request
 * whose flags go by list position, so the person list must match the employee table and the clock
 * list must match relojes_. The rows found go into ModeloAccesos, which feeds both the grid and
 * the printout.
 */
#include "reports/ui/access_window.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "app/ui/wait_cursor.h"
#include "masterdata/ui/employees_window.h"
#include "masterdata/ui/master_data_ui.h"
#include "platform/qt/qt_text.h"
#include "reports/access_paper.h"
#include "reports/list_texts.h"
#include "reports/messages.h"
#include "reports/ui/lists_captions.h"

namespace vw {
namespace {

constexpr int kTextoPersona = 655;
constexpr int kTextoAcceso = 657;
constexpr int kTextoFechaYHora = 659;
constexpr int kTextoTodos = 1426;
constexpr int kTextoNinguno = 1427;
constexpr int kTextoFuente = 432;  // "Courier"
constexpr int kTextoTitulo = 1428;


// The value holds blue in the high byte and red in the low one, the reverse of the usual RRGGBB:
// 0x0000FF gives red, 0xFFFF00 cyan and 0x00FFFF yellow.
QColor Rgb(unsigned bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Seconds are dropped here and set to zero on the way back in FechaDe, so both ends of the range
// fall on whole minutes.
QDateTime QtDe(const FechaHora& f) {
  return QDateTime(QDate(f.anio, f.mes, f.dia), QTime(f.hora, f.minuto));
}
FechaHora FechaDe(const QDateTime& d) {
  return FechaHora{d.date().year(), d.date().month(), d.date().day(), d.time().hour(), d.time().minute(), 0};
}

}  // namespace

// The grid's rows: the listing and, always last, one empty row.
class ModeloAccesos : public QAbstractTableModel {
 public:
  // The text table is held by reference and must outlive the model; headings are looked up at each
  // request, so a change of language needs no copy refreshed.
  explicit ModeloAccesos(const TablaTextos& textos) : textos_(textos) {}

  // The reset makes attached views discard their indexes and row count, which may no longer fit
  // the new rows.
  void Fijar(std::vector<FilaAcceso> filas) {
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
  }
  const std::vector<FilaAcceso>& Filas() const { return filas_; }

  // A valid parent has no children because the table is flat. With nothing listed the count is
  // still 1, the empty row.
  int rowCount(const QModelIndex& padre = {}) const override {
    return padre.isValid() ? 0 : static_cast<int>(filas_.size()) + 1;
  }
  int columnCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : 5; }

  QVariant data(const QModelIndex& i, int rol) const override {
    // The extra last row has no entry in filas_, so it leaves here with no text or colour; without
    // this check it would read past the end.
    if (!i.isValid() || static_cast<size_t>(i.row()) >= filas_.size()) return {};
    const FilaAcceso& f = filas_[static_cast<size_t>(i.row())];
    switch (rol) {
      case Qt::DisplayRole:
        switch (i.column()) {
          case 0: return QStringDeWin1252(f.persona);
          case 1: return QStringDeWin1252(f.acceso);
          case 2: return QStringDeWin1252(f.fechaHora);
          case 3: return QStringDeWin1252(f.clave);
          default: return QStringDeWin1252(f.codigo);
        }
      case Qt::TextAlignmentRole:
        return QVariant::fromValue((i.column() == 0 || i.column() == 1 ? Qt::AlignLeft : Qt::AlignHCenter) |
                                   Qt::AlignVCenter);
      case Qt::BackgroundRole:
        if (i.column() != 0) return {};
        switch (f.color) {
          case ColorAcceso::Paso: return Rgb(0xFFFF00);
          case ColorAcceso::Rechazo: return Rgb(0x0000FF);
          case ColorAcceso::Aviso: return Rgb(0x00FFFF);
          // No value means the grid's own background shows through, and the text colour is left
          // alone for the same reason.
          case ColorAcceso::Grilla: return {};
        }
        return {};
      case Qt::ForegroundRole:
        if (i.column() != 0 || f.color == ColorAcceso::Grilla) return {};
        return f.color == ColorAcceso::Rechazo ? QColor(Qt::white) : QColor(Qt::black);
      default:
        return {};
    }
  }

  // Column 3 falls to the empty default heading; Preparar hides that column.
  QVariant headerData(int seccion, Qt::Orientation o, int rol) const override {
    if (o != Qt::Horizontal) return {};
    if (rol == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    if (rol != Qt::DisplayRole) return {};
    switch (seccion) {
      case 0: return QStringDeWin1252(textos_[kTextoPersona]);
      case 1: return QStringDeWin1252(textos_[kTextoAcceso]);
      case 2: return QStringDeWin1252(textos_[kTextoFechaYHora]);
      case 4: return QStringLiteral("Cod");
      default: return QString();
    }
  }

  // The headings are not stored, so the view must be told to ask for them again once the texts
  // change.
  void Titulos() { emit headerDataChanged(Qt::Horizontal, 0, 4); }

 private:
  const TablaTextos& textos_;
  std::vector<FilaAcceso> filas_;
};

// Construir has to come before TraducirCtrlList, which calls into the model made there. Closing
// deletes the window, so a later opening starts with a new one and fresh selections.
VentanaCtrlList::VentanaCtrlList(ContextoListadosUi& contexto, ServicioImpresion& impresion, QWidget* padre)
    : QWidget(padre, Qt::Window), ctx_(contexto), impresion_(impresion) {
  setObjectName(kVentanaCtrlList);
  setAttribute(Qt::WA_DeleteOnClose);
  MarcarVentana(*this, contexto);
  RegistrarTitulosListas(ctx_.titulos);
  Construir();
  TraducirCtrlList();
  resize(Px(10800), Px(7800));
  // Esc closes it, as every window of the program closes.
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(esc, &QShortcut::activated, this, &VentanaCtrlList::Salir);
}

// Defined here, where ModeloAccesos is a complete type, because the unique_ptr member cannot
// delete the type the header only declares.
VentanaCtrlList::~VentanaCtrlList() = default;

int VentanaCtrlList::Px(int twips) const { return PxDe(*this, twips); }

const std::vector<FilaAcceso>& VentanaCtrlList::Filas() const { return modelo_->Filas(); }

void VentanaCtrlList::Construir() {
  auto marco = [this](const char* nombre) {
    auto* g = new QGroupBox(this);
    g->setObjectName(QString::fromLatin1(nombre));
    return g;
  };
  auto lista = [](QGroupBox* g, const char* nombre, const QColor& fondo) {
    auto* l = new QListWidget(g);
    l->setObjectName(QString::fromLatin1(nombre));
    // A click toggles an entry.
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    QPalette paleta = l->palette();
    paleta.setColor(QPalette::Base, fondo);
    l->setPalette(paleta);
    return l;
  };
  auto boton = [](QWidget* padre, const char* nombre) {
    auto* b = new QPushButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    return b;
  };

  auto* frPersonas = marco("FrPersonas");
  perList_ = lista(frPersonas, "PerList", Rgb(0xC0E0FF));
  todos_[0] = boton(frPersonas, "Todos0");
  auto* capaPersonas = new QVBoxLayout(frPersonas);
  capaPersonas->addWidget(perList_, 1);
  capaPersonas->addWidget(todos_[0]);

  auto* frAccesos = marco("FrAccesos");
  accesos_ = lista(frAccesos, "Accesos", QApplication::palette().color(QPalette::ToolTipBase));
  todos_[1] = boton(frAccesos, "Todos1");
  auto* capaAccesos = new QVBoxLayout(frAccesos);
  capaAccesos->addWidget(accesos_, 1);
  capaAccesos->addWidget(todos_[1]);
  connect(todos_[0], &QPushButton::clicked, this, [this] { Todos(0); });
  connect(todos_[1], &QPushButton::clicked, this, [this] { Todos(1); });

  // The edit is passed as a reference to the member pointer, so the call itself fills desde_ or
  // hasta_ and returns the frame for the layout.
  auto picker = [&](const char* marcoNombre, const char* nombre, QDateTimeEdit*& edit) {
    auto* g = marco(marcoNombre);
    edit = new QDateTimeEdit(g);
    edit->setObjectName(QString::fromLatin1(nombre));
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    edit->setCalendarPopup(true);
    auto* capa = new QVBoxLayout(g);
    capa->addWidget(edit);
    return g;
  };
  auto* frDesde = picker("FrDesde", "Almanaque0", desde_);
  auto* frHasta = picker("FrHasta", "Almanaque1", hasta_);

  // The model has no Qt parent: modelo_ alone owns it, and the grid merely points at it.
  modelo_ = std::make_unique<ModeloAccesos>(ctx_.Textos());
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->setModel(modelo_.get());
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  QPalette paleta = grid_->palette();
  paleta.setColor(QPalette::Base, Rgb(0xFFFFC0));
  grid_->setPalette(paleta);

  auto* listar = boton(this, "Listar");
  auto* imprimir = boton(this, "Imprimir");
  auto* salir = boton(this, "Salir");
  connect(listar, &QPushButton::clicked, this, &VentanaCtrlList::Listar);
  connect(imprimir, &QPushButton::clicked, this, &VentanaCtrlList::Imprimir);
  connect(salir, &QPushButton::clicked, this, &VentanaCtrlList::Salir);

  auto* arriba = new QHBoxLayout;
  arriba->addWidget(frPersonas, 3);
  arriba->addWidget(frAccesos, 2);
  auto* fechas = new QVBoxLayout;
  fechas->addWidget(frDesde);
  fechas->addWidget(frHasta);
  fechas->addStretch();
  fechas->addWidget(listar);
  fechas->addWidget(imprimir);
  fechas->addWidget(salir);
  arriba->addLayout(fechas);
  auto* raiz = new QVBoxLayout(this);
  raiz->addLayout(arriba, 2);
  raiz->addWidget(grid_, 3);
}

void VentanaCtrlList::TraducirCtrlList() {
  TraducirVentana(*this, ctx_);
  // The text carries the menu's accelerator mark; a title shows none.
  setWindowTitle(TextoVisible(ctx_.Textos()[kTextoTitulo]).remove(QLatin1Char('&')));
  modelo_->Titulos();
}

// Captions are redone while the window stays open; its rows and selections are not rebuilt here.
void VentanaCtrlList::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::LanguageChange) TraducirCtrlList();
}

void VentanaCtrlList::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Show events also come when a hidden window returns. Only the first one prepares it, so the
  // operator's selections and dates survive the later ones.
  if (!activado_) Preparar();
}

void VentanaCtrlList::Preparar() {
  activado_ = true;
  perList_->clear();
  LlenarPersonas();
  // The clocks are stored in the order they are added to the list, because Listar passes relojes_
  // together with flags taken by list position.
  relojes_ = RelojesDeAcceso(ctx_.relojes);
  accesos_->clear();
  for (const RelojAcceso& r : relojes_) accesos_->addItem(QStringDeWin1252(r.ubicacion));

  // The range offered runs from today's midnight to the current minute: opened at 14:35:20, it
  // shows 00:00 to 14:35.
  FechaHora ahora = ctx_.entorno.tiempo.Ahora();
  ahora.segundo = 0;
  desde_->setDateTime(QtDe(FechaHora{ahora.anio, ahora.mes, ahora.dia, 0, 0, 0}));
  hasta_->setDateTime(QtDe(ahora));

  auto* encabezado = grid_->horizontalHeader();
  encabezado->setSectionResizeMode(QHeaderView::Interactive);
  grid_->setColumnWidth(0, Px(2400));
  grid_->setColumnWidth(1, Px(1800));
  grid_->setColumnWidth(4, Px(600));
  grid_->setColumnHidden(3, true);
  // Stretch comes after the call that makes every column Interactive, which would otherwise undo
  // it. The date column then takes the width the others leave.
  encabezado->setSectionResizeMode(2, QHeaderView::Stretch);
}

// Employee rows count from 1 and list items from 0, so item i names row i + 1. Nobody is skipped,
// since Listar relies on this match.
void VentanaCtrlList::LlenarPersonas() {
  const auto& legajos = ctx_.maestros.legajos;
  QStringList nombres;
  for (int r = 1; r <= legajos.CantLegajos(); ++r) nombres << QStringDeWin1252(legajos[r].Nombre);
  QStringList antes;
  QSet<QString> elegidos;
  for (int i = 0; i < perList_->count(); ++i) {
    antes << perList_->item(i)->text();
    if (perList_->item(i)->isSelected()) elegidos.insert(perList_->item(i)->text());
  }
  // An unchanged list is left alone, selection included.
  if (nombres == antes) return;
  perList_->clear();
  perList_->addItems(nombres);
  // The selection is restored by name. Someone renamed comes back unselected, and if two employees
  // share a name, choosing one selects both after a rebuild.
  for (int i = 0; i < perList_->count(); ++i) perList_->item(i)->setSelected(elegidos.contains(perList_->item(i)->text()));
}

// The result has one flag per item, in list order, and is all false when nothing is chosen.
std::vector<bool> VentanaCtrlList::Elegidos(const QListWidget* lista) const {
  std::vector<bool> v(static_cast<size_t>(lista->count()));
  for (int i = 0; i < lista->count(); ++i) v[static_cast<size_t>(i)] = lista->item(i)->isSelected();
  return v;
}

void VentanaCtrlList::Todos(int indice) {
  QPushButton* boton = todos_[indice];
  QListWidget* lista = indice == 0 ? perList_ : accesos_;
  const auto& textos = ctx_.Textos();
  const AccionTodos a = TodosClick(Win1252DeQString(boton->text()), textos[kTextoTodos], textos[kTextoNinguno]);
  if (!a.cambia) return;
  for (int i = 0; i < lista->count(); ++i) lista->item(i)->setSelected(a.seleccionar);
  boton->setText(QStringDeWin1252(a.titulo));
}

void VentanaCtrlList::Listar() {
  // Employees edited and neither applied nor dropped are settled first; the
  // person list then names the table's rows as they stand.
  if (!LegajosResueltos()) return;
  // This must run before Elegidos reads the list. An employee added or removed since the last fill
  // would otherwise shift the flags onto the wrong persons.
  LlenarPersonas();
  PedidoAccesos pedido;
  pedido.directorioACU = ctx_.shell.ajustes.DirectorioACU;
  pedido.desde = FechaDe(desde_->dateTime());
  pedido.hasta = FechaDe(hasta_->dateTime());
  pedido.personas = Elegidos(perList_);
  pedido.accesos = Elegidos(accesos_);
  pedido.textoMovimiento = TextoLista(TextoListas::MovimientoDetectado, ctx_.Idioma());
  pedido.textoPulsador = TextoLista(TextoListas::AperturaPorPulsador, ctx_.Idioma());
  ListadoAccesos listado;
  {
    // The block ends the wait cursor before any message box below appears.
    CursorEspera cursor;
    grid_->hide();
    listado = ListarAccesos(ctx_.entorno, pedido, ctx_.maestros.legajos, relojes_);
    // Only the rows are moved out; the unreadable file names stay in listado for the message that
    // follows.
    modelo_->Fijar(std::move(listado.filas));
    grid_->show();
    grid_->setFocus();
  }
  // Files that could not be read do not cancel the listing: the rows found are already in the
  // grid, and one message names all those files, separated by commas.
  if (!listado.ilegibles.empty()) {
    std::string nombres;
    for (const auto& r : listado.ilegibles) nombres += (nombres.empty() ? "" : ", ") + r.filename().string();
    ctx_.entorno.dialogos.MsgBox(TextoInformes(MensajeInformes::DiariosIlegibles, ctx_.Idioma(), nombres), Botones::Ok,
                              "", Icono::Exclamacion);
  }
}

void VentanaCtrlList::Imprimir() {
  const auto& textos = ctx_.Textos();
  // Headings, rows and font are copied into the drawing function, so a new listing or a change of
  // language does not alter a preview already open.
  const std::array<std::string, 3> encabezados{textos[kTextoPersona], textos[kTextoAcceso], textos[kTextoFechaYHora]};
  // The preview holds nobody, and draws the rows listed now for as long as
  // it is up.
  impresion_.Imprimir(
      Win1252DeQString(windowTitle()),
      [filas = modelo_->Filas(), encabezados, fuente = textos[kTextoFuente]](Impresora& impresora) {
        ImprimirAccesos(filas, encabezados, fuente, impresora);
      },
      vida_.Mientras([this](ResultadoImpresion r) {
        // The callback uses this window, which may be closed while the preview is up; going
        // through vida_ ties it to the window's life. Any ending other than a failure is silent.
        if (r.fin == FinImpresion::Fallida)
          ctx_.entorno.dialogos.MsgBox(TextoInformes(MensajeInformes::ImpresionFallida, ctx_.Idioma(), r.motivo),
                                       Botones::Ok, "", Icono::Exclamacion);
      }));
}

void VentanaCtrlList::Salir() { close(); }

// The master data is secured first because showing a new window reads the employee table straight
// away. A window already open is reused with its selections and keeps the printing service it was
// built with.
VentanaCtrlList* AbrirCtrlList(ContextoListadosUi& contexto, ServicioImpresion& impresion) {
  AsegurarDatosMaestros(contexto);
  if (auto* v = VentanaDeTipo<VentanaCtrlList>()) {
    v->show();
    v->raise();
    v->activateWindow();
    return v;
  }
  // Without a parent, the window is freed by its delete-on-close attribute, so the returned
  // pointer must not be used once it has closed.
  auto* v = new VentanaCtrlList(contexto, impresion);
  v->show();
  v->raise();
  v->activateWindow();
  return v;
}

}  // namespace vw
