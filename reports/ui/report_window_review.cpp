/*
 * Handles the correction of the month grid from the keyboard and mouse: typing, inserting and
 * deleting punches, writing observations, explaining a cell and saving. Every correction changes
 * planilla_ first, and the grid is then redrawn from it, so the sheet holds the data and the grid
 * only shows it. Rows count from 1 in the sheet and from 0 in Qt, hence the r - 1 and + 1
 * throughout. The boxes remember the cell they were opened for, and the value goes back to that
 * cell.
 */
#include "reports/ui/report_window.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

#include "app/shell/date_names.h"
#include "app/ui/box_row.h"
#include "app/ui/captions.h"
#include "app/ui/wait_cursor.h"
#include "config/clocks_file.h"
#include "core/logs.h"
#include "masterdata/ui/companies_window.h"
#include "masterdata/ui/employees_window.h"
#include "masterdata/ui/holidays_window.h"
#include "masterdata/ui/master_data_ui.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"
#include "reports/day_hours.h"
#include "reports/day_list_output.h"
#include "reports/listing_output.h"
#include "reports/messages.h"
#include "reports/period_choice.h"
#include "reports/presence_clocks.h"
#include "reports/processing.h"
#include "reports/semicolon_file.h"
#include "reports/sheet_marks.h"
#include "reports/ui/day_panel.h"
#include "reports/status_line.h"
#include "reports/time_entry.h"
#include "reports/ui/report_window_support.h"

// The review of the month grid: its keys, the time and observation boxes,
// the save of the corrections.
namespace vw {

using namespace listados;

// ------------------------------------------------------------- the review

bool VentanaListados::TeclaGrilla(int tecla, const QString& texto) {
  // The result tells the caller whether the key was used; false leaves it to the grid, as with the
  // arrow keys.
  const int r = FilaActual(), c = ColumnaActual();
  const bool digito = texto.size() == 1 && texto[0].isDigit();
  const bool propia = tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Insert ||
                      tecla == Qt::Key_Delete || tecla == Qt::Key_Escape || digito;
  if (!propia) return false;
  if (tecla == Qt::Key_Escape) {
    Salir();
    return true;
  }
  // On the day column, or on a row without a day, the review keys do nothing but still count as
  // used, so the table does not act on them either.
  if (!planilla_.FilaValida(r) || c < 1 || planilla_.Texto(r, 0).empty()) return true;
  if (digito) {
    if (!EsColumnaFichada(c)) return true;
    // The box opens first, filled with the old time, and the typed digit then replaces it. The
    // entry rule may add to the text and move the cursor, so both are set from its result.
    AbrirInputFichada();
    std::string t = Win1252DeQString(texto);
    int cursor = 1;
    ReglaTecleoHora(t, cursor);
    input_->setText(Q(t));
    input_->setCursorPosition(cursor);
    return true;
  }
  switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (EsColumnaFichada(c)) AbrirInputFichada();
      if (c == kColumnaObservacion) AbrirObservacion();
      return true;
    case Qt::Key_Insert:
      // When the sheet accepts the insertion, the redraw comes before the box is opened, because
      // the box is placed and filled from the cell as it is now.
      if (InsertarFichada(planilla_, r, c)) {
        DibujarGrilla();
        grid_->setCurrentCell(r - 1, c);
        AbrirInputFichada();
      }
      return true;
    case Qt::Key_Delete: {
      // The selection is read before the redraw, which may change it.
      const Seleccion s = SeleccionActual();
      // While the flag is set, the grid's current cell signal explains nothing, so no text is
      // produced for a half-drawn grid.
      recalculando_ = true;
      if (EliminarFichada(planilla_, s, c)) DibujarGrilla();
      grid_->setCurrentCell(r - 1, c);
      recalculando_ = false;
      // The cell may be empty now, or hold the next punch.
      ExplicarCelda(FilaActual(), ColumnaActual());
      grid_->setFocus();
      return true;
    }
    default:
      return true;
  }
}

void VentanaListados::AbrirInputFichada() {
  const int r = FilaActual(), c = ColumnaActual();
  QTableWidgetItem* it = grid_->item(r - 1, c);
  if (!it) return;
  // The cell and the whole selection are stored now, so EnterInput applies the time where the box
  // was opened, even if the current cell has moved since.
  filaInput_ = r;
  columnaInput_ = c;
  seleccionInput_ = SeleccionActual();
  input_->setGeometry(grid_->visualItemRect(it));
  input_->setText(Q(HoraParaEditar(planilla_, r, c)));
  input_->show();
  input_->raise();
  input_->selectAll();
  input_->setFocus();
}

void VentanaListados::CerrarInput() {
  input_->clear();
  input_->hide();
  grid_->setFocus();
  // The entry is over: a word about a refused time no longer applies.
  EstadoEmpleado();
}

// There are three outcomes: an empty entry closes the box and changes nothing, a refused time
// keeps it open, and an accepted one is written to every cell of the stored selection.
void VentanaListados::EnterInput() {
  const HoraCompletada h = CompletarHoraFichada(Win1252DeQString(input_->text()));
  if (h.estado == EntradaHora::Vacia) {
    CerrarInput();
    return;
  }
  // The completed text is shown even when it is refused, so the operator sees how the entry was
  // read.
  input_->setText(Q(h.texto));
  if (h.estado == EntradaHora::Rechazada) {
    // Asked again, and told why.
    statusBar()->showMessage(Q(TextoInformes(MensajeInformes::HoraInvalida, ctx_.Idioma(), h.texto)));
    input_->selectAll();
    input_->setFocus();
    return;
  }
  const int r = filaInput_, c = columnaInput_;
  {
    CursorEspera cursor;
    recalculando_ = true;
    AplicarHora(planilla_, seleccionInput_, h.texto);
    DibujarGrilla();
    grid_->setCurrentCell(r - 1, c);
    recalculando_ = false;
  }
  ExplicarCelda(FilaActual(), ColumnaActual());
  CerrarInput();
}

void VentanaListados::AbrirObservacion() {
  const int r = FilaActual();
  // Records the day before the box is shown; EnterObservacion does nothing without it.
  filaObs_->Abrir(grid_->model()->index(r - 1, kColumnaObservacion));
  // The vw:: prefix is required: without it the name would find this method instead of the free
  // function that gives the text.
  obs_->setPlainText(Q(vw::AbrirObservacion(planilla_, r)));
  // Over the hours and observation columns, four rows high, kept inside
  // the grid.
  QRect celda = grid_->visualRect(grid_->model()->index(r - 1, kColumnaNormales));
  int ancho = 0;
  for (int c = kColumnaNormales; c <= kColumnaObservacion; ++c) ancho += grid_->columnWidth(c);
  const int alto = 4 * grid_->rowHeight(0);
  int y = celda.top();
  // A box that would pass the bottom is placed upwards from the cell. With rows of 24, a viewport
  // of 300 and a cell from 250 to 273, 250 + 96 is too far, so y becomes 273 - 96 = 177.
  if (y + alto > grid_->viewport()->height()) y = std::max(0, celda.bottom() - alto);
  obs_->setGeometry(celda.left(), y, ancho, alto);
  obs_->show();
  obs_->raise();
  obs_->setFocus();
  ActualizarBotones();
}

void VentanaListados::EnterObservacion() {
  // The day the box was opened for; none once the box closed.
  const int fila = filaObs_->Fila();
  if (fila < 0) return;
  const std::string texto = Win1252DeQString(obs_->toPlainText());
  // The remembered row counts from 0, so the sheet gets one more. A refused text keeps the box
  // open for correction.
  if (!FijarObservacion(planilla_, fila + 1, texto)) {
    Avisar(TextoInformes(MensajeInformes::ObservacionInvalida, ctx_.Idioma()), Icono::Exclamacion);
    obs_->setFocus();
    return;
  }
  DibujarGrilla();
  obs_->hide();
  grid_->setFocus();
}

// The point is in viewport coordinates. The cell under it becomes the current one, so the status
// line follows too.
void VentanaListados::MostrarAclaracion(const QPoint& punto) {
  const QModelIndex i = grid_->indexAt(punto);
  if (!i.isValid()) return;
  grid_->setCurrentCell(i.row(), i.column());
  const std::string texto = vw::Aclaracion(planilla_, i.row() + 1, i.column(), ctx_.maestros.feriados);
  if (texto.empty()) {
    aclaracion_->clear();
    aclaracion_->hide();
    return;
  }
  aclaracion_->setText(Q(texto));
  const QRect celda = grid_->visualRect(i);
  aclaracion_->resize(aclaracion_->fontMetrics().horizontalAdvance(aclaracion_->text()) + PxDe(*this, 120),
                      celda.height());
  // The label goes one row above the cell and starts at its right edge, unless it would leave the
  // viewport. With a viewport of 400, a label of 120 and a cell ending at 350, it moves left to
  // 280; over the first row it stays at 0.
  aclaracion_->move(std::min(celda.right(), grid_->viewport()->width() - aclaracion_->width()),
                    std::max(0, celda.top() - celda.height()));
  aclaracion_->show();
  aclaracion_->raise();
}

void VentanaListados::AplicarFich() {
  GuardarYAvisar(planilla_, Contexto());
  ActualizarBotones();
  // Review starts again at the first punch of the first day, if the sheet has rows.
  if (planilla_.Filas() > 0) grid_->setCurrentCell(0, 1);
}

void VentanaListados::AceptarFich() {
  // A save that failed keeps the panel, with the corrections still pending.
  if (!GuardarYAvisar(planilla_, Contexto())) {
    ActualizarBotones();
    return;
  }
  ActualizarBotones();
  CancelarFich();
}

// Hides the two panels and nothing else. AceptarFich uses it to close them after a successful
// save.
void VentanaListados::CancelarFich() {
  panelFich_->hide();
  panelEmp_->hide();
}

void VentanaListados::AgregarColumnasFich() {
  // The sheet refuses when its column limit is reached; the header is then left as it was.
  if (!AgregarColumnas(planilla_)) {
    Avisar(ctx_.Textos()[kTextoLimiteColumnas]);
    return;
  }
  DibujarCabecera();
}

}  // namespace vw
