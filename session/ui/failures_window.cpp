#include "session/ui/failures_window.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "app/ui/shown_by_itself.h"
#include "platform/qt/qt_text.h"
#include "session/ui/session_captions.h"

namespace vw {
namespace {

constexpr char kPreguntaDepurar[] = "Est\xE1 seguro de eliminar esta informaci\xF3n";
constexpr char kNoSeGraba[] = "No se pudo grabar el registro de fallas (FaultLog.log).";

}  // namespace

VentanaFrmFallas::VentanaFrmFallas(ContextoUi& contexto, RegistroFallas& registro, QWidget* padre)
    : QDialog(padre), ctx_(contexto), registro_(registro) {
  setObjectName(kVentanaFrmFallas);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(false);
  RegistrarTitulosSesion(ctx_.titulos);
  MarcarVentana(*this, ctx_);

  grid_ = new QTableWidget(1, 5, this);
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  grid_->verticalHeader()->setDefaultSectionSize(Px(240));
  const int anchos[] = {1200, 690, 5580, 750};
  for (int c = 0; c < 4; ++c) grid_->setColumnWidth(c, Px(anchos[c]));
  grid_->setColumnHidden(4, true);
  // A reason longer than its column is not cut: it goes on over more lines
  // and its row grows to hold them. The reason takes what the other
  // columns leave, so "Visto" always shows whole beside it.
  grid_->setWordWrap(true);
  grid_->setTextElideMode(Qt::ElideNone);
  grid_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  grid_->verticalHeader()->setMinimumSectionSize(Px(240));
  connect(grid_, &QTableWidget::cellClicked, this, &VentanaFrmFallas::ClickGrid);

  aceptar_ = new QPushButton(this);
  aceptar_->setObjectName(QStringLiteral("Aceptar"));
  aceptar_->setDefault(true);
  cancelar_ = new QPushButton(this);
  cancelar_->setObjectName(QStringLiteral("Cancelar"));
  anteriores_ = new QPushButton(this);
  anteriores_->setObjectName(QStringLiteral("Anteriores"));
  depurar_ = new QPushButton(this);
  depurar_->setObjectName(QStringLiteral("Depurar"));
  for (QPushButton* b : {cancelar_, anteriores_, depurar_}) b->setAutoDefault(false);
  connect(aceptar_, &QPushButton::clicked, this, &VentanaFrmFallas::Aceptar);
  connect(cancelar_, &QPushButton::clicked, this, &VentanaFrmFallas::Cancelar);
  connect(anteriores_, &QPushButton::clicked, this, &VentanaFrmFallas::Anteriores);
  connect(depurar_, &QPushButton::clicked, this, &VentanaFrmFallas::Depurar);

  almanaque_ = new QCalendarWidget(this);
  almanaque_->setObjectName(QStringLiteral("Almanaque"));
  almanaque_->hide();
  connect(almanaque_, &QCalendarWidget::clicked, this, &VentanaFrmFallas::FechaElegida);

  auto* botones = new QHBoxLayout;
  botones->addWidget(anteriores_);
  botones->addSpacing(Px(120));
  botones->addWidget(depurar_);
  botones->addStretch();
  botones->addWidget(cancelar_);
  botones->addSpacing(Px(120));
  botones->addWidget(aceptar_);
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(Px(120), Px(180), Px(240), Px(120));
  raiz->addWidget(grid_, 1);
  raiz->addSpacing(Px(90));
  raiz->addLayout(botones);
  setFixedSize(Px(8835), Px(5715));

  TraducirVentana(*this, ctx_);
}

int VentanaFrmFallas::Px(int twips) const { return twips * logicalDpiX() / 1440; }

bool VentanaFrmFallas::MainMinimizada() const {
  return ctx_.PrincipalMinimizada();
}

void VentanaFrmFallas::Cargar() {
  registro_.Cargar();
  Refrescar();
}

void VentanaFrmFallas::Refrescar() {
  grid_->setUpdatesEnabled(false);
  const auto& filas = registro_.Filas();
  grid_->clearContents();
  grid_->setRowCount(static_cast<int>(filas.size()));
  for (int i = 0; i < grid_->rowCount(); ++i) {
    const FilaFalla& f = filas[static_cast<size_t>(i)];
    const std::string celdas[] = {f.fecha, f.hora, f.motivo, f.visto, f.clave};
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem(QStringDeWin1252(celdas[c]));
      item->setTextAlignment(c == 2 ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
      grid_->setItem(i, c, item);
    }
    grid_->setRowHidden(i, f.oculta);
  }
  grid_->setUpdatesEnabled(true);
  anteriores_->setText(QStringDeWin1252(registro_.TextoAnteriores()));
}

void VentanaFrmFallas::Mostrar() {
  // At the end of a session nobody started, it waits to be read while the
  // operator goes on typing in another program.
  if (MostrarPorSiMisma(ctx_, *this)) {
    raise();
    activateWindow();
  }
  Activacion();
}

void VentanaFrmFallas::Activacion() {
  if (activando_) return;
  activando_ = true;
  if (MainMinimizada()) {
    // Nobody is there to read it: the log is saved and the window goes
    // back to its hidden, freshly loaded state.
    registro_.Grabar();
    hide();
    registro_.Cargar();
  }
  TraducirVentana(*this, ctx_);
  registro_.ReiniciarTextoAnteriores();
  Refrescar();
  activando_ = false;
}

void VentanaFrmFallas::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) Activacion();
}

void VentanaFrmFallas::ClickGrid(int fila, int columna) {
  if (columna != 3) return;
  registro_.AlternarVisto(static_cast<size_t>(fila));
  if (auto* item = grid_->item(fila, 3))
    item->setText(QStringDeWin1252(registro_.Filas()[static_cast<size_t>(fila)].visto));
}

void VentanaFrmFallas::Anteriores() {
  registro_.Anteriores();
  Refrescar();
}

void VentanaFrmFallas::Depurar() {
  const FechaHora d = RegistroFallas::FechaDepurar(ctx_.entorno.tiempo.Ahora());
  almanaque_->setSelectedDate(QDate(d.anio, d.mes, d.dia));
  almanaque_->move(grid_->x() + Px(120), grid_->y() + Px(120));
  almanaque_->show();
  almanaque_->raise();
}

void VentanaFrmFallas::FechaElegida(const QDate& fecha) {
  almanaque_->hide();
  const FechaHora elegida{fecha.year(), fecha.month(), fecha.day(), 0, 0, 0};
  if (!RegistroFallas::DepuracionPermitida(elegida, ctx_.entorno.tiempo.Ahora())) return;
  // Asked in a box that holds nobody: a session may be adding failures
  // underneath. The date chosen is purged once the answer comes, if it
  // still may be.
  ctx_.entorno.dialogos.Preguntar(Mensaje{kPreguntaDepurar, "", Botones::OkCancel},
                                  vida_.Mientras([this, elegida](Respuesta r) {
                                    if (r != Respuesta::Ok) return;
                                    if (!RegistroFallas::DepuracionPermitida(elegida, ctx_.entorno.tiempo.Ahora()))
                                      return;
                                    registro_.Depurar(elegida);
                                    Refrescar();
                                  }));
}

void VentanaFrmFallas::Aceptar() {
  if (!registro_.Grabar()) {
    // The marks stay in the grid; the operator may try again.
    ctx_.entorno.dialogos.MsgBox(kNoSeGraba, Botones::Ok, "", Icono::Error);
    return;
  }
  hide();
}

void VentanaFrmFallas::Cancelar() { hide(); }

void VentanaFrmFallas::reject() { Cancelar(); }

void VentanaFrmFallas::closeEvent(QCloseEvent* e) {
  // Hiding never discards the grid: the window lives for the whole run.
  e->ignore();
  hide();
}

}  // namespace vw
