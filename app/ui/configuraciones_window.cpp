/*
 * Runs the dialog that edits a table of clocks against groups, and carries out the main window's
 * communicate and group commands. Each showing copies the clock table into grilla_; toggling a
 * cell changes that copy and the widget together, a conflict check recolours the grid, and Aplicar
 * hands the copy over to be saved. The enabled state of aplicar_ doubles as the flag for unsaved
 * changes, so code that edits or reloads the marks must set it. Cancel, Accept, Esc and the close
 * button meet in CerrarSiCorresponde.
 */
#include "app/ui/configuraciones_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "app/ui/main_window.h"
#include "config/clocks_file.h"
#include "core/wait_questions.h"
#include "platform/qt/qt_text.h"

namespace vw {
namespace {

constexpr int kTextoAceptar = 1225;
constexpr int kTextoCancelar = 1213;
constexpr int kTextoAplicar = 1314;
constexpr const char* kOperacionEditarConfiguracion = "ECFG";
// Rows shown without scrolling; more clocks scroll.
constexpr int kFilasVisibles = 14;

const std::string kTablaCambiada =
    "Los relojes cambiaron mientras esta ventana estaba abierta. Se muestran de nuevo; "
    "vuelva a marcar los grupos.";

// The current cell gets a frame instead of the selection colour, so a cell
// in conflict stays red while it is current.
class DelegadoCeldaActual : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
             const QModelIndex& indice) const override {
    QStyleOptionViewItem o(opcion);
    const bool actual = o.state & QStyle::State_Selected;
    // Cleared on the copy before the base class paints; the selection was read first, as it
    // decides whether the frame is drawn.
    o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QStyledItemDelegate::paint(pintor, o, indice);
    if (!actual) return;
    pintor->save();
    pintor->setPen(QPen(Qt::black, 2, Qt::DotLine));
    // One pixel in from the edge, so the two-pixel pen stays inside the cell.
    pintor->drawRect(o.rect.adjusted(1, 1, -1, -1));
    pintor->restore();
  }
};

QString Marca(bool marcada) { return marcada ? QStringLiteral("X") : QString(); }

}  // namespace

// The names here must match the object names the constructor gives its controls. The accented
// letters are Windows-1252 bytes; a hex escape swallows any hex digits after it, so a letter from
// a to f right behind one would need the literal split.
std::vector<FilaTitulo> FilasTitulosConfiguraciones() {
  return {
      Titulo("", kTextoConfiguraciones),
      Encabezado("Grid", 0, {Slot(kTextoConfiguraciones), Slot(kTextoFlechaConfiguraciones)}),
      Titulo("FrameCFG", {Fijo("Establecer configuraci\xF3n activa", "Definir configura\xE7\xE3o ativa",
                               "Set active configuration")}),
      Titulo("LabelCFGInv", {Fijo("Configuraci\xF3n inv\xE1lida", "Configura\xE7\xE3o inv\xE1lida",
                                  "Invalid configuration")}),
      Titulo("Aplicar", kTextoAplicar),
      Titulo("Cancelar", kTextoCancelar),
      Titulo("Aceptar", kTextoAceptar),
  };
}

void RegistrarTitulosConfiguraciones(RegistroTitulos& registro) {
  // The constructor calls this for each window built, so rows already registered are left alone
  // instead of being added twice.
  if (registro.Filas(kVentanaConfiguraciones).empty())
    registro.Registrar(kVentanaConfiguraciones, FilasTitulosConfiguraciones());
}

VentanaConfiguraciones::VentanaConfiguraciones(ContextoShellUi& contexto, QWidget* padre)
    : QDialog(padre), ctx_(contexto) {
  // TraducirVentana finds the caption rows by this name, so it has to be set before the call that
  // ends the constructor.
  setObjectName(kVentanaConfiguraciones);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  RegistrarTitulosConfiguraciones(ctx_.titulos);

  frameCfg_ = new QGroupBox(this);
  frameCfg_->setObjectName(QStringLiteral("FrameCFG"));
  auto* botonesGrupo = new QHBoxLayout(frameCfg_);
  for (int i = 0; i < kCantidadGrupos; ++i) {
    auto* b = new QPushButton(QString::number(i + 1), frameCfg_);
    b->setObjectName(QStringLiteral("SelCFG_%1").arg(i));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could press one;
    // here Enter toggles the current cell.
    b->setAutoDefault(false);
    b->setFixedWidth(Px(450));
    botonesGrupo->addWidget(b);
    // The index is captured by value and counts from 0, while the button's label counts from 1.
    connect(b, &QPushButton::clicked, this, [this, i] { SelCFG(i); });
    selCfg_[static_cast<size_t>(i)] = b;
  }

  // Column 0 holds the clock and column n holds group n, which is marcas[n - 1] in grilla_.
  grid_ = new QTableWidget(0, 1 + kCantidadGrupos, this);
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->verticalHeader()->hide();
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->horizontalHeader()->setHighlightSections(false);
  grid_->horizontalHeader()->setFixedHeight(Px(360));
  grid_->verticalHeader()->setDefaultSectionSize(Px(270));
  grid_->verticalHeader()->setMinimumSectionSize(Px(270));
  auto* cabecera0 = new QTableWidgetItem;
  cabecera0->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid_->setHorizontalHeaderItem(0, cabecera0);
  grid_->setColumnWidth(0, Px(2400));
  for (int n = 1; n <= kCantidadGrupos; ++n) {
    auto* cabecera = new QTableWidgetItem(QString::number(n));
    cabecera->setTextAlignment(Qt::AlignCenter);
    grid_->setHorizontalHeaderItem(n, cabecera);
    grid_->setColumnWidth(n, Px(450));
  }
  int ancho = 2 * grid_->frameWidth();
  for (int c = 0; c < grid_->columnCount(); ++c) ancho += grid_->columnWidth(c);
  // Room for the scroll bar is kept even when the rows fit, so the columns are not cut once it
  // appears.
  grid_->setFixedWidth(ancho + grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  grid_->setFixedHeight(Px(360) + kFilasVisibles * Px(270) + 2 * grid_->frameWidth());
  grid_->setItemDelegate(new DelegadoCeldaActual(grid_));
  // The filter sees Enter before the table does.
  grid_->installEventFilter(this);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { AlternarCelda(); });

  panelInvalido_ = new QWidget(this);
  panelInvalido_->setObjectName(QStringLiteral("PanelCFGInv"));
  auto* cruz = new QLabel(QStringLiteral("X"), panelInvalido_);
  cruz->setObjectName(QStringLiteral("CruzCFGInv"));
  QFont grande = cruz->font();
  grande.setBold(true);
  grande.setPointSize(grande.pointSize() * 2);
  cruz->setFont(grande);
  cruz->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
  auto* invalida = new QLabel(panelInvalido_);
  invalida->setObjectName(QStringLiteral("LabelCFGInv"));
  auto* filaInvalida = new QHBoxLayout(panelInvalido_);
  filaInvalida->setContentsMargins(0, 0, 0, 0);
  filaInvalida->addWidget(cruz);
  filaInvalida->addWidget(invalida);
  filaInvalida->addStretch();
  panelInvalido_->hide();

  aplicar_ = new QPushButton(this);
  aplicar_->setObjectName(QStringLiteral("Aplicar"));
  aplicar_->setEnabled(false);
  cancelar_ = new QPushButton(this);
  cancelar_->setObjectName(QStringLiteral("Cancelar"));
  aceptar_ = new QPushButton(this);
  aceptar_->setObjectName(QStringLiteral("Aceptar"));
  for (QPushButton* b : {aplicar_, cancelar_, aceptar_}) b->setAutoDefault(false);
  connect(aplicar_, &QPushButton::clicked, this, [this] { Aplicar(); });
  connect(cancelar_, &QPushButton::clicked, this, &VentanaConfiguraciones::Cancelar);
  connect(aceptar_, &QPushButton::clicked, this, &VentanaConfiguraciones::Aceptar);

  auto* botones = new QHBoxLayout;
  botones->addWidget(panelInvalido_);
  botones->addStretch();
  botones->addWidget(aplicar_);
  botones->addWidget(cancelar_);
  botones->addWidget(aceptar_);

  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(frameCfg_);
  raiz->addWidget(grid_, 0, Qt::AlignHCenter);
  raiz->addLayout(botones);
  // The layout holds the dialog at its size hint: the operator cannot resize it, and it adapts
  // when the invalid-configuration panel appears or goes.
  raiz->setSizeConstraint(QLayout::SetFixedSize);

  // Comes last because a caption row whose control does not exist yet is skipped.
  TraducirVentana(*this, ctx_);
}

// Twips are 1/1440 inch. At 96 dpi a group column of 450 gives 30 pixels, a row of 270 gives 18
// and the header of 360 gives 24, so the grid is 24 + 14 * 18 = 276 pixels high plus its frame.
// The division truncates.
int VentanaConfiguraciones::Px(int twips) const { return twips * logicalDpiX() / 1440; }

void VentanaConfiguraciones::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A further show event with no hide in between must not rebuild the grid, which would discard
  // marks not yet applied.
  if (!armada_) Armar();
}

void VentanaConfiguraciones::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  armada_ = false;
}

// Also called by Aplicar when the clock table changed underneath. Row i of the widget stands for
// grilla_.filas[i], and AlternarCelda relies on that, so the rows must not be sorted or filtered
// separately.
void VentanaConfiguraciones::Armar() {
  armada_ = true;
  TraducirVentana(*this, ctx_);
  grilla_ = ArmarGrillaGrupos(ctx_.programa.relojes);
  grid_->clearContents();
  grid_->setRowCount(static_cast<int>(grilla_.filas.size()));
  for (int i = 0; i < grid_->rowCount(); ++i) {
    const FilaGrupos& fila = grilla_.filas[static_cast<size_t>(i)];
    auto* ubicacion = new QTableWidgetItem(QStringDeWin1252(fila.ubicacion));
    // The clocks column is the grid's fixed column: never the current cell.
    ubicacion->setFlags(Qt::ItemIsEnabled);
    grid_->setItem(i, 0, ubicacion);
    for (int n = 1; n <= kCantidadGrupos; ++n) {
      auto* celda = new QTableWidgetItem(Marca(fila.marcas[static_cast<size_t>(n - 1)]));
      celda->setTextAlignment(Qt::AlignCenter);
      celda->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      grid_->setItem(i, n, celda);
    }
    grid_->setRowHeight(i, Px(270));
  }
  // Starts on the first group, since column 0 has nothing to toggle. With no clocks there is no
  // current cell, and AlternarCelda returns at once.
  if (grid_->rowCount() > 0) grid_->setCurrentCell(0, 1);
  aplicar_->setEnabled(false);
  CheckConfiguraciones();
}

// Repaints the whole grid, not just the toggled cell, because one change can create or clear a
// conflict in another row. Both colours are set for each cell, so one no longer in conflict loses
// its red.
void VentanaConfiguraciones::CheckConfiguraciones() {
  const int fila = grid_->currentRow();
  const int columna = grid_->currentColumn();
  grid_->setUpdatesEnabled(false);
  const ConflictosGrupos conflictos = BuscarConflictos(grilla_);
  for (int i = 0; i < grid_->rowCount(); ++i) {
    for (int n = 1; n <= kCantidadGrupos; ++n) {
      QTableWidgetItem* celda = grid_->item(i, n);
      if (celda == nullptr) continue;
      const bool rojo = conflictos.celdas[static_cast<size_t>(i)][static_cast<size_t>(n - 1)];
      celda->setBackground(rojo ? QColor(255, 0, 0) : QColor(Qt::white));
      celda->setForeground(rojo ? QColor(Qt::white) : QColor(Qt::black));
    }
  }
  panelInvalido_->setVisible(conflictos.hay);
  grid_->setUpdatesEnabled(true);
  if (fila >= 0 && columna >= 0) grid_->setCurrentCell(fila, columna);
  // Focus goes back to the grid so that Enter keeps toggling cells.
  grid_->setFocus();
}

// The current cell at row 2, column 5 flips filas[2].marcas[4]. The checks keep the clocks column
// and an empty grid from indexing outside the marks.
void VentanaConfiguraciones::AlternarCelda() {
  const int fila = grid_->currentRow();
  const int columna = grid_->currentColumn();
  if (fila < 0 || fila >= static_cast<int>(grilla_.filas.size())) return;
  if (columna < 1 || columna > kCantidadGrupos) return;
  bool& marca = grilla_.filas[static_cast<size_t>(fila)].marcas[static_cast<size_t>(columna - 1)];
  marca = !marca;
  grid_->item(fila, columna)->setText(Marca(marca));
  CheckConfiguraciones();
  // Toggling a cell twice still counts as a change, since nothing is compared with the saved
  // table.
  aplicar_->setEnabled(true);
}

bool VentanaConfiguraciones::eventFilter(QObject* objeto, QEvent* e) {
  if (objeto == grid_ && e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      AlternarCelda();
      return true;
    }
  }
  return QDialog::eventFilter(objeto, e);
}

// Success alone returns true and clears the unsaved flag. After a conflict or a failed write the
// marks and the flag stay, so the operator can correct and retry; a changed table rebuilds the
// grid, which drops both.
bool VentanaConfiguraciones::Aplicar() {
  Dialogos& dialogos = ctx_.entorno.dialogos;
  const ResultadoAplicarGrupos r =
      AplicarGrupos(ctx_.programa.relojes, grilla_,
                    [](EstadoConfiguracion& e) { return GrabarConfiguracionesGuardadas(e); });
  switch (r.estado) {
    case ResultadoAplicarGrupos::Estado::Grabado:
      aplicar_->setEnabled(false);
      return true;
    case ResultadoAplicarGrupos::Estado::Conflicto:
      dialogos.MsgBox(MensajeConflictoGrupos(ctx_.Textos()));
      return false;
    case ResultadoAplicarGrupos::Estado::TablaCambiada:
      dialogos.MsgBox(kTablaCambiada);
      Armar();
      return false;
    case ResultadoAplicarGrupos::Estado::Fallido:
      dialogos.MsgBox(r.mensaje, Botones::Ok, "", Icono::Error);
      return false;
  }
  return false;
}

void VentanaConfiguraciones::CerrarSiCorresponde() {
  if (!aplicar_->isEnabled()) return Ocultar();
  // Inside a session's wait the question holds nobody: the window stays
  // until the answer says otherwise.
  if (preguntando_) return;
  // Set before asking: if the answer came inside the call, setting it afterwards would leave it
  // true and block later attempts to close.
  preguntando_ = true;
  const Mensaje m{ctx_.Textos()[kTextoDatosModificados], ctx_.Textos()[kTextoConfiguraciones], Botones::YesNoCancel,
                  Icono::Pregunta, 1};
  Consultar(ctx_.entorno.dialogos, m, vida_.Mientras([this](Respuesta r) {
    preguntando_ = false;
    // Hidden meanwhile: its marks went with that showing.
    if (r == Respuesta::Cancel || !isVisible()) return;
    // A save that was refused keeps the window and its marks, so the
    // operator can correct them instead of losing them.
    if (r == Respuesta::Yes && !Aplicar()) return;
    // Reached with No, which drops the marks, or with Yes once they are saved.
    Ocultar();
  }));
}

void VentanaConfiguraciones::Ocultar() {
  // Clears the unsaved flag, so the next showing does not begin with changes pending.
  aplicar_->setEnabled(false);
  armada_ = false;
  hide();
}

void VentanaConfiguraciones::Cancelar() { CerrarSiCorresponde(); }

void VentanaConfiguraciones::Aceptar() {
  if (!Aplicar()) return;
  // The successful Aplicar has just disabled its button, so this hides the window without asking.
  CerrarSiCorresponde();
}

// QDialog's own reject would hide the window at once and skip the question about unsaved changes.
void VentanaConfiguraciones::reject() { Cancelar(); }

void VentanaConfiguraciones::closeEvent(QCloseEvent* e) {
  // The window is hidden, never destroyed: its next showing rebuilds it.
  e->ignore();
  CerrarSiCorresponde();
}

// Sets neither the marks nor the unsaved flag; an empty message means there is nothing to tell the
// operator.
void VentanaConfiguraciones::SelCFG(int indice) {
  const std::string mensaje =
      SelCFGConfiguraciones(indice, ctx_.programa.arranque.ConfiguracionElegida, ctx_.Textos());
  if (!mensaje.empty()) ctx_.entorno.dialogos.MsgBox(mensaje);
}

namespace {

// Carries out the decision taken by MenuComunicar or SelCFGPrincipal. Without a main window, or
// with no function to open a session, the step is passed over silently.
void Seguir(ContextoShellUi& contexto, const ResultadoComunicar& r, const InicioSesion& sesion) {
  switch (r.accion) {
    case AccionComunicar::Nada:
      return;
    case AccionComunicar::PreguntarGrupo:
      if (contexto.principal.instalar != nullptr) contexto.principal.instalar->MostrarPreguntaConfiguracion();
      return;
    case AccionComunicar::AbrirSesion:
      if (sesion.AbrirSesion) sesion.AbrirSesion(r.SegundosParaComenzar);
      return;
  }
}

// An InicioSesion without this function counts as no session running.
bool EnCurso(const InicioSesion& sesion) {
  return sesion.ComunicacionEnCurso && sesion.ComunicacionEnCurso();
}

}  // namespace

void ComunicarUi(ContextoShellUi& contexto, const InicioSesion& sesion) {
  NucleoPrograma& p = contexto.programa;
  Seguir(contexto,
         MenuComunicar(p.arranque.ConfiguracionElegida, p.shell.OperacionActual, p.relojes, EnCurso(sesion)),
         sesion);
}

void SelCFGUi(ContextoShellUi& contexto, int indice, const InicioSesion& sesion) {
  NucleoPrograma& p = contexto.programa;
  const RespuestaSelCFG r = SelCFGPrincipal(indice, p.arranque.ConfiguracionElegida,
                                            p.shell.OperacionActual, p.relojes, EnCurso(sesion));
  // Hidden before Seguir runs, because Seguir may show the question again and hiding it afterwards
  // would undo that.
  if (r.ocultarPregunta && contexto.principal.instalar != nullptr) contexto.principal.instalar->OcultarPreguntaConfiguracion();
  Seguir(contexto, r.comunicar, sesion);
}

// A closed window is merely hidden, so the search of top-level widgets finds it again. If it is
// already visible, show changes nothing and its marks survive; raising and activating bring it
// forward.
void MenuConfiguraciones(ContextoShellUi& contexto) {
  contexto.shell.OperacionActual = kOperacionEditarConfiguracion;
  VentanaConfiguraciones* ventana = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* v = qobject_cast<VentanaConfiguraciones*>(w)) ventana = v;
  }
  if (ventana == nullptr) ventana = new VentanaConfiguraciones(contexto, contexto.principal.instalar);
  ventana->show();
  ventana->raise();
  ventana->activateWindow();
}

}  // namespace vw
