/*
 * Shows the price titles in a grid and turns its keys, double clicks and buttons into calls on
 * PanelTitulos, which holds the rows and the pending changes. An edit goes from Editar, which lays
 * a text box over the title cell, to TomarTitulo, which hands the text over and has Mostrar refill
 * the grid. Changes stay pending there until AplicarTitulo, or the close that CancelarTitulo
 * starts, settles them. Levels count from 1 in PanelTitulos and rows from 0 in the grid, so each
 * crossing adds or subtracts one.
 */
#include "canteen/ui/titles_panel.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "app/ui/box_over_view.h"
#include "app/ui/box_row.h"
#include "platform/qt/qt_text.h"

namespace vw {

PanelParametros::PanelParametros(PanelTitulos& titulos, std::function<void()> aplicados, QWidget* padre)
    : QFrame(padre), titulos_(titulos), aplicados_(std::move(aplicados)) {
  setObjectName(QStringLiteral("PanelParametros"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  // A child widget does not paint its own background by default, so without this the Window colour
  // set below would not show.
  setAutoFillBackground(true);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, paleta.color(QPalette::Highlight));
  setPalette(paleta);

  etiqueta_ = new QLabel(this);
  etiqueta_->setObjectName(QStringLiteral("Label2"));
  QPalette claro = etiqueta_->palette();
  claro.setColor(QPalette::WindowText, QColor(0xC0, 0xFF, 0xFF));
  etiqueta_->setPalette(claro);

  grid_ = new QTableWidget(kNivelesPrecio, 2, this);
  grid_->setObjectName(QStringLiteral("GridTPC"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setStretchLastSection(true);
  // 810 twips turned into pixels at 1440 to the inch: at 96 dpi, 810 * 96 / 1440 = 54.
  grid_->setColumnWidth(0, 810 * logicalDpiX() / 1440);
  // Tall enough for the header and all the price levels, so no level needs scrolling to be
  // reached.
  grid_->setMinimumSize(360, grid_->horizontalHeader()->sizeHint().height() +
                                 kNivelesPrecio * grid_->verticalHeader()->defaultSectionSize() + 4);
  grid_->installEventFilter(this);
  etiqueta_->setBuddy(grid_);
  // The row and column of the signal are dropped: a double click on either column edits the title
  // of the current row.
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { EditarTitulo(); });

  // A child of the viewport, not of the grid, because visualRect in Editar gives viewport
  // coordinates.
  texto_ = new QLineEdit(grid_->viewport());
  texto_->setObjectName(QStringLiteral("TituloText"));
  texto_->setAlignment(Qt::AlignCenter);
  QPalette sugerencia = texto_->palette();
  sugerencia.setColor(QPalette::Base, sugerencia.color(QPalette::ToolTipBase));
  texto_->setPalette(sugerencia);
  texto_->hide();
  texto_->installEventFilter(this);
  new CajaSobreVista(*texto_, *grid_);
  filaTexto_ = new FilaDeCaja(*texto_);

  auto boton = [this](const char* nombre, void (PanelParametros::*accion)()) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(nombre));
    // Auto-default buttons in a dialog are pressed by Enter, which here has to edit or take a
    // title.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, accion);
    return b;
  };
  agregar_ = boton("AgregarTitulo", &PanelParametros::Agregar);
  eliminar_ = boton("EliminarTitulo", &PanelParametros::Eliminar);
  aceptar_ = boton("AceptarTitulo", &PanelParametros::AceptarTitulo);
  cancelar_ = boton("CancelarTitulo", &PanelParametros::CancelarTitulo);
  aplicar_ = boton("AplicarTitulo", &PanelParametros::AplicarTitulo);

  auto* capa = new QGridLayout(this);
  capa->addWidget(etiqueta_, 0, 0, 1, 2);
  capa->addWidget(grid_, 1, 0, 6, 1);
  capa->addWidget(agregar_, 1, 1);
  capa->addWidget(eliminar_, 2, 1);
  capa->setRowStretch(3, 1);
  capa->addWidget(aceptar_, 4, 1);
  capa->addWidget(cancelar_, 5, 1);
  capa->addWidget(aplicar_, 6, 1);
  hide();
}

// Copies levels 1 to kNivelesPrecio into rows 0 onwards; entry 0 of Filas is skipped, so Filas
// needs one entry more than there are levels. setItem deletes the item it replaces, so no item
// pointer may be kept across a call.
void PanelParametros::Mostrar() {
  const auto& filas = titulos_.Filas();
  for (int i = 1; i <= kNivelesPrecio; ++i) {
    const auto& f = filas[static_cast<size_t>(i)];
    grid_->setItem(i - 1, 0, new QTableWidgetItem(QStringDeWin1252(f.etiqueta)));
    grid_->setItem(i - 1, 1, new QTableWidgetItem(QStringDeWin1252(f.titulo)));
  }
  aplicar_->setEnabled(titulos_.Modificado());
}

// Sizes the panel before placing it, since the centring uses its width and height: 400 wide in a
// 900 wide parent goes to x = 250. It does not fill the grid; that is left to Mostrar.
void PanelParametros::Abrir() {
  adjustSize();
  if (auto* p = parentWidget()) move((p->width() - width()) / 2, (p->height() - height()) / 3);
  raise();
  show();
  grid_->setFocus();
  if (grid_->currentRow() < 0) grid_->setCurrentCell(0, 1);
}

// Takes a level counted from 1: level 3 opens the box over grid row 2, always in the title column.
// A cell without an item starts the box empty.
void PanelParametros::Editar(int fila) {
  grid_->setCurrentCell(fila - 1, 1);
  const QModelIndex indice = grid_->model()->index(fila - 1, 1);
  filaTexto_->Abrir(indice);
  texto_->setGeometry(grid_->visualRect(indice));
  texto_->setText(grid_->item(fila - 1, 1) ? grid_->item(fila - 1, 1)->text() : QString());
  texto_->show();
  texto_->setFocus();
}

void PanelParametros::EditarTitulo() {
  if (grid_->currentRow() >= 0) Editar(grid_->currentRow() + 1);
}

void PanelParametros::TomarTitulo() {
  // The level the box was opened for; none once the titles were shown
  // again under it (a level deleted moves the ones below it up a row).
  const int fila = filaTexto_->Fila();
  texto_->hide();
  if (fila < 0) return;
  titulos_.TomarTitulo(fila + 1, Win1252DeQString(texto_->text()));
  Mostrar();
  grid_->setFocus();
}

// Only opens the box on the row offered; the title is handed over when TomarTitulo runs. With no
// row offered nothing happens.
void PanelParametros::Agregar() {
  if (const auto fila = titulos_.FilaParaAgregar()) Editar(*fila);
}

void PanelParametros::Eliminar() {
  if (grid_->currentRow() < 0) return;
  titulos_.Eliminar(grid_->currentRow() + 1);
  Mostrar();
}

void PanelParametros::AplicarTitulo() {
  titulos_.Aplicar();
  Mostrar();
  // Runs after the titles were applied, so the receiver finds the new ones. An empty std::function
  // would throw if called, hence the test.
  if (aplicados_) aplicados_();
}

// Closing goes through CancelarTitulo because that is what hides the panel.
void PanelParametros::AceptarTitulo() {
  AplicarTitulo();
  CancelarTitulo();
}

void PanelParametros::CancelarTitulo() {
  // Remembered before the question, because the callback compares it with the state at the answer:
  // changes that were pending and no longer are make aplicados_ run. Abierto leaves the panel as
  // it is.
  const bool modificado = titulos_.Modificado();
  titulos_.Cancelar(vida_.Mientras([this, modificado](CierrePanel cierre) {
    if (cierre == CierrePanel::Abierto) return;
    if (modificado && !titulos_.Modificado() && aplicados_) aplicados_();
    hide();
  }));
}

// Sees the keys of both the grid and the text box before they do. Enter takes the title in the box
// but starts an edit in the grid, and Escape drops the box without taking its text. Returning true
// stops the key there, so it does not travel on to the parent window.
bool PanelParametros::eventFilter(QObject* objeto, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QFrame::eventFilter(objeto, e);
  const int tecla = static_cast<QKeyEvent*>(e)->key();
  const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
  if (objeto == texto_) {
    if (enter) {
      TomarTitulo();
      return true;
    }
    if (tecla == Qt::Key_Escape) {
      texto_->hide();
      grid_->setFocus();
      return true;
    }
  } else if (objeto == grid_) {
    if (enter) {
      EditarTitulo();
      return true;
    }
    if (tecla == Qt::Key_Delete) {
      Eliminar();
      return true;
    }
  }
  return QFrame::eventFilter(objeto, e);
}

}  // namespace vw
