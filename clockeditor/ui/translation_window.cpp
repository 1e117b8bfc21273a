#include "clockeditor/ui/translation_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "config/clocks_file.h"
#include "clockeditor/editor_texts.h"
#include "platform/qt/qt_text.h"

namespace vw {
namespace {

constexpr int kTextoCodigo = 162;
constexpr int kTextoIngrese = 180;
constexpr int kTextoTituloCambio = 681;
constexpr int kTextoModificaciones = 102;
constexpr int kTextoAtencion = 434;
constexpr int kColumnasVisibles = 5;

}  // namespace

std::vector<FilaTitulo> FilasTitulosTraduCod() {
  return {Titulo("", 1032), Titulo("Aceptar", 1225), Titulo("Cancelar", 1213), Titulo("Aplicar", 947)};
}

void RegistrarTitulosTraduCod(RegistroTitulos& registro) {
  if (registro.Filas(kVentanaTraduCod).empty()) registro.Registrar(kVentanaTraduCod, FilasTitulosTraduCod());
}

VentanaTraduCod::VentanaTraduCod(ContextoConfigUi& contexto, int reloj, QWidget* padre)
    : QDialog(padre), ctx_(contexto) {
  setObjectName(kVentanaTraduCod);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_DeleteOnClose);
  MarcarVentana(*this, ctx_);
  RegistrarTitulosTraduCod(ctx_.titulos);
  Armar(reloj);
  TraducirVentana(*this, ctx_);
}

int VentanaTraduCod::Px(int twips) const { return twips * logicalDpiX() / 1440; }

void VentanaTraduCod::Armar(int reloj) {
  // The clocks as the file holds them, read into a copy of their own: the
  // clocks editor's unapplied changes stay where they are.
  EstadoConfiguracion archivo;
  archivo.ArchivoConfiguracion = ctx_.relojes.ArchivoConfiguracion;
  RecargarConfiguraciones(archivo);
  grilla_ = ArmarGrillaCodigos(archivo, ctx_.shell.ajustes.TablaCambioCodigos, ctx_.Textos());

  grid_ = new QTableWidget(grilla_.Filas(), 1 + grilla_.Columnas(), this);
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The codes are the grid's fixed header column: the row headers, which
  // stay in sight however far the clock columns scroll. Column 0 keeps
  // them too, hidden, so that column c is clock c.
  QHeaderView* codigos = grid_->verticalHeader();
  codigos->setSectionResizeMode(QHeaderView::Fixed);
  codigos->setDefaultSectionSize(fontMetrics().height() + 6);
  codigos->setDefaultAlignment(Qt::AlignCenter);
  QFont negrita = codigos->font();
  negrita.setBold(true);
  codigos->setFixedWidth(std::max(Px(660), QFontMetrics(negrita).horizontalAdvance(
                                                 QStringDeWin1252(ctx_.Textos()[kTextoCodigo])) + Px(150)));
  grid_->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringDeWin1252(ctx_.Textos()[kTextoCodigo])));
  for (int f = 0; f < grilla_.Filas(); ++f) {
    const QString texto = QStringDeWin1252(grilla_.codigos[static_cast<size_t>(f)]);
    auto* codigo = new QTableWidgetItem(texto);
    codigo->setFlags(Qt::ItemIsEnabled);
    grid_->setItem(f, 0, codigo);
    grid_->setVerticalHeaderItem(f, new QTableWidgetItem(texto));
  }
  grid_->setColumnHidden(0, true);
  grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The corner above the codes carries their heading.
  if (auto* esquina = grid_->findChild<QAbstractButton*>(); esquina != nullptr) {
    esquina_ = esquina;
    esquina_->setText(grid_->horizontalHeaderItem(0)->text());
    esquina_->installEventFilter(this);
  }
  for (int c = 0; c < grilla_.Columnas(); ++c) {
    const QString ubicacion = QStringDeWin1252(grilla_.ubicaciones[static_cast<size_t>(c)]);
    auto* h = new QTableWidgetItem(ubicacion);
    // A narrow column may cut the location: its tip shows it whole.
    h->setToolTip(ubicacion);
    grid_->setHorizontalHeaderItem(c + 1, h);
    grid_->setColumnWidth(c + 1, Px(750));
  }
  Pintar();
  int ancho = 2 * grid_->frameWidth() + grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + codigos->width();
  for (int c = 1; c <= std::min(grilla_.Columnas(), kColumnasVisibles); ++c) ancho += grid_->columnWidth(c);
  grid_->setFixedWidth(ancho);
  grid_->setMinimumHeight(Px(4200));
  grid_->installEventFilter(this);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Editar(); });

  aplicar_ = new QPushButton(this);
  aplicar_->setObjectName(QStringLiteral("Aplicar"));
  aceptar_ = new QPushButton(this);
  aceptar_->setObjectName(QStringLiteral("Aceptar"));
  cancelar_ = new QPushButton(this);
  cancelar_->setObjectName(QStringLiteral("Cancelar"));
  for (auto* b : {aplicar_, aceptar_, cancelar_}) b->setAutoDefault(false);
  aplicar_->setEnabled(grilla_.conPareViejo);
  connect(aplicar_, &QPushButton::clicked, this, [this] { Aplicar_Click(); });
  connect(aceptar_, &QPushButton::clicked, this, [this] {
    if (!Aplicar_Click()) return;
    Cerrar();
  });
  connect(cancelar_, &QPushButton::clicked, this, [this] { Cerrar(); });
  auto* botones = new QVBoxLayout;
  botones->addWidget(aceptar_);
  botones->addWidget(cancelar_);
  botones->addWidget(aplicar_);
  botones->addStretch();
  auto* raiz = new QHBoxLayout(this);
  raiz->addWidget(grid_);
  raiz->addLayout(botones);

  if (reloj >= 1 && reloj <= grilla_.Columnas()) {
    grid_->setCurrentCell(0, reloj);
    grid_->setRangeSelected(QTableWidgetSelectionRange(0, reloj, grilla_.Filas() - 1, reloj), true);
    relojInicial_ = reloj;
  } else if (grilla_.Columnas() > 0) {
    grid_->setCurrentCell(0, 1);
  }
  grid_->setFocus();
}

void VentanaTraduCod::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (relojInicial_ == 0) return;
  // Once the grid has its size: the clock's column is the first shown, or
  // as far left as the last columns let it go.
  grid_->horizontalScrollBar()->setValue(grid_->horizontalHeader()->sectionPosition(relojInicial_));
  relojInicial_ = 0;
}

void VentanaTraduCod::Pintar() {
  for (int f = 0; f < grilla_.Filas(); ++f)
    for (int c = 0; c < grilla_.Columnas(); ++c) {
      const QString t = QStringDeWin1252(grilla_.celdas[static_cast<size_t>(f)][static_cast<size_t>(c)]);
      QTableWidgetItem* item = grid_->item(f, c + 1);
      if (item == nullptr) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid_->setItem(f, c + 1, item);
      }
      if (item->text() != t) item->setText(t);
    }
}

void VentanaTraduCod::Editar() {
  const int fila = grid_->currentRow();
  const int columna = grid_->currentColumn();
  if (fila < 0 || columna < 1) return;
  const std::string& codigo = grilla_.codigos[static_cast<size_t>(fila)];
  const std::string& actual = grilla_.celdas[static_cast<size_t>(fila)][static_cast<size_t>(columna - 1)];
  // The block the operator selected around the current cell, as it is when
  // asked: the answer fills that block.
  int f1 = fila, c1 = columna;
  for (const auto& r : grid_->selectedRanges()) {
    if (fila < r.topRow() || fila > r.bottomRow() || columna < r.leftColumn() || columna > r.rightColumn()) continue;
    f1 = r.topRow() == fila ? r.bottomRow() : r.topRow();
    c1 = r.leftColumn() == columna ? r.rightColumn() : r.leftColumn();
  }
  // Asked in a box that holds nobody: a session may be waiting on the line
  // under this window's events.
  ctx_.entorno.dialogos.PedirTexto(
      ctx_.Textos()[kTextoIngrese] + codigo, ctx_.Textos()[kTextoTituloCambio], actual.empty() ? codigo : actual,
      vida_.Mientras([this, fila, columna, f1, c1](std::optional<std::string> respuesta) {
        EditarBloque(grilla_, fila, columna - 1, f1, std::max(1, c1) - 1, respuesta.value_or(""));
        Pintar();
        aplicar_->setEnabled(true);
      }));
}

bool VentanaTraduCod::Aplicar_Click() {
  TablaDeCambios& tabla = ctx_.shell.ajustes.TablaCambioCodigos;
  if (!AplicarGrillaCodigos(grilla_, tabla))
    ctx_.entorno.dialogos.MsgBox(
        texto_config::TextoPropio(texto_config::Propio::TraduccionLlena, ctx_.Idioma()));
  aplicar_->setEnabled(false);
  return true;
}

bool VentanaTraduCod::Cerrar() {
  if (cerrado_) return true;
  if (aplicar_->isEnabled()) {
    const Mensaje pregunta{ctx_.Textos()[kTextoModificaciones], ctx_.Textos()[kTextoAtencion], Botones::YesNoCancel,
                           Icono::Pregunta, 1};
    Dialogos& dialogos = ctx_.entorno.dialogos;
    // Inside a wait on the line the question holds nobody: the window stays
    // for now and closes on the answer.
    if (dialogos.DentroDeEspera()) {
      dialogos.Preguntar(pregunta, vida_.Mientras([this](Respuesta r) {
                           if (CerrarRespondido(r)) close();
                         }));
      return false;
    }
    if (!CerrarRespondido(dialogos.MsgBox(pregunta))) return false;
  }
  cerrado_ = true;
  close();
  return true;
}

bool VentanaTraduCod::CerrarRespondido(Respuesta r) {
  if (r == Respuesta::Cancel) return false;
  if (r == Respuesta::Yes) Aplicar_Click();
  cerrado_ = true;
  return true;
}

void VentanaTraduCod::reject() { Cerrar(); }

void VentanaTraduCod::closeEvent(QCloseEvent* e) {
  if (cerrado_ || Cerrar()) {
    e->accept();
    return;
  }
  e->ignore();
}

bool VentanaTraduCod::eventFilter(QObject* objeto, QEvent* e) {
  if (objeto == esquina_ && e->type() == QEvent::Paint) {
    // Drawn as a header section with its text (the corner draws none).
    QStyleOptionHeader opcion;
    opcion.initFrom(esquina_);
    opcion.rect = esquina_->rect();
    opcion.position = QStyleOptionHeader::OnlyOneSection;
    opcion.orientation = Qt::Horizontal;
    opcion.text = esquina_->text();
    opcion.textAlignment = Qt::AlignCenter;
    QPainter pintor(esquina_);
    esquina_->style()->drawControl(QStyle::CE_Header, &opcion, &pintor, esquina_);
    return true;
  }
  if (objeto == grid_ && e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      Editar();
      return true;
    }
  }
  return QDialog::eventFilter(objeto, e);
}

VentanaTraduCod* AbrirTraduCod(ContextoConfigUi& contexto, int reloj, QWidget* junto) {
  // One window over the table: two would each apply their own grid, the
  // last dropping what the other applied. The open one keeps its column.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* abierta = qobject_cast<VentanaTraduCod*>(w); abierta && abierta->isVisible()) {
      abierta->raise();
      abierta->activateWindow();
      return abierta;
    }
  }
  auto* v = new VentanaTraduCod(contexto, reloj, junto != nullptr ? junto : contexto.Padre());
  if (v->SinRelojes()) {
    contexto.entorno.dialogos.MsgBox(
        texto_config::TextoPropio(texto_config::Propio::SinRelojes, contexto.Idioma()));
    delete v;
    return nullptr;
  }
  v->show();
  v->raise();
  v->activateWindow();
  return v;
}

}  // namespace vw
