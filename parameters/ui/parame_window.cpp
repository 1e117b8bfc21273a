#include "parameters/ui/parame_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "config/configured_clock.h"
#include "link/connection.h"
#include "link/command_engine.h"
#include "link/identification.h"
#include "link/parameter_files.h"
#include "parameters/console24.h"
#include "parameters/option_prompts.h"
#include "parameters/parameter_block.h"
#include "parameters/parameter_texts.h"
#include "parameters/readouts.h"
#include "parameters/technician_code.h"
#include "parameters/technician_commands.h"
#include "parameters/technician_dump.h"
#include "parameters/ui/console24_window.h"
#include "parameters/ui/technician_actions.h"
#include "parameters/ui/wait_box.h"
#include "platform/program_folder.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

namespace tp = texto_param;

namespace {

QString Q(std::string_view t) { return QStringDeWin1252(t); }

}  // namespace

VentanaParame::VentanaParame(ContextoUi& contexto, ServiciosParame servicios, QWidget* padre)
    : QMainWindow(padre), ctx_(contexto), s_(std::move(servicios)) {
  setObjectName(QString::fromLatin1(kVentanaParame));
  setAttribute(Qt::WA_DeleteOnClose);
  MarcarVentana(*this, ctx_);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  ConstruirMenus();
  ConstruirConsola();
  ConstruirPaneles();
  espera_ = new CajaEspera(ctx_, cancelar_, this);
  timer1_ = new QTimer(this);
  timer1_->setInterval(1000);
  connect(timer1_, &QTimer::timeout, this, [this] { TituloReloj(); });
  // Loading: the option menus disabled, each table list with "0".
  m_.Lectores = m_.menuSensores = m_.Tarjeta = m_.Display = m_.Misce = m_.Aplicar = false;
  resize(760, 560);
  Dibujar();
}

VentanaParame::~VentanaParame() = default;

int VentanaParame::Reloj() const { return s_.enlace->config.RelojActual; }

QAction* VentanaParame::NuevaAccion(QMenu* menu, const QString& nombre, const QString& texto,
                                    std::function<void()> alElegir) {
  auto* a = new QAction(texto, this);
  a->setObjectName(nombre);
  if (menu) menu->addAction(a);
  acciones_[nombre] = a;
  connect(a, &QAction::triggered, this, [this, alElegir] {
    if (!Ocupado()) alElegir();
  });
  return a;
}

QAction* VentanaParame::Accion(const QString& nombre) const {
  auto i = acciones_.find(nombre);
  return i == acciones_.end() ? nullptr : i->second;
}

QPushButton* VentanaParame::Boton(const QString& nombre) const {
  auto i = botones_.find(nombre);
  return i == botones_.end() ? nullptr : i->second;
}

bool VentanaParame::Ocupado() { return ocupado_; }

void VentanaParame::ConstruirMenus() {
  QMenuBar* barra = menuBar();
  auto top = [&](const QString& nombre, const QString& texto) {
    QMenu* menu = barra->addMenu(texto);
    menu->setObjectName(nombre);
    menu->menuAction()->setObjectName(nombre + QStringLiteral("Accion"));
    acciones_[nombre] = menu->menuAction();
    return menu;
  };
  // Equipo, Aplicar, Técnico and Salir are items of the bar itself.
  auto item = [&](const QString& nombre, const QString& texto, std::function<void()> f) {
    QAction* a = NuevaAccion(nullptr, nombre, texto, std::move(f));
    barra->addAction(a);
    return a;
  };
  item(QStringLiteral("Equipo"), QStringLiteral("&Equipo"), [this] { MostrarLista(); });
  item(QStringLiteral("Modulos"), QStringLiteral("M&ódulos Ethernet"), [this] {
    if (s_.modulosEthernet) s_.modulosEthernet();
  })->setVisible(false);

  QMenu* lectores = top(QStringLiteral("Lectores"), QStringLiteral("&Lectores"));
  connect(lectores, &QMenu::aboutToShow, this, [this] { MostrarConsolaTecnica(false); });
  QMenu* codigo = lectores->addMenu(QStringLiteral("&Tipo de lector"));
  codigo->setObjectName(QStringLiteral("codigo"));
  for (int i = 0; i < 12; ++i) {
    QAction* a = NuevaAccion(codigo, QStringLiteral("CardType_%1").arg(i), Q(TituloTipoTarjeta(ctx_.Textos(), i)),
                             [this, i] {
                               std::vector<Item*> g;
                               for (auto& c : m_.CardType) g.push_back(&c);
                               for (Item* c : g) c->marcado = false;
                               m_.CardType[static_cast<size_t>(i)].marcado = true;
                               Marcar(true);
                               Dibujar();
                             });
    a->setCheckable(true);
  }
  for (int l = 1; l <= 2; ++l) {
    QMenu* lector = lectores->addMenu(QStringLiteral("Lector &%1").arg(l));
    lector->setObjectName(QStringLiteral("Lector%1").arg(l));
    for (int n = 0; n < 8; ++n) {
      NuevaAccion(lector, QStringLiteral("menulec%1_%2").arg(l).arg(n), Q(ctx_.Textos()[tp::UsosLector + n]), [this, l, n] {
        Opcion((l == 1 ? m_.menulec1 : m_.menulec2)[static_cast<size_t>(n)], true);
      })->setCheckable(true);
    }
    NuevaAccion(lector, QStringLiteral("Huella%1").arg(l), QStringLiteral("Con huella digital"), [this, l] {
      Opcion(l == 1 ? m_.Huella1 : m_.Huella2, false);
    })->setCheckable(true);
  }

  QMenu* sensores = top(QStringLiteral("menuSensores"), QStringLiteral("Se&nsores"));
  connect(sensores, &QMenu::aboutToShow, this, [this] { MostrarConsolaTecnica(false); });
  for (int s = 1; s <= 2; ++s) {
    QMenu* sensor = sensores->addMenu(QStringLiteral("Sensor %1").arg(s));
    auto& uso = s == 1 ? m_.UsoSens1 : m_.UsoSens2;
    Item& na = s == 1 ? m_.S1NA : m_.S2NA;
    Item& nc = s == 1 ? m_.S1NC : m_.S2NC;
    NuevaAccion(sensor, QStringLiteral("UsoSens%1_0").arg(s), QStringLiteral("Activo"), [this, &uso] { Opcion(uso[0], false); })
        ->setCheckable(true);
    NuevaAccion(sensor, QStringLiteral("UsoSens%1_1").arg(s), QStringLiteral("Portero eléctrico %1").arg(s),
                [this, &uso] { Opcion(uso[1], false); })
        ->setCheckable(true);
    NuevaAccion(sensor, QStringLiteral("S%1NA").arg(s), QStringLiteral("Normal abierto"), [this, &na, &nc] {
      Exclusivo({&na, &nc}, na, false);
    })->setCheckable(true);
    NuevaAccion(sensor, QStringLiteral("S%1NC").arg(s), QStringLiteral("Normal cerrado"), [this, &na, &nc] {
      Exclusivo({&na, &nc}, nc, false);
    })->setCheckable(true);
  }
  NuevaAccion(sensores, QStringLiteral("PuertaAbierta"), QStringLiteral("Alarma de puerta abierta"),
              [this] { PedirPuertaAbierta(); });

  QMenu* tarjeta = top(QStringLiteral("Tarjeta"), QStringLiteral("&Tarjeta"));
  connect(tarjeta, &QMenu::aboutToShow, this, [this] { MostrarConsolaTecnica(false); });
  NuevaAccion(tarjeta, QStringLiteral("formato"), QStringLiteral("&Formato"), [this] { PedirFormato(); });
  QMenu* especiales = tarjeta->addMenu(QStringLiteral("Tarjetas &especiales"));
  especiales->setObjectName(QStringLiteral("especiales"));
  const char* nombresEspeciales[4] = {"aybcard", "borratabla", "supercard", "HuellaCard"};
  for (int t : {Supervisor, Enrolador, AltasBajas, Borrado})
    NuevaAccion(especiales, QString::fromLatin1(nombresEspeciales[t]), QString(), [this, t] { PedirTarjetaEspecial(t); });

  NuevaAccion(nullptr, QStringLiteral("Display"), QStringLiteral("&Display"), [this] { PedirDisplay(); });
  barra->addAction(Accion(QStringLiteral("Display")));

  QMenu* misce = top(QStringLiteral("Misce"), QStringLiteral("&Misceláneos"));
  connect(misce, &QMenu::aboutToShow, this, [this] { MostrarConsolaTecnica(false); });
  NuevaAccion(misce, QStringLiteral("Abrepuerta"), QStringLiteral("Abrepuerta"), [this] { Opcion(m_.Abrepuerta, true); })
      ->setCheckable(true);
  NuevaAccion(misce, QStringLiteral("DobleTH"), QStringLiteral("Doble tabla de habilitados"), [this] {
    pictureDth_->show();
    pictureDth_->raise();
  })->setCheckable(true);
  NuevaAccion(misce, QStringLiteral("AntiPassBack"), QStringLiteral("Antipassback"), [this] { Opcion(m_.AntiPassBack, true); })
      ->setCheckable(true);
  NuevaAccion(misce, QStringLiteral("dentrada"), QStringLiteral("Ficha solo entradas"), [this] {
    if (!m_.dentrada.marcado) m_.dsalida.marcado = false;
    Opcion(m_.dentrada, true);
  })->setCheckable(true);
  NuevaAccion(misce, QStringLiteral("dsalida"), QStringLiteral("Ficha solo salidas"), [this] {
    if (!m_.dsalida.marcado) m_.dentrada.marcado = false;
    Opcion(m_.dsalida, true);
  })->setCheckable(true);
  NuevaAccion(misce, QStringLiteral("regisuspe"), QStringLiteral("Registra suspendidos"), [this] { Opcion(m_.regisuspe, true); })
      ->setCheckable(true);
  NuevaAccion(misce, QStringLiteral("TimeApertura"), QStringLiteral("Tiempo de abrepuerta"), [this] { TiempoApertura(); });
  NuevaAccion(misce, QStringLiteral("PCacheo"), QStringLiteral("Porcentaje de Cacheo"), [this] { PedirCacheo(); });
  NuevaAccion(misce, QStringLiteral("mcomedor"), QStringLiteral("&Comedor"), [this] {
    logTxt_->hide();
    Opcion(m_.mcomedor, true);
  })->setCheckable(true);
  QMenu* tipoprn = misce->addMenu(QStringLiteral("Tipo de impresora"));
  tipoprn->setObjectName(QStringLiteral("tipoprn"));
  acciones_[QStringLiteral("tipoprn")] = tipoprn->menuAction();
  struct Impresora {
    const char* nombre;
    Item MenusParametros::*item;
  };
  for (const Impresora& i : {Impresora{"prnticketEPS", &MenusParametros::prnticketEPS},
                             Impresora{"prnticketCIT", &MenusParametros::prnticketCIT},
                             Impresora{"prnlinea", &MenusParametros::prnlinea}}) {
    auto miembro = i.item;
    NuevaAccion(tipoprn, QString::fromLatin1(i.nombre), QString(), [this, miembro] {
      Item& elegido = m_.*miembro;
      if (elegido.marcado) return;
      Exclusivo({&m_.prnticketEPS, &m_.prnticketCIT, &m_.prnlinea}, elegido, true);
    })->setCheckable(true);
  }
  NuevaAccion(misce, QStringLiteral("modem"), QStringLiteral("Por modem"), [this] { Modem(); })->setCheckable(true);
  QMenu* tfuncion = misce->addMenu(QStringLiteral("Tecla de función"));
  tfuncion->setObjectName(QStringLiteral("tfuncion"));
  acciones_[QStringLiteral("tfuncion")] = tfuncion->menuAction();
  for (int n = 0; n < 4; ++n)
    NuevaAccion(tfuncion, QStringLiteral("funcion_hab_%1").arg(n), QString(), [this, n] {
      Item& f = m_.funcion_hab[static_cast<size_t>(n)];
      f.marcado = !f.marcado;
      m_.fn_xtoc[static_cast<size_t>(n)].habilitado = m_.fn_xtoc[static_cast<size_t>(n + 4)].habilitado = f.marcado;
      Marcar(true);
      Dibujar();
    })->setCheckable(true);
  for (int n = 0; n < 8; ++n)
    NuevaAccion(tfuncion, QStringLiteral("fn_xtoc_%1").arg(n), QString(), [this, n] {
      const size_t a = static_cast<size_t>(n % 4), b = a + 4;
      m_.fn_xtoc[a].marcado = n < 4;
      m_.fn_xtoc[b].marcado = n >= 4;
      Dibujar();
    })->setCheckable(true);
  NuevaAccion(misce, QStringLiteral("HacerDMP"), QStringLiteral("Hacer DUMP"), [this] {
    ConAccesoTecnico([this] { Dump(); });
  });
  NuevaAccion(misce, QStringLiteral("mCP"), QStringLiteral("Conseguir Parametros del Reloj"), [this] {
    ConAccesoTecnico([this] { ParametrosArchivo(false, false); });
  });
  NuevaAccion(misce, QStringLiteral("mEP"), QStringLiteral("Enviar Parametros al Reloj"), [this] {
    ConAccesoTecnico([this] { ParametrosArchivo(true, false); });
  });

  item(QStringLiteral("Aplicar"), QStringLiteral("A&plicar"), [this] { AbrirAplicar(); });
  item(QStringLiteral("Tecnico"), QStringLiteral("Té&cnico"), [this] { Tecnico(); })->setVisible(false);
  item(QStringLiteral("Salir"), QStringLiteral("&Salir"), [this] { Salir(); });
}

QPushButton* VentanaParame::NuevoBoton(const QString& nombre, const QString& texto, std::function<void()> alPulsar) {
  auto* b = new QPushButton(texto, consola_);
  b->setObjectName(nombre);
  botones_[nombre] = b;
  connect(b, &QPushButton::clicked, this, [this, alPulsar] {
    if (!Ocupado()) alPulsar();
  });
  return b;
}

void VentanaParame::ConstruirConsola() {
  auto* layout = new QVBoxLayout(centralWidget());
  reList_ = new QListWidget(centralWidget());
  reList_->setObjectName(QStringLiteral("ReList"));
  QFont negrita = reList_->font();
  negrita.setBold(true);
  reList_->setFont(negrita);
  reList_->installEventFilter(this);
  connect(reList_, &QListWidget::itemDoubleClicked, this, [this] {
    if (!Ocupado()) Seleccionar(reList_->currentRow());
  });
  layout->addWidget(reList_);
  reList_->hide();

  consola_ = new QWidget(centralWidget());
  consola_->setObjectName(QStringLiteral("Consola"));
  auto* c = new QGridLayout(consola_);
  grid_ = new QTableWidget(17, 17, consola_);
  grid_->setObjectName(QStringLiteral("Grid1"));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setColumnWidth(0, 44);
  for (int col = 1; col <= 16; ++col) grid_->setColumnWidth(col, 26);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setFixedSize(44 + 16 * 26 + 2 * grid_->frameWidth() + 2, 17 * 17 + 2 * grid_->frameWidth() + 2);
  for (int f = 0; f < 17; ++f) grid_->setRowHeight(f, 17);
  for (int f = 0; f < 17; ++f)
    for (int col = 0; col < 17; ++col) {
      auto* it = new QTableWidgetItem;
      it->setTextAlignment(Qt::AlignCenter);
      if (f == 0 || col == 0) {
        // Headers: the cursor never stands on them.
        it->setBackground(palette().button());
        it->setFlags(Qt::ItemIsEnabled);
      }
      grid_->setItem(f, col, it);
    }
  for (int col = 1; col <= 16; ++col) grid_->item(0, col)->setText(QString::number(col - 1, 16).toUpper());
  grid_->installEventFilter(this);
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int f, int col) {
    if (f >= 1 && col >= 1) return;
    grid_->setCurrentCell(cursor_.fila, cursor_.columna);
  });
  c->addWidget(grid_, 0, 0, 1, 1);
  logTxt_ = new QPlainTextEdit(consola_);
  logTxt_->setObjectName(QStringLiteral("LogTxt"));
  logTxt_->setReadOnly(true);
  logTxt_->setFont(QFont(QStringLiteral("Courier"), 9));
  c->addWidget(logTxt_, 0, 0, 1, 1);
  logTxt_->hide();
  auto* save = NuevoBoton(QStringLiteral("SaveChanges"), QStringLiteral("Guardar modificaciones"),
                          [this] { GuardarModificaciones(); });
  c->addWidget(save, 1, 0);
  inAdd_ = new QLineEdit(consola_);
  inAdd_->setObjectName(QStringLiteral("InAdd"));
  inAdd_->setMaxLength(2);
  inAdd_->setText(QStringLiteral("00"));
  connect(inAdd_, &QLineEdit::returnPressed, this, [this] {
    if (!Ocupado()) CargarPaginaActual();
  });
  c->addWidget(inAdd_, 2, 0);
  cmndMan_ = new QLineEdit(consola_);
  cmndMan_->setObjectName(QStringLiteral("CmndMan"));
  connect(cmndMan_, &QLineEdit::returnPressed, this, [this] {
    const std::string t = Win1252DeQString(cmndMan_->text());
    if (t.empty() || Ocupado()) return;
    cmndMan_->hide();
    cmndMan_->clear();
    ComandoManual(t);
  });
  c->addWidget(cmndMan_, 3, 0);
  pcProc_ = new QProgressBar(consola_);
  pcProc_->setObjectName(QStringLiteral("PcProc"));
  c->addWidget(pcProc_, 4, 0);
  pcProc_->hide();

  auto* botones = new QGridLayout;
  int n = 0;
  auto poner = [&](QPushButton* b) {
    botones->addWidget(b, n / 2, n % 2);
    ++n;
  };
  poner(NuevoBoton(QStringLiteral("fHex"), QStringLiteral("HEX"), [this] {
    editor_.FijarVista(VistaMemoria::Hex);
    DibujarGrilla();
  }));
  poner(NuevoBoton(QStringLiteral("fDec"), QStringLiteral("DEC"), [this] {
    editor_.FijarVista(VistaMemoria::Decimal);
    DibujarGrilla();
  }));
  poner(NuevoBoton(QStringLiteral("fAscii"), QStringLiteral("ASCII"), [this] {
    editor_.FijarVista(VistaMemoria::Caracteres);
    DibujarGrilla();
  }));
  poner(NuevoBoton(QStringLiteral("ReLeer"), QStringLiteral("Actualizar"), [this] {
    logTxt_->hide();
    CargarPaginaActual();
  }));
  poner(NuevoBoton(QStringLiteral("MAdd"), QStringLiteral("Mem-Add"), [this] {
    logTxt_->hide();
    inAdd_->show();
    inAdd_->selectAll();
    inAdd_->setFocus();
  }));
  poner(NuevoBoton(QStringLiteral("Mas"), QStringLiteral("+"), [this] {
    logTxt_->hide();
    editor_.Siguiente();
    inAdd_->setText(Q(editor_.Pagina()));
    CargarPaginaActual();
    cursor_ = {};
  }));
  poner(NuevoBoton(QStringLiteral("Menos"), QStringLiteral("-"), [this] {
    logTxt_->hide();
    editor_.Anterior();
    inAdd_->setText(Q(editor_.Pagina()));
    CargarPaginaActual();
  }));
  poner(NuevoBoton(QStringLiteral("Variables"), QStringLiteral("Información"), [this] { Informacion(); }));
  poner(NuevoBoton(QStringLiteral("Manual"), QStringLiteral("Cdo.manual"), [this] {
    cmndMan_->show();
    cmndMan_->setFocus();
  }));
  poner(NuevoBoton(QStringLiteral("Salida"), QStringLiteral("Salir"), [this] { MostrarConsolaTecnica(false); }));
  poner(NuevoBoton(QStringLiteral("Inicializar"), QStringLiteral("Inicializar"), [this] { EstadoReloj(); }));
  poner(NuevoBoton(QStringLiteral("Borrar"), QStringLiteral("Borrar fich."), [this] { BorrarFichadas(); }));
  poner(NuevoBoton(QStringLiteral("SuspeTodos"), QStringLiteral("Susp.total"), [this] {
    ComandoConfirmado("6", tp::InhabilitacionTotal, tp::InhabilitacionTotal);
  }));
  poner(NuevoBoton(QStringLiteral("HabiliTodos"), QStringLiteral("Habil.total"), [this] {
    ComandoConfirmado("3", tp::HabilitacionTotal, 0);
  }));
  poner(NuevoBoton(QStringLiteral("Cacheo"), QStringLiteral("Cacheo"), [this] { CacheoTecnico(); }));
  poner(NuevoBoton(QStringLiteral("TAbrp"), QStringLiteral("T.Abrep."), [this] { TiempoApertura(); }));
  poner(NuevoBoton(QStringLiteral("FecHor"), QStringLiteral("Fech y hora"), [this] { FechaHora(); }));
  poner(NuevoBoton(QStringLiteral("ByEprom"), QStringLiteral("Set Eprom"), [this] {
    ComandoConfirmado(ctx_.Textos()[tp::Borrado], tp::Inicializado, tp::Inicializado);
  }));
  poner(NuevoBoton(QStringLiteral("Suspe1"), QStringLiteral("Susp.a uno"), [this] { TarjetaUno(false); }));
  poner(NuevoBoton(QStringLiteral("Habili1"), QStringLiteral("Habil.a uno"), [this] { TarjetaUno(true); }));
  poner(NuevoBoton(QStringLiteral("TMEF"), QStringLiteral("T.M.E.F."), [this] { TmefTecnico(); }));
  poner(NuevoBoton(QStringLiteral("GetDump"), QStringLiteral("DUMP"), [this] { Dump(); }));
  poner(NuevoBoton(QStringLiteral("GetParm1"), QStringLiteral("Consg. Parametros"), [this] { ParametrosArchivo(false, false); }));
  poner(NuevoBoton(QStringLiteral("SendParm1"), QStringLiteral("Enviar Parametros"), [this] { ParametrosArchivo(true, false); }));
  poner(NuevoBoton(QStringLiteral("GetParmTotal"), QStringLiteral("Consg. Parm. Total"), [this] { ParametrosArchivo(false, true); }));
  poner(NuevoBoton(QStringLiteral("SendParmTotal"), QStringLiteral("Enviar Parm. Total"), [this] { ParametrosArchivo(true, true); }));
  c->addLayout(botones, 0, 1, 5, 1);
  layout->addWidget(consola_);

  panelClave_ = new QGroupBox(QStringLiteral("Ingrese clave técnica"), centralWidget());
  panelClave_->setObjectName(QStringLiteral("Panelclave"));
  auto* pc = new QHBoxLayout(panelClave_);
  claveTec_ = new QLineEdit(panelClave_);
  claveTec_->setObjectName(QStringLiteral("ClaveTec"));
  claveTec_->setEchoMode(QLineEdit::Password);
  claveTec_->installEventFilter(this);
  connect(claveTec_, &QLineEdit::returnPressed, this, [this] { ClaveIngresada(); });
  pc->addWidget(claveTec_);
  layout->addWidget(panelClave_);
  panelClave_->hide();

  // The way into the technician mode: a label without text at the bottom
  // left, answering a click while a clock's line is open.
  tecnico2_ = new QLabel(centralWidget());
  tecnico2_->setObjectName(QStringLiteral("tecnico2"));
  tecnico2_->setFixedSize(33, 33);
  tecnico2_->installEventFilter(this);
  layout->addWidget(tecnico2_, 0, Qt::AlignLeft | Qt::AlignBottom);
  MostrarConsolaTecnica(false);
}

void VentanaParame::ConstruirPaneles() {
  frameAplicar_ = new QGroupBox(QStringLiteral("Enviar estos parámetros al equipo"), centralWidget());
  frameAplicar_->setObjectName(QStringLiteral("FrameAplicar"));
  auto* g = new QGridLayout(frameAplicar_);
  int col = 0;
  for (const auto& [nombre, titulo] : std::vector<std::pair<QString, QString>>{
           {QStringLiteral("AP_UsoLec1"), QStringLiteral("Usos del lector 1")},
           {QStringLiteral("AP_UsoLec2"), QStringLiteral("Usos del lector 2")},
           {QStringLiteral("AP_UsoSens1"), QStringLiteral("Usos del sensor 0")},
           {QStringLiteral("AP_UsoSens2"), QStringLiteral("Usos del sensor 1")},
           {QStringLiteral("AP_Funciones"), QStringLiteral("Teclas de función")}}) {
    g->addWidget(new QLabel(titulo, frameAplicar_), 0, col);
    auto* l = new QPlainTextEdit(frameAplicar_);
    l->setObjectName(nombre);
    l->setReadOnly(true);
    l->setLineWrapMode(QPlainTextEdit::NoWrap);
    listasAplicar_[nombre] = l;
    g->addWidget(l, 1, col++);
  }
  int fila = 2;
  for (const auto& [nombre, titulo] : std::vector<std::pair<QString, QString>>{
           {QStringLiteral("AP_TipoLec"), QStringLiteral("Tipo de tarjeta:")},
           {QStringLiteral("AP_Formato"), QStringLiteral("Formato:")},
           {QStringLiteral("AP_Display"), QStringLiteral("Display:")},
           {QStringLiteral("AP_EspCard_0"), QStringLiteral("Supervisor:")},
           {QStringLiteral("AP_EspCard_1"), QStringLiteral("Altas y bajas:")},
           {QStringLiteral("AP_EspCard_2"), QStringLiteral("Borrado:")},
           {QStringLiteral("AP_EspCard_3"), QStringLiteral("Enrol.de huellas:")},
           {QStringLiteral("AP_Tiempos_0"), QStringLiteral("Tiempo de abrepuerta:")},
           {QStringLiteral("AP_Tiempos_1"), QStringLiteral("Cacheo %:")},
           {QStringLiteral("AP_Tiempos_2"), QStringLiteral("Tiempo puerta abierta:")}}) {
    g->addWidget(new QLabel(titulo, frameAplicar_), fila, 0);
    auto* l = new QLabel(frameAplicar_);
    l->setObjectName(nombre);
    etiquetasAplicar_[nombre] = l;
    g->addWidget(l, fila++, 1, 1, 4);
  }
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), frameAplicar_);
  cancelar->setObjectName(QStringLiteral("AP_Cancelar"));
  botones_[cancelar->objectName()] = cancelar;
  connect(cancelar, &QPushButton::clicked, this, [this] { frameAplicar_->hide(); });
  auto* aplicar = new QPushButton(QStringLiteral("Aplicar"), frameAplicar_);
  aplicar->setObjectName(QStringLiteral("AP_Aplicar"));
  botones_[aplicar->objectName()] = aplicar;
  connect(aplicar, &QPushButton::clicked, this, [this] {
    if (!Ocupado()) Aplicar();
  });
  g->addWidget(cancelar, fila, 3);
  g->addWidget(aplicar, fila, 4);
  centralWidget()->layout()->addWidget(frameAplicar_);
  frameAplicar_->hide();

  pictureDth_ = new QGroupBox(QStringLiteral("Seleccione que tabla controla cada lector"), centralWidget());
  pictureDth_->setObjectName(QStringLiteral("PictureDTH"));
  auto* d = new QGridLayout(pictureDth_);
  for (int l = 0; l < 3; ++l) {
    auto* marco = new QGroupBox(QStringLiteral("Lector %1").arg(l + 1), pictureDth_);
    auto* ml = new QVBoxLayout(marco);
    for (int t = 0; t < 2; ++t) {
      chk_[l][t] = new QCheckBox(QStringLiteral("Tabla %1").arg(t + 1), marco);
      chk_[l][t]->setObjectName(QStringLiteral("ChkL%1T%2").arg(l + 1).arg(t + 1));
      ml->addWidget(chk_[l][t]);
    }
    d->addWidget(marco, 0, l);
  }
  auto* cantidad = new QGroupBox(QStringLiteral("Cantidad de habilitados por tabla"), pictureDth_);
  auto* cl = new QHBoxLayout(cantidad);
  cbl1_ = new QComboBox(cantidad);
  cbl1_->setObjectName(QStringLiteral("CBL1DH"));
  cbl2_ = new QComboBox(cantidad);
  cbl2_->setObjectName(QStringLiteral("CBL2DH"));
  cbl1_->addItem(QStringLiteral("0"));
  cbl2_->addItem(QStringLiteral("0"));
  cl->addWidget(new QLabel(QStringLiteral("Tabla 1"), cantidad));
  cl->addWidget(cbl1_);
  cl->addWidget(new QLabel(QStringLiteral("Tabla 2"), cantidad));
  cl->addWidget(cbl2_);
  connect(cbl1_, &QComboBox::activated, this, [this] {
    cbl2_->setCurrentText(QString::number(totalHabilitados_ - cbl1_->currentText().toInt()));
  });
  connect(cbl2_, &QComboBox::activated, this, [this] {
    cbl1_->setCurrentText(QString::number(totalHabilitados_ - cbl2_->currentText().toInt()));
  });
  d->addWidget(cantidad, 1, 0, 1, 3);
  auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), pictureDth_);
  aceptar->setObjectName(QStringLiteral("AceptarDTH"));
  connect(aceptar, &QPushButton::clicked, pictureDth_, &QWidget::hide);
  d->addWidget(aceptar, 2, 2);
  centralWidget()->layout()->addWidget(pictureDth_);
  pictureDth_->hide();
}

// ---------------------------------------------------------------------------
// Drawing the menus from the model.

void VentanaParame::Dibujar() {
  auto poner = [this](const QString& nombre, const Item& i) {
    if (QAction* a = Accion(nombre)) {
      a->setChecked(i.marcado);
      a->setEnabled(i.habilitado);
    }
  };
  auto habilitar = [this](const QString& nombre, bool h) {
    if (QAction* a = Accion(nombre)) a->setEnabled(h);
  };
  habilitar(QStringLiteral("Modulos"), m_.Modulos);
  habilitar(QStringLiteral("Lectores"), m_.Lectores);
  habilitar(QStringLiteral("menuSensores"), m_.menuSensores);
  habilitar(QStringLiteral("Tarjeta"), m_.Tarjeta);
  habilitar(QStringLiteral("Display"), m_.Display);
  habilitar(QStringLiteral("Misce"), m_.Misce);
  habilitar(QStringLiteral("Aplicar"), m_.Aplicar);
  habilitar(QStringLiteral("Tecnico"), m_.Tecnico);
  for (int i = 0; i < 12; ++i) poner(QStringLiteral("CardType_%1").arg(i), m_.CardType[static_cast<size_t>(i)]);
  for (int n = 0; n < 8; ++n) {
    poner(QStringLiteral("menulec1_%1").arg(n), m_.menulec1[static_cast<size_t>(n)]);
    poner(QStringLiteral("menulec2_%1").arg(n), m_.menulec2[static_cast<size_t>(n)]);
    poner(QStringLiteral("fn_xtoc_%1").arg(n), m_.fn_xtoc[static_cast<size_t>(n)]);
  }
  for (int n = 0; n < 4; ++n) poner(QStringLiteral("funcion_hab_%1").arg(n), m_.funcion_hab[static_cast<size_t>(n)]);
  poner(QStringLiteral("Huella1"), m_.Huella1);
  poner(QStringLiteral("Huella2"), m_.Huella2);
  poner(QStringLiteral("UsoSens1_0"), m_.UsoSens1[0]);
  poner(QStringLiteral("UsoSens1_1"), m_.UsoSens1[1]);
  poner(QStringLiteral("UsoSens2_0"), m_.UsoSens2[0]);
  poner(QStringLiteral("UsoSens2_1"), m_.UsoSens2[1]);
  poner(QStringLiteral("S1NA"), m_.S1NA);
  poner(QStringLiteral("S1NC"), m_.S1NC);
  poner(QStringLiteral("S2NA"), m_.S2NA);
  poner(QStringLiteral("S2NC"), m_.S2NC);
  for (const auto& [nombre, item] : std::vector<std::pair<QString, const Item*>>{
           {QStringLiteral("Abrepuerta"), &m_.Abrepuerta}, {QStringLiteral("DobleTH"), &m_.DobleTH},
           {QStringLiteral("AntiPassBack"), &m_.AntiPassBack}, {QStringLiteral("dentrada"), &m_.dentrada},
           {QStringLiteral("dsalida"), &m_.dsalida}, {QStringLiteral("regisuspe"), &m_.regisuspe},
           {QStringLiteral("mcomedor"), &m_.mcomedor}, {QStringLiteral("modem"), &m_.modem},
           {QStringLiteral("tipoprn"), &m_.tipoprn}, {QStringLiteral("tfuncion"), &m_.tfuncion},
           {QStringLiteral("prnticketEPS"), &m_.prnticketEPS}, {QStringLiteral("prnticketCIT"), &m_.prnticketCIT},
           {QStringLiteral("prnlinea"), &m_.prnlinea}})
    poner(nombre, *item);
  // The special cards' captions carry their numbers.
  const int textos[4] = {tp::AltasBajas, tp::BorrarTabla, tp::Supervisor, tp::Enrolador};
  const char* nombres[4] = {"aybcard", "borratabla", "supercard", "HuellaCard"};
  for (int t = 0; t < 4; ++t) {
    std::string c = ctx_.Textos()[textos[t]];
    if (m_.valorEspecial[static_cast<size_t>(t)]) c += ": " + *m_.valorEspecial[static_cast<size_t>(t)];
    if (QAction* a = Accion(QString::fromLatin1(nombres[t]))) a->setText(Q(c));
  }
  for (int l = 0; l < 3; ++l)
    for (int t = 0; t < 2; ++t) chk_[l][t]->setChecked(m_.tablaLector[static_cast<size_t>(l)][static_cast<size_t>(t)]);
}

void VentanaParame::Opcion(Item& item, bool bandera) {
  item.marcado = !item.marcado;
  Marcar(bandera);
  Dibujar();
}

void VentanaParame::Exclusivo(std::initializer_list<Item*> grupo, Item& elegido, bool bandera) {
  for (Item* i : grupo) i->marcado = i == &elegido;
  Marcar(bandera);
  Dibujar();
}

void VentanaParame::DibujarGrilla() {
  grid_->item(0, 0)->setText(Q(editor_.Pagina() + "00"));
  for (int f = 1; f <= 16; ++f) {
    grid_->item(f, 0)->setText(Q(editor_.RotuloFila(f)));
    for (int c = 1; c <= 16; ++c) {
      QTableWidgetItem* it = grid_->item(f, c);
      it->setText(Q(editor_.Celda(f, c)));
      it->setForeground(editor_.Marcada(f, c) ? QColor(255, 0, 0) : QColor(0, 0, 0));
    }
  }
  grid_->setCurrentCell(cursor_.fila, cursor_.columna);
  botones_[QStringLiteral("SaveChanges")]->setVisible(editor_.HayCambios() && consola_->isVisible());
}

// ---------------------------------------------------------------------------
// Opening, the clock list and the selection.

void VentanaParame::showEvent(QShowEvent* ev) {
  QMainWindow::showEvent(ev);
  if (activada_) return;
  activada_ = true;
  TraducirVentana(*this, ctx_);
  for (const char* n : {"Modulos", "Lectores", "menuSensores", "Tarjeta", "Display", "Misce", "Aplicar", "Tecnico"})
    if (QAction* a = Accion(QString::fromLatin1(n))) a->setEnabled(false);
  m_.Modulos = m_.Lectores = m_.menuSensores = m_.Tarjeta = m_.Display = m_.Misce = m_.Aplicar = m_.Tecnico = false;
  reList_->clear();
  for (const std::string& l : ListaRelojes(e().config)) reList_->addItem(Q(l));
  if (reList_->count() > 0) reList_->setCurrentRow(0);
  setWindowTitle(Q(ctx_.Textos()[tp::Titulo]));
  Dibujar();
}

void VentanaParame::MostrarConsolaTecnica(bool visible) {
  reList_->setVisible(visible);
  consola_->setVisible(visible);
  panelClave_->setVisible(visible);
  if (!visible) cmndMan_->hide();
}

void VentanaParame::MostrarLista() {
  MostrarConsolaTecnica(false);
  frameAplicar_->hide();
  if (modificados_ == 1 && Reloj() != 0) {
    const Recoleccion r = LeerMenuesParametros(m_, v_, e().config);
    modificados_ = 0;
    if (!r.ok) Mensaje(r.motivo);
  }
  reList_->show();
  reList_->setFocus();
}

void VentanaParame::TituloReloj() {
  const int r = Reloj();
  const auto& g = e().config.ConfiguracionArchivo[TablaRelojes::IndiceValido(r) ? r : 0];
  setWindowTitle(Q(ctx_.Textos()[tp::TituloEquipo] + (r ? g[campo::NumeroSerie] + ": " + g[campo::Ubicacion] : ": ")));
}

void VentanaParame::Seleccionar(int fila) {
  if (fila < 0 || fila >= reList_->count()) return;
  e().estado.ParametrosEquipo.clear();
  e().config.RelojActual = fila + 1;
  // Clocks of type "1": the 24-bit console, behind the technician's code.
  if (GetTipoEquipo(e(), Reloj()) == "1") {
    ConAccesoTecnico([this] { AbrirParamePX(ctx_, s_, this); });
    return;
  }
  CargarVariablesEquipo(e(), Reloj());
  reList_->hide();
  if (e().interruptores.ModoDemo)
    m_.Modulos = m_.Lectores = m_.menuSensores = m_.Tarjeta = m_.Display = m_.Misce = m_.Aplicar = m_.Tecnico = true;
  TituloReloj();
  CargaParametros c;
  {
    ocupado_ = true;
    EsperaVisible espera(*espera_, cancelar_);
    c = CargarParametrosEquipo(e(), Reloj(), m_, v_, *s_.estado, cancelar_);
    ocupado_ = false;
  }
  Dibujar();
  if (!c.lectura.mensaje.empty()) Mensaje(c.lectura.mensaje);
  if (!c.lectura.resultado) {
    e().config.RelojActual = 0;
  } else {
    if (Parametrizacion(e().estado.ModeloReloj).consola24) {
      ConAccesoTecnico([this] { AbrirParamePX(ctx_, s_, this); });
      return;
    }
    timer1_->start();
    totalHabilitados_ = c.totalHabilitados;
    cbl1_->clear();
    cbl2_->clear();
    for (int n : TamanosTablas(totalHabilitados_, m_.tabla1, m_.tabla2)) {
      cbl1_->addItem(QString::number(n));
      cbl2_->addItem(QString::number(n));
    }
    cbl1_->setCurrentText(QString::number(m_.tabla1));
    cbl2_->setCurrentText(QString::number(m_.tabla2));
  }
  pictureDth_->hide();
}

bool VentanaParame::eventFilter(QObject* objeto, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(ev);
    if (objeto == reList_ && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      if (!Ocupado()) Seleccionar(reList_->currentRow());
      return true;
    }
    if (objeto == claveTec_ && k->key() == Qt::Key_Escape) {
      panelClave_->hide();
      return true;
    }
    if (objeto == grid_) return TeclaGrilla(*k);
  }
  if (ev->type() == QEvent::MouseButtonRelease && objeto == tecnico2_) {
    // A clock whose model the link does not know is left unmarked as
    // connected, though its line is open: the square answers for it too.
    if ((e().estado.RelojConectado != 0 || LineaDelRelojAbierta(e(), Reloj())) && !Ocupado()) Tecnico();
    return true;
  }
  return QMainWindow::eventFilter(objeto, ev);
}

bool VentanaParame::TeclaGrilla(const QKeyEvent& k) {
  // The cursor is the grid's current cell unless the mouse put it on a
  // header; the digit within the cell is the editor's.
  const int f = grid_->currentRow(), c = grid_->currentColumn();
  if (f >= 1 && c >= 1 && (f != cursor_.fila || c != cursor_.columna)) cursor_ = {f, c, 0};
  const bool hex = editor_.Vista() == VistaMemoria::Hex;
  switch (k.key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      botones_[k.key() == Qt::Key_PageUp ? QStringLiteral("Mas") : QStringLiteral("Menos")]->click();
      return true;
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      cursor_ = hex ? EditorMemoria::Pulsar(cursor_, EditorMemoria::Flecha::Derecha) : EditorMemoria::Mover(cursor_, 1);
      break;
    case Qt::Key_Left:
      cursor_ = hex ? EditorMemoria::Pulsar(cursor_, EditorMemoria::Flecha::Izquierda) : EditorMemoria::Mover(cursor_, -1);
      break;
    case Qt::Key_Up:
      cursor_ = EditorMemoria::Mover(cursor_, -2);
      break;
    case Qt::Key_Down:
      cursor_ = EditorMemoria::Mover(cursor_, 2);
      break;
    default: {
      const QString t = k.text();
      if (!hex || t.size() != 1 || t[0].unicode() > 0x7F) return false;
      const EditorMemoria::Cursor antes = cursor_;
      cursor_ = editor_.TeclearDigito(cursor_, static_cast<char>(t[0].unicode()));
      if (cursor_.fila == antes.fila && cursor_.columna == antes.columna && cursor_.digito == antes.digito) return false;
      break;
    }
  }
  DibujarGrilla();
  return true;
}

void VentanaParame::keyPressEvent(QKeyEvent* k) {
  if (k->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  QMainWindow::keyPressEvent(k);
}

// ---------------------------------------------------------------------------
// Leaving.

void VentanaParame::Salir() { close(); }

void VentanaParame::closeEvent(QCloseEvent* ev) {
  if (ocupado_) {
    // A call to the clock is running: it is cancelled, and the window
    // closes once it has returned.
    cancelar_.Pedir();
    ev->ignore();
    return;
  }
  CerrarComoSalir();
  ev->accept();
}

void VentanaParame::CerrarComoSalir() {
  if (saliendo_) return;
  saliendo_ = true;
  MostrarConsolaTecnica(false);
  if (modificados_ == 1 && Reloj() > 0) {
    const Recoleccion r = LeerMenuesParametros(m_, v_, e().config);
    modificados_ = 0;
    if (!r.ok) Mensaje(r.motivo);
  }
  timer1_->stop();
  activada_ = false;
}

// ---------------------------------------------------------------------------
// Messages and questions.

void VentanaParame::Mensaje(const std::string& texto) { ctx_.programa.entorno.dialogos.MsgBox(texto); }

bool VentanaParame::Pregunta(const std::string& texto) {
  return ctx_.programa.entorno.dialogos.MsgBox(texto, Botones::YesNo, ctx_.Textos()[tp::Atencion], Icono::Pregunta, 2) ==
         Respuesta::Yes;
}

std::optional<std::string> VentanaParame::Entrada(const std::string& pregunta, const std::string& titulo,
                                                  const std::string& inicial) {
  return ctx_.programa.entorno.dialogos.InputBox(pregunta, titulo, inicial);
}

template <typename T>
bool VentanaParame::Aceptada(const Respondido<T>& r) {
  if (r.estado == Respondido<T>::Invalida) Mensaje(ctx_.Textos()[tp::IngresoInvalido]);
  return r.estado == Respondido<T>::Valida;
}

void VentanaParame::FalloEnlace(int texto, const ResultadoEnlace& r) {
  std::string m = ctx_.Textos()[texto];
  if (!r.comando.empty()) m += "\r\n" + r.comando;
  if (!r.detalle.empty()) m += ": " + r.detalle;
  Mensaje(m);
}

// ---------------------------------------------------------------------------
// The option prompts.

void VentanaParame::PedirTarjetaEspecial(int cual) {
  static constexpr int kPregunta[4] = {tp::PideAltasBajas, tp::PideBorrarTabla, tp::PideSupervisor, tp::PideEnrolador};
  static constexpr int kTitulo[4] = {tp::TituloAltasBajas, tp::TituloBorrarTabla, tp::TituloSupervisor,
                                     tp::TituloEnrolador};
  std::string* valores[4] = {&v_.TarjetaAltasBajas, &s_.estado->TarjetaBorrado, &v_.TarjetaSupervisor,
                             &v_.TarjetaEnrolador};
  // A cancel or an empty answer clears the card: Aplicar then writes
  // nothing for it. A card that cannot be written is refused at once.
  const auto r = TarjetaEspecialDeRespuesta(
      Entrada(ctx_.Textos()[kPregunta[cual]], ctx_.Textos()[kTitulo[cual]], *valores[cual]));
  if (r.estado == Respondido<std::string>::Invalida) {
    Mensaje(ctx_.Textos()[tp::IngresoInvalido] + ": " + r.valor);
    return;
  }
  *valores[cual] = r.valor;
  m_.valorEspecial[static_cast<size_t>(cual)] = r.valor;
  Dibujar();
}

void VentanaParame::PedirDisplay() {
  MostrarConsolaTecnica(false);
  if (auto t = DisplayDeRespuesta(Entrada(ctx_.Textos()[tp::PideDisplay], ctx_.Textos()[tp::TituloDisplay], v_.TextoDisplay)))
    v_.TextoDisplay = *t;
}

void VentanaParame::PedirFormato() {
  e().estado.DigitosTarjeta = DigitosDeMascara(v_.FormatoTarjeta);
  const std::string previa = v_.FormatoTarjeta;
  // Asked until a mask with a card (three asterisks) is given or the
  // operator cancels.
  for (int vueltas = 0; vueltas < 100; ++vueltas) {
    const auto r = Entrada(ctx_.Textos()[tp::PideFormato], ctx_.Textos()[tp::TituloFormato], v_.FormatoTarjeta);
    if (!r) {
      v_.FormatoTarjeta = previa;
      return;
    }
    if (MascaraValida(*r)) {
      v_.FormatoTarjeta = *r;
      return;
    }
    Mensaje(ctx_.Textos()[tp::IngresoInvalido]);
  }
}

void VentanaParame::PedirCacheo() {
  const auto c = CacheoDeRespuesta(
      Entrada("Ingrese porcentaje de cacheo", "Porcentaje de cacheo", Str(static_cast<int64_t>(v_.CacheoBloque))));
  if (Aceptada(c)) v_.CacheoBloque = c.valor;
}

void VentanaParame::PedirPuertaAbierta() {
  std::string actual = Str(v_.TiempoPuertaAbierta);
  const auto t = TiempoDeRespuesta(Entrada("Ingrese tiempo de senseo de acceso abierto", "Senseos", Trim(actual)), false);
  if (Aceptada(t)) v_.TiempoPuertaAbierta = t.valor;
}

void VentanaParame::Modem() {
  if (m_.modem.marcado) {
    m_.modem.marcado = false;
  } else {
    m_.modem.marcado = true;
    // The ring count has no place in the parameter area: it is only asked.
    Entrada(ctx_.Textos()[tp::PideRing], ctx_.Textos()[tp::TituloModem], "5");
  }
  Marcar(true);
  Dibujar();
}

// ---------------------------------------------------------------------------
// The summary and the writes.

void VentanaParame::AbrirAplicar() {
  if (Reloj() < 1) {
    Mensaje(ctx_.Textos()[tp::SinEquipo]);
    return;
  }
  const Modelo modelo = e().estado.ModeloReloj;
  if (Rasgos(modelo).nw) return;
  if (modelo == Modelo::Ninguno) {
    Mensaje(ctx_.Textos()[tp::NoConfigurado]);
    return;
  }
  const Recoleccion r = LeerMenuesParametros(m_, v_, e().config);
  modificados_ = 0;
  if (!r.ok) Mensaje(r.motivo);
  MostrarConsolaTecnica(false);
  const ResumenAplicar res = ArmarResumen(ctx_.Textos(), m_, v_, s_.estado->TarjetaBorrado, e().estado.DigitosTarjeta);
  auto lista = [this](const char* nombre, const std::vector<std::string>& l) {
    QStringList q;
    for (const auto& s : l) q << Q(s);
    listasAplicar_[QString::fromLatin1(nombre)]->setPlainText(q.join(QLatin1Char('\n')));
  };
  lista("AP_UsoLec1", res.usosLector1);
  lista("AP_UsoLec2", res.usosLector2);
  lista("AP_UsoSens1", res.usosSensor1);
  lista("AP_UsoSens2", res.usosSensor2);
  lista("AP_Funciones", res.funciones);
  if (!res.tipoLector.empty()) etiquetasAplicar_[QStringLiteral("AP_TipoLec")]->setText(Q(res.tipoLector));
  etiquetasAplicar_[QStringLiteral("AP_Formato")]->setText(Q(res.formato));
  etiquetasAplicar_[QStringLiteral("AP_Display")]->setText(Q(res.display));
  for (int i = 0; i < 4; ++i) etiquetasAplicar_[QStringLiteral("AP_EspCard_%1").arg(i)]->setText(Q(res.especiales[i]));
  for (int i = 0; i < 3; ++i) etiquetasAplicar_[QStringLiteral("AP_Tiempos_%1").arg(i)]->setText(Q(res.tiempos[i]));
  frameAplicar_->show();
  frameAplicar_->raise();
}

void VentanaParame::Aplicar() {
  ResultadoAplicar r;
  {
    ocupado_ = true;
    EsperaVisible espera(*espera_, cancelar_);
    r = AplicarParametros(e(), Reloj(), v_, s_.estado->TarjetaBorrado, cancelar_);
    ocupado_ = false;
  }
  switch (r.error) {
    case ErrorAplicar::Ninguno:
      break;
    case ErrorAplicar::LiteralLargo:
      Mensaje(ctx_.Textos()[tp::IngresoInvalido] + ": " + r.detalle + " (m\xE1ximo 16 caracteres)");
      return;
    case ErrorAplicar::TarjetaGrande:
      Mensaje(ctx_.Textos()[tp::IngresoInvalido] + ": " + r.detalle);
      return;
    default:
      Mensaje(ctx_.Textos()[tp::NoConfigurado]);
      return;
  }
  if (!r.resultado) {
    // The panel stays: the clock may keep some old values.
    FalloEnlace(tp::NoResponde, r.resultado);
    return;
  }
  frameAplicar_->hide();
}

// ---------------------------------------------------------------------------
// The technician's access and the memory editor.

void VentanaParame::ConAccesoTecnico(std::function<void()> accion) {
  if (s_.estado->ModoTecnico && ClaveTecnicaCorrecta(s_.estado->ClaveTecnicaActual, e().entorno.tiempo.Ahora())) {
    accion();
    return;
  }
  trasClave_ = std::move(accion);
  claveTec_->clear();
  panelClave_->show();
  claveTec_->setFocus();
}

void VentanaParame::Tecnico() {
  MostrarConsolaTecnica(false);
  trasClave_ = nullptr;
  if (!s_.estado->ModoTecnico) {
    claveTec_->clear();
    panelClave_->show();
    claveTec_->setFocus();
    return;
  }
  claveTec_->setText(Q(s_.estado->ClaveTecnicaActual));
  ClaveIngresada();
}

void VentanaParame::ClaveIngresada() {
  const std::string entrada = Win1252DeQString(claveTec_->text());
  panelClave_->hide();
  std::function<void()> accion = std::move(trasClave_);
  trasClave_ = nullptr;
  if (!ClaveTecnicaCorrecta(entrada, e().entorno.tiempo.Ahora())) {
    Mensaje(ctx_.Textos()[tp::ClaveErronea]);
    return;
  }
  s_.estado->ModoTecnico = true;
  s_.estado->ClaveTecnicaActual = entrada;
  if (accion) {
    accion();
    return;
  }
  const std::string pagina(Parametrizacion(e().estado.ModeloReloj).paginaConsola);
  if (!pagina.empty()) inAdd_->setText(Q(pagina));
  consola_->show();
  logTxt_->hide();
  inAdd_->hide();
  cmndMan_->hide();
  editor_.FijarVista(VistaMemoria::Hex);
  cursor_ = {};
  CargarPaginaActual();
  grid_->setFocus();
}

void VentanaParame::CargarPaginaActual() {
  const auto pagina = EditorMemoria::NormalizarPagina(Win1252DeQString(inAdd_->text()));
  if (!pagina) {
    Mensaje(ctx_.Textos()[tp::IngresoInvalido]);
    return;
  }
  inAdd_->setText(Q(*pagina));
  editor_.FijarPagina(*pagina);
  if (Reloj() != 0) {
    ResultadoEnlace r;
    {
      ocupado_ = true;
      EsperaVisible espera(*espera_, cancelar_);
      r = AbrirLineaSiCerrada(e(), Reloj(), cancelar_);
      if (r) r = CargarPagina(e(), Reloj(), editor_, cancelar_);
      ocupado_ = false;
    }
    if (!r && !r.Cancelado()) FalloEnlace(tp::NoResponde, r);
  }
  inAdd_->hide();
  grid_->show();
  DibujarGrilla();
}

void VentanaParame::GuardarModificaciones() {
  ResultadoEnlace r;
  {
    ocupado_ = true;
    EsperaVisible espera(*espera_, cancelar_);
    r = AbrirLineaSiCerrada(e(), Reloj(), cancelar_);
    if (r) r = GuardarCambios(e(), Reloj(), editor_, cancelar_);
    ocupado_ = false;
  }
  // What the clock did not take stays red.
  if (!r) FalloEnlace(tp::NoResponde, r);
  DibujarGrilla();
}

// ---------------------------------------------------------------------------
// Readouts and commands.

void VentanaParame::Informacion() {
  grid_->hide();
  logTxt_->clear();
  logTxt_->show();
  Lectura l;
  {
    ocupado_ = true;
    EsperaVisible espera(*espera_, cancelar_);
    l = LeerInformacionReloj(e(), Reloj(), cancelar_);
    ocupado_ = false;
  }
  if (!l.identificado) {
    Tecnico();
    return;
  }
  QStringList q;
  for (const auto& linea : l.lineas) q << Q(linea);
  logTxt_->setPlainText(q.join(QLatin1Char('\n')));
}

void VentanaParame::EstadoReloj() {
  ConsolaReloj c{ctx_, e(), Reloj(), cancelar_, *espera_, ocupado_};
  AccionEstado(c);
}

void VentanaParame::BorrarFichadas() {
  ConsolaReloj c{ctx_, e(), Reloj(), cancelar_, *espera_, ocupado_};
  AccionBorrar(c, s_.borrarFichadas);
}

void VentanaParame::ComandoConfirmado(const std::string& comando, int textoOk, int pregunta) {
  if (Rasgos(e().estado.ModeloReloj).nw) {
    Mensaje(ctx_.Textos()[tp::NoImplementada]);
    return;
  }
  if (pregunta == tp::InhabilitacionTotal && !Pregunta("\xBF" "Suspender todas las tarjetas del equipo?")) return;
  if (pregunta == tp::Inicializado &&
      !Pregunta("\xBF" "Inicializar el equipo como de f\xE1" "brica? Pierde todos sus par\xE1metros."))
    return;
  ResultadoEnlace r;
  {
    ocupado_ = true;
    EsperaVisible espera(*espera_, cancelar_);
    r = EnviarComando(e(), Reloj(), comando, cancelar_);
    ocupado_ = false;
  }
  if (r) Mensaje(ctx_.Textos()[textoOk]);
  else FalloEnlace(tp::NoResponde, r);
}

void VentanaParame::TarjetaUno(bool habilitar) {
  const auto r = Entrada(ctx_.Textos()[tp::PideTarjeta], ctx_.Textos()[habilitar ? tp::HabilitarUno : tp::SuspenderUno], "");
  const vw::Entrada t = NumeroTarjeta(r, e().estado.DigitosTarjeta);
  if (!Aceptada(t)) return;
  ResultadoEnlace envio;
  {
    ocupado_ = true;
    EsperaVisible espera(*espera_, cancelar_);
    envio = EnviarComando(e(), Reloj(), (habilitar ? "5" : "4") + t.valor, cancelar_);
    ocupado_ = false;
  }
  if (envio) Mensaje(ctx_.Textos()[tp::TarjetaN] + t.valor + ctx_.Textos()[habilitar ? tp::Habilitada : tp::Deshabilitada]);
  else FalloEnlace(tp::NoResponde, envio);
}

namespace {

// One setting of the NW parameter block: read, changed, written back.
ResultadoEnlace EscribirEnBloqueNw(Enlace& e, int indice, int byte, const std::string& digitos,
                                   const Cancelacion& cancelar) {
  return ActualizarBloqueNw(e, indice, kBloqueParametrosNw,
                            [&](std::string h) { return FijarByteNw(std::move(h), byte, digitos); }, cancelar);
}

}  // namespace

void VentanaParame::CacheoTecnico() {
  const vw::Entrada d = DigitosCacheo(Entrada(ctx_.Textos()[tp::PideCacheo], ctx_.Textos()[tp::TituloCacheo], ""));
  if (!Aceptada(d)) return;
  const bool nw = Rasgos(e().estado.ModeloReloj).nw;
  ResultadoEnlace r;
  {
    ocupado_ = true;
    EsperaVisible espera(*espera_, cancelar_);
    r = nw ? EscribirEnBloqueNw(e(), Reloj(), kByteCacheoNw, ByteHex(CacheoNw(std::stoi(d.valor))), cancelar_)
           : EnviarComando(e(), Reloj(), "7" + d.valor, cancelar_);
    ocupado_ = false;
  }
  if (r) Mensaje(ctx_.Textos()[tp::CacheoEnviado]);
  else FalloEnlace(tp::NoResponde, r);
}

void VentanaParame::TmefTecnico() {
  const vw::Entrada d = DigitosTmef(Entrada(ctx_.Textos()[tp::PideTmef], ctx_.Textos()[tp::TituloTmef], ""));
  if (!Aceptada(d)) return;
  const Modelo modelo = e().estado.ModeloReloj;
  const bool nw = Rasgos(modelo).nw;
  ResultadoEnlace r;
  {
    ocupado_ = true;
    EsperaVisible espera(*espera_, cancelar_);
    r = nw ? EscribirEnBloqueNw(e(), Reloj(), kByteTmefNw, d.valor, cancelar_)
           : EnviarComando(e(), Reloj(), "W" + std::string(Parametrizacion(modelo).direccionTmef) + d.valor, cancelar_);
    ocupado_ = false;
  }
  if (r) Mensaje(ctx_.Textos()[nw ? tp::TiempoMinimoEnviado : tp::TmefEnviado]);
  else FalloEnlace(tp::NoResponde, r);
}

void VentanaParame::TiempoApertura() {
  const auto t = TiempoDeRespuesta(
      Entrada(ctx_.Textos()[tp::PideApertura], ctx_.Textos()[tp::TituloApertura], Trim(Str(v_.TiempoAbrepuerta))), true);
  if (!Aceptada(t)) return;
  v_.TiempoAbrepuerta = t.valor;
  if (!Rasgos(e().estado.ModeloReloj).nw) return;
  ResultadoEnlace r;
  {
    ocupado_ = true;
    EsperaVisible espera(*espera_, cancelar_);
    r = EscribirEnBloqueNw(e(), Reloj(), kByteAbrepuertaNw, ByteHex(Int(t.valor * 2)), cancelar_);
    ocupado_ = false;
  }
  if (r) Mensaje(ctx_.Textos()[tp::AperturaEnviada]);
  else FalloEnlace(tp::NoResponde, r);
}

void VentanaParame::FechaHora() {
  ConsolaReloj c{ctx_, e(), Reloj(), cancelar_, *espera_, ocupado_};
  AccionFechaHora(c);
}

void VentanaParame::ComandoManual(const std::string& texto) {
  ocupado_ = true;
  EsperaVisible espera(*espera_, cancelar_);
  if (texto == "+") AbrirLinea(e(), Reloj(), cancelar_);
  else if (texto == "-") CerrarLinea(e(), Reloj());
  else EnviarComando(e(), Reloj(), texto, cancelar_);
  ocupado_ = false;
}

// ---------------------------------------------------------------------------
// Dumps and parameter sets.

void VentanaParame::Dump() {
  const auto r = Entrada("1: Hacer, 2:Enviar", "", "");
  if (r && Val(*r) == 2) {
    EnviarDump();
    return;
  }
  VolcadoTecnico v;
  pcProc_->setValue(0);
  pcProc_->show();
  {
    ocupado_ = true;
    EsperaVisible espera(*espera_, cancelar_);
    v = VolcarMemoriaTecnico(e(), Reloj(), ctx_.Textos()[tp::PedidoPorOperador],
                             [this](int p) { pcProc_->setValue(p); }, cancelar_);
    ocupado_ = false;
  }
  pcProc_->hide();
  if (v.nombre.empty()) {
    Mensaje("No hay un nombre libre y seguro para el dump del equipo " + e().estado.SerieReloj + ".");
    return;
  }
  if (!v.escrito) {
    Mensaje("No se pudo grabar el archivo " + v.nombre + ".");
    return;
  }
  Mensaje("El archivo " + v.nombre + " fue generado" + (v.completo ? "" : " (incompleto: el equipo dej\xF3 de contestar)"));
}

void VentanaParame::EnviarDump() {
  const auto nombre = Entrada("Nombre del archivo", "", "");
  if (!nombre || nombre->empty()) return;
  const auto lineas = LeerLineas(e().entorno.Archivo(*nombre));
  if (!lineas) {
    Mensaje("No se pudo leer el archivo " + *nombre + ".");
    return;
  }
  const ReenvioDump d = LineasReenvio(*lineas);
  ResultadoReenvio r;
  {
    ocupado_ = true;
    EsperaVisible espera(*espera_, cancelar_);
    r = ReenviarDump(e(), Reloj(), d.comandos, [this](const std::string& l) { setWindowTitle(Q(l)); }, cancelar_);
    ocupado_ = false;
  }
  TituloReloj();
  if (!r.resultado) FalloEnlace(tp::NoResponde, r.resultado);
  if (d.lineasRechazadas > 0)
    Mensaje(std::to_string(d.lineasRechazadas) + " l\xEDneas del archivo no son de memoria y no se enviaron.");
}

void VentanaParame::ParametrosArchivo(bool enviar, bool total) {
  const std::string ext = total ? "pr2" : "pr1";
  PedidoArchivo pedido;
  pedido.filtro = "Archivo de Configuracion (*." + ext + ")|*." + ext;
  pedido.carpetaInicial = e().entorno.carpeta.string();
  // A set is saved under a name that may be new; the question below
  // confirms the name, so the dialog asks nothing of its own.
  pedido.preguntarReemplazo = false;
  Dialogos& d = ctx_.programa.entorno.dialogos;
  const auto archivo = enviar ? d.AbrirArchivo(pedido) : d.GuardarArchivo(pedido);
  if (!archivo) return;
  const std::string pregunta = enviar ? (total ? "Los parametros totales  se obtienen desde:"
                                               : "Los parametros de configuracion se obtienen desde:")
                                      : "Los parametros se salvaran en:";
  if (ctx_.programa.entorno.dialogos.MsgBox(pregunta + "\r\n" + *archivo, Botones::OkCancel) != Respuesta::Ok) return;
  const std::string lista = total ? "ParametrosASalvartipo2.dat" : "ParametrosASalvartipo1.dat";
  if (!enviar && !std::filesystem::exists(e().entorno.Archivo(lista))) {
    Mensaje("No se encontr\xF3 la lista de par\xE1metros " + lista + ".");
    return;
  }
  ResultadoArchivo r;
  {
    ocupado_ = true;
    EsperaVisible espera(*espera_, cancelar_);
    r = enviar ? EnviarParametros(e(), Reloj(), *archivo, cancelar_)
               : SalvarParametros(e(), Reloj(), *archivo, lista, cancelar_);
    ocupado_ = false;
  }
  if (!r.ok) {
    Mensaje(ctx_.Textos()[tp::NoResponde] + (r.motivo.empty() ? "" : "\r\n" + r.motivo));
    return;
  }
  Mensaje((enviar ? (total ? "Parametros totales enviados desde:" : "Parametros de configuracion enviados desde:")
                  : "Parametros salvados en:") +
          std::string("\r\n") + *archivo);
}

VentanaParame* AbrirParame(ContextoUi& contexto, ServiciosParame servicios) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* v = qobject_cast<VentanaParame*>(w); v && v->isVisible()) {
      v->raise();
      v->activateWindow();
      return v;
    }
  }
  auto* v = new VentanaParame(contexto, std::move(servicios));
  v->show();
  return v;
}

}  // namespace vw
