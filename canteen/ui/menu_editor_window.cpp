/*
 * Shows the canteen menus in a grid and turns buttons, keys and double clicks into calls on
 * editor_, which holds the rows and knows whether they were modified. The constructor builds the
 * widgets and, unless a load is under way, the editor; the first show reads the menus. Adding,
 * deleting, editing and closing hand the editor a callback, and the callback refills the grid
 * through Mostrar or ends the window. Esc, Cancelar and Aceptar all end in closeEvent, the one
 * place that asks about changes not yet applied.
 */
#include "canteen/ui/menu_editor_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ui/captions.h"
#include "canteen/canteen_texts.h"
#include "canteen/ui/canteen_captions.h"
#include "platform/qt/qt_text.h"

namespace vw {

namespace tc = textos_comedor;

VentanaComedor::VentanaComedor(ContextoUi& contexto, QWidget* padre) : QDialog(padre), ctx_(contexto) {
  setObjectName(kVentanaComedor);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  MarcarVentana(*this, contexto);
  RegistrarTitulosComedor(ctx_.titulos);

  grid_ = new QTableWidget(1, 4, this);
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid_->verticalHeader()->hide();
  grid_->setFixedSize(Px(7600), Px(3600));
  grid_->installEventFilter(this);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, &VentanaComedor::EditarCelda);

  auto boton = [this](const char* nombre) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(nombre));
    // An auto-default button in a dialog takes Enter while it has the focus. With that off, Enter
    // on a button goes to Aceptar, the one default.
    b->setAutoDefault(false);
    return b;
  };
  agregar_ = boton("Agregar");
  eliminar_ = boton("Eliminar");
  aceptar_ = boton("Aceptar");
  cancelar_ = boton("Cancelar");
  aplicar_ = boton("Aplicar");
  aceptar_->setDefault(true);
  connect(agregar_, &QPushButton::clicked, this, &VentanaComedor::Agregar);
  connect(eliminar_, &QPushButton::clicked, this, &VentanaComedor::Eliminar);
  connect(aceptar_, &QPushButton::clicked, this, &VentanaComedor::Aceptar);
  connect(cancelar_, &QPushButton::clicked, this, &VentanaComedor::reject);
  connect(aplicar_, &QPushButton::clicked, this, &VentanaComedor::Aplicar);

  auto* botones = new QHBoxLayout;
  botones->addWidget(agregar_);
  botones->addWidget(eliminar_);
  botones->addStretch();
  botones->addWidget(aceptar_);
  botones->addWidget(cancelar_);
  botones->addWidget(aplicar_);
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(grid_);
  raiz->addLayout(botones);
  raiz->setSizeConstraint(QLayout::SetFixedSize);

  TraducirComedor();
  // During the load operation editor_ stays empty, so the window shows its captions over an
  // unfilled grid. Each path that reaches editor_ has to allow for that.
  if (ctx_.shell.OperacionActual == ctx_.Textos()[tc::kOperacionCarga]) return;
  editor_.emplace(ctx_.entorno, ctx_.Textos(), ctx_.Idioma());
}

// A twip is 1/1440 inch: at 96 dpi 7600 twips give 506 pixels, the fraction dropped by the integer
// division.
int VentanaComedor::Px(int twips) const { return twips * logicalDpiX() / 1440; }

void VentanaComedor::TraducirComedor() { TraducirVentana(*this, ctx_); }

void VentanaComedor::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::LanguageChange) TraducirComedor();
}

void VentanaComedor::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The menus are read once. A window hidden and shown again must not load the file over changes
  // still waiting for Aplicar.
  if (cargada_ || !editor_) return;
  cargada_ = true;
  editor_->Cargar();
  // The designed widths, or the heading's when a language needs more.
  const int anchos[3] = {600, 720, 720};
  for (int c = 0; c < 3; ++c)
    grid_->setColumnWidth(c, std::max(Px(anchos[c]), grid_->horizontalHeader()->sectionSizeHint(c)));
  grid_->horizontalHeader()->setStretchLastSection(true);
  Mostrar(0);
}

// Refills the whole grid from the editor's rows and puts the current cell in column 0. It reads
// editor_ without a test, so callers make sure there is one.
void VentanaComedor::Mostrar(int filaActual) {
  const auto& filas = editor_->Filas();
  grid_->clearContents();
  grid_->setRowCount(static_cast<int>(filas.size()));
  for (int f = 0; f < static_cast<int>(filas.size()); ++f) {
    const auto& m = filas[static_cast<size_t>(f)];
    const std::string celdas[4] = {m.Codigo, m.Desde, m.Hasta, m.Descripcion};
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(QStringDeWin1252(celdas[c]));
      item->setTextAlignment(c < 3 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
      grid_->setItem(f, c, item);
    }
  }
  // With the last of three rows deleted, row 2 is asked for and the clamp gives row 1. The test
  // for no rows comes first because the clamp's upper limit would then be -1, below its lower one.
  if (!filas.empty()) grid_->setCurrentCell(std::clamp(filaActual, 0, static_cast<int>(filas.size()) - 1), 0);
  ActualizarAplicar();
}

void VentanaComedor::ActualizarAplicar() { aplicar_->setEnabled(editor_ && editor_->Modificado()); }

void VentanaComedor::Agregar() {
  if (!editor_) return;
  editor_->Agregar(vida_.Mientras(preguntas_.Empezar([this](std::optional<int> fila) {
    Mostrar(fila.value_or(grid_->currentRow()));
    if (fila) grid_->setCurrentCell(*fila, grid_->currentColumn() < 0 ? 0 : grid_->currentColumn());
  })));
}

void VentanaComedor::Eliminar() {
  if (!editor_ || grid_->currentRow() < 0) return;
  const int fila = grid_->currentRow();
  // The row is copied into the callback, so the grid's current row may move before the answer.
  // After a deletion the same index selects the row that moved up into its place.
  editor_->Eliminar(fila, vida_.Mientras(preguntas_.Empezar([this, fila](bool hecho) {
    if (hecho) Mostrar(fila);
  })));
}

void VentanaComedor::EditarCelda() {
  if (!editor_ || grid_->currentRow() < 0) return;
  const int fila = grid_->currentRow();
  const int columna = std::max(0, grid_->currentColumn());
  // The grid is refilled whatever the answer, and the column is set again because Mostrar goes to
  // column 0.
  editor_->Editar(fila, columna, vida_.Mientras(preguntas_.Empezar([this, fila, columna](bool) {
    Mostrar(fila);
    grid_->setCurrentCell(fila, columna);
  })));
}

void VentanaComedor::Aplicar() {
  if (editor_) editor_->Aplicar();
  ActualizarAplicar();
}

// If Aplicar leaves the editor modified, the close that follows still asks before the window goes.
void VentanaComedor::Aceptar() {
  Aplicar();
  reject();
}

// closeEvent does not pass on to QDialog's own handler, which calls reject() on a visible dialog
// and would lead back here.
void VentanaComedor::reject() { close(); }

void VentanaComedor::closeEvent(QCloseEvent* e) {
  if (!editor_ || (!editor_->Modificado() && !preguntas_.Abiertas())) {
    cargada_ = false;
    e->accept();
    return;
  }
  // The close asks first, and the window goes at the answer that lets it:
  // before this returns outside a wait on the line, later inside one. A
  // close from outside while a question of this window is up keeps it.
  e->ignore();
  if (preguntas_.Abiertas()) return;
  editor_->Cerrar(vida_.Mientras(preguntas_.Empezar([this](bool cerrar) {
    if (!cerrar) return ActualizarAplicar();
    cargada_ = false;
    // The close event was ignored, so the delete-on-close attribute does not act. The window is
    // hidden and deleted here, since another close() with changes still pending would ask again.
    hide();
    deleteLater();
  })));
}

bool VentanaComedor::eventFilter(QObject* objeto, QEvent* e) {
  if (objeto == grid_ && e->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(e)->key()) {
      // Enter on the grid edits the cell instead of pressing Aceptar.
      case Qt::Key_Return:
      case Qt::Key_Enter:
        EditarCelda();
        return true;
      case Qt::Key_Insert:
        Agregar();
        return true;
      case Qt::Key_Delete:
        Eliminar();
        return true;
      default:
        break;
    }
  }
  return QDialog::eventFilter(objeto, e);
}

// Looks for a visible editor among the top-level windows before making one. The visibility test
// passes over an editor already hidden and waiting for its deletion.
VentanaComedor* MenuComedor(ContextoUi& contexto) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* v = qobject_cast<VentanaComedor*>(w); v && v->isVisible()) {
      v->raise();
      v->activateWindow();
      return v;
    }
  }
  auto* v = new VentanaComedor(contexto);
  v->show();
  return v;
}

}  // namespace vw
