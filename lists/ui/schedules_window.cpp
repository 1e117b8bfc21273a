/*
 * Edits weekly schedules in a grid where moving to another column changes the schedule whose cards
 * are listed beside it. Grid actions go to `editor_` with numbers counted from 1, while grid cells
 * count from 0, hence the +1 and -1 throughout. Many editor calls ask the user something and
 * finish in a callback, which then redraws the grid, the card list or both. Data is loaded on the
 * first show of each opening. Aceptar and Cancelar close without a question; other ways of closing
 * go through the editor's confirmation.
 */
#include "lists/ui/schedules_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "lists/ui/list_captions.h"
#include "lists/ui/list_window_parts.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"

namespace vw {

VentanaHorarios::VentanaHorarios(ContextoUi& contexto, QWidget* padre)
    : QDialog(padre), ctx_(contexto), editor_(contexto.entorno, contexto.Textos(), contexto.Idioma()) {
  setObjectName(kVentanaHorarios);
  PrepararVentanaLista(*this, contexto);

  auto* marco = new QGroupBox(this);
  marco->setObjectName("FRHorario");
  grid_ = new QTableWidget(7, kCantidadHorariosAcceso, marco);
  grid_->setObjectName("GridHorDef");
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setFixedSize(420, 250);
  grid_->installEventFilter(this);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { EditarDia(); });
  // Tells the editor which schedule is in hand before the cards are read, because
  // TarjetasMostradas takes no schedule number: column 0 is schedule 1.
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int, int columna) {
    editor_.Mostrar(columna + 1);
    MostrarTarjetas();
  });
  auto* rotuloLista = new QLabel(marco);
  rotuloLista->setObjectName("Label2");
  tarjetas_ = new QListWidget(marco);
  tarjetas_->setObjectName("CardList");
  tarjetas_->setFont(QFont(QStringLiteral("Courier")));
  tarjetas_->setFixedWidth(110);
  tarjetas_->installEventFilter(this);

  auto* botones = new QHBoxLayout;
  for (const char* nombre : {"Agregar", "Eliminar", "Aceptar", "Cancelar"}) {
    auto* b = new QPushButton(marco);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    botones->addWidget(b);
  }
  connect(Boton("Agregar"), &QPushButton::clicked, this, &VentanaHorarios::Agregar);
  connect(Boton("Eliminar"), &QPushButton::clicked, this, &VentanaHorarios::Eliminar);
  connect(Boton("Aceptar"), &QPushButton::clicked, this, &VentanaHorarios::Aceptar);
  connect(Boton("Cancelar"), &QPushButton::clicked, this, &VentanaHorarios::Cancelar);
  auto* ayuda = new QLabel(this);
  ayuda->setObjectName("Label1");
  ayuda->setWordWrap(true);

  auto* lista = new QVBoxLayout;
  lista->addWidget(rotuloLista);
  lista->addWidget(tarjetas_);
  auto* arriba = new QHBoxLayout;
  arriba->addWidget(grid_);
  arriba->addLayout(lista);
  auto* enMarco = new QVBoxLayout(marco);
  enMarco->addLayout(arriba);
  enMarco->addLayout(botones);
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(marco);
  raiz->addWidget(ayuda);
  // Ties the window to the size of its contents, so the user cannot resize it.
  raiz->setSizeConstraint(QLayout::SetFixedSize);

  TraducirVentana(*this, ctx_);
}

QPushButton* VentanaHorarios::Boton(const char* nombre) const {
  return findChild<QPushButton*>(QString::fromLatin1(nombre));
}

// Loads and fills once per opening; `cargados_` stops a later show event from loading over edits
// in progress.
void VentanaHorarios::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (cargados_) return;
  cargados_ = true;
  editor_.Cargar();
  const TablaTextos& t = ctx_.Textos();
  // Caption numbers by row: row 0 takes text 706, row 5 text 701 and row 6 text 707. The order has
  // to match the order of `dias` in HorarioAcceso.
  static constexpr int kDias[7] = {706, 705, 704, 703, 702, 701, 707};
  for (int r = 0; r < 7; ++r) grid_->setVerticalHeaderItem(r, new QTableWidgetItem(QStringDeWin1252(t[kDias[r]])));
  // One schedule fills the visible area; the arrows go from one to the next.
  const int ancho = grid_->width() - grid_->verticalHeader()->width() - 8;
  for (int c = 0; c < kCantidadHorariosAcceso; ++c) grid_->setColumnWidth(c, ancho);
  Mostrar();
  grid_->setCurrentCell(0, 0);
  // Called outright because currentCellChanged is not sent when the current cell is already (0,
  // 0).
  MostrarTarjetas();
  grid_->setFocus();
}

// Refills all headers and cells from the editor. The current cell stays where it is, so the card
// list is not refreshed by this and callers do that themselves.
void VentanaHorarios::Mostrar() {
  for (int n = 1; n <= kCantidadHorariosAcceso; ++n) {
    const HorarioAcceso& h = editor_.Horario(n);
    grid_->setHorizontalHeaderItem(n - 1, new QTableWidgetItem(QStringDeWin1252(h.titulo)));
    for (int r = 0; r < 7; ++r)
      grid_->setItem(r, n - 1, new QTableWidgetItem(QStringDeWin1252(h.dias[static_cast<size_t>(r)])));
  }
}

void VentanaHorarios::MostrarTarjetas() {
  tarjetas_->clear();
  for (int c : editor_.TarjetasMostradas()) tarjetas_->addItem(QString::fromStdString(EditorHorarios::EntradaTarjeta(c)));
  tarjetas_->setEnabled(editor_.ListaHabilitada());
}

// Reads the card number back from the entry's text; 0 means no card is selected, which the key
// handling relies on.
int VentanaHorarios::TarjetaSeleccionada() const {
  const auto* item = tarjetas_->currentItem();
  return item ? static_cast<int>(Val(Win1252DeQString(item->text()))) : 0;
}

// The schedule is captured when the edit starts. `fin` is a row counted from 1, so 3 moves the
// cursor to row 2 of that same schedule.
void VentanaHorarios::EditarDia() {
  const int n = grid_->currentColumn() + 1;
  editor_.EditarDia(n, grid_->currentRow() + 1, [this, n](int fin) {
    Mostrar();
    grid_->setCurrentCell(fin - 1, n - 1);
  });
}

void VentanaHorarios::Agregar() {
  editor_.Agregar([this](std::optional<int> n) {
    Mostrar();
    // A number means there is a schedule to go to: 12 selects and scrolls to column 11. Without
    // one the cursor stays put.
    if (n) {
      grid_->setCurrentCell(0, *n - 1);
      grid_->scrollToItem(grid_->item(0, *n - 1));
    }
    MostrarTarjetas();
  });
}

void VentanaHorarios::Eliminar() {
  editor_.EliminarHorario(grid_->currentColumn() + 1, [this] {
    // The current column does not change here, so no signal would update the cards; both parts are
    // redrawn.
    Mostrar();
    MostrarTarjetas();
  });
}

// If the editor does not accept, the window stays open. Permitir has to come before close(), since
// closeEvent consults `cierre_` straight away.
void VentanaHorarios::Aceptar() {
  if (!editor_.Aceptar()) return;
  cierre_.Permitir();
  close();
}

void VentanaHorarios::Cancelar() {
  cierre_.Permitir();
  close();
}

// Replaces QDialog's reject, which would hide the window without a close event; unlike Cancelar,
// this way asks first.
void VentanaHorarios::reject() { close(); }

void VentanaHorarios::closeEvent(QCloseEvent* e) {
  if (!cierre_.AlCerrar(*this, [this](CierrePreguntado::Decidir decidir) {
        editor_.ConfirmarSalida(std::move(decidir));
      })) {
    e->ignore();
    return;
  }
  // Cleared only when the window really closes, so the next show loads again.
  cargados_ = false;
  e->accept();
}

bool VentanaHorarios::eventFilter(QObject* objeto, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, e);
  const auto* k = static_cast<QKeyEvent*>(e);
  const int tecla = k->key();
  const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
  // Shift+Delete removes the whole schedule and Delete without Shift clears only the current day.
  // Shift must be the only modifier, so Ctrl+Shift+Delete matches neither and goes on to QDialog.
  if (objeto == grid_) {
    if (enter) EditarDia();
    else if (tecla == Qt::Key_Delete && k->modifiers() == Qt::ShiftModifier) Eliminar();
    else if (tecla == Qt::Key_Delete && !(k->modifiers() & Qt::ShiftModifier)) {
      editor_.LimpiarDia(grid_->currentColumn() + 1, grid_->currentRow() + 1);
      Mostrar();
    } else if (tecla == Qt::Key_Insert) Agregar();
    else if (tecla == Qt::Key_Escape) close();
    else return QDialog::eventFilter(objeto, e);
    return true;
  }
  if (objeto == tarjetas_) {
    // Refilling the list drops its selection, and a question may have taken the focus, so the
    // focus is put back for the next key.
    auto mostrar = [this] {
      MostrarTarjetas();
      tarjetas_->setFocus();
    };
    if (tecla == Qt::Key_Insert) editor_.InsertarTarjeta(mostrar);
    else if (enter && TarjetaSeleccionada() > 0) editor_.EditarTarjeta(TarjetaSeleccionada(), mostrar);
    else if (tecla == Qt::Key_Delete && TarjetaSeleccionada() > 0) {
      editor_.EliminarTarjeta(TarjetaSeleccionada());
      mostrar();
    } else if (tecla == Qt::Key_Escape) {
      close();
      return true;
    } else return QDialog::eventFilter(objeto, e);
    return true;
  }
  return QDialog::eventFilter(objeto, e);
}

}  // namespace vw
