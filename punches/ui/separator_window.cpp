/*
 * Builds one dialog that, by its mode, either runs a split of punches once and shows its progress,
 * or edits which cards go to which company's output file. In the editor the two grids are the only
 * copy of the data: CargarArchivo fills them at the first showing and Aplicar_Click reads them
 * back to write the file. The enabled state of the Aplicar button is the record of unsaved
 * changes: edits set it through Cambio, a successful write clears it and PuedeCerrar reads it.
 * Grid2 ends in one empty row for new cards, which sorting and adding ranges count on. Closing
 * goes through closeEvent, where separando_ and cerrando_ decide whether it is refused, asked
 * about or let through.
 */
#include "punches/ui/separator_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <memory>

#include "app/ui/box_over_view.h"
#include "app/ui/captions.h"
#include "app/ui/progress_bar.h"
#include "app/ui/shown_by_itself.h"
#include "app/ui/wait_cursor.h"
#include "core/wait_questions.h"
#include "core/waits.h"
#include "platform/program_folder.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"
#include "platform/text_file.h"
#include "punches/capture_line.h"
#include "punches/punch_separator_file.h"

namespace vw {
namespace {

// These are positions in ctx_.Textos(), not texts, so the same constant gives the wording of
// whichever language is current.
constexpr int kTextoTitulo = 1288;
constexpr int kTextoOrdenarPorTarjeta = 287;
constexpr int kTextoOrdenarPorArchivo = 291;
constexpr int kTextoAceptar = 1225;
constexpr int kTextoCancelar = 1213;
constexpr int kTextoAplicar = 1314;
constexpr int kTextoEmpresa = 272;
constexpr int kTextoArchivo = 396;
constexpr int kTextoTarjeta = 1110;
constexpr int kTextoArchivosFichadas = 282;
constexpr int kTextoIngreseEmpresa = 284;
constexpr int kTextoSeleccioneEmpresa = 285;
constexpr int kTextoRangoGrande = 286;
constexpr int kTextoModificaciones = 102;
constexpr int kTextoAtencion = 434;
constexpr int kTextoSinSeparacion = 1292;
constexpr double kSegundosAntesDeSeparar = 1;
constexpr int kColumnaTarjeta = 0;
// The mark is stored as the cell's own text: FijarFila writes it and Marcada compares with it, so
// both must use this constant.
const QString kMarca = QStringLiteral("X");

// The values index the rows of kFijos, so both lists must keep the same order.
enum TextoFijo { kSinEmpresa, kNoSeparadas, kNoGrabado, kSeparadas };
// One row per message, one column per language: Spanish, Portuguese, English. The bytes are
// Windows-1252. Some literals are cut in two because a hex escape takes every hex digit that
// follows, and the "e" of "es" would be read as part of it.
const std::array<std::array<const char*, 3>, 4> kFijos{{
    {"Fichadas sin empresa: ", "Marca\xE7\xF5" "es sem empresa: ", "Punches without company: "},
    {"No se separaron las fichadas: ", "As marca\xE7\xF5" "es n\xE3o foram separadas: ",
     "The punches were not split: "},
    {"No se pudo grabar ", "N\xE3o foi poss\xEDvel gravar ", "Could not write "},
    {"Fichadas separadas", "Marca\xE7\xF5" "es separadas", "Punches split"},
}};

// Cards compare by numeric value: fewer digits first, then digit by digit.
bool MenorTarjeta(const std::string& a, const std::string& b) {
  // Length decides before the text does, since plain text order would put "10" ahead of "9"; at
  // equal length text order and numeric order agree.
  const std::string x = ValorTarjeta(a), y = ValorTarjeta(b);
  return x.size() != y.size() ? x.size() < y.size() : x < y;
}

// A copy of one Grid2 row for sorting, detached from the cell items because FijarFila replaces
// those while the sorted rows are written back. marcas[0] stands for company 1.
struct FilaTarjeta {
  QString tarjeta;
  std::array<bool, kMaxEmpresasSeparacion> marcas{};
};

}  // namespace

// Each row ties a widget's object name, or a grid's name and column, to a text position; the names
// must match those set in Armar. The empty name is the window's own title.
std::vector<FilaTitulo> FilasTitulosSeparado() {
  return {
      Titulo("", kTextoTitulo),
      Titulo("Ordenar", kTextoOrdenarPorTarjeta),
      Titulo("Aceptar", kTextoAceptar),
      Titulo("Cancelar", kTextoCancelar),
      Titulo("Aplicar", kTextoAplicar),
      Encabezado("Grid1", 0, {Slot(kTextoEmpresa)}),
      Encabezado("Grid1", 1, {Slot(kTextoArchivo)}),
      Encabezado("Grid2", 0, {Slot(kTextoTarjeta)}),
  };
}

// Every window built calls this, so rows already registered under the name are left alone instead
// of being added twice.
void RegistrarTitulosSeparado(RegistroTitulos& registro) {
  if (registro.Filas(kVentanaSeparado).empty()) registro.Registrar(kVentanaSeparado, FilasTitulosSeparado());
}

// The shared constructor has finished before pedido_ and serie_ are set here, so nothing it calls
// may read them. The serial is taken from the member because the parameter has been moved from.
VentanaSeparado::VentanaSeparado(ContextoUi& contexto, EstadoSeparador& estado, PedidoSeparacion pedido,
                                 QWidget* padre)
    : VentanaSeparado(contexto, estado, 0, padre) {
  pedido_ = std::move(pedido);
  serie_ = pedido_.serie;
}

VentanaSeparado::VentanaSeparado(ContextoUi& contexto, EstadoSeparador& estado, std::string serie,
                                 QWidget* padre)
    : VentanaSeparado(contexto, estado, 1, padre) {
  serie_ = std::move(serie);
}

// Armar must come before TraducirSeparado, which reads the grid header and the buttons. The window
// deletes itself when closed, so a caller that keeps a pointer across a close needs a QPointer.
VentanaSeparado::VentanaSeparado(ContextoUi& contexto, EstadoSeparador& estado, int modo, QWidget* padre)
    : QDialog(padre), ctx_(contexto), estadoSep_(estado), modo_(modo) {
  setObjectName(kVentanaSeparado);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  RegistrarTitulosSeparado(ctx_.titulos);
  Armar();
  // Loaded only for its captions ("CL") or for a use: the captions either way.
  TraducirSeparado();
}

// A twip is 1/1440 inch: at 96 dpi, Px(720) is 720 * 96 / 1440 = 48 pixels. The integer division
// drops any fraction.
int VentanaSeparado::Px(int twips) const { return twips * logicalDpiX() / 1440; }

// A negative language number falls back to the first column, Spanish. An index or language beyond
// the table throws from at().
std::string VentanaSeparado::Fijo(int indice) const {
  const int idioma = ctx_.Idioma() < 0 ? 0 : ctx_.Idioma();
  return kFijos.at(static_cast<size_t>(indice)).at(static_cast<size_t>(idioma));
}

void VentanaSeparado::Armar() {
  grid1_ = new QTableWidget(kMaxEmpresasSeparacion, 2, this);
  grid1_->setObjectName(QStringLiteral("Grid1"));
  grid1_->verticalHeader()->hide();
  grid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid1_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid1_->horizontalHeader()->setStretchLastSection(true);
  grid1_->horizontalHeader()->setHighlightSections(false);
  grid1_->setColumnWidth(0, Px(720));
  for (int c = 0; c < 2; ++c) {
    auto* cabecera = new QTableWidgetItem;
    cabecera->setTextAlignment(c == 0 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    grid1_->setHorizontalHeaderItem(c, cabecera);
  }
  // Both cells of every company row get an item here, which is why later code uses
  // grid1_->item(fila, 1) without a null test. Grid2 has no such promise: its empty last row may
  // hold no items.
  for (int f = 0; f < kMaxEmpresasSeparacion; ++f) {
    auto* numero = new QTableWidgetItem(QString::number(f + 1));
    numero->setTextAlignment(Qt::AlignCenter);
    grid1_->setItem(f, 0, numero);
    auto* ruta = new QTableWidgetItem;
    ruta->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid1_->setItem(f, 1, ruta);
  }
  // Header, all company rows and the frame add up to the exact height, so this grid shows every
  // company without scrolling.
  grid1_->setFixedHeight(grid1_->horizontalHeader()->sizeHint().height() +
                         kMaxEmpresasSeparacion * grid1_->verticalHeader()->defaultSectionSize() +
                         2 * grid1_->frameWidth());
  grid1_->installEventFilter(this);
  connect(grid1_, &QTableWidget::cellClicked, this, &VentanaSeparado::Grid1_Click);
  connect(grid1_, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) { ElegirArchivo(fila); });

  grid2_ = new QTableWidget(1, 1 + kMaxEmpresasSeparacion, this);
  grid2_->setObjectName(QStringLiteral("Grid2"));
  grid2_->verticalHeader()->hide();
  grid2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid2_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid2_->horizontalHeader()->setHighlightSections(false);
  grid2_->setColumnWidth(kColumnaTarjeta, Px(1140));
  auto* cabeceraTarjeta = new QTableWidgetItem;
  cabeceraTarjeta->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid2_->setHorizontalHeaderItem(kColumnaTarjeta, cabeceraTarjeta);
  for (int e = 1; e <= kMaxEmpresasSeparacion; ++e) {
    auto* cabecera = new QTableWidgetItem(QString::number(e));
    cabecera->setTextAlignment(Qt::AlignCenter);
    grid2_->setHorizontalHeaderItem(e, cabecera);
    grid2_->horizontalHeader()->setSectionResizeMode(e, QHeaderView::Stretch);
  }
  grid2_->installEventFilter(this);
  connect(grid2_, &QTableWidget::cellClicked, this, &VentanaSeparado::Grid2_Click);

  // The card box is a child of the viewport because visualRect, which places it in MostrarInCard,
  // gives viewport coordinates.
  inCard_ = new QLineEdit(grid2_->viewport());
  inCard_->setObjectName(QStringLiteral("InCard"));
  inCard_->setAlignment(Qt::AlignRight);
  inCard_->hide();
  inCard_->installEventFilter(this);
  new CajaSobreVista(*inCard_, *grid2_);

  auto hacerBoton = [this](const char* nombre) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(nombre));
    // Without this, a dialog's push button can become the default one and be pressed by Enter, a
    // key the grids and the card box use themselves.
    b->setAutoDefault(false);
    return b;
  };
  ordenar_ = hacerBoton("Ordenar");
  aplicar_ = hacerBoton("Aplicar");
  cancelar_ = hacerBoton("Cancelar");
  aceptar_ = hacerBoton("Aceptar");
  // Disabled means nothing to save; this state is tested as the unsaved-changes flag, so enable
  // the button through Cambio only when the data has changed.
  aplicar_->setEnabled(false);
  connect(ordenar_, &QPushButton::clicked, this, &VentanaSeparado::Ordenar_Click);
  connect(aplicar_, &QPushButton::clicked, this, [this] { Aplicar_Click(); });
  connect(cancelar_, &QPushButton::clicked, this, &VentanaSeparado::Cancelar_Click);
  connect(aceptar_, &QPushButton::clicked, this, &VentanaSeparado::Aceptar_Click);

  fpSepa_ = new BarraProgreso(this);
  fpSepa_->setObjectName(QStringLiteral("FpSepa"));
  fpSepa_->setRange(0, 100);
  fpSepa_->setValue(0);
  estado_ = new QLabel(this);
  estado_->setObjectName(QStringLiteral("Estado"));
  estado_->setWordWrap(true);

  auto* botones = new QHBoxLayout;
  botones->addWidget(ordenar_);
  botones->addStretch();
  botones->addWidget(aplicar_);
  botones->addWidget(cancelar_);
  botones->addWidget(aceptar_);
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(grid1_);
  raiz->addWidget(grid2_, 1);
  raiz->addWidget(fpSepa_);
  raiz->addWidget(estado_);
  raiz->addLayout(botones);

  setFixedWidth(Px(6600));
  if (modo_ == 0) {
    // A progress display only: no grid, no button that could end the run.
    grid1_->hide();
    grid2_->hide();
    ordenar_->hide();
    for (QPushButton* b : {aplicar_, aceptar_, cancelar_}) b->setEnabled(false);
    setFixedHeight(Px(1770));
  } else {
    fpSepa_->hide();
    estado_->hide();
    setFixedHeight(Px(6540));
  }
}

// Runs at construction and again at each language change, so it must leave the data and the sort
// state as they are.
void VentanaSeparado::TraducirSeparado() {
  TraducirVentana(*this, ctx_);
  // The number column is as wide as its header in every language.
  const QString empresa = grid1_->horizontalHeaderItem(0)->text();
  // At 96 dpi the column is at least 48 pixels, or the header text plus 12 when that is wider.
  grid1_->setColumnWidth(0, std::max(Px(720), grid1_->horizontalHeader()->fontMetrics().horizontalAdvance(empresa) + Px(180)));
  // The registered caption row always gives the card-order text, so the caption that fits
  // porArchivo_ is put back after every translation.
  ordenar_->setText(TextoVisible(ctx_.Textos()[porArchivo_ ? kTextoOrdenarPorArchivo : kTextoOrdenarPorTarjeta]));
}

void VentanaSeparado::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::LanguageChange) TraducirSeparado();
}

void VentanaSeparado::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A window can be shown more than once before it closes; without this test a second showing
  // would load the file again over edits not yet applied.
  if (activada_) return;
  activada_ = true;
  if (modo_ == 0) {
    // The zero timer lets the showing finish before the split begins. When SepararConVentana calls
    // Separar itself, this later call finds the split running or done and returns.
    QTimer::singleShot(0, this, &VentanaSeparado::Separar);
  } else {
    ArmarEditor();
  }
}

// The guard makes the split run once per window, whether the direct call or the timer of showEvent
// gets here first. While separando_ is set closeEvent refuses every close, so the window stays
// until the result is stored.
void VentanaSeparado::Separar() {
  if (modo_ != 0 || resultado_ || separando_) return;
  separando_ = true;
  {
    // The block ends the wait cursor before the outcome is written in the label.
    CursorEspera cursor;
    Esperar(ctx_.entorno.tiempo, ctx_.entorno.bomba, ctx_.espera, kSegundosAntesDeSeparar);
    fpSepa_->setValue(0);
    resultado_ = SepararFichadas(ctx_.entorno, pedido_, [this](int v) { fpSepa_->setValue(v); });
  }
  const ResultadoSeparacion& r = *resultado_;
  std::string texto;
  // The order matters: a missing separation file has its own text and is tested before the general
  // failure. A split that succeeded but left 3 lines without a company shows "Fichadas sin
  // empresa: 3 -> " and the file that holds them.
  if (r.estado == EstadoSeparacion::SinArchivoSeparacion) texto = ctx_.Textos()[kTextoSinSeparacion];
  else if (!r.ok) texto = Fijo(kNoSeparadas) + r.motivo;
  else if (r.lineasSinEmpresa > 0)
    texto = Fijo(kSinEmpresa) + std::to_string(r.lineasSinEmpresa) + " -> " + r.archivoSinEmpresa.string();
  else texto = Fijo(kSeparadas);
  estado_->setText(TextoVisible(texto));
  separando_ = false;
  estadoSep_.SeparacionTerminada = true;
}

// Aplicar is disabled after the loading, so the window opens with no pending change. The focus
// lands on the first company's path, where Enter opens the file choice.
void VentanaSeparado::ArmarEditor() {
  grid2_->setCurrentCell(-1, -1);
  CargarArchivo();
  aceptar_->setEnabled(true);
  cancelar_->setEnabled(true);
  aplicar_->setEnabled(false);
  grid1_->setFocus();
  grid1_->setCurrentCell(0, 1);
}

// Rebuilds Grid2 from the separation file; with no file it leaves a single empty row. A company
// line followed by cards 12 and 34, then another followed by 56, gives rows 12 and 34 marked in
// column 1, 56 in column 2, and the empty row. Cards ahead of any company line go to company 1.
void VentanaSeparado::CargarArchivo() {
  grid2_->setRowCount(1);
  for (int c = 0; c <= kMaxEmpresasSeparacion; ++c) grid2_->setItem(0, c, nullptr);
  const auto lineas = LeerLineas(ctx_.entorno.Archivo(NombreArchivoSeparacion(serie_)));
  if (!lineas) return;
  int empresa = 1;      // the company line to come
  int columna = 1;      // the company of the card lines that follow
  int fila = 0;         // the card row to come
  for (const auto& l : *lineas) {
    if (l.starts_with(kMarcaEmpresaSeparacion)) {
      // Only four companies take part in a split; later ones are not shown.
      columna = empresa <= kMaxEmpresasSeparacion ? empresa : 0;
      if (columna != 0) grid1_->item(empresa - 1, 1)->setText(QStringDeWin1252(Trim(Mid(l, 6))));
      ++empresa;
      continue;
    }
    const std::string tarjeta = Trim(l);
    if (columna == 0 || tarjeta.empty()) continue;
    // Row fila is about to be filled and one more stays empty after it: the first card, at fila 0,
    // makes the grid two rows long.
    grid2_->setRowCount(fila + 2);
    FijarFila(fila, tarjeta, columna);
    ++fila;
  }
}

// A cell without an item reads as an empty card, which is how the last row is recognised.
std::string VentanaSeparado::Tarjeta(int fila) const {
  const QTableWidgetItem* i = grid2_->item(fila, kColumnaTarjeta);
  return i ? Win1252DeQString(i->text()) : std::string();
}

bool VentanaSeparado::Marcada(int fila, int empresa) const {
  const QTableWidgetItem* i = grid2_->item(fila, empresa);
  return i && i->text() == kMarca;
}

// Replaces the whole row, so at most one company stays marked; empresa 0 leaves it unmarked. The
// row must exist. The grid owns the new items and deletes the old ones, so an item pointer taken
// before this call is no longer valid.
void VentanaSeparado::FijarFila(int fila, const std::string& tarjeta, int empresa) {
  auto* t = new QTableWidgetItem(QStringDeWin1252(tarjeta));
  t->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid2_->setItem(fila, kColumnaTarjeta, t);
  for (int e = 1; e <= kMaxEmpresasSeparacion; ++e) {
    auto* m = new QTableWidgetItem(e == empresa ? kMarca : QString());
    m->setTextAlignment(Qt::AlignCenter);
    grid2_->setItem(fila, e, m);
  }
}

// With 5 rows and a card in the last, ultima is 4 and the grid grows to 6. With no rows at all,
// ultima is -1 and one row is made.
void VentanaSeparado::AcomodarGrid2() {
  const int ultima = grid2_->rowCount() - 1;
  if (ultima < 0 || !Tarjeta(ultima).empty()) grid2_->setRowCount(ultima + 2);
}

// Every edit of paths, cards or marks must end here; otherwise Aceptar closes without writing and
// a close asks nothing.
void VentanaSeparado::Cambio() { aplicar_->setEnabled(true); }

// A click on an empty path asks for the file. On a filled one it only switches the alignment
// between left and right, which is not a change to save.
void VentanaSeparado::Grid1_Click(int fila, int columna) {
  if (columna != 1) return;
  QTableWidgetItem* i = grid1_->item(fila, 1);
  if (i->text().isEmpty()) {
    ElegirArchivo(fila);
    return;
  }
  // A long path can be read from its end.
  const bool izquierda = i->textAlignment() & Qt::AlignLeft;
  i->setTextAlignment((izquierda ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

// The answer comes through a callback, so the row travels by value and does not depend on the
// current cell. Cancelling or an empty answer leaves the path as it was.
void VentanaSeparado::ElegirArchivo(int fila) {
  if (fila < 0 || fila >= kMaxEmpresasSeparacion) return;
  QTableWidgetItem* i = grid1_->item(fila, 1);
  PedidoArchivo pedido;
  pedido.titulo = ctx_.Textos()[kTextoArchivosFichadas];
  pedido.filtro = ctx_.Textos()[kTextoArchivosFichadas] + "|*.*";
  pedido.carpetaInicial = ctx_.entorno.carpeta.string();
  pedido.nombreInicial = Win1252DeQString(i->text());
  // Asked in a box that holds nobody (a session may be streaming
  // underneath); the file goes to the company's row it was asked for.
  ctx_.entorno.dialogos.ElegirArchivoAbrir(pedido, vida_.Mientras([this, fila](std::optional<std::string> elegido) {
    if (!elegido || elegido->empty()) return;
    grid1_->item(fila, 1)->setText(QStringDeWin1252(*elegido));
    Cambio();
  }));
}

void VentanaSeparado::Grid2_Click(int fila, int columna) {
  if (columna == kColumnaTarjeta) MostrarInCard(fila);
  else Marcar(fila, columna);
}

// Places the card box over the cell and remembers its row in filaInCard_, which InCard_Enter uses
// later. The box is shown before it asks for the focus, as a hidden widget cannot take it at once.
void VentanaSeparado::MostrarInCard(int fila) {
  if (fila < 0 || fila >= grid2_->rowCount()) return;
  filaInCard_ = fila;
  grid2_->setCurrentCell(fila, kColumnaTarjeta);
  const QModelIndex indice = grid2_->model()->index(fila, kColumnaTarjeta);
  inCard_->setGeometry(grid2_->visualRect(indice));
  inCard_->setText(QStringDeWin1252(Tarjeta(fila)));
  inCard_->show();
  inCard_->selectAll();
  inCard_->setFocus();
}

// Moves the row's mark to another company. Clicking the company already marked does nothing, so a
// mark can be moved but not removed, and a row without a card takes none.
void VentanaSeparado::Marcar(int fila, int empresa) {
  if (fila < 0 || fila >= grid2_->rowCount() || empresa < 1 || empresa > kMaxEmpresasSeparacion) return;
  if (Marcada(fila, empresa)) return;
  // In the editor a row belongs to one company.
  const std::string tarjeta = Tarjeta(fila);
  if (tarjeta.empty()) return;
  FijarFila(fila, tarjeta, empresa);
  Cambio();
}

// Deleting the empty last row is refused, and AcomodarGrid2 restores that row if the removal took
// it away. Removing a blank row does not count as a change.
void VentanaSeparado::EliminarFila(int fila) {
  if (fila < 0 || fila >= grid2_->rowCount()) return;
  const bool vacia = Tarjeta(fila).empty();
  if (vacia && fila == grid2_->rowCount() - 1) return;  // the row for new cards stays
  grid2_->removeRow(fila);
  AcomodarGrid2();
  if (!vacia) Cambio();
}

// Handles the confirmed text in three ways: a "-" means a range of cards, blank text deletes the
// row, and anything else becomes the row's card.
void VentanaSeparado::InCard_Enter() {
  // Row and text are copied first, because hiding the box moves the focus and the row number is
  // cleared before it is used.
  const int fila = filaInCard_;
  const std::string texto = Win1252DeQString(inCard_->text());
  inCard_->hide();
  filaInCard_ = -1;
  if (fila < 0 || fila >= grid2_->rowCount()) return;
  if (texto.find('-') != std::string::npos) {
    AgregarRango(texto);
    return;
  }
  const std::string tarjeta = Trim(texto);
  if (tarjeta.empty()) {
    EliminarFila(fila);
  } else {
    // A card that is retyped keeps its company; a row with no mark, such as the one for new cards,
    // starts in company 1.
    int empresa = 1;
    for (int e = 1; e <= kMaxEmpresasSeparacion; ++e)
      if (Marcada(fila, e)) empresa = e;
    FijarFila(fila, tarjeta, empresa);
    AcomodarGrid2();
    Cambio();
  }
  // Steps to the next row but never past the end. After a card entered in the last row,
  // AcomodarGrid2 has already added the row selected here.
  const int siguiente = std::min(fila + 1, grid2_->rowCount() - 1);
  grid2_->setCurrentCell(siguiente, kColumnaTarjeta);
  grid2_->setFocus();
}

// A range is added at the end of the grid and leaves the row where it was typed untouched.
// "100-103" asks for the company once and then adds four cards.
void VentanaSeparado::AgregarRango(const std::string& texto) {
  const auto rango = RangoTarjetas(texto);
  grid2_->setFocus();
  if (!rango) return;  // "-" first or last: nothing is added
  PedirEmpresa(*rango);
}

void VentanaSeparado::PedirEmpresa(std::pair<uint64_t, uint64_t> rango) {
  // Asked in a box that holds nobody, until the answer is a company (1 to
  // 4); cancelling ends the question and nothing is added.
  ctx_.entorno.dialogos.PedirTexto(
      ctx_.Textos()[kTextoIngreseEmpresa], ctx_.Textos()[kTextoSeleccioneEmpresa], "1",
      vida_.Mientras([this, rango](std::optional<std::string> respuesta) {
        if (!respuesta) return;
        const std::string r = Trim(*respuesta);
        // One character from 1 to 4 is accepted, so "12" or "04" brings the question back.
        // Subtracting '0' turns the digit '3' into company 3.
        if (SonDigitos(r) && r.size() == 1 && r[0] >= '1' && r[0] <= '4') AgregarRango(rango, r[0] - '0');
        else PedirEmpresa(rango);
      }));
}

// The last row is looked up when the answer arrives, not when the question is asked, since the
// grid may have been edited meanwhile.
void VentanaSeparado::AgregarRango(std::pair<uint64_t, uint64_t> rango, int empresa) {
  // A difference equal to the limit still passes. The values are unsigned, so a first card above
  // the second would wrap round to a huge difference instead of a negative one.
  if (rango.second - rango.first > static_cast<uint64_t>(kMaxRangoTarjetas)) {
    ctx_.entorno.dialogos.MsgBox(ctx_.Textos()[kTextoRangoGrande]);
    return;
  }
  // Each turn fills the empty last row and adds a new one: 7 to 9 writes 7, 8 and 9. The end is
  // tested after the card is written, so a range that reaches the largest 64-bit number stops
  // instead of wrapping to 0.
  for (uint64_t n = rango.first;; ++n) {
    const int ultima = grid2_->rowCount() - 1;
    FijarFila(ultima, std::to_string(n), empresa);
    grid2_->setRowCount(ultima + 2);
    if (n == rango.second) break;
  }
  AcomodarGrid2();
  grid2_->setCurrentCell(grid2_->rowCount() - 1, kColumnaTarjeta);
  Cambio();
}

// Alternates between two orders, by card number and by company; porArchivo_ names the one the next
// click applies, and the caption follows it. Sorting does not call Cambio.
void VentanaSeparado::Ordenar_Click() {
  const int cantidad = grid2_->rowCount() - 1;  // every row but the final empty one
  std::vector<FilaTarjeta> filas;
  for (int f = 0; f < cantidad; ++f) {
    FilaTarjeta t;
    t.tarjeta = grid2_->item(f, kColumnaTarjeta) ? grid2_->item(f, kColumnaTarjeta)->text() : QString();
    for (int e = 1; e <= kMaxEmpresasSeparacion; ++e) t.marcas[static_cast<size_t>(e - 1)] = Marcada(f, e);
    filas.push_back(t);
  }
  if (!porArchivo_) {
    std::stable_sort(filas.begin(), filas.end(), [](const FilaTarjeta& a, const FilaTarjeta& b) {
      return MenorTarjeta(Win1252DeQString(a.tarjeta), Win1252DeQString(b.tarjeta));
    });
  } else {
    // Company by company, the marked rows first; each company starts where
    // the rows of the one before end.
    auto inicio = filas.begin();
    // With rows A2, B1, C2, D1, the first pass gives B1, D1, A2, C2 and the next starts at A2. The
    // partition is stable, so an earlier order by card survives within each company; unmarked rows
    // end up last.
    for (size_t e = 0; e < kMaxEmpresasSeparacion; ++e)
      inicio = std::stable_partition(inicio, filas.end(), [e](const FilaTarjeta& f) { return f.marcas[e]; });
  }
  for (int f = 0; f < cantidad; ++f) {
    const FilaTarjeta& t = filas[static_cast<size_t>(f)];
    int empresa = 0;
    for (int e = 1; e <= kMaxEmpresasSeparacion; ++e)
      if (t.marcas[static_cast<size_t>(e - 1)]) empresa = e;
    FijarFila(f, Win1252DeQString(t.tarjeta), empresa);
  }
  porArchivo_ = !porArchivo_;
  ordenar_->setText(TextoVisible(ctx_.Textos()[porArchivo_ ? kTextoOrdenarPorArchivo : kTextoOrdenarPorTarjeta]));
}

// Collects the cards column by column and writes the separation file. Empty companies keep their
// place in the list, so index e - 1 is always company e. Rows without a card are skipped.
bool VentanaSeparado::Aplicar_Click() {
  std::vector<EmpresaSeparacion> empresas(kMaxEmpresasSeparacion);
  for (int e = 1; e <= kMaxEmpresasSeparacion; ++e) {
    auto& empresa = empresas[static_cast<size_t>(e - 1)];
    empresa.ruta = Trim(Win1252DeQString(grid1_->item(e - 1, 1)->text()));
    for (int f = 0; f < grid2_->rowCount(); ++f)
      if (Marcada(f, e) && !Tarjeta(f).empty()) empresa.tarjetas.push_back(Tarjeta(f));
  }
  const std::string nombre = NombreArchivoSeparacion(serie_);
  // When the write fails the button stays enabled, so the changes still count as unsaved and
  // Aceptar keeps the window open.
  if (!EscribirLineas(ctx_.entorno.Archivo(nombre), LineasSeparacion(empresas))) {
    ctx_.entorno.dialogos.MsgBox(Fijo(kNoGrabado) + nombre, Botones::Ok, "", Icono::Exclamacion);
    return false;
  }
  aplicar_->setEnabled(false);
  return true;
}

// After a successful write Aplicar is disabled, so the call to Cancelar_Click closes without a
// question.
void VentanaSeparado::Aceptar_Click() {
  if (aplicar_->isEnabled() && !Aplicar_Click()) return;
  Cancelar_Click();
}

// Says whether the window may close now. A split's window may once it has a result, the editor
// when nothing is unsaved; otherwise the operator is asked. No discards the changes, while Cancel,
// or a Yes whose write fails, keeps the window open.
bool VentanaSeparado::PuedeCerrar() {
  if (modo_ == 0) return resultado_.has_value();
  if (!aplicar_->isEnabled()) return true;
  // The changes not applied are asked about once however often the close
  // comes meanwhile. Outside a wait on the line the box waits for its
  // answer, which the close under way takes: the program's exit, or the
  // clocks editor this window goes with, goes on at once. Inside one (a
  // session may be streaming underneath) the box holds nobody, and an
  // answer given later closes the window then.
  if (preguntandoCierre_) return false;
  preguntandoCierre_ = true;
  // Tells an answer given inside Consultar from a later one. The first is passed on by the return
  // value, so the callback must not close as well; a later one has no caller left and closes the
  // window itself. The flag is shared because the callback can outlive this call.
  auto alInstante = std::make_shared<bool>(true);
  Consultar(
      ctx_.entorno.dialogos,
      Mensaje{ctx_.Textos()[kTextoModificaciones], ctx_.Textos()[kTextoAtencion], Botones::YesNoCancel,
              Icono::Pregunta},
      vida_.Mientras([this, alInstante](Respuesta r) {
        preguntandoCierre_ = false;
        if (r == Respuesta::Cancel || (r == Respuesta::Yes && !Aplicar_Click())) return;
        cerrando_ = true;
        if (!*alInstante) close();
      }));
  *alInstante = false;
  // False covers both a refusal and a question still pending.
  return cerrando_;
}

// cerrando_ is set after the check so that closeEvent, reached through close(), does not ask a
// second time.
void VentanaSeparado::Cancelar_Click() {
  if (!PuedeCerrar()) return;
  cerrando_ = true;
  close();
}

// Skips the question, but a split still running makes closeEvent refuse this close too.
void VentanaSeparado::Descargar() {
  cerrando_ = true;
  close();
}

void VentanaSeparado::closeEvent(QCloseEvent* e) {
  // Every way of closing ends here. A refused close clears cerrando_, so the next attempt asks
  // again.
  if (separando_ || (!cerrando_ && !PuedeCerrar())) {
    cerrando_ = false;
    e->ignore();
    return;
  }
  activada_ = false;
  // Not QDialog's own: it would ask reject(), which asks again.
  e->accept();
}

void VentanaSeparado::reject() {
  // Esc: the editor's Cancelar; nothing while an automatic run is on show.
  if (modo_ == 1) Cancelar_Click();
}

// Takes the keys of the card box and both grids before the widgets see them. Returning true
// consumes the key, so a handled Enter or Esc goes no further and does not reach the dialog.
bool VentanaSeparado::eventFilter(QObject* objeto, QEvent* e) {
  if (objeto == inCard_) {
    if (e->type() == QEvent::KeyPress) {
      const int tecla = static_cast<QKeyEvent*>(e)->key();
      if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        InCard_Enter();
        return true;
      }
      if (tecla == Qt::Key_Escape) {
        inCard_->hide();
        filaInCard_ = -1;
        grid2_->setFocus();
        return true;
      }
    } else if (e->type() == QEvent::FocusOut && inCard_->isVisible()) {
      // Leaving the box without Enter drops the typed text; the cell keeps its card.
      inCard_->hide();
      filaInCard_ = -1;
    }
    return QDialog::eventFilter(objeto, e);
  }
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, e);
  const int tecla = static_cast<QKeyEvent*>(e)->key();
  const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
  // In Grid1 the keys act on the current row whatever the column: Enter chooses a file, Delete
  // clears the path, and clearing one already empty is no change.
  if (objeto == grid1_ && (enter || tecla == Qt::Key_Delete)) {
    const int fila = grid1_->currentRow();
    if (fila < 0) return true;
    if (enter) {
      ElegirArchivo(fila);
    } else if (!grid1_->item(fila, 1)->text().isEmpty()) {
      grid1_->item(fila, 1)->setText(QString());
      Cambio();
    }
    return true;
  }
  // Enter does what a click on the current cell does: the card column opens the box, a company
  // column moves the mark. Delete removes the row.
  if (objeto == grid2_ && (enter || tecla == Qt::Key_Delete)) {
    const int fila = grid2_->currentRow();
    if (fila < 0) return true;
    if (tecla == Qt::Key_Delete) EliminarFila(fila);
    else Grid2_Click(fila, std::max(grid2_->currentColumn(), 0));
    return true;
  }
  return QDialog::eventFilter(objeto, e);
}

// Runs the split from start to end inside this call. The window deletes itself on closing, so it
// is held by a QPointer and its result is copied before Descargar.
ResultadoSeparacion SepararConVentana(ContextoUi& contexto, EstadoSeparador& estado, const PedidoSeparacion& pedido) {
  estado.ModoSeparador = 0;
  QPointer<VentanaSeparado> ventana = new VentanaSeparado(contexto, estado, pedido, contexto.Padre());
  // A session's split runs in sessions nobody at the PC started too.
  MostrarPorSiMisma(contexto, *ventana);
  // repaint() draws at once instead of leaving it to the event loop, as the split starts on the
  // next line.
  ventana->repaint();
  ventana->Separar();
  ResultadoSeparacion r;
  if (ventana && ventana->Resultado()) r = *ventana->Resultado();
  else r.motivo = "la ventana de separaci\xF3n se cerr\xF3 antes de terminar";
  estado.SeparacionTerminada = false;
  if (ventana) ventana->Descargar();
  return r;
}

void EditarSeparacion(ContextoUi& contexto, EstadoSeparador& estado, const std::string& serie, QWidget* junto) {
  estado.ModoSeparador = 1;
  // Looks for an editor already open on the same file. Windows of automatic splits are passed over
  // by their mode, and closed ones still waiting for deletion by their visibility.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* v = qobject_cast<VentanaSeparado*>(w);
    // Serials written apart ("851", "00851") may name one file.
    if (v && v->Modo() == 1 && v->isVisible() &&
        MismoArchivo(contexto.entorno.carpeta, NombreArchivoSeparacion(v->Serie()), NombreArchivoSeparacion(serie))) {
      v->raise();
      v->activateWindow();
      return;
    }
  }
  // The parent ties the editor's life to junto: it is destroyed with that window at the latest. No
  // pointer is kept, as the editor deletes itself when closed.
  auto* ventana = new VentanaSeparado(contexto, estado, serie, junto ? junto : contexto.Padre());
  if (junto) ventana->move(junto->frameGeometry().topRight());
  ventana->show();
  ventana->raise();
  ventana->activateWindow();
}

}  // namespace vw
