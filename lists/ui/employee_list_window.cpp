/*
 * Shows the rows of an employee list editor in a three-column grid and passes what the operator
 * does on to that editor. Menu items, double clicks and heading clicks change editor_ first; the
 * grid, the label and the menu's enabled items are then drawn from it, so editor_ is the one place
 * where the list lives. Traspasar closes the window and opens the list editor again in another
 * layout.
 */
#include "lists/ui/employee_list_window.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/ui/captions.h"
#include "lists/ui/list_captions.h"
#include "lists/ui/list_window_parts.h"
#include "lists/ui/list_windows.h"
#include "platform/qt/qt_text.h"

namespace vw {

VentanaSusHabNew::VentanaSusHabNew(ContextoUi& contexto, std::string archivo, QWidget* padre)
    : VentanaListaTarjetas(padre), ctx_(contexto), editor_(contexto.entorno, contexto.Textos(), contexto.Idioma()) {
  setObjectName(kVentanaSusHabNew);
  PrepararVentanaLista(*this, contexto);

  QMenuBar* barra = nullptr;
  QMenu* menu = MenuArchivoLista(*this, barra);
  auto accion = [menu](const char* nombre, std::function<void()> hacer) { AccionArchivo(menu, nombre, std::move(hacer)); };
  accion("Nuevo", [this] { editor_.Nuevo([this] { Mostrar(); }); });
  accion("Abrir", [this] { editor_.Abrir([this] { Mostrar(); }); });
  AccionesGuardar(menu, editor_, [this] { Mostrar(); });
  menu->addSeparator();
  accion("menuNoLegajos", [this] { Traspasar(EditorLista::TablaUnica); });
  accion("menuMultiplesTablas", [this] { Traspasar(EditorLista::CuatroTablas); });
  menu->addSeparator();
  accion("Salir", [this] { close(); });

  rotulo_ = new QLabel(this);
  rotulo_->setObjectName("LbFileName");
  rotulo_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid_ = new QTableWidget(0, 3, this);
  grid_->setObjectName("Grid");
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  // Ten digits of a card show whole, whatever the font.
  grid_->setColumnWidth(0, std::max(1100 / 15, grid_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12));
  // Integer division gives 224 pixels here and 36 for the mark column; the card column's 1100 / 15
  // is 73, which only counts when ten digits need less.
  grid_->setColumnWidth(1, 3360 / 15);
  grid_->setColumnWidth(2, 540 / 15);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int fila, int columna) {
    // The grid shows one row even when the editor has none, so a double click there has no entry
    // of Filas() behind it and must stop here.
    if (columna != 2 || editor_.Filas().empty()) return;
    editor_.Marcar(fila);
    // Only the mark changed: the other rows stay as they are drawn.
    grid_->item(fila, 2)->setText(editor_.Filas()[static_cast<size_t>(fila)].marca ? QStringLiteral("X") : QString());
    MostrarEstado();
  });
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int columna) {
    // Sorting can move every row, so the whole grid is drawn again, not one cell as for a mark.
    editor_.Ordenar(columna);
    Mostrar();
  });
  auto* raiz = new QVBoxLayout(this);
  raiz->setMenuBar(barra);
  raiz->addWidget(rotulo_);
  raiz->addWidget(grid_);
  resize(420, 480);

  // Comes after the menu items and the grid have their object names, which the caption rows refer
  // to.
  TraducirVentana(*this, ctx_);
  editor_.Iniciar(archivo);
  Mostrar();
}

QAction* VentanaSusHabNew::Accion(const char* nombre) const {
  // The search goes down through the menu bar and its menu, and gives null for a name that no
  // action has.
  return findChild<QAction*>(QString::fromLatin1(nombre));
}

void VentanaSusHabNew::Mostrar() {
  const auto& filas = editor_.Filas();
  grid_->setUpdatesEnabled(false);
  // With no employee file the grid keeps one empty row.
  grid_->setRowCount(filas.empty() ? 1 : static_cast<int>(filas.size()));
  for (int f = 0; f < static_cast<int>(filas.size()); ++f) {
    const auto& l = filas[static_cast<size_t>(f)];
    const QString celdas[3] = {QString::number(l.tarjeta), QStringDeWin1252(l.nombre),
                               l.marca ? QStringLiteral("X") : QString()};
    const Qt::Alignment alineacion[3] = {Qt::AlignRight | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter,
                                         Qt::AlignCenter};
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(celdas[c]);
      item->setTextAlignment(alineacion[c]);
      // The table owns the item from here on and deletes the one that was in the cell before.
      grid_->setItem(f, c, item);
    }
  }
  grid_->setUpdatesEnabled(true);
  MostrarEstado();
}

void VentanaSusHabNew::MostrarEstado() {
  rotulo_->setText(QStringDeWin1252(editor_.Rotulo()));
  Accion("Guardar")->setEnabled(editor_.GuardarHabilitado());
  Accion("Gcomo")->setEnabled(editor_.GcomoHabilitado());
}

void VentanaSusHabNew::Traspasar(EditorLista destino) {
  editor_.Traspasar(destino, ctx_.shell.ajustes, [this, destino](bool cerrada) {
    if (!cerrada) return;
    PermitirCierre();
    ContextoUi& ctx = ctx_;
    // Closing hides this window, so AbrirEditorLista, which looks for a visible list window, does
    // not take it for the open one. The context was copied out first because the window is set to
    // be deleted on close.
    close();
    AbrirEditorLista(ctx, TipoLista::Habilitados, destino, "");
  });
}

void VentanaSusHabNew::PreguntarCierre(CierrePreguntado::Decidir decidir) { editor_.Cerrar(std::move(decidir)); }

}  // namespace vw
