/*
 * Runs the canteen processing window: a sheet of diners or menus is built from the clocks, the
 * menus file, the employees and the price titles, the punches of a period are counted into it, and
 * the result goes to a text file or the printer. Activar prepares period and sheet when the window
 * becomes active after another of the program's windows had the focus; Procesar counts;
 * GenerarTexto and Imprimir do nothing until planilla_.procesada is set. The methods share
 * planilla_, and after changing it they call MostrarPlanilla so that grid and status phrase
 * follow.
 */
#include "canteen/ui/canteen_window.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "app/ui/captions.h"
#include "app/ui/progress_bar.h"
#include "app/ui/wait_cursor.h"
#include "canteen/canteen_clocks.h"
#include "canteen/canteen_count.h"
#include "canteen/canteen_fixed_texts.h"
#include "canteen/canteen_logs.h"
#include "canteen/canteen_texts.h"
#include "canteen/ui/canteen_captions.h"
#include "canteen/ui/menu_editor_window.h"
#include "canteen/ui/sheet_model.h"
#include "canteen/ui/titles_panel.h"
#include "canteen/voucher_paper.h"
#include "canteen/voucher_text.h"
#include "core/wait_questions.h"
#include "masterdata/ui/employees_window.h"
#include "masterdata/ui/master_data_ui.h"
#include "platform/qt/qt_text.h"
#include "platform/text_file.h"
#include "punches/canteen_menus_file.h"

namespace vw {

namespace tc = textos_comedor;

namespace {

QDate QtDeFecha(const FechaHora& f) { return QDate(f.anio, f.mes, f.dia); }
FechaHora FechaDeQt(const QDate& d) { return FechaHora{d.year(), d.month(), d.day(), 0, 0, 0}; }

// Puts a comma between texts and none before the first, so a and b give "a, b" and an empty list
// gives an empty string.
std::string Unir(const std::vector<std::string>& textos) {
  std::string r;
  for (const auto& t : textos) r += (r.empty() ? "" : ", ") + t;
  return r;
}

}  // namespace

VentanaComeProc::VentanaComeProc(ContextoComedorUi& contexto, ServicioImpresion& impresion, QWidget* padre)
    : QMainWindow(padre),
      ctx_(contexto),
      impresion_(impresion),
      titulos_(contexto.shell.ajustes, contexto.Textos(), contexto.entorno.dialogos) {
  setObjectName(kVentanaComeProc);
  setAttribute(Qt::WA_DeleteOnClose);
  MarcarVentana(*this, contexto);
  // The rows must be registered and the widgets built before TraducirComeProc, which needs both;
  // Construir leaves the captions empty.
  RegistrarTitulosComedor(ctx_.titulos);
  Construir();
  TraducirComeProc();
  // Menus, clocks or employees may change in another window of the program, so going to one makes
  // the next activation rebuild the sheet. Giving this as context ends the connection with the
  // window.
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
    if (OtraVentanaDelPrograma(w)) activacionPendiente_ = true;
  });

  // As big as the report window it opens from, less a margin all round.
  if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
    const QRect area = pantalla->availableGeometry();
    setGeometry(area.x() + Px(600), area.y() + Px(600), area.width() - Px(1200), area.height() - Px(1200));
  }
}

VentanaComeProc::~VentanaComeProc() = default;

void VentanaComeProc::Construir() {
  auto* archivos = menuBar()->addMenu(QString());
  archivos->setObjectName(QStringLiteral("Archivos"));
  auto accion = [this, archivos](const char* nombre, void (VentanaComeProc::*manejador)()) {
    auto* a = archivos->addAction(QString());
    a->setObjectName(QString::fromLatin1(nombre));
    connect(a, &QAction::triggered, this, manejador);
    return a;
  };
  accion("Menues", &VentanaComeProc::Menues);
  accion("Parametros", &VentanaComeProc::Parametros);
  archivos->addSeparator();
  imprimir_ = accion("Imprimir", &VentanaComeProc::Imprimir);
  generarTexto_ = accion("GenerarTexto", &VentanaComeProc::GenerarTexto);
  archivos->addSeparator();
  accion("Salir", &VentanaComeProc::Salir);
  auto* procesar = menuBar()->addAction(QString());
  procesar->setObjectName(QStringLiteral("Procesar"));
  connect(procesar, &QAction::triggered, this, &VentanaComeProc::Procesar);

  auto* centro = new QWidget(this);
  setCentralWidget(centro);
  modelo_ = std::make_unique<ModeloPlanilla>(planilla_, ctx_.Textos());
  grid_ = new QTableView(centro);
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->setModel(modelo_.get());
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setFixedHeight(Px(300));
  // Connected after setModel, which gives the view a new selection model; a connection made
  // earlier would be to the old one.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, &VentanaComeProc::FraseActual);

  auto etiquetado = [centro](QLabel*& etiqueta, const char* nombreEtiqueta, QPushButton*& boton,
                             const char* nombreBoton) {
    etiqueta = new QLabel(centro);
    etiqueta->setObjectName(QString::fromLatin1(nombreEtiqueta));
    boton = new QPushButton(centro);
    boton->setObjectName(QString::fromLatin1(nombreBoton));
    boton->setAutoDefault(false);
    boton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A whole date, "dd/MM/yyyy", shows on the button.
    boton->setMinimumWidth(boton->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 16);
    auto* columna = new QVBoxLayout;
    columna->addWidget(etiqueta);
    columna->addWidget(boton);
    return columna;
  };
  auto* abajo = new QHBoxLayout;
  abajo->addLayout(etiquetado(lbDesde_, "LbDesde", desdeDia_, "DesdeDia"));
  abajo->addLayout(etiquetado(lbHasta_, "LbHasta", hastaDia_, "HastaDia"));
  connect(desdeDia_, &QPushButton::clicked, this, &VentanaComeProc::DesdeDia_Click);
  connect(hastaDia_, &QPushButton::clicked, this, &VentanaComeProc::HastaDia_Click);
  barra_ = new BarraProgreso(centro);
  barra_->setObjectName(QStringLiteral("Barra"));
  barra_->hide();
  abajo->addWidget(barra_, 1, Qt::AlignBottom);
  abajo->addStretch();
  auto* raiz = new QVBoxLayout(centro);
  raiz->addWidget(grid_, 1);
  raiz->addLayout(abajo);

  // The calendars are in no layout: they are children of the central widget that float over the
  // grid, hidden until AbrirCalendario places one.
  auto calendario = [centro, this](const char* nombre, void (VentanaComeProc::*tomar)(const QDate&)) {
    auto* c = new QCalendarWidget(centro);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setAutoFillBackground(true);
    c->hide();
    // A click, or Enter on the calendar's current date.
    connect(c, &QCalendarWidget::clicked, this, tomar);
    connect(c, &QCalendarWidget::activated, this, tomar);
    return c;
  };
  calenDesde_ = calendario("CalenDesde", &VentanaComeProc::TomarDesde);
  calenHasta_ = calendario("CalenHasta", &VentanaComeProc::TomarHasta);

  qtCelda_ = new QLabel(this);
  qtCelda_->setObjectName(QStringLiteral("QTCelda"));
  statusBar()->addWidget(qtCelda_, 1);

  // The panel reports applied titles through this callback, which values the sheet again without a
  // new count.
  panel_ = new PanelParametros(
      titulos_, [this] { TitulosAplicados(); }, centro);
}

// Integer arithmetic rounds down: 990 twips at 96 dots per inch are 990 * 96 / 1440 = 66 pixels.
// The horizontal resolution serves for heights too.
int VentanaComeProc::Px(int twips) const { return twips * logicalDpiX() / 1440; }

std::string VentanaComeProc::Texto(int slot) const { return ctx_.Textos()[slot]; }

// Amounts are written with a single char, so a decimal sign that has no Latin-1 code, or an empty
// one, falls back to a comma.
char VentanaComeProc::Separador() const {
  const QString punto = QLocale().decimalPoint();
  const char c = punto.isEmpty() ? '\0' : punto.at(0).toLatin1();
  return c == '\0' ? ',' : c;
}

void VentanaComeProc::TraducirComeProc() { TraducirVentana(*this, ctx_); }

void VentanaComeProc::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::LanguageChange) TraducirComeProc();
}

// A null window means the focus left the program, which does not call for a rebuild. Modal windows
// are left out so that a question or message does not reset the period and the count, and the type
// test leaves out popups and tool tips.
bool VentanaComeProc::OtraVentanaDelPrograma(QWindow* ventana) const {
  if (ventana == nullptr || ventana == windowHandle()) return false;
  if (ventana->modality() != Qt::NonModal) return false;
  const Qt::WindowType tipo = ventana->type();
  return tipo == Qt::Window || tipo == Qt::Dialog;
}

bool VentanaComeProc::event(QEvent* e) {
  // The flag keeps an ordinary return to the window, say from another program, from rebuilding the
  // sheet and losing the count.
  if (e->type() == QEvent::WindowActivate && activacionPendiente_) Activar();
  return QMainWindow::event(e);
}

void VentanaComeProc::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Not every window system makes a new window active; it is built anyway.
  QTimer::singleShot(0, this, [this] {
    if (activacionPendiente_) Activar();
  });
}

void VentanaComeProc::Activar() {
  // During a load the flag stays set, so the next activation tries again.
  if (ctx_.shell.OperacionActual == Texto(tc::kOperacionCarga)) return;
  // Cleared before the employees' question can come up, so that events arriving meanwhile do not
  // start a second Activar. After a refusal it stays cleared until another window takes the focus.
  activacionPendiente_ = false;
  // The sheet lists the employees as their file holds them or as the
  // operator saved them: edits of the employee editor neither applied nor
  // dropped are settled first, by the editor's own question. Kept
  // (Cancel), the window stays as it was; Procesar asks again.
  if (!LegajosResueltos()) return;
  TraducirComeProc();
  titulos_.Preparar();
  // A rebuilt sheet holds no count, so there is nothing to print or save until Procesar has run.
  imprimir_->setEnabled(false);
  generarTexto_->setEnabled(false);
  periodo_ = PeriodoPorDefecto(ctx_.entorno.tiempo.Ahora());
  MostrarPeriodo();
  ArmarPlanillaComedor();
}

void VentanaComeProc::ArmarPlanillaComedor() {
  lectores_ = LectoresComedor(ctx_.relojes);
  const ArchivoMenus menus = LeerArchivoMenus(ctx_.entorno);
  // The pointer is kept in a field because Procesar compares it with the current one to see
  // whether the table was replaced since the sheet was built.
  legajosPlanilla_ = ctx_.maestros.legajos.Filas();
  EntradasPlanilla entradas{lectores_, menus.estado == EstadoArchivoMenus::Leido, menus.lineas,
                            *legajosPlanilla_, titulos_.TitulosDelPanel()};
  planilla_ = ArmarPlanilla(entradas, ctx_.Textos());
  // Once the sheet is built, every title in use has a text (its label at least).
  if (planilla_.disposicion != DisposicionComedor::Ninguna) titulos_.Aplicar();
  panel_->Mostrar();
  // While aviso_ holds text FraseActual shows it instead of the cell's phrase, so a notice from an
  // earlier build must go first. An unreadable menus file takes precedence over too many
  // employees.
  aviso_.clear();
  if (menus.estado == EstadoArchivoMenus::Ilegible)
    aviso_ = TextoFijo(TextoFijoComedor::MenusIlegibles, ctx_.Idioma());
  else if (planilla_.motivo == SinPlanilla::DemasiadosLegajos)
    aviso_ =
        TextoFijo(TextoFijoComedor::DemasiadosLegajos, ctx_.Idioma()) + std::to_string(kMaxLegajosPlanilla);
  MostrarPlanilla();
}

void VentanaComeProc::MostrarPlanilla() {
  // The model is renewed first because the widths below go to columns that must already exist.
  modelo_->Renovar(Separador());
  auto* encabezado = grid_->horizontalHeader();
  encabezado->setDefaultSectionSize(Px(990));
  if (planilla_.disposicion == DisposicionComedor::PorEmpleado) {
    grid_->setColumnWidth(0, Px(3600));
    grid_->setColumnWidth(1, Px(1110));
    grid_->setColumnWidth(2, Px(1110));
    for (int m = 1; m <= planilla_.M(); ++m) grid_->setColumnWidth(planilla_.ColumnaMenu(m), Px(600));
  } else if (planilla_.disposicion == DisposicionComedor::PorMenu) {
    grid_->setColumnWidth(0, Px(900));
    grid_->setColumnWidth(1, Px(4200));
    grid_->setColumnWidth(2, Px(1110));
  }
  // The headings come from the settings (the price titles) and the text
  // table: a column is never narrower than its heading.
  for (int c = 0; c < planilla_.Columnas(); ++c)
    grid_->setColumnWidth(c, std::max(grid_->columnWidth(c), encabezado->sectionSizeHint(c)));
  // The first cell past the three leading columns becomes current. Setting the same cell again
  // emits no change, so FraseActual is called outright to pick up new figures.
  if (planilla_.Filas() > 1 && planilla_.Columnas() > 3) grid_->setCurrentIndex(modelo_->index(0, 3));
  FraseActual();
}

void VentanaComeProc::FraseActual() {
  if (!aviso_.empty()) {
    qtCelda_->setText(TextoVisible(aviso_));
    return;
  }
  const QModelIndex i = grid_->currentIndex();
  const std::string frase = i.isValid()
                                ? FraseCelda(planilla_, i.row() + 1, i.column(), ctx_.Textos(), Separador())
                                : std::string();
  qtCelda_->setText(TextoVisible(frase));
}

void VentanaComeProc::MostrarPeriodo() {
  desdeDia_->setText(QString::fromStdString(TextoDia(periodo_.desde)));
  hastaDia_->setText(QString::fromStdString(TextoDia(periodo_.hasta)));
}

// Opens one calendar at a time, above its button. The size is settled before the move because the
// height is used in it: a button at 500 and a calendar 200 high give 300, and a button at 150
// gives 0 instead of a place above the top edge. setSelectedDate does not emit clicked, so opening
// does not pick a date.
void VentanaComeProc::AbrirCalendario(QCalendarWidget* calendario, QPushButton* boton,
                                      const FechaHora& fecha) {
  (calendario == calenDesde_ ? calenHasta_ : calenDesde_)->hide();
  calendario->setSelectedDate(QtDeFecha(fecha));
  calendario->adjustSize();
  const QPoint esquina = boton->mapTo(centralWidget(), QPoint(0, 0));
  calendario->move(esquina.x(), std::max(0, esquina.y() - calendario->height()));
  calendario->raise();
  calendario->show();
  calendario->setFocus();
}

void VentanaComeProc::DesdeDia_Click() { AbrirCalendario(calenDesde_, desdeDia_, periodo_.desde); }
void VentanaComeProc::HastaDia_Click() { AbrirCalendario(calenHasta_, hastaDia_, periodo_.hasta); }

void VentanaComeProc::TomarDesde(const QDate& fecha) {
  calenDesde_->hide();
  periodo_ = ElegirDesde(periodo_, FechaDeQt(fecha), ctx_.entorno.tiempo.Ahora());
  // The period ElegirDesde returns is what counts, so the calendar is set from it rather than from
  // the day clicked. TomarHasta does the same for the other end.
  calenDesde_->setSelectedDate(QtDeFecha(periodo_.desde));
  MostrarPeriodo();
}

void VentanaComeProc::TomarHasta(const QDate& fecha) {
  calenHasta_->hide();
  periodo_ = ElegirHasta(periodo_, FechaDeQt(fecha), ctx_.entorno.tiempo.Ahora());
  calenHasta_->setSelectedDate(QtDeFecha(periodo_.hasta));
  MostrarPeriodo();
}

void VentanaComeProc::Procesar() {
  // Never a count, nor the unknown-diner log and the vouchers after it,
  // from employees edited and not applied: they are settled first, and the
  // sheet is built again when the table is not the one it was built from.
  if (!LegajosResueltos()) return;
  if (legajosPlanilla_ != ctx_.maestros.legajos.Filas()) ArmarPlanillaComedor();
  if (planilla_.disposicion == DisposicionComedor::Ninguna) return;
  ResultadoConteo r;
  std::vector<std::string> sinGrabar;
  {
    // The inner block ends the wait cursor before the message box below is shown.
    CursorEspera cursor;
    barra_->show();
    barra_->setValue(0);
    const PedidoConteo pedido{ctx_.shell.ajustes.DirectorioACU,
                              PrefijoConteo(ctx_.shell.ajustes.ComedorDiariosAsistencia), lectores_, periodo_};
    // The count runs inside this call and keeps the event loop waiting, so the bar is repainted
    // outright at each step.
    r = ContarConsumos(ctx_.entorno, pedido, planilla_, [this](int hechos, int total) {
      barra_->setMaximum(total);
      barra_->setValue(hechos);
      barra_->repaint();
    });
    // A log that cannot be written does not stop the run: its name is noted, the counts are shown
    // all the same, and one message at the end lists the trouble.
    if (!AgregarARegistroComedor(ctx_.entorno, kRegistroMenuDesconocido, r.menuDesconocido))
      sinGrabar.emplace_back(kRegistroMenuDesconocido);
    if (!AgregarARegistroComedor(ctx_.entorno, kRegistroComensalDesconocido, r.comensalDesconocido))
      sinGrabar.emplace_back(kRegistroComensalDesconocido);
    MostrarPlanilla();
    grid_->setFocus();
    imprimir_->setEnabled(true);
    generarTexto_->setEnabled(true);
  }
  std::string problemas;
  if (!r.diariosIlegibles.empty())
    problemas += TextoFijo(TextoFijoComedor::DiariosIlegibles, ctx_.Idioma()) + Unir(r.diariosIlegibles);
  if (!sinGrabar.empty())
    problemas += (problemas.empty() ? "" : "\r\n") +
                 TextoFijo(TextoFijoComedor::RegistrosNoGrabados, ctx_.Idioma()) + Unir(sinGrabar);
  if (!problemas.empty()) ctx_.entorno.dialogos.MsgBox(problemas, Botones::Ok, "", Icono::Exclamacion);
}

void VentanaComeProc::GenerarTexto() {
  if (!planilla_.procesada) return;
  auto& entorno = ctx_.entorno;
  // The report as it stands when the file is asked for is what the file
  // takes, whenever the answer comes.
  const auto lineas = LineasTextoVales(ArmarInformeVales(planilla_, periodo_), ctx_.Textos(), Separador());
  ConsultarArchivoGuardar(
      entorno.dialogos, PedidoArchivo{"", Texto(tc::kFiltroTexto), entorno.carpeta.string(), nombreTexto_},
      vida_.Mientras([this, lineas](std::optional<std::string> nombre) {
        // No name means the question was cancelled. A given name is remembered before the write,
        // so it is proposed next time even if this one fails.
        if (!nombre) return;
        nombreTexto_ = *nombre;
        if (!EscribirLineas(ctx_.entorno.Archivo(*nombre), lineas))
          ctx_.entorno.dialogos.MsgBox(TextoFijo(TextoFijoComedor::ArchivoNoGrabado, ctx_.Idioma()) + *nombre,
                                       Botones::Ok, "", Icono::Exclamacion);
      }));
}

void VentanaComeProc::Imprimir() {
  if (!planilla_.procesada) return;
  // The preview holds nobody: it draws what the report was when asked for,
  // for as long as it is up.
  auto paginas = PaginasVales(ArmarInformeVales(planilla_, periodo_), ctx_.Textos(), Separador());
  const std::string titulo =
      Texto(tc::kValesDel) + TextoDia(periodo_.desde) + Texto(tc::kAl) + TextoDia(periodo_.hasta);
  // The drawing function owns its pages and font name and does not capture the window. The result
  // handler does, which is why it goes through vida_.
  impresion_.Imprimir(
      titulo,
      [paginas = std::move(paginas), fuente = Texto(tc::kFuenteImpresora)](Impresora& impresora) {
        DibujarVales(paginas, fuente, impresora);
      },
      vida_.Mientras([this](ResultadoImpresion r) {
        if (r.fin == FinImpresion::Fallida)
          ctx_.entorno.dialogos.MsgBox(TextoFijo(TextoFijoComedor::ImpresionFallida, ctx_.Idioma()) + r.motivo,
                                       Botones::Ok, "", Icono::Exclamacion);
      }));
}

void VentanaComeProc::Menues() { MenuComedor(ctx_); }

void VentanaComeProc::Parametros() {
  panel_->Mostrar();
  panel_->Abrir();
}

void VentanaComeProc::TitulosAplicados() {
  // The amount columns follow the titles; a count already made is valued
  // again from its counts.
  CambiarTitulos(planilla_, titulos_.TitulosEnUso());
  MostrarPlanilla();
}

void VentanaComeProc::Salir() { close(); }

// Escape closes one layer at a time: an open calendar first, then the titles panel, and the window
// when neither is showing.
void VentanaComeProc::keyPressEvent(QKeyEvent* e) {
  if (e->key() != Qt::Key_Escape) {
    QMainWindow::keyPressEvent(e);
    return;
  }
  if (calenDesde_->isVisible() || calenHasta_->isVisible()) {
    calenDesde_->hide();
    calenHasta_->hide();
  } else if (panel_->isVisible()) {
    panel_->hide();
  } else {
    Salir();
  }
}

// Reuses a window that is already up, in which case the printing service passed in is not used. A
// closed window can still be listed until its deferred deletion, which is why visibility is
// tested. A new window has no parent and deletes itself on close, so the returned pointer is good
// only until then.
VentanaComeProc* AbrirComeProc(ContextoComedorUi& contexto, ServicioImpresion& impresion) {
  AsegurarDatosMaestros(contexto);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* v = qobject_cast<VentanaComeProc*>(w); v && v->isVisible()) {
      v->raise();
      v->activateWindow();
      return v;
    }
  }
  auto* v = new VentanaComeProc(contexto, impresion);
  v->show();
  return v;
}

}  // namespace vw
