/*
 * Edits the holiday table in ctx_.maestros.feriados directly: the commands change that table,
 * Refrescar redraws the grid from it, and Aplicar writes it out. The enabled state of the
 * "Aplicar" button stands for unapplied edits, and Cerrar reads it to decide whether to ask.
 * Commands that may ask something get their result in a callback that ends in Cambiada, so nothing
 * after such a call may count on the change being done. Grid rows count from 0 and the editor
 * functions' rows from 1, hence the + 1 and - 1 at each crossing.
 */
#include "masterdata/ui/holidays_window.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/box_beside_row.h"
#include "app/ui/box_row.h"
#include "app/ui/captions.h"
#include "masterdata/holiday_editor.h"
#include "masterdata/ui/master_data_ui.h"

namespace vw {
namespace {

// Indexes into ctx_.Textos() for the closing question: its title, then the two lines of its
// message.
constexpr int kTextoTitulo = 593;
constexpr int kTextoModificaciones = 645;
constexpr int kTextoSalvarlas = 649;

}  // namespace

// The names repeat the object names the constructor gives the widgets, so a widget renamed there
// must be renamed here too.
std::vector<FilaTitulo> FilasTitulosFeriados() {
  return {Titulo("", 603),        Titulo("Agregar", 439),  Titulo("Eliminar", 370),
          Titulo("Aceptar", 1225), Titulo("Cancelar", 1213), Titulo("Aplicar", 947),
          Encabezado("Grid", 0, {Slot(1801)}), Encabezado("Grid", 1, {Slot(1802)}),
          Encabezado("Grid", 2, {Slot(165)})};
}

// Called at program start and again by the constructor; the check for existing rows makes the
// second call do nothing.
void RegistrarTitulosFeriados(RegistroTitulos& registro) {
  if (registro.Filas(kVentanaFeriados).empty()) registro.Registrar(kVentanaFeriados, FilasTitulosFeriados());
}

// The order at the end matters: the captions come before the column widths measured from them, and
// Cargar comes last because it touches the grid, the calendar and "Aplicar".
VentanaFeriados::VentanaFeriados(ContextoMaestrosUi& contexto, QWidget* padre) : QDialog(padre), ctx_(contexto) {
  setObjectName(kVentanaFeriados);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  MarcarVentana(*this, ctx_);
  RegistrarTitulosFeriados(ctx_.titulos);

  grid_ = new QTableWidget(1, 3, this);
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->verticalHeader()->hide();
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // In-place editing is off, so a change goes through EditarCelda into the table and the grid
  // never holds text the table lacks.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->horizontalHeader()->setStretchLastSection(true);
  // In twips: at 96 dpi, 6600 * 96 / 1440 gives 440 pixels.
  grid_->setMinimumSize(PxDe(*this, 6600), PxDe(*this, 4000));
  grid_->installEventFilter(this);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { EditarCelda(); });

  almanaque_ = new QCalendarWidget(this);
  almanaque_->setObjectName(QStringLiteral("Almanaque"));
  almanaque_->setGridVisible(true);
  // The calendar is in no layout, so it must take its own size here; AbrirAlmanaque places it by
  // that size.
  almanaque_->adjustSize();
  almanaque_->hide();
  almanaque_->installEventFilter(this);
  filaAlmanaque_ = new FilaDeCaja(*almanaque_);
  // A mouse click sends clicked, while Enter or a double click sends activated; both lead to the
  // same pick.
  connect(almanaque_, &QCalendarWidget::clicked, this, &VentanaFeriados::TomarFecha);
  connect(almanaque_, &QCalendarWidget::activated, this, &VentanaFeriados::TomarFecha);

  auto boton = [this](const char* nombre) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(nombre));
    // QDialog would otherwise let Enter press one of these buttons; "Aceptar" is made the default
    // by hand, in eventFilter.
    b->setAutoDefault(false);
    return b;
  };
  QPushButton* agregar = boton("Agregar");
  QPushButton* eliminar = boton("Eliminar");
  aceptar_ = boton("Aceptar");
  QPushButton* cancelar = boton("Cancelar");
  aplicar_ = boton("Aplicar");
  connect(agregar, &QPushButton::clicked, this, &VentanaFeriados::Agregar);
  connect(eliminar, &QPushButton::clicked, this, &VentanaFeriados::Eliminar);
  connect(aceptar_, &QPushButton::clicked, this, &VentanaFeriados::Aceptar);
  connect(cancelar, &QPushButton::clicked, this, &VentanaFeriados::Cancelar);
  connect(aplicar_, &QPushButton::clicked, this, [this] { Aplicar(); });

  auto* arriba = new QHBoxLayout;
  arriba->addStretch();
  arriba->addWidget(agregar);
  arriba->addWidget(eliminar);
  auto* abajo = new QHBoxLayout;
  abajo->addStretch();
  abajo->addWidget(aceptar_);
  abajo->addWidget(cancelar);
  abajo->addWidget(aplicar_);
  auto* raiz = new QVBoxLayout(this);
  raiz->addLayout(arriba);
  raiz->addWidget(grid_, 1);
  raiz->addLayout(abajo);

  TraducirVentana(*this, ctx_);
  AjustarColumnas();
  Cargar();
}

void VentanaFeriados::AjustarColumnas() {
  // The dates' columns are as wide as a date, or as their header when the
  // language's header is longer.
  for (int c = 0; c < 2; ++c) {
    const QTableWidgetItem* cabecera = grid_->horizontalHeaderItem(c);
    // A missing header counts as 0, which leaves the 1200 twips, 80 pixels at 96 dpi. A header 70
    // pixels wide needs 70 + 16 = 86 and wins.
    const int texto = cabecera ? grid_->fontMetrics().horizontalAdvance(cabecera->text()) + 16 : 0;
    grid_->setColumnWidth(c, std::max(PxDe(*this, 1200), texto));
  }
}

void VentanaFeriados::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::LanguageChange) AjustarColumnas();
}

// Replaces the table in memory, so edits not applied are lost. "Aplicar" goes off because table
// and file now agree, and the calendar closes because the row it was opened for may be gone.
void VentanaFeriados::Cargar() {
  DatosMaestros& d = ctx_.maestros;
  d.feriadosIlegibles = !CargarFeriados(d.feriados, ctx_.entorno.carpeta);
  aplicar_->setEnabled(false);
  almanaque_->hide();
  Refrescar();
  grid_->setCurrentCell(0, 0);
}

// The current cell is read before the rows change and put back afterwards if its row still exists.
// With the last of five rows deleted, row 4 is no longer below the count of 4 and the grid's own
// choice stands.
void VentanaFeriados::Refrescar() {
  const TablaFeriados& t = ctx_.maestros.feriados;
  const int fila = grid_->currentRow();
  const int columna = grid_->currentColumn();
  grid_->setRowCount(static_cast<int>(t.size()));
  for (size_t i = 0; i < t.size(); ++i) {
    const int f = static_cast<int>(i);
    grid_->setItem(f, 0, CeldaFija(t[i].FechaReal, Qt::AlignCenter));
    grid_->setItem(f, 1, CeldaFija(t[i].FechaTraslado, Qt::AlignCenter));
    grid_->setItem(f, 2, CeldaFija(t[i].Motivo));
  }
  if (fila >= 0 && fila < grid_->rowCount()) grid_->setCurrentCell(fila, std::max(columna, 0));
}

void VentanaFeriados::AbrirAlmanaque() {
  const int fila = grid_->currentRow();
  const TablaFeriados& t = ctx_.maestros.feriados;
  if (fila < 0 || fila >= static_cast<int>(t.size())) return;
  const auto fecha = LeerFecha(t[static_cast<size_t>(fila)].FechaReal);
  const FechaHora hoy = ctx_.entorno.tiempo.Ahora();
  // A row whose date cannot be read, such as a new blank one, opens the calendar on today.
  const FechaHora f = fecha.value_or(hoy);
  almanaque_->setSelectedDate(QDate(f.anio, f.mes, f.dia));
  // Beside its row, which stays in sight: the operator sees where the date
  // goes, a new blank row too.
  const QModelIndex celda = grid_->model()->index(fila, 0);
  grid_->scrollTo(celda);
  QRect r = grid_->visualRect(celda);
  // visualRect is relative to the grid's viewport, but the calendar is a child of the window, so
  // the corner is mapped to the window before the place is worked out.
  r.moveTopLeft(grid_->viewport()->mapTo(this, r.topLeft()));
  almanaque_->move(LugarJuntoAFila(r, almanaque_->size(), rect()));
  filaAlmanaque_->Abrir(celda);
  almanaque_->show();
  almanaque_->raise();
  almanaque_->setFocus();
  // When the focus leaves the grid, eventFilter makes "Aceptar" the default button; this takes it
  // back while the calendar is in use.
  aceptar_->setDefault(false);
}

void VentanaFeriados::TomarFecha(const QDate& fecha) {
  // The row the calendar was opened for, a new one too, whatever row was
  // clicked meanwhile; none once the calendar closed.
  const int fila = filaAlmanaque_->Fila();
  // Hidden after the row was read, because closing the calendar forgets it. A second signal from
  // the same pick then finds no row and changes nothing.
  almanaque_->hide();
  if (fila >= 0)
    TomarFechaFeriado(EdicionDe(ctx_), fila + 1, FechaHora{fecha.year(), fecha.month(), fecha.day()}, vida_,
                      vida_.Mientras(preguntas_.Empezar([this](bool cambio) { Cambiada(cambio); })));
  grid_->setFocus();
}

// Only ever turns "Aplicar" on: a command that changed nothing must not hide an earlier edit still
// to be applied.
void VentanaFeriados::Cambiada(bool cambio) {
  if (cambio) aplicar_->setEnabled(true);
  Refrescar();
}

// The new row must be in the grid before it can be made current, and AbrirAlmanaque works on the
// current row. AgregarFeriado counts from 1: a result of 4 is grid row 3.
void VentanaFeriados::Agregar() {
  const int fila = AgregarFeriado(ctx_.maestros.feriados);
  Refrescar();
  grid_->setCurrentCell(fila - 1, 0);
  AbrirAlmanaque();
}

void VentanaFeriados::Eliminar() {
  EliminarFeriado(EdicionDe(ctx_), grid_->currentRow() + 1, vida_,
                  vida_.Mientras(preguntas_.Empezar([this](bool cambio) {
                    if (cambio) Cambiada(true);
                  })));
}

// The current column picks the editor: the calendar for the date, an immediate change for the
// observed date, a question for the reason. With no current cell the column is -1 and nothing
// happens.
void VentanaFeriados::EditarCelda() {
  const int fila = grid_->currentRow() + 1;
  switch (grid_->currentColumn()) {
    case 0: AbrirAlmanaque(); return;
    case 1: {
      EdicionMaestros e = EdicionDe(ctx_);
      Cambiada(TrasladarFilaFeriado(e, fila));
      return;
    }
    case 2:
      EditarMotivoFeriado(EdicionDe(ctx_), fila, vida_,
                          vida_.Mientras(preguntas_.Empezar([this](bool cambio) { Cambiada(cambio); })));
      return;
    default: return;
  }
}

// Writes even when the button is disabled, as Aceptar may ask. After a failure the button keeps
// its state, so pending edits still count as pending.
bool VentanaFeriados::Aplicar() {
  EdicionMaestros e = EdicionDe(ctx_);
  if (!AplicarFeriados(e)) return false;
  aplicar_->setEnabled(false);
  return true;
}

void VentanaFeriados::Cerrar() {
  // A close from outside while a question of this window is up keeps it.
  if (preguntas_.Abiertas()) return;
  if (!aplicar_->isEnabled()) return Ocultar();
  Consultar(ctx_.entorno.dialogos,
            Mensaje{ctx_.Textos()[kTextoModificaciones] + "\n" + ctx_.Textos()[kTextoSalvarlas],
                    ctx_.Textos()[kTextoTitulo], Botones::YesNoCancel, Icono::Pregunta},
            vida_.Mientras(preguntas_.Empezar([this](Respuesta r) {
              // Cancel keeps the window and its edits; No goes on to Ocultar, which drops them.
              // The button is looked at again because the answer comes later, when the edits may
              // already be applied.
              if (r == Respuesta::Cancel) return;
              // A table that could not be written stays on screen.
              if (r == Respuesta::Yes && aplicar_->isEnabled() && !Aplicar()) return;
              Ocultar();
            })));
}

void VentanaFeriados::Ocultar() {
  // Closing drops the table: readers find the file's holidays again.
  Cargar();
  hide();
}

// A successful Aplicar disables the button, so Cerrar then hides the window without asking.
void VentanaFeriados::Aceptar() {
  if (!Aplicar()) return;
  Cerrar();
}

void VentanaFeriados::Cancelar() { Cerrar(); }

// With the calendar open, the first Esc closes just the calendar and the next one the window.
void VentanaFeriados::reject() {
  if (almanaque_->isVisible()) {
    almanaque_->hide();
    grid_->setFocus();
    return;
  }
  Cancelar();
}

void VentanaFeriados::closeEvent(QCloseEvent* e) {
  // The close box, the report window's leave and the program's are each a
  // close that offers Cancel: at Cancel the window stays with its edits,
  // as after Cancelar.
  e->ignore();
  // Cerrar hides the window itself, perhaps after an answer, so the event stays ignored;
  // CerrarSiVisible then judges by isVisible.
  Cerrar();
}

bool VentanaFeriados::eventFilter(QObject* objeto, QEvent* e) {
  if (objeto == grid_ && e->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(e)->key()) {
      case Qt::Key_Return:
      // Returning true keeps Enter from the dialog, where it could press the default button.
      case Qt::Key_Enter: EditarCelda(); return true;
      case Qt::Key_Insert: Agregar(); return true;
      case Qt::Key_Delete: Eliminar(); return true;
      case Qt::Key_Escape: return true;  // Esc does nothing in the grid
      default: break;
    }
  }
  // Enter edits a cell while the grid has the focus and accepts the window elsewhere, so "Aceptar"
  // is the default just outside the grid.
  if (objeto == grid_ && e->type() == QEvent::FocusIn) aceptar_->setDefault(false);
  if (objeto == grid_ && e->type() == QEvent::FocusOut) aceptar_->setDefault(true);
  if (objeto == almanaque_ && e->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    almanaque_->hide();
    grid_->setFocus();
    return true;
  }
  return QDialog::eventFilter(objeto, e);
}

// A hidden window is read again before it is shown; a visible one is left alone, or its unapplied
// edits would be lost. A window built here loads in its constructor.
void MenuFeriados(ContextoMaestrosUi& contexto) {
  auto* v = VentanaDeTipo<VentanaFeriados>();
  if (v != nullptr && !v->isVisible()) v->Cargar();
  MostrarUnica<VentanaFeriados>(contexto);
}

}  // namespace vw
