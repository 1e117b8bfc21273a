// The two person grids of the window ABMHuellasOld (the persons on the
// sensor, the person files on disk): how their rows are shown, and what a
// click, a double-click, Enter, Delete or a click on a header does.
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "fingerprint/person_files.h"
#include "fingerprint/ui/abm_huellas_old_look.h"
#include "fingerprint/ui/abm_huellas_old_window.h"
#include "platform/hex_digits.h"

namespace vw {

using namespace huella::anterior;
using namespace abm_anterior;

// Rebuilds the whole table from the list, 0 being the sensor and 1 the disk. Table row r shows
// entry r of Filas(), and the click and key handlers rely on that match to find the person, so a
// change in the list's order or length needs a new call.
void VentanaABMHuellasOld::MostrarGrilla(int indice) {
  const GrillaPersonas& grilla = indice == 0 ? admin_->sensor : admin_->disco;
  QTableWidget* g = grids_[static_cast<std::size_t>(indice)];
  const auto& filas = grilla.Filas();
  g->setRowCount(static_cast<int>(filas.size()));
  // Indexed by table column, so field k marks k + 1. One row with text is enough to show a column
  // for all of them.
  std::array<bool, kColumnas> usadas{};
  for (std::size_t r = 0; r < filas.size(); ++r) {
    const FilaPersona& f = filas[r];
    const int fila = static_cast<int>(r);
    g->setItem(fila, 0, new QTableWidgetItem(Q(f.Id)));
    for (int k = 0; k < 10; ++k) {
      const std::string& campo = f.campos[static_cast<std::size_t>(k)];
      g->setItem(fila, k + 1, new QTableWidgetItem(Q(campo)));
      if (!campo.empty()) usadas[static_cast<std::size_t>(k + 1)] = true;
    }
    if (f.ilegible) {
      // What is known of the file is that it cannot be read.
      auto* aviso = new QTableWidgetItem(Q(TextoArchivoIlegible(f)));
      aviso->setForeground(Qt::red);
      // Replaces the item the loop put in column 1; the table owns its items and deletes the
      // earlier one. The column is then marked as used, since the notice must show even if no row
      // has a first field.
      g->setItem(fila, 1, aviso);
      usadas[1] = true;
    }
    g->setItem(fila, kColumnaHuella, new QTableWidgetItem(QString::fromStdString(HexDeBytes(f.registro))));
  }
  // The data columns show once a row fills them; the record stays hidden.
  g->setColumnWidth(0, Px(this, 600));
  for (int k = 1; k <= 10; ++k) {
    g->setColumnHidden(k, !usadas[static_cast<std::size_t>(k)]);
    g->setColumnWidth(k, Px(this, 1200));
  }
  g->setColumnHidden(kColumnaHuella, true);
  // An unreadable file's words are shown whole.
  if (grilla.Ilegibles() > 0) {
    // Fitting to the contents can also narrow the column, so the earlier width is kept as a
    // minimum. This has to follow the loop above, because Qt reports a width of 0 for a hidden
    // column.
    const int ancho = g->columnWidth(1);
    g->resizeColumnToContents(1);
    if (g->columnWidth(1) < ancho) g->setColumnWidth(1, ancho);
  }
}

// Meant to run once for each grid: a second call would connect the handlers again and each click
// would act twice.
void VentanaABMHuellasOld::ConectarGrilla(int grid) {
  QTableWidget* g = grids_[static_cast<std::size_t>(grid)];
  g->installEventFilter(this);
  connect(g, &QTableWidget::cellClicked, this, [this, grid](int fila, int) { FilaAlFormulario(grid, fila); });
  connect(g, &QTableWidget::cellDoubleClicked, this, [this, grid](int, int) { DobleClickEnGrilla(grid); });
  // Unlike a click, this also follows the arrow keys. Qt passes row -1 when no cell is current any
  // more, which the range check turns away before the list is indexed.
  connect(g, &QTableWidget::currentCellChanged, this, [this, grid](int fila, int, int, int) {
    const GrillaPersonas& p = grid == 0 ? admin_->sensor : admin_->disco;
    if (fila < 0 || static_cast<std::size_t>(fila) >= p.CantidadFilas()) return;
    (grid == 0 ? id2Clear_ : id2Send_)->setText(Q(p.Filas()[static_cast<std::size_t>(fila)].Id));
  });
  connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, grid](int columna) {
    (grid == 0 ? admin_->sensor : admin_->disco).Ordenar(columna);
    // Sorting moves the entries in the list, so the table is redrawn before anything uses a row
    // number again; otherwise a click would pick another person.
    MostrarGrilla(grid);
    grids_[static_cast<std::size_t>(grid)]->setCurrentCell(0, columna);
  });
}

void VentanaABMHuellasOld::FilaAlFormulario(int grid, int fila) {
  const GrillaPersonas& g = grid == 0 ? admin_->sensor : admin_->disco;
  if (fila < 0 || static_cast<std::size_t>(fila) >= g.CantidadFilas()) return;
  const FilaPersona& f = g.Filas()[static_cast<std::size_t>(fila)];
  perId_->setText(Q(f.Id));
  // Empty fields are copied too, which clears what the previous person left in the form. The form
  // needs at least as many edits as a person has fields.
  for (std::size_t k = 0; k < f.campos.size(); ++k) perData_[k]->setText(Q(f.campos[k]));
}

void VentanaABMHuellasOld::DobleClickEnGrilla(int grid) {
  // Takes the current row and not the clicked one, because Enter arrives here as well through
  // TeclaEnGrilla and has no click position.
  const int fila = grids_[static_cast<std::size_t>(grid)]->currentRow();
  const GrillaPersonas& g = grid == 0 ? admin_->sensor : admin_->disco;
  if (fila < 0 || static_cast<std::size_t>(fila) >= g.CantidadFilas()) return;
  const FilaPersona& f = g.Filas()[static_cast<std::size_t>(fila)];
  if (grid == 0) {
    lblHuella_->setText(QString::fromStdString(VistaHexadecimal(f.registro)));
  } else if (!f.registro.empty() || f.ilegible) {
    // A disk row with neither a record nor the unreadable mark leaves the earlier detail on
    // display.
    desglo_->setText(Q(DetalleDeHuellas(f)));
  }
}

// Enter only shows data and works while another operation runs; Delete needs a current row and an
// idle window. The row number goes to the administration as the position in its list.
void VentanaABMHuellasOld::TeclaEnGrilla(int grid, int tecla) {
  const int fila = grids_[static_cast<std::size_t>(grid)]->currentRow();
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    DobleClickEnGrilla(grid);
  } else if (tecla == Qt::Key_Delete && fila >= 0 && !Ocupada()) {
    const LlamadasVentana::Llamada llamada(llamadas_);
    if (grid == 0) {
      admin_->BorrarDelSensor(static_cast<std::size_t>(fila));
      MostrarEstado();
    } else {
      // The grid shows the file gone once the answer came.
      admin_->BorrarArchivoDeDisco(static_cast<std::size_t>(fila), [this](bool) { MostrarEstado(); });
    }
  }
}

}  // namespace vw
