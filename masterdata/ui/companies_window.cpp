/*
 * Shows the companies in a grid and passes adding, deleting and editing on to the company editor.
 * Those edits change the shared rows in ctx_.maestros at once; Aplicar carries them into the
 * settings' table and Descartar brings the rows back from it. Whether aplicar_ is enabled is this
 * window's mark for rows not yet applied, and Cancelar decides by it whether to ask. Questions
 * answer through callbacks, and preguntas_ knows whether one is still open.
 */
#include "masterdata/ui/companies_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "masterdata/company_editor.h"
#include "masterdata/ui/master_data_ui.h"

namespace vw {
namespace {

// Positions in the caption table. This one serves the window, its first label and the title of the
// question in Cancelar.
constexpr int kTextoEmpresas = 1267;
constexpr int kTextoObservaciones = 590;
constexpr int kTextoModificados = 1281;

}  // namespace

// The names here are the object names set in the constructor, so a renamed widget has to be
// renamed in both places.
std::vector<FilaTitulo> FilasTitulosEmpresas() {
  return {Titulo("", kTextoEmpresas),     Titulo("Label1", kTextoEmpresas), Titulo("Label2", kTextoObservaciones),
          Titulo("Aplicar", 947),         Titulo("Aceptar", 1225),          Titulo("Cancelar", 1213),
          Titulo("Agregar", 439),         Titulo("Eliminar", 370)};
}

void RegistrarTitulosEmpresas(RegistroTitulos& registro) {
  // Registers on the first call and leaves the rows alone on later ones.
  if (registro.Filas(kVentanaEmpresas).empty()) registro.Registrar(kVentanaEmpresas, FilasTitulosEmpresas());
}

VentanaEmpresas::VentanaEmpresas(ContextoMaestrosUi& contexto, QWidget* padre) : QDialog(padre), ctx_(contexto) {
  setObjectName(kVentanaEmpresas);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  MarcarVentana(*this, ctx_);
  RegistrarTitulosEmpresas(ctx_.titulos);

  auto* label1 = new QLabel(this);
  label1->setObjectName(QStringLiteral("Label1"));
  auto* label2 = new QLabel(this);
  label2->setObjectName(QStringLiteral("Label2"));
  grid_ = new QTableWidget(kCantidadEmpresas, 3, this);
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setColumnWidth(0, PxDe(*this, 3600));
  grid_->setColumnWidth(1, PxDe(*this, 3600));
  // Keeps the employee file of each company in the row without showing it.
  grid_->setColumnHidden(2, true);
  grid_->setMinimumSize(PxDe(*this, 7500), PxDe(*this, 4200));
  // The filter below handles Enter on the grid and switches the default button with the focus.
  grid_->installEventFilter(this);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { EditarCelda(); });

  auto* agregar = new QPushButton(this);
  agregar->setObjectName(QStringLiteral("Agregar"));
  auto* eliminar = new QPushButton(this);
  eliminar->setObjectName(QStringLiteral("Eliminar"));
  aplicar_ = new QPushButton(this);
  aplicar_->setObjectName(QStringLiteral("Aplicar"));
  aplicar_->setEnabled(false);
  auto* cancelar = new QPushButton(this);
  cancelar->setObjectName(QStringLiteral("Cancelar"));
  aceptar_ = new QPushButton(this);
  aceptar_->setObjectName(QStringLiteral("Aceptar"));
  // An auto-default button becomes the default when it gets the focus, and Enter would then press
  // it instead of Aceptar.
  for (QPushButton* b : {agregar, eliminar, aplicar_, cancelar}) b->setAutoDefault(false);
  aceptar_->setDefault(true);
  connect(agregar, &QPushButton::clicked, this, &VentanaEmpresas::Agregar);
  connect(eliminar, &QPushButton::clicked, this, &VentanaEmpresas::Eliminar);
  connect(aplicar_, &QPushButton::clicked, this, &VentanaEmpresas::Aplicar);
  connect(cancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
  connect(aceptar_, &QPushButton::clicked, this, &VentanaEmpresas::Aceptar);

  auto* titulos = new QHBoxLayout;
  titulos->addWidget(label1, 1);
  titulos->addWidget(label2, 1);
  auto* botones = new QHBoxLayout;
  botones->addWidget(agregar);
  botones->addWidget(eliminar);
  botones->addStretch();
  botones->addWidget(aceptar_);
  botones->addWidget(cancelar);
  botones->addWidget(aplicar_);
  auto* raiz = new QVBoxLayout(this);
  raiz->addLayout(titulos);
  raiz->addWidget(grid_, 1);
  raiz->addLayout(botones);

  // Runs after all widgets have their object names, by which the captions are assigned.
  TraducirVentana(*this, ctx_);
  // Refrescar reads the companies, so they have to be loaded before it.
  AsegurarDatosMaestros(ctx_);
  Refrescar();
  grid_->setCurrentCell(0, 0);
}

// Grid row i is company i, blank ones included, which is why the grid's current row can be handed
// straight to the editor. Setting an item deletes the one it replaces.
void VentanaEmpresas::Refrescar() {
  const GrillaEmpresas& g = ctx_.maestros.empresas;
  for (int i = 0; i < kCantidadEmpresas; ++i) {
    const Empresa& e = g[static_cast<size_t>(i)];
    grid_->setItem(i, 0, CeldaFija(e.Nombre));
    grid_->setItem(i, 1, CeldaFija(e.Linea2));
    grid_->setItem(i, 2, CeldaFija(e.ArchivoLegajos));
  }
}

void VentanaEmpresas::Agregar() {
  AgregarEmpresa(EdicionDe(ctx_), vida_, vida_.Mientras(preguntas_.Empezar([this](int fila) {
    // A negative row means that nothing was added, so there is nothing new to apply.
    if (fila < 0) return;
    Refrescar();
    grid_->setCurrentCell(fila, 0);
    aplicar_->setEnabled(true);
  })));
}

void VentanaEmpresas::Eliminar() {
  // The row is read now, before any question, so moving in the grid later does not change which
  // company is meant.
  EliminarEmpresa(EdicionDe(ctx_), grid_->currentRow(), vida_, vida_.Mientras(preguntas_.Empezar([this](bool hecho) {
    if (!hecho) return;
    Refrescar();
    aplicar_->setEnabled(true);
  })));
}

void VentanaEmpresas::EditarCelda() {
  EditarEmpresa(EdicionDe(ctx_), grid_->currentRow(), grid_->currentColumn(), vida_,
                vida_.Mientras(preguntas_.Empezar([this](bool hecho) {
                  if (!hecho) return;
                  Refrescar();
                  aplicar_->setEnabled(true);
                })));
}

void VentanaEmpresas::Aplicar() {
  EdicionMaestros e = EdicionDe(ctx_);
  AplicarEmpresas(e, ctx_.shell.ajustes.TablaEmpresas);
  Refrescar();
  // The rows and the settings agree again, so leaving needs no question.
  aplicar_->setEnabled(false);
}

void VentanaEmpresas::Cancelar() {
  // A close from outside while a question of this window is up keeps it.
  if (preguntas_.Abiertas()) return;
  // Nothing is waiting to be applied, so the window leaves without asking.
  if (!aplicar_->isEnabled()) return hide();
  Consultar(ctx_.entorno.dialogos,
            Mensaje{ctx_.Textos()[kTextoModificados], ctx_.Textos()[kTextoEmpresas], Botones::YesNoCancel,
                    Icono::Pregunta},
            vida_.Mientras(preguntas_.Empezar([this](Respuesta r) {
              if (r == Respuesta::Cancel) return;
              // Looked at again: rows applied meanwhile are neither applied
              // again nor dropped.
              if (aplicar_->isEnabled()) {
                // Cancel has already returned, so what is left besides Yes counts as No.
                if (r == Respuesta::Yes) Aplicar();
                else Descartar();
              }
              // Descartar does not touch the button, so after No it is switched off here;
              // otherwise the next Cancelar would ask about rows already dropped.
              aplicar_->setEnabled(false);
              hide();
            })));
}

void VentanaEmpresas::Descartar() {
  // The company menu and the reports read these rows: after No they show
  // the companies as applied.
  DescartarEmpresas(ctx_.maestros, ctx_.shell.ajustes.TablaEmpresas);
  // The grid holds copies of the texts, so it has to be filled again after the rows change back.
  Refrescar();
}

// Aplicar disables its button, so Cancelar then hides the window without asking. If a question is
// still open, the rows are applied but the window stays.
void VentanaEmpresas::Aceptar() {
  Aplicar();
  Cancelar();
}

// Esc would by default close the dialog at once; this way it asks like the other ways out.
void VentanaEmpresas::reject() { Cancelar(); }

void VentanaEmpresas::closeEvent(QCloseEvent* e) {
  // The window is hidden, never unloaded; a close that offers Cancel keeps
  // the window and its rows at Cancel, as its Cancelar does, so that
  // neither its close box nor the leave of the report window or of the
  // program drops an edit the operator chose to keep.
  e->ignore();
  Cancelar();
}

bool VentanaEmpresas::eventFilter(QObject* objeto, QEvent* e) {
  if (objeto == grid_) {
    // While the grid has the focus Enter edits the cell, not Aceptar.
    if (e->type() == QEvent::FocusIn) aceptar_->setDefault(false);
    // Once the focus is elsewhere, Enter means Aceptar again.
    if (e->type() == QEvent::FocusOut) aceptar_->setDefault(true);
    if (e->type() == QEvent::KeyPress) {
      const int tecla = static_cast<QKeyEvent*>(e)->key();
      // Qt reports the main key as Return and the one on the keypad as Enter.
      if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        EditarCelda();
        // Ends the event here, so neither the grid nor the dialog acts on the same key.
        return true;
      }
    }
  }
  return QDialog::eventFilter(objeto, e);
}

void MenuVerEmpresas(ContextoMaestrosUi& contexto) {
  AsegurarDatosMaestros(contexto);
  // The window is kept between uses, so its grid may be older than the rows and is filled again on
  // showing.
  MostrarUnica<VentanaEmpresas>(contexto)->Refrescar();
}

}  // namespace vw
