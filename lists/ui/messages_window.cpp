/*
 * Puts a message editor on screen: the left table picks a message and a stack holds one assignment
 * grid for each message, in the same order. Edits go to `editor_` first, and Mostrar then rebuilds
 * the widgets from it, so the tables are never the source of the data. Texts are typed in one
 * shared entry laid over the cell, and dates are picked on one shared popup calendar; fields note
 * which message, row and column each was opened for. Messages count from 1 and table rows and
 * stack pages from 0. Every way of closing passes through closeEvent, where the editor may refuse.
 */
#include "lists/ui/messages_window.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/box_over_view.h"
#include "app/ui/captions.h"
#include "lists/ui/list_captions.h"
#include "lists/ui/list_window_parts.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"

namespace vw {

VentanaMensajes::VentanaMensajes(ContextoUi& contexto, QWidget* padre)
    : QDialog(padre), ctx_(contexto), editor_(contexto.shell, contexto.entorno) {
  setObjectName(kVentanaMensajes);
  PrepararVentanaLista(*this, contexto);

  mensajes_ = new QTableWidget(kCantidadMensajes, 2, this);
  mensajes_->setObjectName("MsgGrid");
  mensajes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  mensajes_->setSelectionMode(QAbstractItemView::SingleSelection);
  mensajes_->setSelectionBehavior(QAbstractItemView::SelectRows);
  mensajes_->verticalHeader()->hide();
  // Tab moves between the controls, as the keyboard order says, never from
  // message to message.
  mensajes_->setTabKeyNavigation(false);
  mensajes_->setColumnWidth(0, 30);
  mensajes_->horizontalHeader()->setStretchLastSection(true);
  mensajes_->installEventFilter(this);
  connect(mensajes_, &QTableWidget::cellDoubleClicked, this, [this] { EditarTexto(); });
  // Moving to another message turns the stack to that message's grid.
  connect(mensajes_, &QTableWidget::currentCellChanged, this, [this] { MostrarFilas(Seleccionado()); });

  pila_ = new QStackedWidget(this);
  for (int k = 1; k <= kCantidadMensajes; ++k) {
    auto* g = new QTableWidget(1, 3, pila_);
    g->setObjectName(QStringLiteral("AsgGrid%1").arg(k - 1));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->setTabKeyNavigation(false);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    g->installEventFilter(this);
    // `k` is captured by value, so each grid keeps editing its own message after the loop ends.
    connect(g, &QTableWidget::cellDoubleClicked, this, [this, k] { EditarAsignacion(k); });
    pila_->addWidget(g);
    grids_.push_back(g);
  }
  // The entry is a child of the viewport, so the rectangle visualItemRect gives can be used as its
  // geometry without converting coordinates.
  entrada_ = new QLineEdit(mensajes_->viewport());
  entrada_->setObjectName("NewMsg");
  entrada_->setMaxLength(20);
  entrada_->setAlignment(Qt::AlignCenter);
  entrada_->setFont(QFont(QStringLiteral("Courier")));
  entrada_->installEventFilter(this);
  entrada_->hide();
  new CajaSobreVista(*entrada_, *mensajes_);
  calendario_ = new QCalendarWidget(this);
  calendario_->setObjectName("SelDia");
  // As a popup the calendar is a window of its own, which is why EditarAsignacion places it in
  // global coordinates.
  calendario_->setWindowFlags(Qt::Popup);
  calendario_->installEventFilter(this);
  connect(calendario_, &QCalendarWidget::activated, this, &VentanaMensajes::TomarFecha);
  connect(calendario_, &QCalendarWidget::clicked, this, &VentanaMensajes::TomarFecha);
  calendario_->hide();

  auto* botones = new QHBoxLayout;
  for (const char* nombre : {"Aceptar", "Cancelar", "Aplicar"}) {
    auto* b = new QPushButton(this);
    b->setObjectName(nombre);
    // Without this, Enter in the dialog could press a button instead of only opening or taking an
    // edit.
    b->setAutoDefault(false);
    botones->addWidget(b);
  }
  connect(Boton("Aceptar"), &QPushButton::clicked, this, &VentanaMensajes::Aceptar);
  connect(Boton("Cancelar"), &QPushButton::clicked, this, &VentanaMensajes::reject);
  connect(Boton("Aplicar"), &QPushButton::clicked, this, &VentanaMensajes::Aplicar);
  auto* cuerpo = new QHBoxLayout;
  cuerpo->addWidget(mensajes_, 3);
  cuerpo->addWidget(pila_, 4);
  auto* raiz = new QVBoxLayout(this);
  raiz->addLayout(cuerpo);
  raiz->addLayout(botones);
  resize(760, 460);

  TraducirVentana(*this, ctx_);
  // With this operation in hand the window is built and captioned, but neither the load nor the
  // first fill runs.
  if (ctx_.shell.OperacionActual == ctx_.Textos()[113]) return;
  editor_.Cargar();
  Mostrar();
}

// Finds the button by its object name, so a button must be named before it is looked up; an
// unknown name gives null.
QPushButton* VentanaMensajes::Boton(const char* nombre) const {
  return findChild<QPushButton*>(QString::fromLatin1(nombre));
}

// Gives the message number from 1: row 4 is message 5, and no current row (-1) counts as message
// 1.
int VentanaMensajes::Seleccionado() const { return std::max(0, mensajes_->currentRow()) + 1; }

// Selects the first message once per opening. A show event can come again while the window is
// open, and `activada_` keeps it from moving the selection then; closeEvent clears the flag.
void VentanaMensajes::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (activada_) return;
  activada_ = true;
  mensajes_->setFocus();
  mensajes_->setCurrentCell(0, 1);
  MostrarFilas(1);
}

// Rebuilds both sides from the editor. setItem deletes the item it replaces, so no item pointer
// may be kept across a call.
void VentanaMensajes::Mostrar() {
  for (int k = 1; k <= kCantidadMensajes; ++k) {
    auto* n = new QTableWidgetItem(QString::number(k));
    n->setTextAlignment(Qt::AlignCenter);
    mensajes_->setItem(k - 1, 0, n);
    auto* t = new QTableWidgetItem(QStringDeWin1252(editor_.Texto(k)));
    t->setTextAlignment(Qt::AlignCenter);
    t->setFont(QFont(QStringLiteral("Courier")));
    mensajes_->setItem(k - 1, 1, t);
    QTableWidget* g = Asignaciones(k);
    const auto& filas = editor_.Filas(k);
    // Read before the row count changes, since shrinking the grid can move the current cell. It is
    // restored only if the row still exists: row 3 is not restored when 3 rows (0 to 2) remain.
    const int actual = g->currentRow();
    g->setRowCount(static_cast<int>(filas.size()));
    for (int f = 0; f < static_cast<int>(filas.size()); ++f) {
      const auto& r = filas[static_cast<size_t>(f)];
      const std::string celdas[3] = {r.tarjeta, r.desde, r.hasta};
      for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem(QStringDeWin1252(celdas[c]));
        item->setTextAlignment(Qt::AlignCenter);
        g->setItem(f, c, item);
      }
    }
    if (actual >= 0 && actual < g->rowCount()) g->setCurrentCell(actual, std::max(0, g->currentColumn()));
    g->setEnabled(editor_.FilasHabilitadas(k));
  }
  Boton("Aplicar")->setEnabled(editor_.Modificado());
}

// Numbers outside 1 to kCantidadMensajes are ignored, which keeps Asignaciones from indexing past
// its vector.
void VentanaMensajes::MostrarFilas(int k) {
  if (k < 1 || k > kCantidadMensajes) return;
  pila_->setCurrentIndex(k - 1);
  Asignaciones(k)->setEnabled(editor_.FilasHabilitadas(k));
}

void VentanaMensajes::EditarTexto() {
  const int fila = mensajes_->currentRow();
  if (fila < 0) return;
  // Noted now because the selection may have moved by the time the text is taken.
  mensajeTexto_ = fila + 1;
  const QRect celda = mensajes_->visualItemRect(mensajes_->item(fila, 1));
  entrada_->setGeometry(celda);
  entrada_->setText(QStringDeWin1252(Trim(editor_.Texto(fila + 1))));
  entrada_->show();
  entrada_->selectAll();
  entrada_->setFocus();
}

// Hands the typed text to the editor, which calls back when the tables have to be filled again.
// Message and text are copied before hiding, as hiding takes the focus away and runs the event
// filter.
void VentanaMensajes::TomarTexto() {
  const int k = mensajeTexto_;
  const std::string texto = Win1252DeQString(entrada_->text());
  entrada_->hide();
  editor_.ConfirmarTexto(k, texto, [this] {
    Mostrar();
    MostrarFilas(Seleccionado());
  });
}

// Column 0 asks for a card through the editor; the other columns open the calendar. Nothing
// happens without a current row or while the message's rows are disabled.
void VentanaMensajes::EditarAsignacion(int k) {
  QTableWidget* g = Asignaciones(k);
  const int fila = g->currentRow();
  const int columna = std::max(0, g->currentColumn());
  if (fila < 0 || !editor_.FilasHabilitadas(k)) return;
  if (columna == 0) {
    editor_.EditarTarjeta(k, fila, [this] { Mostrar(); });
    return;
  }
  // The calendar answers later through TomarFecha or the End key, so the target cell is stored
  // here.
  mensajeFecha_ = k;
  filaFecha_ = fila;
  columnaFecha_ = columna;
  const FechaHora f = editor_.FechaDelCalendario(k, fila, columna);
  calendario_->setSelectedDate(QDate(f.anio, f.mes, f.dia));
  const QRect celda = g->visualItemRect(g->item(fila, columna));
  const QPoint abajo = g->viewport()->mapToGlobal(celda.bottomRight());
  // Lines the calendar's right edge up with the cell's and hangs it from the cell's bottom: a
  // corner at (500, 300) and a width of 250 put it at (250, 300).
  calendario_->move(abajo.x() - calendario_->sizeHint().width(), abajo.y());
  calendario_->show();
  calendario_->setFocus();
}

// Takes the day, with the time at midnight, into the stored cell, then returns the focus to that
// grid.
void VentanaMensajes::TomarFecha(const QDate& dia) {
  calendario_->hide();
  // The day goes to the message whose grid the calendar was opened on.
  const int k = mensajeFecha_;
  editor_.ElegirFecha(k, filaFecha_, columnaFecha_, FechaHora{dia.year(), dia.month(), dia.day(), 0, 0, 0});
  Mostrar();
  Asignaciones(k)->setFocus();
}

void VentanaMensajes::Aplicar() {
  editor_.Aplicar();
  Mostrar();
}

// Closes only if the editor could apply; otherwise the window stays and shows the editor's state.
// The close still passes through closeEvent.
void VentanaMensajes::Aceptar() {
  if (editor_.Aplicar()) close();
  else Mostrar();
}

// QDialog's own reject hides the dialog without a close event, so Escape and Cancelar are sent to
// close() for the editor to be asked.
void VentanaMensajes::reject() { close(); }

// The editor answers through `decidir`; a refusal refreshes the tables. The event is accepted here
// and not passed to QDialog, whose handler calls reject and would lead back to close().
void VentanaMensajes::closeEvent(QCloseEvent* e) {
  const bool cerrar = cierre_.AlCerrar(*this, [this](CierrePreguntado::Decidir decidir) {
    editor_.Cerrar([this, decidir](bool cerrada) {
      if (!cerrada) Mostrar();
      decidir(cerrada);
    });
  });
  if (!cerrar) {
    e->ignore();
    return;
  }
  activada_ = false;
  e->accept();
}

bool VentanaMensajes::eventFilter(QObject* objeto, QEvent* e) {
  // Losing the focus hides the entry without taking its text; only Enter keeps what was typed.
  if (objeto == entrada_ && e->type() == QEvent::FocusOut) entrada_->hide();
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, e);
  const int tecla = static_cast<QKeyEvent*>(e)->key();
  const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
  if (objeto == mensajes_ && enter) {
    EditarTexto();
    return true;
  }
  if (objeto == entrada_ && enter) {
    TomarTexto();
    return true;
  }
  if (objeto == calendario_) {
    if (tecla == Qt::Key_Escape) {
      calendario_->hide();
      return true;
    }
    // End closes the calendar and lets the editor work out the date for the stored cell, whatever
    // day is selected.
    if (tecla == Qt::Key_End) {
      const int k = mensajeFecha_;
      calendario_->hide();
      editor_.ElegirFechaNoventaDias(k, filaFecha_, columnaFecha_);
      Mostrar();
      return true;
    }
  }
  for (int k = 1; k <= kCantidadMensajes; ++k) {
    QTableWidget* g = Asignaciones(k);
    if (objeto != g) continue;
    if (enter) {
      EditarAsignacion(k);
      return true;
    }
    // Insert goes to the last row's card column and edits there: with 3 rows, cell (2, 0). Column
    // 0 makes EditarAsignacion ask for a card rather than a date.
    if (tecla == Qt::Key_Insert && editor_.FilasHabilitadas(k)) {
      g->setCurrentCell(g->rowCount() - 1, 0);
      EditarAsignacion(k);
      return true;
    }
    if (tecla == Qt::Key_Delete) {
      editor_.EliminarFila(k, g->currentRow());
      Mostrar();
      return true;
    }
  }
  return QDialog::eventFilter(objeto, e);
}

}  // namespace vw
