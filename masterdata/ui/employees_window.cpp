/*
 * Edits the employee table in a grid where row 0 shows employee 1, so the code adds or takes away
 * one wherever it passes between the two. Changes go through editor_, which works on the shared
 * table and knows whether something is unapplied; aplicar_ just mirrors that. The schedule column
 * is edited with horList_, a list laid over the grid, whose choice goes to the rows noted when it
 * was opened. Most questions answer later through callbacks, while DejarCambios needs its answer
 * before it returns. Leaving hides the window.
 */
#include "masterdata/ui/employees_window.h"

#include <QCloseEvent>
#include <algorithm>
#include <memory>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/box_over_view.h"
#include "app/ui/box_row.h"
#include "app/ui/captions.h"
#include "core/wait_notice.h"
#include "masterdata/messages.h"
#include "masterdata/ui/master_data_ui.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"

namespace vw {

// The heading slots do not follow the column order: column 1 takes 1111 and column 2 takes 1110.
std::vector<FilaTitulo> FilasTitulosLegajos() {
  return {Titulo("", 608),          Titulo("AplicarLeg", 947),         Titulo("AceptarLeg", 1225),
          Titulo("CancelarLeg", 1213), Titulo("AgregarLeg", 439),       Titulo("EliminarLeg", 370),
          Encabezado("Grid", 0, {Slot(1109)}), Encabezado("Grid", 1, {Slot(1111)}),
          Encabezado("Grid", 2, {Slot(1110)}), Encabezado("Grid", 3, {Slot(6)})};
}

void RegistrarTitulosLegajos(RegistroTitulos& registro) {
  if (registro.Filas(kVentanaLegajos1).empty()) registro.Registrar(kVentanaLegajos1, FilasTitulosLegajos());
}

// editor_ is given edicion_, so edicion_ has to be declared before it in the class: members are
// built in the order of declaration, whatever the order written here.
VentanaLegajos1::VentanaLegajos1(ContextoMaestrosUi& contexto, QWidget* padre)
    : QDialog(padre), ctx_(contexto), edicion_(EdicionDe(contexto)), editor_(edicion_) {
  setObjectName(kVentanaLegajos1);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  MarcarVentana(*this, ctx_);
  RegistrarTitulosLegajos(ctx_.titulos);

  grid_ = new QTableWidget(1, 4, this);
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->verticalHeader()->hide();
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // A selection without gaps can be described by its first and last row, which is all that
  // AsignarHorario receives.
  grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const int anchos[] = {3900, 1260, 1020, 1080};
  for (int c = 0; c < 4; ++c) grid_->setColumnWidth(c, PxDe(*this, anchos[c]));
  grid_->setMinimumSize(PxDe(*this, 7680), PxDe(*this, 5000));
  grid_->installEventFilter(this);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { EditarCelda(); });

  // A child of the grid itself, not of its viewport, so its position is given in the grid's
  // coordinates.
  horList_ = new QListWidget(grid_);
  horList_->setObjectName(QStringLiteral("HorList"));
  horList_->setStyleSheet(QStringLiteral("QListWidget { background: #FFFFE1; color: black; }"));
  horList_->hide();
  horList_->installEventFilter(this);
  new CajaSobreVista(*horList_, *grid_);
  filaHorario_ = new FilaDeCaja(*horList_);
  connect(horList_, &QListWidget::itemDoubleClicked, this, [this] { ElegirHorario(); });

  auto boton = [this](const char* nombre) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(nombre));
    // Keeps Enter from pressing a button just because it has the focus; in the grid Enter edits
    // the cell.
    b->setAutoDefault(false);
    return b;
  };
  QPushButton* agregar = boton("AgregarLeg");
  QPushButton* eliminar = boton("EliminarLeg");
  QPushButton* aceptar = boton("AceptarLeg");
  QPushButton* cancelar = boton("CancelarLeg");
  aplicar_ = boton("AplicarLeg");
  aplicar_->setEnabled(false);
  connect(agregar, &QPushButton::clicked, this, &VentanaLegajos1::Agregar);
  connect(eliminar, &QPushButton::clicked, this, &VentanaLegajos1::Eliminar);
  connect(aceptar, &QPushButton::clicked, this, &VentanaLegajos1::Aceptar);
  connect(cancelar, &QPushButton::clicked, this, &VentanaLegajos1::Salir);
  connect(aplicar_, &QPushButton::clicked, this, &VentanaLegajos1::Aplicar);

  auto* botones = new QHBoxLayout;
  botones->addWidget(agregar);
  botones->addWidget(eliminar);
  botones->addStretch();
  botones->addWidget(aplicar_);
  botones->addWidget(cancelar);
  botones->addWidget(aceptar);
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(grid_, 1);
  raiz->addLayout(botones);

  TraducirVentana(*this, ctx_);
  // Refrescar reads both employees and schedules, so they have to be loaded first.
  AsegurarDatosMaestros(ctx_);
  Refrescar(1);
}

// Fills the grid and the schedule list again and makes the row `actual`, counted from 1, the
// current one. A value outside the rows picks none. The column goes back to 0, so callers that
// want another set it afterwards.
void VentanaLegajos1::Refrescar(int actual) {
  const TablaLegajos& t = ctx_.maestros.legajos;
  // An empty table still shows one row, filled from entry 1.
  const int filas = std::max(1, t.CantLegajos());
  grid_->setRowCount(filas);
  for (int f = 1; f <= filas; ++f) {
    const Legajo& l = t[f];
    grid_->setItem(f - 1, 0, CeldaFija(l.Nombre));
    grid_->setItem(f - 1, 1, CeldaFija(l.NumeroLegajo));
    grid_->setItem(f - 1, 2, CeldaFija(l.Tarjeta, Qt::AlignRight | Qt::AlignVCenter));
    grid_->setItem(f - 1, 3, CeldaFija(l.Horario));
  }
  // List item i is schedule i of the table, so the index from Buscar and the chosen row need no
  // conversion.
  horList_->clear();
  const TablaHorarios& h = ctx_.maestros.horarios;
  // Mid counts from 1, so this takes the first 30 columns of the packed line, the description.
  for (int i = 0; i < h.Cantidad(); ++i)
    horList_->addItem(QStringDeWin1252(Mid(h.entradas[static_cast<size_t>(i)], 1, 30)));
  if (actual >= 1 && actual <= filas) {
    // Drops a selection of several rows, which a later schedule choice would otherwise still
    // cover.
    grid_->clearSelection();
    grid_->setCurrentCell(actual - 1, 0);
  }
  EstadoAplicar();
}

// The table was read again, so there are no edits left to apply. The mark is cleared before
// Refrescar, which sets the Aplicar button by it.
void VentanaLegajos1::TablaRecargada() {
  editor_.FijarModificado(false);
  horList_->hide();
  Refrescar(1);
}

// Returns true when the caller may go on, because nothing was changed or the question was settled,
// and false when the changes must stay where they are.
bool VentanaLegajos1::DejarCambios() {
  if (!editor_.Modificado()) return true;
  // An earlier question of this window still waits for its answer, so a notice is given instead of
  // a second question.
  if (preguntas_.Abiertas()) {
    ctx_.entorno.dialogos.Aviso(TextoEsperaFinDeLinea(ctx_.Idioma()), "", Icono::Exclamacion);
    return false;
  }
  // True means that no question can be put now; the changes are then kept and the caller is held
  // back.
  if (NoPreguntarEnEspera(ctx_.entorno.dialogos, ctx_.Idioma())) return false;
  // Outside a wait the question waits for its answer: it is in before the
  // call returns.
  auto dejar = std::make_shared<bool>(false);
  // The callback holds its own share of the flag, so the flag stays valid even if the callback
  // outlives this call. Until an answer comes, it counts as staying.
  editor_.Cerrar([dejar](bool d) { *dejar = d; });
  // After No the table is the file's again: the grid shows it.
  horList_->hide();
  // Keeps the current row where possible. Without a current cell the grid gives -1, which makes 0
  // and is raised to 1.
  Refrescar(std::max(1, grid_->currentRow() + 1));
  return *dejar;
}

bool VentanaLegajos1::DejarCambiosAlIrse() {
  // Brings the window forward just when there is something to ask about and the window is on
  // screen.
  if (editor_.Modificado() && isVisible()) TraerParaPreguntar(*this);
  return DejarCambios();
}

// A window that was never made has no edits, so the answer is yes without asking.
bool LegajosResueltos() {
  auto* v = VentanaDeTipo<VentanaLegajos1>();
  return v == nullptr || v->DejarCambios();
}

bool LegajosResueltosAlIrse() {
  auto* v = VentanaDeTipo<VentanaLegajos1>();
  return v == nullptr || v->DejarCambiosAlIrse();
}

// Has to follow each step that may change the editor's mark, as the button does not follow by
// itself.
void VentanaLegajos1::EstadoAplicar() { aplicar_->setEnabled(editor_.Modificado()); }

void VentanaLegajos1::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The window lives on while hidden, so its captions are set again each time it is shown.
  TraducirVentana(*this, ctx_);
}

void VentanaLegajos1::Reordenar() {
  // The rows move: a schedule list left open is over a row that may be
  // another employee's now.
  horList_->hide();
  // The editor returns the row, counted from 1, that is to be current after sorting.
  Refrescar(editor_.Reordenar());
}

void VentanaLegajos1::Agregar() {
  horList_->hide();
  editor_.Agregar(vida_.Mientras(preguntas_.Empezar([this](int fila) {
    // Without a new row the current one is kept, and the grid is still filled again.
    Refrescar(fila > 0 ? fila : grid_->currentRow() + 1);
  })));
}

void VentanaLegajos1::Eliminar() {
  horList_->hide();
  editor_.Eliminar(grid_->currentRow() + 1, vida_.Mientras(preguntas_.Empezar([this](int fila) { Refrescar(fila); })));
}

void VentanaLegajos1::EditarCelda() {
  const int fila = grid_->currentRow() + 1;
  const int columna = grid_->currentColumn();
  // No current cell gives row -1 and so 0 here.
  if (fila < 1) return;
  if (columna == 3) {
    if (horList_->count() == 0) return;
    // Starts from the current row and widens to the selection: with grid rows 1 to 3 selected, the
    // employees are 2 to 4.
    filasHorario_ = {fila, fila};
    for (const auto& rango : grid_->selectedRanges()) {
      filasHorario_.desde = std::min(filasHorario_.desde, rango.topRow() + 1);
      filasHorario_.hasta = std::max(filasHorario_.hasta, rango.bottomRow() + 1);
    }
    const int i = ctx_.maestros.horarios.Buscar(ctx_.maestros.legajos[fila].Horario);
    // An unknown or empty schedule code gives -1, and the list then opens on its first item.
    horList_->setCurrentRow(i >= 0 && i < horList_->count() ? i : 0);
    const QRect celda = grid_->visualRect(grid_->model()->index(fila - 1, 3));
    // visualRect counts from the viewport, which lies below the column headings; without the
    // mapping the list would sit too high.
    const QPoint origen = grid_->viewport()->mapTo(grid_, celda.topLeft());
    const int ancho = PxDe(*this, 2800);
    // Lines up the right edges of list and cell: a cell at 600 that is 100 wide and a list of 280
    // give 600 + 100 - 280 = 420.
    horList_->setGeometry(origen.x() + celda.width() - ancho, origen.y(), ancho, PxDe(*this, 2000));
    // Ties the list to this row, which ElegirHorario asks for when a schedule is chosen.
    filaHorario_->Abrir(grid_->model()->index(fila - 1, 3));
    horList_->show();
    horList_->raise();
    horList_->setFocus();
    return;
  }
  // Refreshes whatever the outcome, then returns to the edited column, since Refrescar moves to
  // column 0.
  editor_.EditarCelda(fila, columna, vida_.Mientras(preguntas_.Empezar([this, fila, columna](bool) {
    Refrescar(fila);
    grid_->setCurrentCell(fila - 1, columna);
  })));
}

void VentanaLegajos1::ElegirHorario() {
  // The schedule goes to the row the list was opened on and the rows
  // selected with it; to none once the rows were read again.
  const int fila = filaHorario_->Fila();
  const FilasDelHorario f = filasHorario_;
  const int elegido = horList_->currentRow();
  horList_->hide();
  if (fila < 0) return;
  editor_.AsignarHorario(f.desde, f.hasta, elegido);
  Refrescar();
  grid_->setFocus();
  grid_->setCurrentCell(fila, 3);
}

void VentanaLegajos1::Aplicar() {
  editor_.Aplicar();
  // A save can fail, and the changes then stay marked, so the button follows the editor instead of
  // being switched off outright.
  EstadoAplicar();
}

void VentanaLegajos1::Aceptar() {
  // When the editor does not accept, the window stays open with its changes and the button shows
  // whether they can still be applied.
  if (!editor_.Aceptar()) return EstadoAplicar();
  Refrescar(1);
  hide();
}

void VentanaLegajos1::Salir() {
  // A close from outside while a question of this window is up keeps it.
  if (preguntas_.Abiertas()) return;
  // The callback gets true when the window may go; at false the rows and the window stay as they
  // are.
  editor_.Cerrar(vida_.Mientras(preguntas_.Empezar([this](bool dejar) {
    if (!dejar) return;
    // The rows as the file holds them, when the changes were dropped.
    horList_->hide();
    Refrescar(1);
    hide();
  })));
}

// Esc would by default hide the dialog at once, without the question about unapplied changes.
void VentanaLegajos1::reject() { Salir(); }

void VentanaLegajos1::closeEvent(QCloseEvent* e) {
  // The control box leaves as Cancelar does: with unapplied changes it asks
  // first, so no edit stays in the table unsaved and undropped behind a
  // hidden window. The window is hidden, never destroyed, either way.
  e->ignore();
  Salir();
}

// Serves both the grid and the schedule list. Returning true ends the key here; false lets the
// widget handle it as usual.
bool VentanaLegajos1::eventFilter(QObject* objeto, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, e);
  const int tecla = static_cast<QKeyEvent*>(e)->key();
  if (objeto == horList_) {
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      ElegirHorario();
      return true;
    }
    if (tecla == Qt::Key_Escape) {
      horList_->hide();
      grid_->setFocus();
      return true;
    }
    // Arrows and letters go on to the list, which moves its own selection.
    return false;
  }
  if (objeto == grid_) {
    switch (tecla) {
      case Qt::Key_Return:
      case Qt::Key_Enter: EditarCelda(); return true;
      case Qt::Key_Insert: Agregar(); return true;
      case Qt::Key_Delete: Eliminar(); return true;
      // Passed on, so that it can reach the dialog and leave through reject.
      case Qt::Key_Escape: return false;
      default: {
        // Any other key first puts the rows back in order (after a name was
        // changed), on the row of the employee last named, then moves as usual.
        if (!ctx_.maestros.legajos.Ordenada()) {
          // Reordenar ends in column 0, so the column is noted first and restored on the new row.
          // Without a current cell it is -1, raised to 0.
          const int columna = std::max(0, grid_->currentColumn());
          Reordenar();
          grid_->setCurrentCell(grid_->currentRow(), columna);
        }
        // The key still does its usual work, now starting from the sorted position.
        return false;
      }
    }
  }
  return QDialog::eventFilter(objeto, e);
}

void MenuLegajos(ContextoMaestrosUi& contexto) {
  AsegurarDatosMaestros(contexto);
  const DatosMaestros& d = contexto.maestros;
  // Both states give a message but do not stop the window from opening.
  if (d.estadoLegajos == EstadoArchivoLegajos::NombreInvalido)
    contexto.entorno.dialogos.MsgBox(
        TextoMaestros(MensajeMaestros::ArchivoLegajosInvalido, contexto.Idioma(), d.actual.EmpresaArchivoLegajos),
        Botones::Ok, "", Icono::Exclamacion);
  else if (d.estadoLegajos == EstadoArchivoLegajos::Ilegible)
    contexto.entorno.dialogos.MsgBox(
        TextoMaestros(MensajeMaestros::ArchivoLegajosNoLeido, contexto.Idioma(), d.actual.EmpresaArchivoLegajos),
        Botones::Ok, "", Icono::Error);
  // The window may exist from earlier, so its rows are filled again from the table.
  MostrarUnica<VentanaLegajos1>(contexto)->Refrescar();
}

}  // namespace vw
