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

namespace vw {
namespace {

constexpr int kTextoSinLegajos = 1197;
constexpr int kTextoLimiteColumnas = 591;
constexpr int kTextoFiltroTexto = 1034;
constexpr int kTextoIntervaloInvalido = 806;
constexpr const char* kSeccionVarios = "Varios";
constexpr const char* kClaveTLR = "TLR";

QString Q(const std::string& t) { return QStringDeWin1252(t); }

// A colour of the sheet (0xBBGGRR, or 0x800000nn for system colour nn).
QColor ColorQt(uint32_t v, const QPalette& paleta) {
  if (v & 0x80000000u) {
    switch (v & 0xFF) {
      case 0x18: return paleta.color(QPalette::ToolTipBase);
      case 0x0F: return paleta.color(QPalette::Button);
      case 0x12: return paleta.color(QPalette::ButtonText);
      default: return paleta.color(QPalette::Base);
    }
  }
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

Qt::Alignment AlineacionColumna(int c) {
  if (c == kColumnaNormales || c == kColumnaExcedentes) return Qt::AlignRight | Qt::AlignVCenter;
  return Qt::AlignCenter;
}

bool EsColumnaFichada(int c) { return c >= 1 && c <= kFichadasPorDia; }

// The calendars speak the program's language, not the system's.
QLocale LocalIdioma(int idioma) {
  switch (idioma) {
    case kIdiomaPortugues: return QLocale(QLocale::Portuguese);
    case kIdiomaIngles: return QLocale(QLocale::English);
    default: return QLocale(QLocale::Spanish);
  }
}

}  // namespace

std::vector<FilaTitulo> FilasTitulosListados() {
  return {
      Titulo("", 1083),
      Titulo("MenuArchivos", 1084),
      Titulo("DatosEmpre", 1090),
      Titulo("NewEmpresa", {Fijo("&Ver Empresas", "&Ver Empresas", "&View companies")}),
      Titulo("MenuHorarios", 1086),
      Titulo("MenuLegajos", 1085),
      Titulo("MenuFeriados", 603),
      Titulo("SeleccionarEquipos", {Fijo("Seleccionar e&quipos", "Selecionar e&quipamentos", "Choose &clocks")}),
      Titulo("Imprimir", 1105),
      Titulo("GenerarTexto", 1047),
      Titulo("GenerarExcel", {Fijo("Generar archivo de E&xcel", "Gerar arquivo do E&xcel", "Generate E&xcel file")}),
      Titulo("Salir", 371),
      Titulo("MenuFichadas", 1612),
      Titulo("ProcesarUnDia", 1096),
      Titulo("ProcesarMesCompleto", 1097),
      Titulo("ProcesarPeriodo", 1098),
      Titulo("ListarPresentesYa", {Fijo("Listar presentes ahora", "Listar presentes agora", "List who is in now")}),
      Titulo("ProcesarAccesos", 1428),
      Titulo("Comedor", 928),
      Titulo("PanelEmp", 142),
      Titulo("ATodos", 1113),
      Titulo("Invertir", 1114),
      Titulo("PanelProc", 120),
      Titulo("Labeltm", 1106),
      Titulo("Label1", 1107),
      Titulo("PanelMes", {Fijo("Seleccione mes", "Selecione o m\xEAs", "Choose the month")}),
      Titulo("PanelDesde", 163),
      Titulo("PanelHasta", 164),
      Titulo("ProceseFich", 1611),
      Titulo("AceptarFich", 129),
      Titulo("CancelarFich", 1188),
      Titulo("AplicarFich", 1195),
      Titulo("AgregarColumnas", {Fijo("Agregar columnas", "Adicionar colunas", "Add columns")}),
      Titulo("LabelRelojes", 1601),
      Titulo("LRAceptar", 129),
      Titulo("LRCancelar", 1188),
      Titulo("LRAplicar", 1195),
  };
}

void RegistrarTitulosListados(RegistroTitulos& registro) {
  if (registro.Filas(kVentanaListados).empty()) registro.Registrar(kVentanaListados, FilasTitulosListados());
}

// ------------------------------------------------------------------ load

VentanaListados::VentanaListados(ContextoUi& contexto, ServicioImpresion& impresion, QWidget* padre)
    : QMainWindow(padre), ctx_(contexto), impresion_(impresion) {
  setObjectName(kVentanaListados);
  setAttribute(Qt::WA_DeleteOnClose);
  MarcarVentana(*this, ctx_);
  RegistrarTitulosListados(ctx_.titulos);
  CrearMenus();
  CrearPaneles();
  statusBar()->setObjectName(QStringLiteral("Explain"));
  TraducirVentana(*this, ctx_);

  Programa& p = ctx_.programa;
  valorTLR_ = p.entorno.registro.Leer(kSeccionVarios, kClaveTLR, "");
  // Each opening reads the master data afresh: the first company is
  // current, with its employees.
  CargarDatosMaestros(p.maestros, p.shell.ajustes.TablaEmpresas, p.shell.textos, p.entorno.carpeta);
  LlenarEmple();
  ApagarPaneles();
}

VentanaListados::~VentanaListados() = default;

QAction* VentanaListados::NuevaAccion(QMenu* menu, const char* nombre, const char* texto) {
  auto* a = new QAction(QString::fromUtf8(texto), this);
  a->setObjectName(QString::fromLatin1(nombre));
  if (menu) menu->addAction(a);
  acciones_[a->objectName()] = a;
  return a;
}

QAction* VentanaListados::Accion(const char* nombre) const {
  const auto it = acciones_.find(QString::fromLatin1(nombre));
  return it == acciones_.end() ? nullptr : it->second;
}

QPushButton* VentanaListados::Boton(const char* nombre) const {
  return findChild<QPushButton*>(QString::fromLatin1(nombre));
}

void VentanaListados::CrearMenus() {
  QMenu* archivos = menuBar()->addMenu(QStringLiteral("&Archivos"));
  archivos->setObjectName(QStringLiteral("MenuArchivos"));
  menuEmpresas_ = archivos->addMenu(QStringLiteral("&Empresa"));
  menuEmpresas_->setObjectName(QStringLiteral("DatosEmpre"));
  connect(NuevaAccion(menuEmpresas_, "NewEmpresa", "Ver Empresas"), &QAction::triggered, this, [this] {
    ApagarPaneles();
    if (ctx_.menus.NewEmpresa) ctx_.menus.NewEmpresa();
  });
  menuEmpresas_->addSeparator();
  connect(menuEmpresas_, &QMenu::aboutToShow, this, [this] { ArmarMenuEmpresas(); });
  // Each editor is shown without blocking; the panels are hidden first.
  auto editor = [this](QAction* a, ManejadoresMenu::Accion ManejadoresMenu::*campo) {
    a->setEnabled(static_cast<bool>(ctx_.menus.*campo));
    connect(a, &QAction::triggered, this, [this, campo] {
      ApagarPaneles();
      if (auto accion = ctx_.menus.*campo) accion();
    });
  };
  editor(NuevaAccion(archivos, "MenuHorarios", "&Horarios"), &ManejadoresMenu::MenuDefHorario);
  editor(NuevaAccion(archivos, "MenuLegajos", "&Legajos"), &ManejadoresMenu::MenuLegajos);
  editor(NuevaAccion(archivos, "MenuFeriados", "&Feriados"), &ManejadoresMenu::MenuFeriados);
  connect(NuevaAccion(archivos, "SeleccionarEquipos", "Seleccionar equipos"), &QAction::triggered, this,
          [this] { SeleccionarEquipos(); });
  archivos->addSeparator();
  QAction* imprimir = NuevaAccion(archivos, "Imprimir", "&Imprimir");
  imprimir->setEnabled(false);  // until a listing is chosen
  connect(imprimir, &QAction::triggered, this, [this] { Imprimir(); });
  connect(NuevaAccion(archivos, "GenerarTexto", "Generar archivo de &texto"), &QAction::triggered, this,
          [this] { GenerarTexto(); });
  connect(NuevaAccion(archivos, "GenerarExcel", "Generar archivo de E&xcel"), &QAction::triggered, this,
          [this] { GenerarExcel(); });
  archivos->addSeparator();
  connect(NuevaAccion(archivos, "Salir", "&Salir"), &QAction::triggered, this, [this] { Salir(); });

  QMenu* fichadas = menuBar()->addMenu(QStringLiteral("&Fichadas"));
  fichadas->setObjectName(QStringLiteral("MenuFichadas"));
  connect(NuevaAccion(fichadas, "ProcesarUnDia", "Listar fichadas de un &día"), &QAction::triggered, this,
          [this] { ProcesarUnDia(); });
  connect(NuevaAccion(fichadas, "ProcesarMesCompleto", "Listar fichadas de un &mes"), &QAction::triggered, this,
          [this] { ProcesarMesCompleto(); });
  connect(NuevaAccion(fichadas, "ProcesarPeriodo", "Listar fichadas de un &período"), &QAction::triggered, this,
          [this] { ProcesarPeriodo(); });
  fichadas->addSeparator();
  QAction* presentes = NuevaAccion(fichadas, "ListarPresentesYa", "Listar presentes ahora");
  presentes->setEnabled(static_cast<bool>(ctx_.menus.ListarPresentesYa));
  connect(presentes, &QAction::triggered, this, [this] {
    if (ctx_.menus.ListarPresentesYa) ctx_.menus.ListarPresentesYa();
  });
  editor(NuevaAccion(fichadas, "ProcesarAccesos", "Control de &accesos"), &ManejadoresMenu::ProcesarAccesos);

  comedor_ = NuevaAccion(nullptr, "Comedor", "&Comedor");
  menuBar()->addAction(comedor_);
  editor(comedor_, &ManejadoresMenu::Comedor);
  comedor_->setVisible(false);
}

void VentanaListados::ArmarMenuEmpresas() {
  for (QAction* a : empresasX_) {
    menuEmpresas_->removeAction(a);
    a->deleteLater();
  }
  empresasX_.clear();
  const Programa& p = ctx_.programa;
  for (int fila = 0; fila < kCantidadEmpresas; ++fila) {
    const Empresa& e = p.maestros.empresas[static_cast<size_t>(fila)];
    if (e.Libre()) continue;
    auto* a = new QAction(TextoVisible(e.Nombre), menuEmpresas_);
    a->setObjectName(QStringLiteral("EmpresaX_%1").arg(fila));
    a->setCheckable(true);
    a->setChecked(fila == p.maestros.empresaMarcada);
    connect(a, &QAction::triggered, this, [this, fila] { ElegirEmpresa(fila); });
    menuEmpresas_->addAction(a);
    empresasX_.push_back(a);
  }
}

void VentanaListados::ElegirEmpresa(int fila) {
  if (ctx_.menus.EmpresaX) ctx_.menus.EmpresaX(fila);
  LlenarEmple();
  ArmarMenuEmpresas();
}

QPushButton* VentanaListados::NuevoBoton(QWidget* padre, const char* nombre) {
  auto* b = new QPushButton(padre);
  b->setObjectName(QString::fromLatin1(nombre));
  b->setAutoDefault(false);
  return b;
}

void VentanaListados::CrearPaneles() {
  auto* centro = new QWidget(this);
  centro->setObjectName(QStringLiteral("Centro"));
  setCentralWidget(centro);
  auto* fila = new QHBoxLayout(centro);

  // The employee list.
  panelEmp_ = new QGroupBox(centro);
  panelEmp_->setObjectName(QStringLiteral("PanelEmp"));
  panelEmp_->setFixedWidth(PxDe(*this, 3000));
  auto* emp = new QVBoxLayout(panelEmp_);
  emple_ = new QListWidget(panelEmp_);
  emple_->setObjectName(QStringLiteral("Emple"));
  emple_->installEventFilter(this);
  emp->addWidget(emple_, 1);
  QPushButton* todos = aTodos_ = NuevoBoton(panelEmp_, "ATodos");
  QPushButton* invertir = invertir_ = NuevoBoton(panelEmp_, "Invertir");
  todos->installEventFilter(this);
  invertir->installEventFilter(this);
  connect(todos, &QPushButton::clicked, this, [this] { ATodos(); });
  connect(invertir, &QPushButton::clicked, this, [this] { Invertir(); });
  emp->addWidget(todos);
  emp->addWidget(invertir);
  fila->addWidget(panelEmp_);

  // The punch panel: grid, status line, totals and period, buttons.
  panelFich_ = new QGroupBox(centro);
  panelFich_->setObjectName(QStringLiteral("PanelFich"));
  auto* fich = new QVBoxLayout(panelFich_);
  grid_ = new QTableWidget(0, kColumnasGrilla, panelFich_);
  grid_->setObjectName(QStringLiteral("GridFM"));
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  grid_->setWordWrap(false);
  grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  grid_->installEventFilter(this);
  grid_->viewport()->installEventFilter(this);
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
    if (!recalculando_) ExplicarCelda(r + 1, c);
  });
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int, int c) {
    if (c >= 1) TeclaGrilla(Qt::Key_Return, {});
  });
  fich->addWidget(grid_, 1);

  const QString info = QStringLiteral("background: #FFFFE1; color: black;");
  explain_ = new QLabel(panelFich_);
  explain_->setObjectName(QStringLiteral("ExplainFichada"));
  explain_->setFrameShape(QFrame::Box);
  explain_->setStyleSheet(QStringLiteral("QLabel { %1 }").arg(info));
  explain_->setMinimumHeight(explain_->fontMetrics().height() + 6);
  fich->addWidget(explain_);

  aclaracion_ = new QLabel(grid_->viewport());
  aclaracion_->setObjectName(QStringLiteral("Aclaracion"));
  aclaracion_->setAlignment(Qt::AlignCenter);
  aclaracion_->setFrameShape(QFrame::Box);
  aclaracion_->setStyleSheet(QStringLiteral("QLabel { %1 }").arg(info));
  aclaracion_->hide();

  input_ = new QLineEdit(grid_->viewport());
  input_->setObjectName(QStringLiteral("InputFichada"));
  input_->setMaxLength(5);
  input_->setAlignment(Qt::AlignCenter);
  input_->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));
  input_->installEventFilter(this);
  input_->hide();

  obs_ = new QPlainTextEdit(grid_->viewport());
  obs_->setObjectName(QStringLiteral("ObsText"));
  obs_->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 }").arg(info));
  obs_->installEventFilter(this);
  obs_->hide();

  panelProc_ = new QGroupBox(panelFich_);
  panelProc_->setObjectName(QStringLiteral("PanelProc"));
  auto* proc = new QHBoxLayout(panelProc_);
  auto* totales = new QGridLayout;
  auto etiqueta = [this](const char* nombre) {
    auto* l = new QLabel(panelProc_);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
  };
  totalNormal_ = etiqueta("TotalNormal");
  totalExced_ = etiqueta("TotalExced");
  for (QLabel* t : {totalNormal_, totalExced_}) {
    t->setFrameShape(QFrame::Panel);
    t->setFrameShadow(QFrame::Sunken);
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setMinimumWidth(t->fontMetrics().horizontalAdvance(QStringLiteral("0000:00")) + 8);
  }
  totales->addWidget(etiqueta("Labeltm"), 0, 0);
  totales->addWidget(totalNormal_, 0, 1);
  totales->addWidget(etiqueta("Label1"), 1, 0);
  totales->addWidget(totalExced_, 1, 1);
  proc->addLayout(totales);
  proc->addStretch();

  panelMes_ = new QGroupBox(panelProc_);
  panelMes_->setObjectName(QStringLiteral("PanelMes"));
  auto* mesLayout = new QHBoxLayout(panelMes_);
  mes_ = new QComboBox(panelMes_);
  mes_->setObjectName(QStringLiteral("Mes"));
  mes_->setMinimumContentsLength(10);
  connect(mes_, &QComboBox::activated, this, [this](int i) { ElegirMes(i); });
  mesLayout->addWidget(mes_);
  proc->addWidget(panelMes_);
  auto periodo = [&](QGroupBox*& panel, QPushButton*& boton, const char* nombrePanel, const char* nombreBoton) {
    panel = new QGroupBox(panelProc_);
    panel->setObjectName(QString::fromLatin1(nombrePanel));
    auto* l = new QHBoxLayout(panel);
    boton = NuevoBoton(panel, nombreBoton);
    boton->setMinimumWidth(boton->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    l->addWidget(boton);
    proc->addWidget(panel);
  };
  periodo(panelDesde_, desdeDia_, "PanelDesde", "DesdeDia");
  periodo(panelHasta_, hastaDia_, "PanelHasta", "HastaDia");
  connect(desdeDia_, &QPushButton::clicked, this, [this] { AbrirCalendario(true); });
  connect(hastaDia_, &QPushButton::clicked, this, [this] { AbrirCalendario(false); });
  fich->addWidget(panelProc_);

  auto* botones = new QHBoxLayout;
  QPushButton* procesar = NuevoBoton(panelFich_, "ProceseFich");
  aceptarFich_ = NuevoBoton(panelFich_, "AceptarFich");
  QPushButton* cancelar = NuevoBoton(panelFich_, "CancelarFich");
  aplicarFich_ = NuevoBoton(panelFich_, "AplicarFich");
  QPushButton* columnas = NuevoBoton(panelFich_, "AgregarColumnas");
  connect(procesar, &QPushButton::clicked, this, [this] { ProceseFich(); });
  connect(aceptarFich_, &QPushButton::clicked, this, [this] { AceptarFich(); });
  connect(cancelar, &QPushButton::clicked, this, [this] { CancelarFich(); });
  connect(aplicarFich_, &QPushButton::clicked, this, [this] { AplicarFich(); });
  connect(columnas, &QPushButton::clicked, this, [this] { AgregarColumnasFich(); });
  botones->addWidget(procesar);
  botones->addStretch(2);
  botones->addWidget(aceptarFich_);
  botones->addWidget(cancelar);
  botones->addWidget(aplicarFich_);
  botones->addStretch(1);
  botones->addWidget(columnas);
  fich->addLayout(botones);
  fila->addWidget(panelFich_, 1);
  ActualizarBotones();

  // The day list of all employees; the outputs write the list it holds.
  panelXDia_ = new PanelXDia(ctx_, centro);
  panelXDia_->valorTLR = [this] { return valorTLR_; };
  panelXDia_->escape = [this] { Salir(); };
  connect(panelXDia_, &PanelXDia::ListaArmada, this, [this] {
    const ListaFichadasDia& l = panelXDia_->Lista();
    FijarListaDelDia(ListaDelDia{l.titulo, l.filas});
  });
  panelXDia_->hide();
  fila->addWidget(panelXDia_, 1);

  // The calendars open above their date buttons.
  auto calendario = [&](const char* nombre, bool desde) {
    auto* c = new QCalendarWidget(centro);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    c->setLocale(LocalIdioma(ctx_.Idioma()));
    c->resize(c->sizeHint());
    c->hide();
    connect(c, &QCalendarWidget::clicked, this, [this, desde](const QDate& d) { TomarFecha(desde, d); });
    connect(c, &QCalendarWidget::activated, this, [this, desde](const QDate& d) { TomarFecha(desde, d); });
    return c;
  };
  calenDesde_ = calendario("CalenDesde", true);
  calenHasta_ = calendario("CalenHasta", false);

  // The presence-clock chooser, over whatever is shown.
  setRelojes_ = new QFrame(centro);
  setRelojes_->setObjectName(QStringLiteral("SetRelojes"));
  setRelojes_->setFrameShape(QFrame::Box);
  setRelojes_->setAutoFillBackground(true);
  setRelojes_->setStyleSheet(QStringLiteral("QFrame#SetRelojes { background: #808080; }"));
  auto* sr = new QVBoxLayout(setRelojes_);
  auto* labelRelojes = new QLabel(setRelojes_);
  labelRelojes->setObjectName(QStringLiteral("LabelRelojes"));
  labelRelojes->setStyleSheet(QStringLiteral("QLabel { color: #C0FFFF; }"));
  sr->addWidget(labelRelojes);
  listRelojes_ = new QListWidget(setRelojes_);
  listRelojes_->setObjectName(QStringLiteral("ListRelojes"));
  connect(listRelojes_, &QListWidget::itemChanged, this, [this] { lrAplicar_->setEnabled(true); });
  connect(listRelojes_, &QListWidget::itemClicked, this, [this] { lrAplicar_->setEnabled(true); });
  sr->addWidget(listRelojes_, 1);
  auto* lrBotones = new QHBoxLayout;
  QPushButton* lrAceptar = NuevoBoton(setRelojes_, "LRAceptar");
  QPushButton* lrCancelar = NuevoBoton(setRelojes_, "LRCancelar");
  lrAplicar_ = NuevoBoton(setRelojes_, "LRAplicar");
  connect(lrAceptar, &QPushButton::clicked, this, [this] { LRAceptar(); });
  connect(lrCancelar, &QPushButton::clicked, this, [this] { LRCancelar(); });
  connect(lrAplicar_, &QPushButton::clicked, this, [this] { LRAplicar(); });
  lrBotones->addWidget(lrAceptar);
  lrBotones->addWidget(lrCancelar);
  lrBotones->addWidget(lrAplicar_);
  sr->addLayout(lrBotones);
  setRelojes_->hide();

  // Tab order of the punch panel.
  setTabOrder(mes_, emple_);
  setTabOrder(emple_, todos);
  setTabOrder(todos, invertir);
  setTabOrder(invertir, grid_);
  setTabOrder(grid_, procesar);
  setTabOrder(procesar, aceptarFich_);
  setTabOrder(aceptarFich_, cancelar);
  setTabOrder(cancelar, aplicarFich_);
  setTabOrder(aplicarFich_, columnas);
}

void VentanaListados::LlenarEmple() {
  const TablaLegajos& t = ctx_.programa.maestros.legajos;
  emple_->clear();
  filaDeItem_.clear();
  nombresEmple_.clear();
  for (int fila = 1; fila <= t.CantLegajos(); ++fila) {
    if (t[fila].Vacio()) continue;
    auto* item = new QListWidgetItem(TextoVisible(t[fila].Nombre), emple_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    filaDeItem_.push_back(fila);
    nombresEmple_.push_back(t[fila].Nombre);
  }
}

void VentanaListados::SincronizarEmple() {
  // The employee editor changes the table the list mirrors: the list
  // follows it, each name keeping its tick.
  const TablaLegajos& t = ctx_.programa.maestros.legajos;
  std::vector<std::string> nombres;
  for (int fila = 1; fila <= t.CantLegajos(); ++fila)
    if (!t[fila].Vacio()) nombres.push_back(t[fila].Nombre);
  if (nombres == nombresEmple_) return;
  std::set<std::string> marcados;
  for (const int i : FilasMarcadas()) marcados.insert(nombresEmple_[static_cast<size_t>(i)]);
  const QString actual = emple_->currentItem() ? emple_->currentItem()->text() : QString();
  LlenarEmple();
  for (int i = 0; i < emple_->count(); ++i) {
    if (marcados.count(nombresEmple_[static_cast<size_t>(i)])) emple_->item(i)->setCheckState(Qt::Checked);
    if (emple_->item(i)->text() == actual) emple_->setCurrentRow(i);
  }
}

// ------------------------------------------------------------- activation

void VentanaListados::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  Activacion();
}

void VentanaListados::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) Activacion();
  if (e->type() == QEvent::LanguageChange) {
    for (QCalendarWidget* c : {calenDesde_, calenHasta_}) c->setLocale(LocalIdioma(ctx_.Idioma()));
    DibujarGrilla();
    if (!meses_.empty()) LlenarMeses(mes_->currentIndex());
  }
}

void VentanaListados::Activacion() {
  Programa& p = ctx_.programa;
  // A canteen clock configured while the window was open shows the menu
  // at the next activation.
  comedor_->setVisible(HayRelojComedor(p.relojes));
  SincronizarEmple();
  if (yaActivado_) return;
  yaActivado_ = true;
  // The clocks file as it stands now; with no presence clock chosen, every
  // configured clock counts.
  LeerConfiguraciones(p.relojes);
  comedor_->setVisible(HayRelojComedor(p.relojes));
  RelojesPorDefecto(p.shell.ajustes.RelojesPresentismo, p.relojes);
}

OpcionesPlanilla VentanaListados::Opciones() const {
  const ValoresAjustes& a = ctx_.programa.shell.ajustes;
  // Any value but 0 ticks a report flag (the settings file may be edited by hand).
  return {a.SoloPrimeraYUltima != 0, a.NoResaltarCorrecciones, a.ValeCodigoFichada != 0};
}

NombresFecha VentanaListados::Nombres() const { return NombresFechaIdioma(ctx_.Idioma()); }

FechaHora VentanaListados::Hoy() const { return ctx_.programa.entorno.tiempo.Ahora(); }

ContextoInformes VentanaListados::Contexto() const {
  const Programa& p = ctx_.programa;
  return ContextoInformes{p.entorno, p.shell.textos, ctx_.Idioma(), p.shell.ajustes.DirectorioACU};
}

void VentanaListados::Avisar(const std::string& texto, Icono icono, const std::string& titulo) {
  ctx_.programa.entorno.dialogos.MsgBox(texto, Botones::Ok, titulo, icono);
}

bool VentanaListados::Pregunta() {
  const bool parar = HuboModi(planilla_, Contexto());
  ActualizarBotones();
  return parar;
}

// ------------------------------------------------------------- the panels

void VentanaListados::ApagarPaneles() {
  for (QWidget* w : std::initializer_list<QWidget*>{panelMes_, panelDesde_, panelHasta_, panelEmp_, panelFich_,
                                                     panelProc_, input_, obs_, setRelojes_, calenDesde_, calenHasta_,
                                                     panelXDia_})
    w->hide();
}

void VentanaListados::ProcesarUnDia() {
  if (Pregunta()) return;
  ApagarPaneles();
  if (!panelXDia_->Abrir()) return;
  modo_ = kModoDia;
  panelXDia_->show();
  for (const char* n : {"Imprimir", "GenerarTexto", "GenerarExcel"}) Accion(n)->setEnabled(true);
}

void VentanaListados::ProcesarMesCompleto() {
  if (Pregunta()) return;
  modo_ = kModoMes;
  ProcesarFichadas();
  for (const char* n : {"Imprimir", "GenerarTexto", "GenerarExcel"}) Accion(n)->setEnabled(true);
}

void VentanaListados::ProcesarPeriodo() {
  if (Pregunta()) return;
  modo_ = kModoPeriodo;
  periodo_ = PeriodoPropuesto(Hoy());
  ProcesarFichadas();
  for (const char* n : {"Imprimir", "GenerarTexto", "GenerarExcel"}) Accion(n)->setEnabled(true);
}

void VentanaListados::ProcesarFichadas() {
  ApagarPaneles();
  if (filaDeItem_.empty()) {
    Avisar(ctx_.Textos()[kTextoSinLegajos]);
    return;
  }
  panelEmp_->show();
  panelFich_->show();
  panelProc_->show();
  if (modo_ == kModoMes) {
    mesActual_ = MesPropuesto(Hoy());
    LlenarMeses(mesActual_);
    periodo_ = PeriodoDelMes(Hoy(), mesActual_);
    panelMes_->show();
    mes_->setFocus();
  } else {
    panelDesde_->show();
    panelHasta_->show();
    desdeDia_->setFocus();
  }
  ArmarGrilla();
}

void VentanaListados::LlenarMeses(int indice) {
  meses_ = CargarMeses(Hoy(), Nombres());
  QSignalBlocker b(mes_);
  mes_->clear();
  for (const std::string& m : meses_) mes_->addItem(Q(m));
  mes_->setCurrentIndex(indice);
}

void VentanaListados::ElegirMes(int indice) {
  if (Pregunta()) {
    // Cancel: the list goes back to the month the grid shows.
    QSignalBlocker b(mes_);
    mes_->setCurrentIndex(mesActual_);
    return;
  }
  mesActual_ = indice;
  periodo_ = PeriodoDelMes(Hoy(), indice);
  ArmarGrilla();
}

void VentanaListados::ArmarGrilla() {
  planilla_ = ArmarGrillaPeriodo(periodo_, ctx_.programa.maestros.feriados, Nombres());
  planilla_.opciones = Opciones();
  desdeDia_->setText(Q(FechaLarga(periodo_.desde)));
  hastaDia_->setText(Q(FechaLarga(periodo_.hasta)));
  DibujarGrilla();
}

void VentanaListados::AbrirCalendario(bool desde) {
  QCalendarWidget* c = desde ? calenDesde_ : calenHasta_;
  QCalendarWidget* otro = desde ? calenHasta_ : calenDesde_;
  QPushButton* boton = desde ? desdeDia_ : hastaDia_;
  otro->hide();
  const FechaHora f = FechaDeDia(desde ? periodo_.desde : periodo_.hasta);
  c->setSelectedDate(QDate(f.anio, f.mes, f.dia));
  c->resize(c->sizeHint());
  const QPoint esquina = boton->parentWidget()->mapTo(centralWidget(), boton->parentWidget()->rect().topLeft());
  int x = esquina.x();
  if (!desde) x += boton->parentWidget()->width() - c->width();
  c->move(std::max(0, x), std::max(0, esquina.y() - c->height() - 8));
  c->raise();
  c->show();
  c->setFocus();
}

void VentanaListados::TomarFecha(bool desde, const QDate& fecha) {
  (desde ? calenDesde_ : calenHasta_)->hide();
  if (Pregunta()) return;
  const int64_t dia = NumeroDia(fecha.year(), fecha.month(), fecha.day());
  const int64_t hoy = NumeroDeFecha(Hoy());
  const FechaElegida r = desde ? TomarDesde(periodo_, dia, hoy) : TomarHasta(periodo_, dia, hoy);
  if (r.rechazada) {
    Avisar(TextoInformes(MensajeInformes::PeriodoLargo, ctx_.Idioma()), Icono::Error, "ERROR");
    return;
  }
  periodo_ = r.periodo;
  ArmarGrilla();
}

void VentanaListados::ATodos() {
  for (int i = 0; i < emple_->count(); ++i) emple_->item(i)->setCheckState(Qt::Checked);
}

void VentanaListados::Invertir() {
  for (int i = 0; i < emple_->count(); ++i) {
    QListWidgetItem* it = emple_->item(i);
    it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
}

// ------------------------------------------------------------- processing

std::vector<int> VentanaListados::FilasMarcadas() const {
  std::vector<int> items;
  for (int i = 0; i < emple_->count(); ++i)
    if (emple_->item(i)->checkState() == Qt::Checked) items.push_back(i);
  return items;
}

void VentanaListados::ProceseFich() {
  SincronizarEmple();
  if (Pregunta()) return;
  planilla_.pendiente = false;
  planilla_.OldFich.clear();
  ActualizarBotones();
  const std::vector<int> items = FilasMarcadas();
  const RechazoProceso r = ValidarProceso(modo_ == kModoMes, mes_->currentIndex() >= 0,
                                          static_cast<int>(filaDeItem_.size()), periodo_, static_cast<int>(items.size()));
  if (r != RechazoProceso::Ninguno) {
    Avisar(ctx_.Textos()[static_cast<int>(r)]);
    return;
  }
  ResultadoRecorrido recorrido;
  {
    CursorEspera cursor;
    Planilla ultima;
    const std::vector<int> filas = Filas(items);
    recorrido = RecorrerEmpleados(ctx_.programa.entorno, Pedido(), filas, [&](const Planilla& p, size_t i) {
      if (i + 1 == filas.size()) ultima = p;  // the grid shows the last one
    });
    MostrarEmpleado(items.back(), std::move(ultima));
  }
  grid_->setCurrentCell(0, 1);
  grid_->setFocus();
  AvisarIlegibles(recorrido);
}

PedidoListado VentanaListados::Pedido() const {
  const Programa& p = ctx_.programa;
  return PedidoListado{p.maestros, periodo_, Opciones(), Nombres(), p.shell.ajustes.DirectorioACU};
}

std::vector<int> VentanaListados::Filas(const std::vector<int>& items) const {
  std::vector<int> filas;
  for (const int i : items) filas.push_back(filaDeItem_[static_cast<size_t>(i)]);
  return filas;
}

void VentanaListados::AvisarIlegibles(const ResultadoRecorrido& r) {
  if (r.ilegibles.empty()) return;
  std::string nombres;
  for (const auto& ruta : r.ilegibles) nombres += (nombres.empty() ? "" : ", ") + ruta.filename().string();
  Avisar(TextoInformes(MensajeInformes::DiariosIlegibles, ctx_.Idioma(), nombres), Icono::Exclamacion);
}

void VentanaListados::MostrarEmpleado(int item, Planilla hoja) {
  planilla_ = std::move(hoja);
  emple_->setCurrentRow(item);
  DibujarGrilla();
}

// ---------------------------------------------------------------- drawing

void VentanaListados::TituloPanel() {
  const std::string mes = mes_->currentIndex() >= 0 && mes_->currentIndex() < static_cast<int>(meses_.size())
                              ? meses_[static_cast<size_t>(mes_->currentIndex())]
                              : std::string();
  panelFich_->setTitle(Q(TituloPanelFichadas(ctx_.Textos(), modo_ == kModoMes, mes, planilla_)));
}

void VentanaListados::DibujarCabecera() {
  for (int c = 0; c < kColumnasGrilla; ++c) {
    auto* h = grid_->horizontalHeaderItem(c);
    if (!h) {
      h = new QTableWidgetItem;
      grid_->setHorizontalHeaderItem(c, h);
    }
    h->setText(Q(TituloColumna(ctx_.Textos(), planilla_, c)));
    const int ancho = AnchoColumna(planilla_, c);
    grid_->setColumnHidden(c, ancho == 0);
    // The widths were made for a narrower font: no title or day is cut.
    const QFontMetrics fm = grid_->fontMetrics();
    int texto = fm.horizontalAdvance(h->text());
    if (c == 0)
      for (const DiaPlanilla& d : planilla_.dias) texto = std::max(texto, fm.horizontalAdvance(Q(d.etiqueta)));
    if (ancho > 0) grid_->setColumnWidth(c, std::max(PxDe(*this, ancho), texto + 12));
  }
}

void VentanaListados::DibujarGrilla() {
  const bool antes = recalculando_;
  recalculando_ = true;
  grid_->setUpdatesEnabled(false);
  grid_->setRowCount(planilla_.Filas());
  DibujarCabecera();
  const QPalette& paleta = grid_->palette();
  for (int r = 1; r <= planilla_.Filas(); ++r) {
    for (int c = 0; c < kColumnasGrilla; ++c) {
      QTableWidgetItem* it = grid_->item(r - 1, c);
      if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        it->setTextAlignment(AlineacionColumna(c));
        grid_->setItem(r - 1, c, it);
      }
      it->setText(Q(planilla_.Texto(r, c)));
      it->setBackground(ColorQt(ColorFondo(planilla_, r, c), paleta));
      it->setForeground(ColorQt(ColorTexto(planilla_, r, c), paleta));
      QFont f = grid_->font();
      f.setBold(Negrita(planilla_, r, c));
      f.setItalic(Cursiva(planilla_, r, c));
      f.setUnderline(Subrayada(planilla_, r, c));
      it->setFont(f);
    }
  }
  grid_->setUpdatesEnabled(true);
  totalNormal_->setText(Q(planilla_.TotalNormal));
  totalExced_->setText(Q(planilla_.TotalExced));
  TituloPanel();
  ActualizarBotones();
  recalculando_ = antes;
}

void VentanaListados::ActualizarBotones() {
  aplicarFich_->setEnabled(planilla_.pendiente);
  aceptarFich_->setEnabled(planilla_.pendiente);
}

int VentanaListados::FilaActual() const { return grid_->currentRow() + 1; }
int VentanaListados::ColumnaActual() const { return grid_->currentColumn(); }

Seleccion VentanaListados::SeleccionActual() const {
  const int r = FilaActual(), c = ColumnaActual();
  for (const QTableWidgetSelectionRange& s : grid_->selectedRanges())
    if (s.topRow() + 1 <= r && r <= s.bottomRow() + 1 && s.leftColumn() <= c && c <= s.rightColumn())
      return {s.topRow() + 1, s.leftColumn(), s.bottomRow() + 1, s.rightColumn()};
  return {r, c, r, c};
}

void VentanaListados::ExplicarCelda(int fila, int columna) {
  const Programa& p = ctx_.programa;
  const auto texto =
      ExplicarFichada(planilla_, fila, columna, p.relojes, p.maestros.anormalidades, p.shell.textos);
  if (texto) explain_->setText(Q(*texto));
}

// ------------------------------------------------------------- the review

bool VentanaListados::TeclaGrilla(int tecla, const QString& texto) {
  const int r = FilaActual(), c = ColumnaActual();
  const bool digito = texto.size() == 1 && texto[0].isDigit();
  const bool propia = tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Insert ||
                      tecla == Qt::Key_Delete || tecla == Qt::Key_Escape || digito;
  if (!propia) return false;
  if (tecla == Qt::Key_Escape) {
    Salir();
    return true;
  }
  if (!planilla_.FilaValida(r) || c < 1 || planilla_.Texto(r, 0).empty()) return true;
  if (digito) {
    if (!EsColumnaFichada(c)) return true;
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
      if (InsertarFichada(planilla_, r, c)) {
        DibujarGrilla();
        grid_->setCurrentCell(r - 1, c);
        AbrirInputFichada();
      }
      return true;
    case Qt::Key_Delete: {
      const Seleccion s = SeleccionActual();
      recalculando_ = true;
      if (EliminarFichada(planilla_, s, c)) DibujarGrilla();
      grid_->setCurrentCell(r - 1, c);
      recalculando_ = false;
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
}

void VentanaListados::EnterInput() {
  const HoraCompletada h = CompletarHoraFichada(Win1252DeQString(input_->text()));
  if (h.estado == EntradaHora::Vacia) {
    CerrarInput();
    return;
  }
  input_->setText(Q(h.texto));
  if (h.estado == EntradaHora::Rechazada) {
    input_->selectAll();
    input_->setFocus();
    return;
  }
  const int r = FilaActual(), c = ColumnaActual();
  {
    CursorEspera cursor;
    recalculando_ = true;
    AplicarHora(planilla_, SeleccionActual(), h.texto);
    DibujarGrilla();
    grid_->setCurrentCell(r - 1, c);
    recalculando_ = false;
  }
  CerrarInput();
}

void VentanaListados::AbrirObservacion() {
  const int r = FilaActual();
  filaObs_ = r;
  obs_->setPlainText(Q(vw::AbrirObservacion(planilla_, r)));
  // Over the hours and observation columns, four rows high, kept inside
  // the grid.
  QRect celda = grid_->visualRect(grid_->model()->index(r - 1, kColumnaNormales));
  int ancho = 0;
  for (int c = kColumnaNormales; c <= kColumnaObservacion; ++c) ancho += grid_->columnWidth(c);
  const int alto = 4 * grid_->rowHeight(0);
  int y = celda.top();
  if (y + alto > grid_->viewport()->height()) y = std::max(0, celda.bottom() - alto);
  obs_->setGeometry(celda.left(), y, ancho, alto);
  obs_->show();
  obs_->raise();
  obs_->setFocus();
  ActualizarBotones();
}

void VentanaListados::EnterObservacion() {
  const std::string texto = Win1252DeQString(obs_->toPlainText());
  if (!FijarObservacion(planilla_, filaObs_, texto)) {
    Avisar(TextoInformes(MensajeInformes::ObservacionInvalida, ctx_.Idioma()), Icono::Exclamacion);
    obs_->setFocus();
    return;
  }
  DibujarGrilla();
  obs_->hide();
  grid_->setFocus();
}

void VentanaListados::MostrarAclaracion(const QPoint& punto) {
  const QModelIndex i = grid_->indexAt(punto);
  if (!i.isValid()) return;
  grid_->setCurrentCell(i.row(), i.column());
  const std::string texto = vw::Aclaracion(planilla_, i.row() + 1, i.column(), ctx_.programa.maestros.feriados);
  if (texto.empty()) {
    aclaracion_->clear();
    aclaracion_->hide();
    return;
  }
  aclaracion_->setText(Q(texto));
  const QRect celda = grid_->visualRect(i);
  aclaracion_->resize(aclaracion_->fontMetrics().horizontalAdvance(aclaracion_->text()) + PxDe(*this, 120),
                      celda.height());
  aclaracion_->move(std::min(celda.right(), grid_->viewport()->width() - aclaracion_->width()),
                    std::max(0, celda.top() - celda.height()));
  aclaracion_->show();
  aclaracion_->raise();
}

void VentanaListados::AplicarFich() {
  GuardarYAvisar(planilla_, Contexto());
  ActualizarBotones();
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

void VentanaListados::CancelarFich() {
  panelFich_->hide();
  panelEmp_->hide();
}

void VentanaListados::AgregarColumnasFich() {
  if (!AgregarColumnas(planilla_)) {
    Avisar(ctx_.Textos()[kTextoLimiteColumnas]);
    return;
  }
  DibujarCabecera();
}

// ------------------------------------------------------------ the chooser

void VentanaListados::SeleccionarEquipos() {
  const ListaRelojesPresentismo& lista = ctx_.programa.shell.ajustes.RelojesPresentismo;
  QSignalBlocker b(listRelojes_);
  listRelojes_->clear();
  for (const std::string& item : ItemsRelojes(ctx_.programa.relojes)) {
    auto* it = new QListWidgetItem(TextoVisible(item), listRelojes_);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    it->setCheckState(ItemMarcado(item, lista) ? Qt::Checked : Qt::Unchecked);
  }
  const QSize tam(PxDe(*this, 4800), PxDe(*this, 4200));
  setRelojes_->resize(tam);
  setRelojes_->move(std::max(0, (centralWidget()->width() - tam.width()) / 2),
                    std::max(0, (centralWidget()->height() - tam.height()) / 3));
  setRelojes_->show();
  setRelojes_->raise();
  if (listRelojes_->count() > 0) {
    listRelojes_->setCurrentRow(0);
    listRelojes_->setFocus();
  }
  lrAplicar_->setEnabled(false);
}

void VentanaListados::LRAplicar() {
  std::vector<std::string> marcados;
  for (int i = 0; i < listRelojes_->count(); ++i)
    if (listRelojes_->item(i)->checkState() == Qt::Checked)
      marcados.push_back(Win1252DeQString(listRelojes_->item(i)->text()));
  AplicarRelojes(ctx_.programa.shell.ajustes.RelojesPresentismo, marcados);
  lrAplicar_->setEnabled(false);
}

void VentanaListados::LRAceptar() {
  LRAplicar();
  LRCancelar();
}

void VentanaListados::LRCancelar() { setRelojes_->hide(); }

// ----------------------------------------------------------------- events

bool VentanaListados::eventFilter(QObject* objeto, QEvent* e) {
  if (objeto == input_) {
    if (e->type() == QEvent::KeyPress) {
      const int tecla = static_cast<QKeyEvent*>(e)->key();
      if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        EnterInput();
        return true;
      }
      if (tecla == Qt::Key_Escape) {
        CerrarInput();
        return true;
      }
    } else if (e->type() == QEvent::KeyRelease) {
      std::string t = Win1252DeQString(input_->text());
      int cursor = input_->cursorPosition();
      ReglaTecleoHora(t, cursor);
      if (Q(t) != input_->text()) {
        input_->setText(Q(t));
        input_->setCursorPosition(cursor);
      }
    } else if (e->type() == QEvent::FocusOut) {
      // Leaving the box drops what was typed.
      input_->hide();
    }
    return false;
  }
  if (objeto == obs_ && e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      EnterObservacion();
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      obs_->hide();
      grid_->setFocus();
      return true;
    }
    return false;
  }
  if (objeto == grid_ && e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    return TeclaGrilla(k->key(), k->text());
  }
  if (objeto == grid_->viewport()) {
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
      MostrarAclaracion(static_cast<QMouseEvent*>(e)->position().toPoint());
      return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) aclaracion_->hide();
    return false;
  }
  if (e->type() == QEvent::KeyPress && (objeto == aTodos_ || objeto == invertir_) &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    input_->hide();
    grid_->setFocus();
    return true;
  }
  if (objeto == emple_ && e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      // Enter processes the current employee alone.
      if (emple_->currentRow() < 0) return true;
      for (int i = 0; i < emple_->count(); ++i) emple_->item(i)->setCheckState(Qt::Unchecked);
      emple_->currentItem()->setCheckState(Qt::Checked);
      ProceseFich();
      return true;
    }
  }
  return QMainWindow::eventFilter(objeto, e);
}

void VentanaListados::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  if (e->key() == Qt::Key_T && (e->modifiers() & Qt::ControlModifier) && (e->modifiers() & Qt::ShiftModifier)) {
    // The day list counts every clock, or the presence clocks again.
    valorTLR_ = valorTLR_ == "Yes" ? "" : "Yes";
    ctx_.programa.entorno.registro.Guardar(kSeccionVarios, kClaveTLR, valorTLR_);
    const std::string aviso = TextoInformes(
        valorTLR_ == "Yes" ? MensajeInformes::TodosLosRelojes : MensajeInformes::RelojesDePresentismo, ctx_.Idioma());
    GrabarTrace(ctx_.programa.entorno, "TLR=" + valorTLR_ + ": " + aviso);
    statusBar()->showMessage(Q(aviso));
    return;
  }
  QMainWindow::keyPressEvent(e);
}

// ------------------------------------------------------------------- exit

void VentanaListados::Salir() {
  cancelarCierre_ = true;
  if (input_->isVisible()) {
    CerrarInput();
    return;
  }
  if (panelFich_->isVisible()) {
    if (PreguntarAlSalir(planilla_, Contexto())) {
      ActualizarBotones();
      return;
    }
    ActualizarBotones();
    ApagarPaneles();
    return;
  }
  if (panelEmp_->isVisible() || setRelojes_->isVisible() || panelXDia_->isVisible()) {
    ApagarPaneles();
    return;
  }
  // Corrections left pending behind "Cancelar" are not dropped unasked.
  if (PreguntarAlSalir(planilla_, Contexto())) {
    ActualizarBotones();
    return;
  }
  cancelarCierre_ = false;
  yaActivado_ = false;
  Descargar();
  if (!saliendo_) {
    saliendo_ = true;
    close();
  }
}

void VentanaListados::closeEvent(QCloseEvent* e) {
  if (saliendo_) {
    e->accept();
    return;
  }
  Salir();
  if (cancelarCierre_) e->ignore();
}

void VentanaListados::Descargar() {
  // The master-data windows go with the report window: the employee editor
  // drops what was not applied, the companies and holidays editors ask
  // about it first.
  if (auto* l = VentanaDeTipo<VentanaLegajos1>()) l->deleteLater();
  if (auto* e = VentanaDeTipo<VentanaEmpresas>()) {
    if (e->isVisible()) e->close();
    e->deleteLater();
  }
  if (auto* f = VentanaDeTipo<VentanaFeriados>()) {
    if (f->isVisible()) f->close();
    f->deleteLater();
  }
  ctx_.programa.maestros.cargados = false;
}

// ----------------------------------------------------------------- output

EncabezadoListado VentanaListados::Encabezado() const {
  const EmpresaActual& a = ctx_.programa.maestros.actual;
  EncabezadoListado e{a.EmpresaNombre, a.EmpresaLinea2, std::nullopt};
  if (modo_ == kModoMes && mes_->currentIndex() >= 0 && mes_->currentIndex() < static_cast<int>(meses_.size()))
    e.periodo = TextoPeriodoMes(meses_[static_cast<size_t>(mes_->currentIndex())]);
  if (modo_ == kModoPeriodo) e.periodo = TextoPeriodoRango(ctx_.Textos(), periodo_);
  return e;
}

void VentanaListados::Desmarcar(const std::vector<int>& items) {
  for (const int i : items) emple_->item(i)->setCheckState(Qt::Unchecked);
}

void VentanaListados::AvisarArchivo(const std::string& ruta) {
  if (ruta.empty()) return;
  Avisar(TextoInformes(MensajeInformes::ArchivoNoGrabado, ctx_.Idioma(), ruta), Icono::Exclamacion);
}

void VentanaListados::Imprimir() { EmitirListado(false); }
void VentanaListados::GenerarTexto() { EmitirListado(true); }

void VentanaListados::EmitirListado(bool aTexto) {
  const TablaTextos& textos = ctx_.Textos();
  const Programa& prog = ctx_.programa;
  if (modo_ == kModoDia) {
    if (!listaDelDia_) return;
    if (aTexto) {
      const auto nombre = prog.entorno.dialogos.GuardarArchivo(
          PedidoArchivo{"", textos[kTextoFiltroTexto], prog.entorno.carpeta.string(), ""});
      if (!nombre) return;
      const auto lineas = TextoFichadasDelDia(*listaDelDia_, prog.maestros.actual.EmpresaNombre,
                                              prog.maestros.actual.EmpresaLinea2, textos);
      if (!GrabarSalida(*nombre, lineas, ModoArchivoSalida::Reemplazar)) AvisarArchivo(*nombre);
      return;
    }
    const ResultadoImpresion r = impresion_.Imprimir(
        Win1252DeQString(windowTitle()), [&](Impresora& imp) { ImprimirFichadasDelDia(*listaDelDia_, textos, imp); });
    if (r.fin == FinImpresion::Fallida)
      Avisar(TextoInformes(MensajeInformes::ImpresionFallida, ctx_.Idioma(), r.motivo), Icono::Exclamacion);
    return;
  }
  if (modo_ != kModoMes && modo_ != kModoPeriodo) return;
  SincronizarEmple();
  if (Pregunta()) return;
  if (!periodo_.Valido()) {
    Avisar(textos[kTextoIntervaloInvalido]);
    return;
  }
  const std::vector<int> items = FilasMarcadas();
  if (items.empty() && !HayFichadasParaListar(planilla_)) return;
  const std::vector<int> filas = Filas(items);
  const EncabezadoListado encabezado = Encabezado();
  const PedidoListado pedido = Pedido();

  // Each employee in turn; the grid as shown when nobody is ticked.
  Planilla ultima;
  ResultadoRecorrido recorrido;
  auto recorrer = [&](const std::function<void(const Planilla&, size_t)>& salida) {
    if (filas.empty()) {
      salida(planilla_, 0);
      return;
    }
    recorrido = RecorrerEmpleados(prog.entorno, pedido, filas, [&](const Planilla& p, size_t i) {
      salida(p, i);
      if (i + 1 == filas.size()) ultima = p;
    });
  };
  auto terminar = [&] {
    AvisarIlegibles(recorrido);
    if (items.empty()) return;
    Desmarcar(items);
    MostrarEmpleado(items.back(), std::move(ultima));
  };

  if (aTexto) {
    const auto nombre = prog.entorno.dialogos.GuardarArchivo(
        PedidoArchivo{"", textos[kTextoFiltroTexto], prog.entorno.carpeta.string(), ""});
    if (!nombre) return;
    const ModoArchivoSalida modo = ModoTextoElegido(*nombre);
    std::vector<std::string> lineas;
    {
      CursorEspera cursor;
      recorrer([&](const Planilla& p, size_t) {
        const auto bloque = TextoFichadasDelMes(p, encabezado, textos);
        lineas.insert(lineas.end(), bloque.begin(), bloque.end());
      });
    }
    if (!GrabarSalida(*nombre, lineas, modo)) {
      AvisarArchivo(*nombre);
      return;
    }
    terminar();
    return;
  }

  const ResultadoImpresion r = impresion_.Imprimir(Win1252DeQString(windowTitle()), [&](Impresora& imp) {
    recorrer([&](const Planilla& p, size_t i) {
      if (i > 0) imp.NuevaPagina();
      ImprimirFichadasDelMes(p, encabezado, textos, imp);
    });
  });
  if (r.fin == FinImpresion::Fallida)
    Avisar(TextoInformes(MensajeInformes::ImpresionFallida, ctx_.Idioma(), r.motivo), Icono::Exclamacion);
  if (r.fin == FinImpresion::Impresa) terminar();
}

void VentanaListados::GenerarExcel() {
  const Programa& prog = ctx_.programa;
  const bool listado = modo_ == kModoMes || modo_ == kModoPeriodo;
  SincronizarEmple();
  if (listado && Pregunta()) return;
  PedidoArchivo pedido{"", "Archivo tipo excel (*.csv)|*.csv", prog.entorno.carpeta.string(), ""};
  pedido.preguntarReemplazo = false;  // the question below asks it, with the choice to append
  const auto nombre = prog.entorno.dialogos.GuardarArchivo(pedido);
  if (!nombre) return;
  ModoArchivoSalida modo = ModoArchivoSalida::Agregar;
  std::error_code ec;
  if (std::filesystem::exists(*nombre, ec)) {
    const Respuesta r = prog.entorno.dialogos.MsgBox(Mensaje{
        "Archivo existente. Desea reemplazarlo?\r\nOprima 'SI' para reemplazarlo, 'No' para agregarle informaci\xF3n",
        "Archivo existente", Botones::YesNo, Icono::Error, 2});
    if (r == Respuesta::Yes) modo = ModoArchivoSalida::Reemplazar;
  }
  std::vector<std::string> lineas;
  std::vector<int> items;
  Planilla ultima;
  ResultadoRecorrido recorrido;
  {
    CursorEspera cursor;
    if (modo_ == kModoDia) {
      if (listaDelDia_) lineas = SeparadoListaDelDia(*listaDelDia_, prog.maestros.actual.EmpresaNombre);
    } else if (listado && periodo_.Valido()) {
      items = FilasMarcadas();
      const EncabezadoListado encabezado = Encabezado();
      const std::vector<int> filas = Filas(items);
      recorrido = RecorrerEmpleados(prog.entorno, Pedido(), filas, [&](const Planilla& hoja, size_t i) {
        const auto bloque = SeparadoFichadasDelMes(hoja, encabezado, ctx_.Textos());
        lineas.insert(lineas.end(), bloque.begin(), bloque.end());
        if (i + 1 == filas.size()) ultima = hoja;
      });
    }
  }
  AvisarIlegibles(recorrido);
  if (!GrabarSalida(*nombre, lineas, modo)) {
    AvisarArchivo(*nombre);
    return;
  }
  if (!items.empty()) {
    Desmarcar(items);
    MostrarEmpleado(items.back(), std::move(ultima));
  }
}

// ------------------------------------------------------------------ menu

void MenuProcesos(ContextoUi& contexto, ServicioImpresion& impresion) {
  auto* v = VentanaDeTipo<VentanaListados>();
  if (v == nullptr) v = new VentanaListados(contexto, impresion);
  v->showMaximized();
  v->raise();
  v->activateWindow();
}

}  // namespace vw
