/*
 * Edits a list of events cell by cell, with two pickers and two text boxes laid over a grid.
 * Editar opens the box of a column and notes its row in filaDeCaja_; the matching Tomar method
 * reads that row, gives the value to editor_, hides the box, redraws through Mostrar and moves on,
 * so a row is filled from left to right. The list itself lives in editor_, and the grid is a copy
 * for display. Keys reach these methods through eventFilter, which sees them before the widgets
 * do. The file is first loaded when the window is shown, not when it is built.
 */
#include "lists/ui/events_window.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/box_row.h"
#include "app/ui/captions.h"
#include "lists/ui/list_captions.h"
#include "lists/ui/list_window_parts.h"
#include "platform/qt/qt_text.h"

namespace vw {

VentanaEventos::VentanaEventos(ContextoUi& contexto, std::string archivo, QWidget* padre)
    : QDialog(padre), ctx_(contexto), editor_(contexto.entorno, contexto.Textos(), contexto.Idioma()),
      archivoInicial_(std::move(archivo)) {
  setObjectName(kVentanaEventos);
  PrepararVentanaLista(*this, contexto);

  QMenuBar* barra = nullptr;
  QMenu* menu = MenuArchivoLista(*this, barra);
  auto accion = [menu](const char* nombre, std::function<void()> hacer) { AccionArchivo(menu, nombre, std::move(hacer)); };
  accion("Nuevo", [this] {
    // An open box belongs to a row of the list being replaced, so the boxes are hidden before the
    // new rows are drawn.
    editor_.Nuevo([this] {
      Ocultar();
      Mostrar();
    });
  });
  accion("Abrir", [this] {
    editor_.Abrir([this] {
      Ocultar();
      Mostrar();
    });
  });
  menu->addSeparator();
  AccionesGuardar(menu, editor_, [this] { Mostrar(); });
  menu->addSeparator();
  accion("Salir", [this] { close(); });

  grid_ = new QTableWidget(1, 5, this);
  grid_->setObjectName("Grid");
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  // Column 4 carries the registro of each row, which Mostrar fills in but the operator does not
  // see.
  grid_->setColumnHidden(4, true);
  // Divided by 15 further down, these give 256, 90, 50 and 56 pixels.
  const int anchos[4] = {3840, 1350, 750, 840};
  grid_->installEventFilter(this);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { EditarCelda(); });

  eventos_ = new QListWidget(this);
  eventos_->setObjectName("ListEventos");
  dias_ = new QListWidget(this);
  dias_->setObjectName("ListDias");
  dias_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  dias_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  hora_ = new QLineEdit(this);
  hora_->setObjectName("HoraEvn");
  hora_->setAlignment(Qt::AlignCenter);
  duracion_ = new QLineEdit(this);
  duracion_->setObjectName("DuracionEvn");
  duracion_->setAlignment(Qt::AlignCenter);
  // The boxes are children of the window but in no layout, so Editar can place them freely over
  // the grid with setGeometry.
  for (QWidget* w : std::initializer_list<QWidget*>{eventos_, dias_, hora_, duracion_}) {
    w->setAutoFillBackground(true);
    w->installEventFilter(this);
    w->hide();
  }
  // Same order as grid columns 0 to 3, because Editar picks the entry by column number.
  filaDeCaja_ = {new FilaDeCaja(*eventos_), new FilaDeCaja(*dias_), new FilaDeCaja(*hora_), new FilaDeCaja(*duracion_)};
  connect(eventos_, &QListWidget::itemDoubleClicked, this, [this] { TomarEvento(); });
  connect(dias_, &QListWidget::itemDoubleClicked, this, [this] { TomarDia(); });
  // Qt sends textEdited for typing but not for setText, so the rewriting done in HoraCambiada does
  // not call it again.
  connect(hora_, &QLineEdit::textEdited, this, &VentanaEventos::HoraCambiada);

  agregar_ = new QPushButton(this);
  agregar_->setObjectName("Agregar");
  // A button in a QDialog is auto-default unless told otherwise, and Enter could then press it.
  agregar_->setAutoDefault(false);
  eliminar_ = new QPushButton(this);
  eliminar_->setObjectName("Eliminar");
  eliminar_->setAutoDefault(false);
  connect(agregar_, &QPushButton::clicked, this, &VentanaEventos::Agregar);
  connect(eliminar_, &QPushButton::clicked, this, [this] {
    Eliminar();
    grid_->setFocus();
  });
  explicacion_ = new QLabel(this);
  explicacion_->setObjectName("Explain");
  explicacion_->setWordWrap(true);

  auto* botones = new QHBoxLayout;
  botones->addWidget(agregar_);
  botones->addWidget(eliminar_);
  botones->addStretch();
  auto* raiz = new QVBoxLayout(this);
  raiz->setMenuBar(barra);
  raiz->addWidget(grid_);
  raiz->addLayout(botones);
  raiz->addWidget(explicacion_);
  resize(600, 460);

  // Has to run before the widths are worked out, since sectionSizeHint measures the translated
  // headings.
  TraducirVentana(*this, ctx_);
  // The designed widths, or the heading's when a language needs more.
  for (int c = 0; c < 4; ++c)
    grid_->setColumnWidth(c, std::max(anchos[c] / 15, grid_->horizontalHeader()->sectionSizeHint(c)));
  // Keeps room for two lines of help, so a shorter text does not let the layout shrink the label.
  explicacion_->setMinimumHeight(explicacion_->fontMetrics().lineSpacing() * 2 + 4);
  // Both pickers keep the order of the editor's lines, because ElegirEvento and ElegirDia are
  // given the number of the picked line and not its text.
  for (const auto& l : editor_.LineasCatalogo()) eventos_->addItem(QStringDeWin1252(l));
  for (const auto& l : editor_.LineasDias()) dias_->addItem(QStringDeWin1252(l));
}

QAction* VentanaEventos::Accion(const char* nombre) const {
  return findChild<QAction*>(QString::fromLatin1(nombre));
}

void VentanaEventos::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A window can get further show events without having been closed, for example when it is
  // restored after being minimized. Loading again then would replace what the operator has edited.
  if (activada_) return;
  activada_ = true;
  editor_.Iniciar(archivoInicial_);
  Mostrar();
  grid_->setCurrentCell(0, 0);
  grid_->setFocus();
}

void VentanaEventos::Mostrar() {
  const auto& filas = editor_.Filas();
  // Read before setRowCount, which can remove the current row.
  const int actual = grid_->currentRow();
  grid_->setRowCount(static_cast<int>(filas.size()));
  for (int f = 0; f < static_cast<int>(filas.size()); ++f) {
    const auto& r = filas[static_cast<size_t>(f)];
    const std::string celdas[5] = {r.evento, r.dia, r.hora, r.duracion, r.registro};
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem(QStringDeWin1252(celdas[c]));
      if (c == 2 || c == 3) item->setTextAlignment(Qt::AlignCenter);
      grid_->setItem(f, c, item);
    }
  }
  // The same row number is made current again if it still exists. When five rows become four, row
  // 2 stays current, but a former row 4 fails the test 4 < 4 and the choice is left to Qt.
  if (actual >= 0 && actual < grid_->rowCount()) grid_->setCurrentCell(actual, std::max(0, grid_->currentColumn()));
  setWindowTitle(QStringDeWin1252(editor_.Titulo()));
  explicacion_->setText(QStringDeWin1252(editor_.Ayuda()));
  agregar_->setVisible(editor_.BotonesVisibles());
  eliminar_->setVisible(editor_.BotonesVisibles());
  agregar_->setEnabled(editor_.AgregarHabilitado());
  eliminar_->setEnabled(editor_.EliminarHabilitado());
  Accion("Guardar")->setEnabled(editor_.GuardarHabilitado());
  Accion("Gcomo")->setEnabled(editor_.GuardarHabilitado());
}

void VentanaEventos::Ocultar() {
  for (QWidget* w : std::initializer_list<QWidget*>{eventos_, dias_, hora_, duracion_}) w->hide();
}

void VentanaEventos::EditarCelda() {
  const int fila = grid_->currentRow();
  if (fila < 0) return;
  Editar(fila, std::max(0, grid_->currentColumn()));
}

void VentanaEventos::Editar(int fila, int columnaPedida) {
  // The editor decides which column is opened, which need not be the one asked for; a negative
  // answer means that no box opens.
  const int columna = editor_.ColumnaAEditar(fila, columnaPedida);
  if (columna < 0) return;
  grid_->setCurrentCell(fila, columna);
  filaDeCaja_[static_cast<size_t>(columna)]->Abrir(grid_->model()->index(fila, columna));
  const QRect celda = grid_->visualItemRect(grid_->item(fila, columna));
  // visualItemRect counts from the grid's viewport, while the boxes are placed in the window's
  // coordinates. With the viewport at (10, 60) in the window, a cell at (346, 30) gives a box at
  // (356, 90).
  const QPoint origen = grid_->viewport()->mapTo(this, celda.topLeft());
  switch (columna) {
    case 0:
      // Placed from the grid's corner and not from the cell, so it opens in the same spot for
      // every row. A grid 300 high gives a picker 280 high, and a very low one still gives 120.
      eventos_->setGeometry(grid_->x() + 60, grid_->y() + 21, 260, std::max(120, grid_->height() - 20));
      eventos_->setCurrentRow(editor_.PosicionEvento(fila));
      eventos_->show();
      eventos_->raise();
      eventos_->setFocus();
      break;
    case 1: {
      // The cell's width, or the longest day's when a language needs more
      // ("Todos los días", "Segunda a Sexta"); nine rows high, so neither
      // scroll bar shows; within the window.
      const int marco = 2 * dias_->frameWidth();
      const int ancho = std::max(celda.width(), dias_->sizeHintForColumn(0) + marco + 4);
      // Moves the box left when it would pass the right edge: in a window 600 wide, a box 150 wide
      // asked for at 500 goes to 450. A box wider than the window starts at 0.
      const int izquierda = std::max(0, std::min(origen.x(), width() - ancho));
      dias_->setGeometry(izquierda, origen.y(), ancho, dias_->sizeHintForRow(0) * dias_->count() + marco);
      dias_->setCurrentRow(editor_.PosicionDia(fila));
      dias_->show();
      dias_->raise();
      dias_->setFocus();
      break;
    }
    case 2:
      hora_->setGeometry(QRect(origen, celda.size()));
      llenandoHora_ = true;
      hora_->setText(grid_->item(fila, 2)->text());
      llenandoHora_ = false;
      hora_->show();
      hora_->raise();
      hora_->setFocus();
      // With the old time selected, the first key typed replaces it.
      hora_->selectAll();
      break;
    case 3:
      duracion_->setGeometry(QRect(origen, celda.size()));
      duracion_->setText(grid_->item(fila, 3)->text());
      duracion_->show();
      duracion_->raise();
      duracion_->setFocus();
      duracion_->selectAll();
      break;
    default:
      break;
  }
}

void VentanaEventos::TomarEvento() {
  // The row the picker was opened for, whatever row was clicked or edited
  // meanwhile; none once it closed (a row deleted at or above it, the rows
  // shown again). So for every box.
  const int fila = filaDeCaja_[0]->Fila();
  if (fila < 0) return;
  if (!editor_.ElegirEvento(fila, eventos_->currentRow())) return;  // a heading
  eventos_->hide();
  Mostrar();
  // Uses the local copy of the row, as the box's own record does not outlast the redraw. The day
  // is the next cell to fill.
  grid_->setCurrentCell(fila, 1);
  grid_->setFocus();
}

void VentanaEventos::TomarDia() {
  const int fila = filaDeCaja_[1]->Fila();
  if (fila < 0) return;
  editor_.ElegirDia(fila, dias_->currentRow());
  dias_->hide();
  Mostrar();
  // Only moves to the time cell; its box opens with Enter or a double click.
  grid_->setCurrentCell(fila, 2);
  grid_->setFocus();
}

// Runs after each edit by the operator and puts the text into the shape that HoraTecleada returns.
// Once that shape has five characters, the length of 12:30, the time is taken without waiting for
// Enter.
void VentanaEventos::HoraCambiada(const QString& texto) {
  if (llenandoHora_) return;
  const std::string t = HoraTecleada(Win1252DeQString(texto));
  const QString formado = QStringDeWin1252(t);
  if (formado != texto) hora_->setText(formado);
  // Keeps typing at the end, even when the edit was made in the middle of the text.
  hora_->setCursorPosition(hora_->text().size());
  if (t.size() == 5) TomarHora();
}

void VentanaEventos::TomarHora() {
  const int fila = filaDeCaja_[2]->Fila();
  if (fila < 0) return;
  const auto r = editor_.ConfirmarHora(fila, Win1252DeQString(hora_->text()));
  // The box stays open as it is and nothing is redrawn.
  if (r == EditorEventos::Hora::Ignorada) return;
  if (r == EditorEventos::Hora::Invalida) {
    // The box stays, its text selected, for the time to be typed again.
    hora_->setFocus();
    hora_->selectAll();
    return;
  }
  hora_->hide();
  Mostrar();
  // Opening the duration box has to follow Mostrar, because showing the rows again ends the record
  // of the row a box was opened for.
  if (r == EditorEventos::Hora::PedirDuracion) {
    Editar(fila, 3);
    return;
  }
  // Goes on to the event of the next row, or stays on the last one: with four rows, row 1 leads to
  // row 2, and row 3 gives min(4, 3), which is 3.
  const int siguiente = std::min(fila + 1, grid_->rowCount() - 1);
  grid_->setCurrentCell(siguiente, 0);
  grid_->setFocus();
}

void VentanaEventos::TomarDuracion() {
  const int fila = filaDeCaja_[3]->Fila();
  if (fila < 0) return;
  editor_.ConfirmarDuracion(fila, Win1252DeQString(duracion_->text()));
  eventos_->hide();
  duracion_->hide();
  Mostrar();
  grid_->setFocus();
}

void VentanaEventos::Agregar() {
  const auto fila = editor_.Agregar();
  if (!fila) return;
  grid_->setCurrentCell(*fila, 0);
  grid_->scrollToItem(grid_->item(*fila, 0), QAbstractItemView::PositionAtTop);
  grid_->setFocus();
  Editar(*fila, 0);
}

void VentanaEventos::Eliminar() {
  editor_.Eliminar(grid_->currentRow());
  Mostrar();
}

// QDialog calls this for Escape; going through close() brings in closeEvent, where the editor can
// ask before the window goes.
void VentanaEventos::reject() { close(); }

void VentanaEventos::closeEvent(QCloseEvent* e) {
  if (!cierre_.AlCerrar(*this, [this](CierrePreguntado::Decidir decidir) { editor_.Cerrar(std::move(decidir)); })) {
    e->ignore();
    return;
  }
  activada_ = false;
  e->accept();
}

bool VentanaEventos::eventFilter(QObject* objeto, QEvent* e) {
  // Losing the focus hides the duration box without taking its text; only Enter hands the duration
  // to the editor. The event itself still goes on to the box.
  if (objeto == duracion_ && e->type() == QEvent::FocusOut) duracion_->hide();
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, e);
  const int tecla = static_cast<QKeyEvent*>(e)->key();
  const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
  if (objeto == grid_) {
    if (enter) EditarCelda();
    else if (tecla == Qt::Key_Delete) Eliminar();
    else if (tecla == Qt::Key_Insert) Agregar();
    else if (tecla == Qt::Key_Escape) close();
    else return QDialog::eventFilter(objeto, e);
    // True stops the key here, so neither the grid nor the dialog acts on it a second time.
    return true;
  }
  if (objeto == eventos_ && enter) {
    TomarEvento();
    return true;
  }
  if (objeto == dias_ && enter) {
    TomarDia();
    return true;
  }
  if (objeto == hora_ || objeto == duracion_) {
    if (enter) {
      if (objeto == hora_) TomarHora();
      else TomarDuracion();
      return true;
    }
    // Escape closes just the box. Left to pass, it would reach the dialog and close the whole
    // window.
    if (tecla == Qt::Key_Escape) {
      static_cast<QWidget*>(objeto)->hide();
      grid_->setFocus();
      return true;
    }
  }
  if ((objeto == eventos_ || objeto == dias_) && tecla == Qt::Key_Escape) {
    // A way out of a picker without a choice.
    static_cast<QWidget*>(objeto)->hide();
    grid_->setFocus();
    return true;
  }
  return QDialog::eventFilter(objeto, e);
}

}  // namespace vw
