/*
 * Shows the capture times held by an EditorCapturas in a grid and passes what the user does on to
 * it. Buttons, menu items, double clicks and keys call the editor, and Mostrar then redraws the
 * grid and the enabled state of the controls from it, so the widgets hold no schedule of their
 * own. Operations that may have to ask something take Mostrar as a callback instead of returning a
 * result. Leaving by button or Esc ends in Cerrar, while the close box goes through closeEvent,
 * which also has the next capture recomputed. MenuProgMome opens the window, or raises one that is
 * already visible, and returns without waiting for it.
 */
#include "scheduler/ui/capture_schedule_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "platform/qt/qt_text.h"
#include "scheduler/ui/grid.h"
#include "scheduler/ui/twips.h"

namespace vw {
namespace {

constexpr int kTextoTitulo = 1400;
constexpr int kTextoMenu = 46;
constexpr int kTextoHorario = 6;
constexpr int kTextoConfiguracion = 7;

// One row feeds both the caption registration and the menu: nombre ties the action to its caption,
// slot is the caption's text number, and veces is the value handed to the editor when the item is
// chosen.
struct ItemPeriodo {
  const char* nombre;
  int slot;
  int veces;
};
constexpr ItemPeriodo kPeriodos[] = {
    {"cada15m", 1249, kCada15Minutos}, {"cada30m", 48, kCada30Minutos}, {"cada60m", 49, kCadaHora},
    {"cada240m", 50, kCada4Horas},     {"cada12h", 51, kCada12Horas},   {"cada24h", 52, kUnaVezAlDia},
};

// Turns Windows-1252 text into a centred cell. The caller must place it in a table, which then
// owns it.
QTableWidgetItem* Celda(const std::string& texto) {
  auto* c = new QTableWidgetItem(QStringDeWin1252(texto));
  c->setTextAlignment(Qt::AlignCenter);
  return c;
}

}  // namespace

void RegistrarTitulosCapturas(RegistroTitulos& registro) {
  // The registry outlives a window, so a second opening finds the rows in place and must not add
  // them again.
  if (!registro.Filas(kVentanaCapturas).empty()) return;
  std::vector<FilaTitulo> filas = {
      Titulo("", kTextoTitulo),
      Titulo("MenuProgMome", kTextoMenu),
      Titulo("CadaSiempre", {Fijo("Cont\xEDnuamente")}),
      Titulo("Agregar", 803),
      Titulo("Eliminar", 804),
      Titulo("Aceptar", 1225),
      Titulo("Cancelar", 1213),
      Titulo("Aplicar", 947),
      Encabezado("Grid", 0, {Slot(kTextoHorario)}),
      Encabezado("Grid", 1, {Slot(kTextoConfiguracion)}),
  };
  for (const ItemPeriodo& p : kPeriodos) filas.push_back(Titulo(p.nombre, p.slot));
  registro.Registrar(kVentanaCapturas, std::move(filas));
}

// Builds the controls without texts, has TraducirVentana caption them, then loads the editor and
// draws it. The object names given here must match those in RegistrarTitulosCapturas.
VentanaCapturas::VentanaCapturas(ContextoUi& contexto, std::function<void()> calcularProxima, QWidget* padre)
    : QDialog(padre),
      ctx_(contexto),
      calcularProxima_(std::move(calcularProxima)),
      editor_(contexto.shell, contexto.entorno.dialogos) {
  setObjectName(kVentanaCapturas);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  MarcarVentana(*this, contexto);
  RegistrarTitulosCapturas(ctx_.titulos);

  auto* barra = new QMenuBar(this);
  menu_ = barra->addMenu(QString());
  menu_->setObjectName(QStringLiteral("MenuProgMome"));
  for (const ItemPeriodo& p : kPeriodos) {
    QAction* a = menu_->addAction(QString());
    a->setObjectName(QString::fromLatin1(p.nombre));
    const int veces = p.veces;
    connect(a, &QAction::triggered, this, [this, veces] { Periodo(veces); });
    periodos_.append(a);
  }
  menu_->addSeparator();
  cadaSiempre_ = menu_->addAction(QString());
  cadaSiempre_->setObjectName(QStringLiteral("CadaSiempre"));
  cadaSiempre_->setCheckable(true);
  connect(cadaSiempre_, &QAction::triggered, this, [this] { Continuamente(); });

  grid_ = NuevaGrilla(this, 2);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->setFixedSize(PxTwips(*this, 3000), PxTwips(*this, 4200));
  grid_->setColumnWidth(0, PxTwips(*this, 750));
  // In twips, 3000 less 750 for the time column less 360 kept free gives 1890 for the
  // configuration column.
  grid_->setColumnWidth(1, PxTwips(*this, 3000 - 750 - 360));
  // Lets eventFilter see the grid's keys before the table handles them.
  grid_->installEventFilter(this);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Editar(); });
  // The editor counts rows from 1 and the table from 0: table row 2 is row 3 there, and no current
  // cell (-1) becomes 0.
  connect(grid_, &QTableWidget::currentCellChanged, this,
          [this](int fila, int columna) { editor_.FijarCelda(fila + 1, columna); });

  auto boton = [this](const char* nombre) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(nombre));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
    // instead of editing the current row.
    b->setAutoDefault(false);
    return b;
  };
  agregar_ = boton("Agregar");
  eliminar_ = boton("Eliminar");
  auto* aceptar = boton("Aceptar");
  auto* cancelar = boton("Cancelar");
  aplicar_ = boton("Aplicar");
  connect(agregar_, &QPushButton::clicked, this, &VentanaCapturas::Agregar);
  connect(eliminar_, &QPushButton::clicked, this, &VentanaCapturas::Eliminar);
  connect(aceptar, &QPushButton::clicked, this, &VentanaCapturas::Aceptar);
  connect(cancelar, &QPushButton::clicked, this, &VentanaCapturas::Cancelar);
  connect(aplicar_, &QPushButton::clicked, this, &VentanaCapturas::Aplicar);

  auto* botones = new QVBoxLayout;
  for (QPushButton* b : {agregar_, eliminar_, aceptar, cancelar, aplicar_}) botones->addWidget(b);
  botones->addStretch();
  auto* cuerpo = new QHBoxLayout;
  cuerpo->addWidget(grid_);
  cuerpo->addLayout(botones);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addLayout(cuerpo);

  TraducirVentana(*this, ctx_);
  // The editor has to be loaded before the first Mostrar, which reads its rows and mode.
  editor_.Cargar();
  Mostrar();
}

// Rebuilds the view from the editor's state, so it can be called after any operation, whether or
// not that changed something.
void VentanaCapturas::Mostrar() {
  const auto& filas = editor_.Filas();
  // Resizing the grid and moving the current cell would emit currentCellChanged, which would
  // overwrite the editor's position while it is being drawn.
  const QSignalBlocker bloqueo(grid_);
  grid_->setRowCount(static_cast<int>(filas.size()));
  for (int i = 0; i < static_cast<int>(filas.size()); ++i) {
    grid_->setItem(i, 0, Celda(filas[static_cast<size_t>(i)].hora));
    grid_->setItem(i, 1, Celda(filas[static_cast<size_t>(i)].grupo));
  }
  // With no current row in the editor (0), the grid's own current cell is left alone.
  if (editor_.FilaActual() >= 1) grid_->setCurrentCell(editor_.FilaActual() - 1, editor_.ColumnaActual());
  const bool constante = editor_.Constante();
  // setChecked does not emit triggered, so showing the mode does not call Continuamente again.
  cadaSiempre_->setChecked(constante);
  for (QAction* a : periodos_) a->setEnabled(!constante);
  agregar_->setEnabled(!constante);
  eliminar_->setEnabled(!constante);
  aplicar_->setEnabled(editor_.AplicarHabilitado());
}

// The redraw is handed to the editor, which runs it when the operation is finished; if a question
// comes first, this method has already returned by then.
void VentanaCapturas::Agregar() {
  editor_.Agregar([this] { Mostrar(); });
}

void VentanaCapturas::Eliminar() {
  editor_.Eliminar([this] { Mostrar(); });
}

void VentanaCapturas::Editar() {
  editor_.Editar([this] { Mostrar(); });
}

void VentanaCapturas::Periodo(int veces) {
  editor_.GenerarCapturasPeriodicas(veces, [this] { Mostrar(); });
}

void VentanaCapturas::Continuamente() {
  // The item checks itself when clicked: it shows the mode in force until
  // the question, if one is put up, is answered.
  Mostrar();
  editor_.Continuamente([this] { Mostrar(); });
}

void VentanaCapturas::Aplicar() {
  editor_.Aplicar();
  Mostrar();
}

void VentanaCapturas::Aceptar() {
  editor_.Aceptar();
  Mostrar();
  Cerrar(QDialog::Accepted);
}

// Quedarse means the user chose to stay, so the grid is redrawn and the window remains open; any
// other outcome closes it as rejected.
void VentanaCapturas::Cancelar() {
  editor_.Cancelar([this](CierreEditor c) {
    if (c == CierreEditor::Quedarse) return Mostrar();
    Cerrar(QDialog::Rejected);
  });
}

void VentanaCapturas::Cerrar(int resultado) {
  // Marks the close as decided before done ends the dialog, so it is not put to the user again.
  cierre_.Permitir();
  done(resultado);
}

// QDialog calls reject for Esc and would close at once; going through Cancelar gives the editor
// its chance to ask about changes.
void VentanaCapturas::reject() { Cancelar(); }

void VentanaCapturas::closeEvent(QCloseEvent* e) {
  const bool cerrar = cierre_.AlCerrar(*this, [this](CierrePreguntado::Decidir decidir) {
    // The callback may be empty, and calling an empty std::function throws.
    if (calcularProxima_) calcularProxima_();
    editor_.Cancelar([this, decidir](CierreEditor c) {
      if (c == CierreEditor::Quedarse) Mostrar();
      // Passes the answer on to the close guard, whether it comes at once or later.
      decidir(c == CierreEditor::Cerrar);
    });
  });
  if (!cerrar) {
    e->ignore();
    return;
  }
  e->accept();
  // The close box closes as Cancelar does: `finished` tells the caller.
  done(QDialog::Rejected);
}

// Returning true consumes the key, so the table does not act on it as well; other keys follow the
// normal path.
bool VentanaCapturas::eventFilter(QObject* objeto, QEvent* e) {
  if (objeto == grid_ && e->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(e)->key()) {
      case Qt::Key_Insert: Agregar(); return true;
      case Qt::Key_Delete: Eliminar(); return true;
      case Qt::Key_Return:
      case Qt::Key_Enter: Editar(); return true;
      default: break;
    }
  }
  return QDialog::eventFilter(objeto, e);
}

void MenuProgMome(ContextoUi& contexto, const std::function<void()>& calcularProxima,
                  const std::function<void()>& terminada) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // A closed window can still be listed until its deferred deletion, so a hidden one does not
    // count as open.
    if (auto* abierta = qobject_cast<VentanaCapturas*>(w); abierta && abierta->isVisible()) {
      abierta->raise();
      abierta->activateWindow();
      return;
    }
  }
  auto* ventana = new VentanaCapturas(contexto, calcularProxima, contexto.Padre());
  // Nobody keeps the pointer: the window deletes itself when it closes.
  ventana->setAttribute(Qt::WA_DeleteOnClose);
  // The callback is copied into the connection because this function returns long before the
  // dialog finishes.
  QObject::connect(ventana, &QDialog::finished, ventana, [terminada] {
    if (terminada) terminada();
  });
  ventana->open();
}

}  // namespace vw
