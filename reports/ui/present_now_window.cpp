/*
 * Keeps a live table of who is present, refreshed from today's punches. The constructor loads the
 * employees into lista_ and makes one table row for each, so row i of the grid stays row i of
 * lista_. A one-second timer drives Tick, cuenta_ tells when the period has run out, and
 * RefrescarPresentes redraws only the rows reported as changed. Cada restarts the count with
 * another period, and Salir stops the timer before closing. AbrirPresentesYa reuses a window that
 * is already open.
 */
#include "reports/ui/present_now_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "masterdata/ui/master_data_ui.h"
#include "platform/qt/qt_text.h"
#include "reports/list_texts.h"
#include "reports/period.h"
#include "reports/ui/lists_captions.h"

namespace vw {
namespace {

constexpr int kAnchoGrilla = 6600;  // twips

// The flags leave out editing. The table the item is set on takes ownership of it.
QTableWidgetItem* Celda(const QString& texto, Qt::Alignment alineacion) {
  auto* c = new QTableWidgetItem(texto);
  c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  c->setTextAlignment(alineacion);
  return c;
}

}  // namespace

VentanaPresentesYa::VentanaPresentesYa(ContextoUi& contexto, std::function<bool()> comunicacionEnCurso,
                                       QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ctx_(contexto),
      comunicacionEnCurso_(std::move(comunicacionEnCurso)),
      pitido_([] { QApplication::beep(); }) {
  setObjectName(kVentanaPresentesYa);
  // The window deletes itself when closed, so a pointer from AbrirPresentesYa is good only until
  // then.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  MarcarVentana(*this, contexto);
  // Must precede Traducir, which looks up this window's captions.
  RegistrarTitulosListas(ctx_.titulos);
  Construir();

  // `Form_Load`: the employees, the periods, a first refresh, the timer.
  lista_ = std::make_unique<PresentesAhora>(CargarTodosLosLegajos(ctx_.entorno.carpeta));
  grid_->setRowCount(lista_->Filas());
  for (int i = 0; i < lista_->Filas(); ++i) {
    grid_->setItem(i, 0, Celda(QStringDeWin1252(lista_->Fila(i).tarjeta), Qt::AlignRight | Qt::AlignVCenter));
    grid_->setItem(i, 1, Celda(QStringDeWin1252(lista_->Fila(i).nombre), Qt::AlignLeft | Qt::AlignVCenter));
    // Columns 2 and 3 get empty items now because MostrarFila writes to them without checking that
    // they exist.
    grid_->setItem(i, 2, Celda(QString(), Qt::AlignCenter));
    grid_->setItem(i, 3, Celda(QString(), Qt::AlignCenter));
  }
  grid_->setCurrentCell(0, 1);
  Traducir();
  // Setting the index from code does not emit activated, so the period is handed to cuenta_
  // separately.
  cada_->setCurrentIndex(0);
  cuenta_.Elegir(kSegundosRefresco[0]);
  RefrescarPresentes();
  timer_->start(1000);
  // Set last: until here Cada ignores calls, as the list and the countdown were not ready.
  cargada_ = true;

  adjustSize();
  setFixedSize(size());
  if (const QScreen* pantalla = QGuiApplication::primaryScreen())
    move(pantalla->availableGeometry().center() - rect().center());
}

VentanaPresentesYa::~VentanaPresentesYa() = default;

int VentanaPresentesYa::Px(int twips) const { return PxDe(*this, twips); }

void VentanaPresentesYa::Construir() {
  grid_ = new QTableWidget(0, 4, this);
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  // Anchos reads the text of these header items, so they must exist before the first translation.
  for (int c = 0; c < 4; ++c) grid_->setHorizontalHeaderItem(c, Celda(QString(), Qt::AlignCenter));
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The bar is always shown, so the width reserved for it below is always in use.
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  const int anchoBarra = grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // The columns share kAnchoGrilla; bar and frame come on top. With 440 pixels for the columns, a
  // 17-pixel bar and a 1-pixel frame, the grid is 459 wide.
  grid_->setFixedSize(Px(kAnchoGrilla) + anchoBarra + 2 * grid_->frameWidth(), Px(5400));

  auto* lbCada = new QLabel(this);
  lbCada->setObjectName(QStringLiteral("LbCada"));
  cada_ = new QComboBox(this);
  cada_->setObjectName(QStringLiteral("Cada"));
  // One blank item per period, so an item's index is also its index in kSegundosRefresco; Traducir
  // fills in the texts.
  for (size_t i = 0; i < kSegundosRefresco.size(); ++i) cada_->addItem(QString());
  connect(cada_, &QComboBox::activated, this, &VentanaPresentesYa::Cada);

  sonido_ = new QToolButton(this);
  sonido_->setObjectName(QStringLiteral("Sonido"));
  sonido_->setCheckable(true);
  // The disabled look is only in the picture: the button can be pressed, and the grey matches the
  // initial sonidoGris_.
  sonido_->setIcon(QIcon(style()->standardIcon(QStyle::SP_MediaVolume).pixmap(Px(300), QIcon::Disabled)));
  connect(sonido_, &QToolButton::clicked, this, &VentanaPresentesYa::SonidoPulsado);

  auto* salir = new QPushButton(this);
  salir->setObjectName(QStringLiteral("Salir"));
  salir->setAutoDefault(false);
  connect(salir, &QPushButton::clicked, this, &VentanaPresentesYa::Salir);

  aviso_ = new QLabel(this);
  aviso_->setObjectName(QStringLiteral("Aviso"));
  aviso_->setWordWrap(true);
  aviso_->hide();

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer1"));
  connect(timer_, &QTimer::timeout, this, &VentanaPresentesYa::Tick);

  auto* abajo = new QHBoxLayout;
  abajo->addWidget(lbCada);
  abajo->addWidget(cada_);
  abajo->addWidget(sonido_);
  abajo->addStretch();
  abajo->addWidget(salir);
  auto* raiz = new QVBoxLayout(this);
  // The window follows its layout's size, so it grows and shrinks as aviso_ is shown and hidden.
  raiz->setSizeConstraint(QLayout::SetFixedSize);
  raiz->addWidget(grid_);
  raiz->addWidget(aviso_);
  raiz->addLayout(abajo);
}

// Titles and cell texts come first, because Anchos measures the translated titles.
void VentanaPresentesYa::Traducir() {
  TraducirVentana(*this, ctx_);
  for (int i = 0; i < cada_->count(); ++i) cada_->setItemText(i, QStringDeWin1252(TextoPeriodo(i, ctx_.Idioma())));
  for (int i = 0; i < lista_->Filas(); ++i) MostrarFila(i);
  Anchos();
}

void VentanaPresentesYa::Anchos() {
  // The designed widths, made wider where this font needs more room for
  // a ten-digit card, "Ausente" or a title; the name takes the rest.
  const QFontMetrics fm(grid_->font());
  const int margen = fm.horizontalAdvance(QLatin1Char('0')) * 2;
  auto ancho = [&](int columna, int twips, const QString& muestra) {
    const QString titulo = grid_->horizontalHeaderItem(columna)->text();
    const int w = std::max({Px(twips), fm.horizontalAdvance(muestra) + margen,
                            grid_->horizontalHeader()->fontMetrics().horizontalAdvance(titulo) + margen});
    grid_->setColumnWidth(columna, w);
    return w;
  };
  const int tarjeta = ancho(0, 750, QStringLiteral("0000000000"));
  const int p = ancho(2, 300, QStringLiteral("X"));
  const int hora = ancho(3, 750, QStringDeWin1252(TextoLista(TextoListas::Ausente, ctx_.Idioma())));
  // With 440 pixels in all and 80, 20 and 60 taken, the name gets 280. It keeps at least the width
  // of 1500 twips.
  grid_->setColumnWidth(1, std::max(Px(1500), Px(kAnchoGrilla) - tarjeta - p - hora));
}

void VentanaPresentesYa::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  // A language change can arrive before the employees are loaded, and Traducir needs lista_.
  if (e->type() == QEvent::LanguageChange && lista_) Traducir();
}

// Touches only the mark and the time; card and name are written once, by the constructor. For an
// absent employee the word replaces the time.
void VentanaPresentesYa::MostrarFila(int fila) {
  const HoraPresente& h = lista_->Hora(fila);
  grid_->item(fila, 2)->setText(lista_->Presente(fila) ? QStringLiteral("X") : QString());
  grid_->item(fila, 3)->setText(h.ausente ? QStringDeWin1252(TextoLista(TextoListas::Ausente, ctx_.Idioma()))
                                          : QStringDeWin1252(h.hora));
}

void VentanaPresentesYa::Cada(int item) {
  if (!cargada_ || item < 0 || item >= static_cast<int>(kSegundosRefresco.size())) return;
  // Stopping and restarting the timer gives the new period a full first second, counted from the
  // end of the refresh.
  timer_->stop();
  cada_->setCurrentIndex(item);
  cuenta_.Elegir(kSegundosRefresco[static_cast<size_t>(item)]);
  RefrescarPresentes();
  timer_->start(1000);
}

void VentanaPresentesYa::Tick() {
  if (cuenta_.Tick()) RefrescarPresentes();
}

void VentanaPresentesYa::RefrescarPresentes() {
  // A session appends to today's file and keeps the line busy: the list
  // waits for the next period.
  if (comunicacionEnCurso_ && comunicacionEnCurso_()) return;
  // Comes after the session test, so a skipped refresh is silent. A refresh that runs beeps even
  // if no row changes.
  if (!sonidoGris_ && sonido_->isChecked() && pitido_) pitido_();
  // The clock is read once, so day and seconds belong together even around midnight. The time is
  // passed as seconds of the day: 08:30:15 is 28800 + 1800 + 15 = 30615.
  const FechaHora ahora = ctx_.entorno.tiempo.Ahora();
  const int64_t hoy = NumeroDia(ahora.anio, ahora.mes, ahora.dia);
  const ResultadoRefresco r =
      lista_->Refrescar(ctx_.entorno, ctx_.shell.ajustes.DirectorioACU, hoy, ahora.hora * 3600 + ahora.minuto * 60 + ahora.segundo);
  for (int fila : r.cambiadas) MostrarFila(fila);
  // A file that cannot be read is said in the window, not in a message
  // box that would come back at every refresh.
  if (r.legible) {
    aviso_->hide();
  } else {
    aviso_->setText(QStringDeWin1252(TextoLista(TextoListas::DiarioIlegible, ctx_.Idioma())) +
                    QString::fromStdString(r.ruta.filename().string()));
    aviso_->show();
  }
}

// The button has already toggled itself when clicked arrives, so isChecked gives the new state.
// Presses give on, off, on; the grey state does not return.
void VentanaPresentesYa::SonidoPulsado() {
  if (sonidoGris_) {
    // The first press leaves the grey state for "on".
    sonidoGris_ = false;
    sonido_->setChecked(true);
  }
  sonido_->setIcon(style()->standardIcon(sonido_->isChecked() ? QStyle::SP_MediaVolume : QStyle::SP_MediaVolumeMuted));
}

void VentanaPresentesYa::Salir() {
  cargada_ = false;
  timer_->stop();
  // Calls the base class directly, since this class's reject leads back here and would recurse
  // without end.
  QDialog::reject();
}

// Esc and the title bar's close button reach a dialog through reject, so they stop the timer as
// the button does.
void VentanaPresentesYa::reject() { Salir(); }

VentanaPresentesYa* AbrirPresentesYa(ContextoUi& contexto, std::function<bool()> comunicacionEnCurso) {
  // A window already open keeps the session test it was created with; the one passed now is
  // dropped.
  if (auto* v = VentanaDeTipo<VentanaPresentesYa>()) {
    v->show();
    v->raise();
    v->activateWindow();
    return v;
  }
  auto* v = new VentanaPresentesYa(contexto, std::move(comunicacionEnCurso));
  v->show();
  v->raise();
  v->activateWindow();
  return v;
}

}  // namespace vw
