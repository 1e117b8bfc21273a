/*
 * Edits the list of programs to be run at given moments, one grid row per program with its
 * trigger, command line and modal mark. The rows live in the editor object: user actions change
 * them there and Mostrar rebuilds the grid from them. The trigger is picked from a popup menu
 * placed under the row's first cell, the program through the editor, and the modal mark is toggled
 * in place. Aceptar, Cancelar and the close box all end in closeEvent, where the close guard
 * settles whether the window may go. ScheduleProg shows the window without making it modal and
 * reuses one that is already visible.
 */
#include "scheduler/ui/dependent_programs_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "platform/qt/qt_text.h"
#include "scheduler/dependent_programs.h"
#include "scheduler/ui/grid.h"
#include "scheduler/ui/twips.h"

namespace vw {
namespace {

constexpr int kTextoTitulo = 2010;
constexpr int kTextoCuando = 2050;
constexpr int kTextoPrograma = 2051;
constexpr int kTextoModal = 2052;
constexpr int kTextoAyudaCuando = 2056;
constexpr int kTextoAyudaPrograma = 2057;
constexpr int kTextoAyudaModal = 2058;
const QColor kCian(0, 255, 255);

}  // namespace

void RegistrarTitulosSchedulePRG(RegistroTitulos& registro) {
  // Rows already registered by an earlier window are kept, so opening it again does not duplicate
  // them.
  if (!registro.Filas(kVentanaSchedulePRG).empty()) return;
  std::vector<FilaTitulo> filas = {
      Titulo("", kTextoTitulo),
      Titulo("Aplicar", 947),
      Titulo("Aceptar", 1225),
      Titulo("Cancelar", 1213),
      Titulo("Agregar", 439),
      Titulo("Eliminar", 370),
      Titulo("Parametros", 2017),
      Encabezado("Grid", 0, {Slot(kTextoCuando)}),
      Encabezado("Grid", 1, {Slot(kTextoPrograma)}),
      Encabezado("Grid", 2, {Slot(kTextoModal)}),
  };
  // Caption i belongs to trigger kPrimerDisparador + i. The constructor names its menu items by
  // the same offset, and the two must stay in step for a moment to get its own text.
  for (int i = 0; i <= kUltimoDisparador - kPrimerDisparador; ++i)
    filas.push_back(Titulo("MenuCuando_" + std::to_string(i), kPrimerDisparador + i));
  registro.Registrar(kVentanaSchedulePRG, std::move(filas));
}

// Creates the controls, captions them, and only then loads the editor and draws its rows.
VentanaSchedulePRG::VentanaSchedulePRG(ContextoUi& contexto, QWidget* padre)
    : QDialog(padre), ctx_(contexto), editor_(contexto.shell, contexto.entorno) {
  setObjectName(kVentanaSchedulePRG);
  // The window is shown and let go by ScheduleProg, so it has to delete itself when closed.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  MarcarVentana(*this, contexto);
  RegistrarTitulosSchedulePRG(ctx_.titulos);

  grid_ = NuevaGrilla(this, 3);
  grid_->setColumnWidth(0, PxTwips(*this, 2790));
  grid_->setColumnWidth(2, PxTwips(*this, 750));
  // Columns 0 and 2 get set widths, and the command line takes whatever is left when the window is
  // resized.
  grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  grid_->setMinimumSize(PxTwips(*this, 8000), PxTwips(*this, 3600));
  grid_->installEventFilter(this);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Editar(); });
  // Only the row matters to the editor, which counts from 1; table row 0 is its row 1 and no row
  // (-1) becomes 0.
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int fila) { editor_.FijarFila(fila + 1); });
  // A click on a command line shows its end, and again its start.
  connect(grid_, &QTableWidget::cellClicked, this, [this](int fila, int columna) {
    if (columna != 1) return;
    // Flips the alignment: a left-aligned cell becomes right-aligned and the next click turns it
    // back, with vertical centring kept both times.
    if (QTableWidgetItem* c = grid_->item(fila, 1))
      c->setTextAlignment(((c->textAlignment() & Qt::AlignRight) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
  });

  // The trigger menu: one item per moment.
  menuCuando_ = new QMenu(this);
  menuCuando_->setObjectName(QStringLiteral("MenuCuando"));
  for (int slot = kPrimerDisparador; slot <= kUltimoDisparador; ++slot) {
    QAction* a = menuCuando_->addAction(QString());
    a->setObjectName(QStringLiteral("MenuCuando_%1").arg(slot - kPrimerDisparador));
    // The trigger number is captured by value, so each item keeps its own. The choice is made in
    // the editor, and the redraw then shows its text in the row.
    connect(a, &QAction::triggered, this, [this, slot] {
      editor_.ElegirDisparador(slot);
      Mostrar();
    });
  }

  auto boton = [this](const char* nombre) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(nombre));
    // Keeps Enter for editing the current row; an auto-default button in the dialog could take it.
    b->setAutoDefault(false);
    return b;
  };
  auto* agregar = boton("Agregar");
  auto* eliminar = boton("Eliminar");
  auto* parametros = boton("Parametros");
  auto* aceptar = boton("Aceptar");
  auto* cancelar = boton("Cancelar");
  aplicar_ = boton("Aplicar");
  connect(agregar, &QPushButton::clicked, this, &VentanaSchedulePRG::Agregar);
  connect(eliminar, &QPushButton::clicked, this, &VentanaSchedulePRG::Eliminar);
  connect(parametros, &QPushButton::clicked, this, &VentanaSchedulePRG::Parametros);
  connect(aceptar, &QPushButton::clicked, this, &VentanaSchedulePRG::Aceptar);
  connect(cancelar, &QPushButton::clicked, this, &VentanaSchedulePRG::Cancelar);
  connect(aplicar_, &QPushButton::clicked, this, &VentanaSchedulePRG::Aplicar);

  auto* filaBotones = new QHBoxLayout;
  for (QPushButton* b : {agregar, eliminar, parametros}) filaBotones->addWidget(b);
  filaBotones->addStretch();
  for (QPushButton* b : {aceptar, cancelar, aplicar_}) filaBotones->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addLayout(filaBotones);

  TraducirVentana(*this, ctx_);
  Ayudas();
  editor_.Cargar();
  Mostrar();
}

// Replaces the items of each row with new ones made from the editor's data, then restores the
// current cell and the state of Aplicar.
void VentanaSchedulePRG::Mostrar() {
  const auto& filas = editor_.Filas();
  // Without this, changing the row count or the current cell would call FijarFila and move the
  // editor's current row during the redraw.
  const QSignalBlocker bloqueo(grid_);
  grid_->setRowCount(static_cast<int>(filas.size()));
  for (int i = 0; i < static_cast<int>(filas.size()); ++i) {
    const FilaDependiente& f = filas[static_cast<size_t>(i)];
    auto* cuando = new QTableWidgetItem(QStringDeWin1252(editor_.TextoCuando(f)));
    cuando->setBackground(kCian);
    cuando->setForeground(Qt::black);
    grid_->setItem(i, 0, cuando);
    // The old alignment has to be read before setItem below, which deletes the item it replaces. A
    // command line the user had switched to show its end therefore keeps doing so after a redraw.
    const QTableWidgetItem* anterior = grid_->item(i, 1);
    const bool derecha = anterior && (anterior->textAlignment() & Qt::AlignRight);
    auto* programa = new QTableWidgetItem(QStringDeWin1252(f.programa));
    programa->setTextAlignment((derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    grid_->setItem(i, 1, programa);
    auto* modal = new QTableWidgetItem(f.modal ? QStringLiteral("X") : QString());
    modal->setTextAlignment(Qt::AlignCenter);
    grid_->setItem(i, 2, modal);
  }
  // On the first draw the table has no current column (-1), so column 0 is used. An editor row of
  // 0 becomes -1, which leaves no cell current.
  grid_->setCurrentCell(editor_.FilaActual() - 1, std::max(0, grid_->currentColumn()));
  aplicar_->setEnabled(editor_.AplicarHabilitado());
}

// Opens the trigger menu under the current row's first cell. It needs a current row whose items
// are already in the grid.
void VentanaSchedulePRG::AbrirMenuCuando() {
  const int fila = editor_.FilaActual() - 1;
  // Scrolling comes first because the rectangle taken next is the cell's position in the visible
  // area, and it would place the menu wrongly for a row out of sight.
  grid_->scrollToItem(grid_->item(fila, 0));
  const QRect celda = grid_->visualItemRect(grid_->item(fila, 0));
  // popup returns at once; the choice arrives later through the action's own connection, which
  // also redraws.
  menuCuando_->popup(grid_->viewport()->mapToGlobal(celda.bottomLeft()));
}

void VentanaSchedulePRG::Agregar() {
  // False means no row was added, so there is nothing to draw and no trigger to ask for.
  if (!editor_.Agregar()) return;
  // The new row must be in the grid before the menu can be placed under it.
  Mostrar();
  AbrirMenuCuando();
}

void VentanaSchedulePRG::Eliminar() {
  editor_.Eliminar();
  Mostrar();
}

// Acts on the current column. The trigger and the program redraw later, from the menu action or
// the callback, while the modal mark changes at once and falls through to the redraw at the end;
// with no current column nothing happens.
void VentanaSchedulePRG::Editar() {
  switch (grid_->currentColumn()) {
    case 0: AbrirMenuCuando(); return;
    case 1: editor_.ElegirPrograma([this] { Mostrar(); }); return;
    case 2: editor_.AlternarModal(); break;
    default: return;
  }
  Mostrar();
}

// The editor redraws through the callback once it is done with the parameters, which may be after
// this method returns.
void VentanaSchedulePRG::Parametros() {
  editor_.Parametros([this] { Mostrar(); });
}

void VentanaSchedulePRG::Aplicar() {
  // An empty reason means the rows were applied; otherwise the text is shown and the window stays
  // open with its rows.
  const std::string motivo = editor_.Aplicar();
  if (!motivo.empty()) ctx_.entorno.dialogos.MsgBox(motivo, Botones::Ok, "", Icono::Error);
  Mostrar();
}

void VentanaSchedulePRG::Aceptar() {
  const std::string motivo = editor_.Aplicar();
  // A failure to apply keeps the window open, so the edits are not lost.
  if (!motivo.empty()) {
    ctx_.entorno.dialogos.MsgBox(motivo, Botones::Ok, "", Icono::Error);
    Mostrar();
    return;
  }
  // close() comes back through closeEvent; permitting it first keeps the guard from asking about a
  // close that is already decided.
  cierre_.Permitir();
  close();
}

// The editor decides, asking if it has to. Staying just redraws; otherwise the close is permitted
// and then requested.
void VentanaSchedulePRG::Cancelar() {
  editor_.Cancelar([this](CierreEditor c) {
    if (c == CierreEditor::Quedarse) return Mostrar();
    cierre_.Permitir();
    close();
  });
}

// Sends Esc through the same decision as the Cancelar button, where QDialog would simply hide the
// window.
void VentanaSchedulePRG::reject() { Cancelar(); }

void VentanaSchedulePRG::closeEvent(QCloseEvent* e) {
  // The guard returns whether the window may close now. If the answer is still to come, this event
  // is ignored and decidir delivers the outcome.
  const bool cerrar = cierre_.AlCerrar(*this, [this](CierrePreguntado::Decidir decidir) {
    editor_.Cancelar([this, decidir](CierreEditor c) {
      if (c == CierreEditor::Quedarse) Mostrar();
      decidir(c == CierreEditor::Cerrar);
    });
  });
  if (cerrar) e->accept();
  else e->ignore();
}

// Handles the keys before the table does and consumes those it uses. Both the main Enter key and
// the keypad one edit the current column.
bool VentanaSchedulePRG::eventFilter(QObject* objeto, QEvent* e) {
  if (objeto == grid_ && e->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(e)->key()) {
      case Qt::Key_Delete: Eliminar(); return true;
      case Qt::Key_Return:
      case Qt::Key_Enter: Editar(); return true;
      default: break;
    }
  }
  return QDialog::eventFilter(objeto, e);
}

void VentanaSchedulePRG::Ayudas() {
  // Each header tells what its column holds.
  const auto& t = ctx_.Textos();
  const int ayudas[] = {kTextoAyudaCuando, kTextoAyudaPrograma, kTextoAyudaModal};
  // Column c takes the c-th help text; a column without a header item is skipped.
  for (int c = 0; c < 3; ++c)
    if (auto* cabecera = grid_->horizontalHeaderItem(c)) cabecera->setToolTip(QStringDeWin1252(t[ayudas[c]]));
}

void VentanaSchedulePRG::changeEvent(QEvent* e) {
  // The trigger column follows the language too.
  if (e->type() == QEvent::LanguageChange) {
    Ayudas();
    // The trigger names are cell texts written by Mostrar, so they have to be drawn again for the
    // new language.
    Mostrar();
  }
  QDialog::changeEvent(e);
}

void ScheduleProg(ContextoUi& contexto) {
  VentanaSchedulePRG* ventana = nullptr;
  // A window that was closed but not yet deleted is not visible and is passed over, so a new one
  // is made instead.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<VentanaSchedulePRG*>(w); v && v->isVisible()) ventana = v;
  if (ventana == nullptr) ventana = new VentanaSchedulePRG(contexto, contexto.Padre());
  ventana->show();
  // For a window that was already open, show changes nothing, and these two calls bring it to the
  // front.
  ventana->raise();
  ventana->activateWindow();
}

}  // namespace vw
