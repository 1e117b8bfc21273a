/*
 * Runs the program's main window: its menus, status bar, timers and the panels laid over the
 * background. A chosen menu entry travels by its object name to Elegir, which runs one of the
 * window's own commands or looks up a handler in ctx_.menus, passing PuertaClave first where the
 * entry asks for it. What can be chosen follows from reglas_ and from the handlers present, so
 * ActualizarHabilitados has to run after either changes. Ubicar places the floating panels again
 * whenever the size or their content changes. Once arranque.terminado is set, menu commands and
 * timer ticks do nothing.
 */
#include "app/ui/main_window.h"

#include "app/password_supervisor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <filesystem>

#include "app/shell/audit_file.h"
#include "app/shell/date_names.h"
#include "app/shell/dump_files.h"
#include "app/shell/shutdown.h"
#include "app/shell/startup.h"
#include "app/ui/captions.h"
#include "app/ui/language_chooser.h"
#include "app/ui/main_window_background.h"
#include "app/ui/main_window_captions.h"
#include "app/ui/shown_by_itself.h"
#include "platform/cp1252.h"
#include "platform/program_folder.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"

namespace vw {
namespace {

constexpr int kTextoHayDumps = 15;
constexpr int kTextoSinAuditoria = 58;
constexpr int kTextoManual = 101;
constexpr int kTextoDescripcion = 2;

// These names serve both as object names and as keys of reglas_, so a rule set under one of them
// reaches the menu or action of that name.
const QString kArchivos = QStringLiteral("MenuArchivos");
const QString kComunicacion = QStringLiteral("MenuComunicacion");
const QString kProcesos = QStringLiteral("MenuProcesos");
const QString kAvanzado = QStringLiteral("MenuAvanzado");
const QString kVarios = QStringLiteral("MenuVarios");

// Commands the window runs itself (no entry in ManejadoresMenu).
bool EsPropio(const QString& nombre) {
  return nombre == "MenuAuditoria" || nombre == "MenuSalida" || nombre == "MenuLenguaje" ||
         nombre == "MenuManual";
}

}  // namespace

VentanaInstalar::VentanaInstalar(ContextoShellUi& contexto) : ctx_(contexto) {
  setObjectName(QString::fromLatin1(kVentanaInstalar));
  MarcarVentana(*this, contexto);
  // The window announces itself in the shared context before it builds anything; the destructor
  // takes these pointers back.
  ctx_.principal.instalar = this;
  ctx_.principal.servicios = this;
  setWindowTitle(QStringLiteral("VornWin"));
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  paleta.setColor(QPalette::WindowText, Qt::white);
  setPalette(paleta);

  fondo_ = new FondoInstalar(ctx_, this);
  // The background takes no focus, so a click on it does not pull the keyboard away from a panel
  // that has it.
  fondo_->setFocusPolicy(Qt::NoFocus);
  setCentralWidget(fondo_);
  CrearMenus();
  CrearPaneles();
  CrearBarraEstado();
  for (const QString& top : {kArchivos, kComunicacion, kProcesos, kAvanzado, kVarios}) reglas_[top] = true;
  for (const char* m : {"MenuSuspendidos", "MenuMensajes", "MenuComedor", "MenuHorarios"})
    reglas_[QString::fromLatin1(m)] = true;

  timer1_.setInterval(250);
  timer2_.setInterval(1000);
  // The exit timer does not switch itself off: a declined exit comes again
  // 60 s later.
  timerSalida_.setInterval(60000);
  connect(&timer1_, &QTimer::timeout, this, [this] {
    // Stopped while it works and started again at the end, so a tick that runs an event loop of
    // its own is not entered twice, and the 250 ms count from the end of the work. The flag is
    // looked at again afterwards because the tick itself may end the program.
    timer1_.stop();
    if (ctx_.programa.arranque.terminado) return;
    // While the capture schedule is being edited the timer keeps running but does no work, so
    // captures resume by themselves once MenuProgMome clears the flag.
    if (!editandoCapturas_) {
      RefrescarPaneles();
      if (auto tick = ctx_.menus.Timer1) tick();
    }
    if (!ctx_.programa.arranque.terminado) timer1_.start();
  });
  connect(&timer2_, &QTimer::timeout, this, [this] {
    timer2_.stop();
    if (ctx_.programa.arranque.terminado) return;
    if (auto tick = ctx_.menus.Timer2) tick();
    if (!ctx_.programa.arranque.terminado) timer2_.start();
  });
  connect(&timerSalida_, &QTimer::timeout, this, [this] {
    // Without a TimerSalida handler the exit is asked through Salir, as if the operator had chosen
    // it.
    if (ctx_.programa.arranque.terminado) return;
    if (auto tick = ctx_.menus.TimerSalida) tick();
    else Salir();
  });

  // Comes after the menus, panels and status bar are built, so that the translation finds them
  // all; the enabled state is then worked out from the rules set above.
  TraducirVentana(*this, ctx_);
  ActualizarHabilitados();
}

VentanaInstalar::~VentanaInstalar() {
  // Cleared only while it still points here, so a window that registered itself later is not wiped
  // from the context.
  if (ctx_.principal.instalar == this) ctx_.principal.instalar = nullptr;
  if (ctx_.principal.servicios == this) ctx_.principal.servicios = nullptr;
}

// ---------------------------------------------------------------- building

QAction* VentanaInstalar::NuevaAccion(QMenu* menu, const char* nombre, const char* textoDiseno) {
  auto* a = new QAction(QString::fromUtf8(textoDiseno), this);
  a->setObjectName(QString::fromLatin1(nombre));
  menu->addAction(a);
  acciones_[a->objectName()] = a;
  // The lambda keeps its own copy of the name. Elegir decides by that name, so renaming an
  // action's object means changing Elegir, comandos_ and the rules as well.
  const QString n = a->objectName();
  connect(a, &QAction::triggered, this, [this, n] { Elegir(n); });
  return a;
}

QAction* VentanaInstalar::Separador(QMenu* menu, const char* nombre) {
  QAction* s = menu->addSeparator();
  s->setObjectName(QString::fromLatin1(nombre));
  // Kept among the actions so that AplicarEstadoMenus can show or hide separators by name;
  // ActualizarHabilitados skips them.
  acciones_[s->objectName()] = s;
  return s;
}

void VentanaInstalar::ConectarComando(const char* nombre, ManejadoresMenu::Accion ManejadoresMenu::*campo,
                                      bool puerta) {
  // Stores which member of ManejadoresMenu to use, not the handler in it, so a handler set or
  // replaced after the window was built is found at the next use. `puerta` marks a command that
  // must pass PuertaClave before it runs.
  comandos_[QString::fromLatin1(nombre)] = {campo, puerta};
}

void VentanaInstalar::CrearMenus() {
  using M = ManejadoresMenu;
  auto top = [this](const char* nombre, const char* texto) {
    auto* m = menuBar()->addMenu(QString::fromUtf8(texto));
    m->setObjectName(QString::fromLatin1(nombre));
    menus_[m->objectName()] = m;
    return m;
  };
  QMenu* archivos = top("MenuArchivos", "&Archivos");
  NuevaAccion(archivos, "MenuRegistradores", "&Registradores");
  NuevaAccion(archivos, "MenuConfiguraciones", "Configuraciones");
  NuevaAccion(archivos, "MenuEventos", "&Eventos");
  NuevaAccion(archivos, "MenuSuspendidos", "&Suspendidos");
  NuevaAccion(archivos, "MenuHabilitados", "&Habilitados");
  NuevaAccion(archivos, "menuSinHuella", "Personas sin huella");
  NuevaAccion(archivos, "MenuABMHuellas", "Administrar huellas");
  NuevaAccion(archivos, "MenuComedor", "Menúes de comedor");
  NuevaAccion(archivos, "MenuMensajes", "&Mensajes");
  NuevaAccion(archivos, "MenuHorarios", "Horarios (solo control horario)");
  NuevaAccion(archivos, "MenuChangeCodes", "Cambio de códigos");
  Separador(archivos, "SepaAuditoria");
  NuevaAccion(archivos, "MenuVerFallas", "Fallas");
  NuevaAccion(archivos, "MenuAuditoria", "Auditoría");
  Separador(archivos, "SepaCambioDeClave");
  NuevaAccion(archivos, "MenuCambioDeClave", "Cambio de clave");
  Separador(archivos, "SepaSalir");
  NuevaAccion(archivos, "MenuSalida", "Salir");

  QMenu* comunicacion = top("MenuComunicacion", "&Comunicaciones");
  NuevaAccion(comunicacion, "MenuComunicar", "&Comunicar");
  NuevaAccion(comunicacion, "MenuProgMome", "Programar comunicaciones");

  // "Listados" is an item of the menu bar itself, without a menu.
  auto* procesos = new QAction(QStringLiteral("&Listados"), this);
  // Having no menu, it goes into acciones_ and not menus_: its rule is applied in the loop over
  // actions, together with the check that its handler exists.
  procesos->setObjectName(kProcesos);
  menuBar()->addAction(procesos);
  acciones_[kProcesos] = procesos;
  connect(procesos, &QAction::triggered, this, [this] { Elegir(kProcesos); });

  QMenu* avanzado = top("MenuAvanzado", "Avan&zado");
  NuevaAccion(avanzado, "MenuRecuperar", "Recuperar fichadas");
  Separador(avanzado, "sepaav1");
  NuevaAccion(avanzado, "MenuParametros", "Parametrizar equipos");
  Separador(avanzado, "sepaav2");
  NuevaAccion(avanzado, "ScheduleProg", "Programas dependientes");

  QMenu* varios = top("MenuVarios", "&Varios");
  NuevaAccion(varios, "CambioHorarioEstacional", "Cambio de horario estacional");
  NuevaAccion(varios, "menuScreenTime", "&Reloj en pantalla");
  NuevaAccion(varios, "MenuLenguaje", "Lenguaje");
  NuevaAccion(varios, "MenuManual", "Manual");
  Separador(varios, "sepaav");
  NuevaAccion(varios, "MenuOpcionesVornwin", "Propiedades VornWin");
  Separador(varios, "sepaacerca");
  NuevaAccion(varios, "MenuAcercaDe", "Acerca de...");

  // The entries with `false` run without passing PuertaClave. MenuProgMome is missing here because
  // its handler takes a callback; Elegir and ActualizarHabilitados treat it by name.
  ConectarComando("MenuRegistradores", &M::MenuRegistradores, true);
  ConectarComando("MenuConfiguraciones", &M::MenuConfiguraciones, true);
  ConectarComando("MenuEventos", &M::MenuEventos, true);
  ConectarComando("MenuSuspendidos", &M::MenuSuspendidos, true);
  ConectarComando("MenuHabilitados", &M::MenuHabilitados, true);
  ConectarComando("menuSinHuella", &M::menuSinHuella, true);
  ConectarComando("MenuABMHuellas", &M::MenuABMHuellas, true);
  ConectarComando("MenuComedor", &M::MenuComedor, true);
  ConectarComando("MenuMensajes", &M::MenuMensajes, true);
  ConectarComando("MenuHorarios", &M::MenuHorarios, true);
  ConectarComando("MenuChangeCodes", &M::MenuChangeCodes, true);
  ConectarComando("MenuVerFallas", &M::MenuVerFallas, false);
  ConectarComando("MenuCambioDeClave", &M::MenuCambioDeClave, false);
  ConectarComando("MenuComunicar", &M::MenuComunicar, false);
  ConectarComando("MenuProcesos", &M::MenuProcesos, true);
  ConectarComando("MenuRecuperar", &M::MenuRecuperar, true);
  ConectarComando("MenuParametros", &M::MenuParametros, true);
  ConectarComando("ScheduleProg", &M::ScheduleProg, true);
  ConectarComando("CambioHorarioEstacional", &M::CambioHorarioEstacional, true);
  ConectarComando("menuScreenTime", &M::menuScreenTime, false);
  ConectarComando("MenuOpcionesVornwin", &M::MenuOpcionesVornwin, true);
  ConectarComando("MenuAcercaDe", &M::MenuAcercaDe, false);

  // Shown by the activation rules only.
  for (const char* n : {"MenuAuditoria", "MenuVerFallas", "SepaAuditoria", "MenuCambioDeClave",
                        "SepaCambioDeClave"})
    acciones_[QString::fromLatin1(n)]->setVisible(false);
}

// Builds the floating panels as hidden children of the background, outside any layout. Ubicar
// places them, except the dump list and its text box, which MostrarListaDumps places.
void VentanaInstalar::CrearPaneles() {
  QFont negrita = font();
  negrita.setPointSizeF(9.75);
  negrita.setBold(true);

  ayuda_ = new QLabel(fondo_);
  ayuda_->setObjectName(QStringLiteral("Ayuda"));
  ayuda_->setAlignment(Qt::AlignCenter);
  ayuda_->setFont(negrita);
  ayuda_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  ayuda_->hide();

  // The configuration-group question.
  frameCfg_ = new QWidget(fondo_);
  frameCfg_->setObjectName(QStringLiteral("FrameCFG"));
  frameCfg_->setAutoFillBackground(true);
  auto* cfgLayout = new QVBoxLayout(frameCfg_);
  auto* labelCfg = new QLabel(QStringLiteral("Seleccione configuración"), frameCfg_);
  labelCfg->setObjectName(QStringLiteral("LabelSelCFG"));
  labelCfg->setAlignment(Qt::AlignCenter);
  cfgLayout->addWidget(labelCfg);
  auto* botones = new QHBoxLayout;
  for (int i = 0; i < 8; ++i) {
    auto* b = new QPushButton(QString::number(i + 1), frameCfg_);
    b->setObjectName(QStringLiteral("SelCFG_%1").arg(i));
    b->setFixedWidth(36);
    botones->addWidget(b);
    selCfg_[static_cast<size_t>(i)] = b;
    // The handler gets the index from 0, one less than the number on the button: "1" calls
    // elegir(0) and "8" calls elegir(7).
    connect(b, &QPushButton::clicked, this, [this, i] {
      if (auto elegir = ctx_.menus.SelCFG) elegir(i);
    });
  }
  cfgLayout->addLayout(botones);
  frameCfg_->adjustSize();
  frameCfg_->hide();

  // The supervisor box.
  picture1_ = new QWidget(fondo_);
  picture1_->setObjectName(QStringLiteral("Picture1"));
  picture1_->setAutoFillBackground(true);
  auto* supLayout = new QHBoxLayout(picture1_);
  auto* supLabel = new QLabel(QStringLiteral("Contraseña supervisor"), picture1_);
  supLabel->setObjectName(QStringLiteral("Label1"));
  supervisorKey_ = new QLineEdit(picture1_);
  supervisorKey_->setObjectName(QStringLiteral("SupervisorKey"));
  supervisorKey_->setEchoMode(QLineEdit::Password);
  supervisorKey_->setMinimumWidth(120);
  supLayout->addWidget(supLabel);
  supLayout->addWidget(supervisorKey_);
  connect(supervisorKey_, &QLineEdit::returnPressed, this, [this] { EntradaSupervisor(); });
  picture1_->hide();

  // The audit viewer.
  panelAuditoria_ = new QWidget(fondo_);
  panelAuditoria_->setObjectName(QStringLiteral("PanelAuditoria"));
  panelAuditoria_->setAutoFillBackground(true);
  auditoria_ = new QPlainTextEdit(panelAuditoria_);
  auditoria_->setObjectName(QStringLiteral("Auditoria"));
  auditoria_->setReadOnly(true);
  auditoria_->setLineWrapMode(QPlainTextEdit::NoWrap);
  auditoria_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  audAceptar_ = new QPushButton(QStringLiteral("&Aceptar"), panelAuditoria_);
  audAceptar_->setObjectName(QStringLiteral("AudAceptar"));
  connect(audAceptar_, &QPushButton::clicked, this, [this] { CerrarAuditoria(); });
  panelAuditoria_->hide();

  // The dump list and the text of the selected dump.
  QFont courier(QStringLiteral("Courier"), 10);
  courier.setStyleHint(QFont::TypeWriter);
  dmpList_ = new QListWidget(fondo_);
  dmpList_->setObjectName(QStringLiteral("DmpList"));
  // The list sorts itself, so a row number says nothing about the order in which names were added;
  // items are found by text.
  dmpList_->setSortingEnabled(true);
  dmpList_->setFont(courier);
  dmpList_->setStyleSheet(QStringLiteral("QListWidget { background: #C0FFFF; color: black; }"));
  dmpList_->resize(fondo_->Px(2700), fondo_->Px(2400));
  // eventFilter handles Esc, Delete and the loss of focus for the list.
  dmpList_->installEventFilter(this);
  connect(dmpList_, &QListWidget::currentRowChanged, this, [this] { MostrarDumpElegido(); });
  dmpList_->hide();
  dmpData_ = new QLabel(fondo_);
  dmpData_->setObjectName(QStringLiteral("DmpData"));
  dmpData_->setFont(courier);
  dmpData_->setFrameShape(QFrame::Box);
  dmpData_->setStyleSheet(QStringLiteral("QLabel { background: #FFFFE1; color: black; padding: 2px; }"));
  dmpData_->hide();
}

void VentanaInstalar::CrearBarraEstado() {
  QStatusBar* barra = statusBar();
  barra->setObjectName(QStringLiteral("SBInstalar"));
  barra->setSizeGripEnabled(false);
  const char* diseno[] = {"Mensaje", "Fecha", "Hora", ""};
  for (int i = 0; i < 4; ++i) {
    auto* p = new QLabel(QString::fromUtf8(diseno[i]), barra);
    // Object names count from 1 and paneles_ from 0: SBInstalar_1 is paneles_[0]. PanelClick takes
    // the number counted from 1.
    p->setObjectName(QStringLiteral("SBInstalar_%1").arg(i + 1));
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->installEventFilter(this);
    paneles_[static_cast<size_t>(i)] = p;
    if (i == 0) barra->addWidget(p, 1);
    else barra->addPermanentWidget(p);
  }
  // Stays hidden until FijarTiempoRestante brings a text for it.
  paneles_[3]->hide();
}

// ---------------------------------------------------------------- the view

void VentanaInstalar::TraducirInstalar() {
  TraducirVentana(*this, ctx_);
  if (ctx_.programa.arranque.ModoDemo) setWindowTitle(windowTitle() + QStringLiteral(" (DEMO)"));
}

void VentanaInstalar::Mostrar() { showMaximized(); }

void VentanaInstalar::MostrarModoDemo() {
  showMaximized();
  setWindowTitle(windowTitle() + QStringLiteral(" (DEMO)"));
}

void VentanaInstalar::Minimizar() { showMinimized(); }

void VentanaInstalar::PintarFondo() {
  Ubicar();
  fondo_->update();
}

void VentanaInstalar::AplicarEstadoMenus(const EstadoMenus& e) {
  // Each name used here must have been created in CrearMenus, since looking up an unknown one
  // would yield a null action.
  acciones_["MenuAuditoria"]->setVisible(e.Auditoria);
  acciones_["MenuVerFallas"]->setVisible(e.Fallas);
  acciones_["SepaAuditoria"]->setVisible(e.SepaAuditoria);
  acciones_["MenuCambioDeClave"]->setVisible(e.CambioDeClave);
  // The separator has no flag of its own: it appears and goes with the entry it sets apart.
  acciones_["SepaCambioDeClave"]->setVisible(e.CambioDeClave);
  reglas_["MenuSuspendidos"] = e.modelos.Suspendidos;
  reglas_["MenuMensajes"] = e.modelos.Mensajes;
  reglas_["MenuComedor"] = e.modelos.Comedor;
  reglas_["MenuHorarios"] = e.modelos.Horarios;
  ActualizarHabilitados();
}

void VentanaInstalar::HabilitarMenusSupervisor(bool h) {
  // Listados is left out, so locking or unlocking the supervisor's menus does not touch its rule.
  for (const QString& n : {kArchivos, kComunicacion, kAvanzado, kVarios}) reglas_[n] = h;
  ActualizarHabilitados();
}

void VentanaInstalar::HabilitarMenusRelojes(bool h) {
  // Configured clocks bring back Comunicación, Listados and Avanzado, but
  // the supervisor lock still holds the two of them that it covers.
  const bool bloqueado = MenusBloqueados(ctx_.entorno.registro);
  // With `h` true and the lock on, Listados is enabled while Comunicaciones and Avanzado stay off.
  // With `h` false all three go off whatever the lock says.
  reglas_[kProcesos] = h;
  for (const QString& n : {kComunicacion, kAvanzado}) reglas_[n] = h && !bloqueado;
  ActualizarHabilitados();
}

void VentanaInstalar::MensajesEstadoCambiados() { RefrescarPaneles(); }

void VentanaInstalar::Comunicar() {
  // Takes ComunicarAutomatica if it is set and MenuComunicar otherwise; with neither, nothing
  // happens. The call does not pass through Elegir.
  if (auto comunicar = ctx_.menus.ComunicarAutomatica ? ctx_.menus.ComunicarAutomatica : ctx_.menus.MenuComunicar)
    comunicar();
}

void VentanaInstalar::IniciarTemporizadores() {
  RefrescarPaneles();
  timer1_.start();
  timer2_.start();
}

void VentanaInstalar::Terminar() {
  // Set first, so that a close event arriving while the process ends is accepted without asking
  // the operator again.
  cerrando_ = true;
  timer1_.stop();
  timer2_.stop();
  timerSalida_.stop();
  if (ctx_.terminarProceso) ctx_.terminarProceso();
}

// ---------------------------------------------------------------- commands

void VentanaInstalar::ActualizarHabilitados() {
  auto regla = [this](const QString& n) {
    auto it = reglas_.find(n);
    // A name without a rule counts as allowed, so reglas_ needs entries only for what may be
    // switched off.
    return it == reglas_.end() || it->second;
  };
  for (auto& [nombre, menu] : menus_) menu->menuAction()->setEnabled(regla(nombre));
  for (auto& [nombre, accion] : acciones_) {
    if (accion->isSeparator()) continue;
    // An entry needs its rule and something to run. MenuComunicar asks only for its handler, while
    // MenuEventos stays grey until both its handler and PuertaClave are set, because choosing it
    // could never get past PasarPuerta. An action known neither to EsPropio nor to comandos_ stays
    // disabled unless it is named below.
    bool disponible = EsPropio(nombre);
    if (auto it = comandos_.find(nombre); it != comandos_.end()) {
      const auto& [campo, puerta] = it->second;
      disponible = static_cast<bool>(ctx_.menus.*campo) && (!puerta || ctx_.menus.PuertaClave);
    }
    // Overrides the answer from EsPropio: the window runs the audit itself, but only behind
    // PuertaClave.
    if (nombre == "MenuAuditoria") disponible = static_cast<bool>(ctx_.menus.PuertaClave);
    if (nombre == "MenuProgMome")
      disponible = static_cast<bool>(ctx_.menus.MenuProgMome) && static_cast<bool>(ctx_.menus.PuertaClave);
    accion->setEnabled(regla(nombre) && disponible);
  }
}

QAction* VentanaInstalar::Accion(const QString& nombre) const {
  auto it = acciones_.find(nombre);
  return it == acciones_.end() ? nullptr : it->second;
}

bool VentanaInstalar::PasarPuerta() {
  auto puerta = ctx_.menus.PuertaClave;
  // A missing PuertaClave refuses, it does not let through.
  return puerta && puerta();
}

void VentanaInstalar::Elegir(const QString& nombre) {
  if (ctx_.programa.arranque.terminado) return;
  if (nombre == "MenuSalida") return void(Salir());
  if (nombre == "MenuLenguaje") return MenuLenguaje();
  if (nombre == "MenuManual") return MenuManual();
  if (nombre == "MenuAuditoria") {
    if (PasarPuerta()) MenuAuditoria();
    return;
  }
  if (nombre == "MenuProgMome") return MenuProgMome();
  auto it = comandos_.find(nombre);
  if (it == comandos_.end()) return;
  const auto& [campo, puerta] = it->second;
  // Looked at before the gate, so nobody is asked for a key to reach a command that has no
  // handler. The second check below is needed because handlers may change while the gate runs.
  if (!(ctx_.menus.*campo)) return;
  if (puerta && !PasarPuerta()) return;
  // A copy: the command may replace the commands while it runs.
  auto accion = ctx_.menus.*campo;
  if (accion) accion();
}

void VentanaInstalar::MenuProgMome() {
  if (!ctx_.menus.MenuProgMome || !PasarPuerta()) return;
  // A copy: the command may replace the commands while it runs.
  auto editor = ctx_.menus.MenuProgMome;
  // The editor was opened before and its first callback is still pending. That one clears
  // editandoCapturas_ when the editor closes, so this call passes an empty callback.
  if (editandoCapturas_) return editor({});
  // No capture starts while the schedule is being edited; the editor has
  // no loop of its own, so the rest comes when it closes.
  editandoCapturas_ = true;
  editor([this] {
    editandoCapturas_ = false;
    // After the program has ended there is no next capture to work out; otherwise the edited
    // schedule takes effect from here.
    if (ctx_.programa.arranque.terminado) return;
    ctx_.subsistemas.planificador->CalcularProximaCaptura();
  });
}

bool VentanaInstalar::Salir() {
  // The result tells closeEvent whether the exit goes ahead. MenuSalida receives this window to
  // work with and may put questions to the operator in this mode.
  return MenuSalida(ctx_.programa, *this, ctx_.subsistemas, ModoSalida::Preguntando);
}

// Without an AntesDeSalir handler nothing stands against the exit, so the answer is true;
// otherwise the handler decides.
bool VentanaInstalar::CerrarOtrasVentanas() { return !ctx_.menus.AntesDeSalir || ctx_.menus.AntesDeSalir(); }

void VentanaInstalar::SalirSinPreguntar() {
  MenuSalida(ctx_.programa, *this, ctx_.subsistemas, ModoSalida::SinPreguntar);
}

void VentanaInstalar::MenuLenguaje() {
  // The chooser deletes itself when closed, so idiomas_ must read as null after that. While it is
  // still open, choosing the menu entry again brings the same window to the front.
  if (!idiomas_) idiomas_ = new VentanaIdiomas(ctx_, VentanaIdiomas::Modo::Cambio, this);
  idiomas_->show();
  idiomas_->raise();
  idiomas_->activateWindow();
}

void VentanaInstalar::MenuManual() {
  if (ctx_.menus.MenuManual) return ctx_.menus.MenuManual();
  ctx_.entorno.dialogos.MsgBox(ctx_.Textos()[kTextoManual]);
}

void VentanaInstalar::MenuAuditoria() {
  auditoria_->clear();
  const auto& entorno = ctx_.entorno;
  const std::string texto = LeerAuditoriaReciente(entorno.Archivo(kArchivoAuditoria), entorno.tiempo.Ahora());
  if (texto.empty()) {
    entorno.dialogos.MsgBox(ctx_.Textos()[kTextoSinAuditoria]);
    // The viewer may still be open from an earlier look, now with its text cleared, so it is
    // hidden as well.
    CerrarAuditoria();
    return;
  }
  auditoria_->setPlainText(TextoVisible(texto));
  panelAuditoria_->show();
  panelAuditoria_->raise();
  // Must follow show(): Ubicar skips the audit panel while it is not visible, and the panel would
  // come up with its old size.
  Ubicar();
  audAceptar_->setFocus();
}

void VentanaInstalar::CerrarAuditoria() {
  panelAuditoria_->hide();
  auditoria_->clear();
}

void VentanaInstalar::AcercaBreve() {
  ctx_.entorno.dialogos.MsgBox(Win1252DeQString(TituloVersion()) + "\r\n" +
                                        ctx_.Textos()[kTextoDescripcion]);
}

void VentanaInstalar::TeclaSupervisor() {
  // Without a handler the key would lead nowhere, so the box does not open.
  if (!ctx_.menus.SupervisorKey) return;
  // Sized first, because Ubicar centres the box by its width.
  picture1_->adjustSize();
  Ubicar();
  picture1_->show();
  picture1_->raise();
  supervisorKey_->setFocus();
}

void VentanaInstalar::EntradaSupervisor() {
  const std::string entrada = Win1252DeQString(supervisorKey_->text());
  // The handler runs while the box is still on the screen. Whatever it makes of the entry, the box
  // is then hidden and the field emptied, so the password does not wait there for the next
  // opening.
  if (auto aplicar = ctx_.menus.SupervisorKey) aplicar(entrada);
  picture1_->hide();
  supervisorKey_->clear();
}

void VentanaInstalar::MostrarPreguntaConfiguracion() {
  frameCfg_->adjustSize();
  Ubicar();
  frameCfg_->show();
  frameCfg_->raise();
  selCfg_[0]->setFocus();
}

void VentanaInstalar::OcultarPreguntaConfiguracion() { frameCfg_->hide(); }

void VentanaInstalar::FijarAyuda(const std::string& texto) {
  ayuda_->setText(TextoVisible(texto));
  ayuda_->adjustSize();
  // An empty text hides the label. The size is fitted before Ubicar so that the new text is
  // centred by its own width.
  ayuda_->setVisible(!texto.empty());
  Ubicar();
}

void VentanaInstalar::FijarTiempoRestante(const std::optional<std::string>& texto) {
  // Without a value only the visibility changes; the last text stays in the hidden label.
  if (texto) paneles_[3]->setText(QStringDeWin1252(" " + *texto + " "));
  paneles_[3]->setVisible(texto.has_value());
}

void VentanaInstalar::IniciarTimerSalida() { timerSalida_.start(); }

void VentanaInstalar::Maximizar() {
  // For a capture that starts by itself: the keyboard stays where it is,
  // and the window the operator types in stays in sight, over this one,
  // where the window manager lets a window go under others.
  if (!MostrarPorSiMisma(ctx_, *this, Aparicion::Maximizada)) lower();
  // Paints at once, where update() would wait until the event loop runs again.
  repaint();
}

void VentanaInstalar::RefrescarPaneles() {
  const FechaHora ahora = ctx_.entorno.tiempo.Ahora();
  const auto nombres = NombresFechaIdioma(ctx_.Idioma());
  paneles_[1]->setText(QStringDeWin1252(" " + Format(ahora, "dd-MMMM-yyyy", nombres) + " "));
  paneles_[2]->setText(QStringDeWin1252(" " + Format(ahora, "HH:mm:ss") + " "));
  const auto& mensajes = ctx_.programa.arranque.SBList;
  // Each message stands for five seconds, in turn.
  std::string mensaje;
  // The guard also keeps the division below from a count of zero.
  if (!mensajes.empty()) {
    const int64_t segundos = ahora.hora * 3600 + ahora.minuto * 60 + ahora.segundo;
    const auto cantidad = static_cast<int64_t>(mensajes.size());
    // The second of the day picks the message, so no position has to be remembered. With three
    // messages at 00:00:37, 37 % 15 = 7 and 7 / 5 = 1, the second message; at 00:00:40 it is 10 /
    // 5 = 2, the third.
    mensaje = mensajes[static_cast<size_t>((segundos % (5 * cantidad)) / 5)];
  }
  paneles_[0]->setText(QStringDeWin1252(mensaje));
}

// ---------------------------------------------------------------- dump list

void VentanaInstalar::PanelClick(int panel) {
  const auto& entorno = ctx_.entorno;
  // The messages take turns in the panel, so a click counts only while the notice about dumps is
  // the one shown; on any other text it does nothing.
  if (paneles_[static_cast<size_t>(panel - 1)]->text() != QStringDeWin1252(ctx_.Textos()[kTextoHayDumps]))
    return;
  // The notice may outlast the files, so the folder is looked at again before an empty list is
  // opened.
  if (!ExisteArchivo(entorno.carpeta, kPatronDumps)) return;
  MostrarListaDumps();
}

void VentanaInstalar::MostrarListaDumps() {
  dmpList_->clear();
  for (const auto& nombre : ListarDumps(ctx_.entorno.carpeta))
    dmpList_->addItem(QStringDeWin1252(Win1252DeUtf8(nombre)));
  // Clamped to 0 so that a low window does not push the list above the top edge. The text box is
  // placed next because its position is taken from the list's new geometry.
  dmpList_->move(fondo_->Px(900), std::max(0, fondo_->height() - fondo_->Px(3600)));
  dmpData_->setGeometry(dmpList_->geometry().right() + 1 + fondo_->Px(1200), dmpList_->y(), fondo_->Px(6000),
                        fondo_->Px(1800));
  dmpList_->show();
  dmpData_->show();
  dmpList_->raise();
  dmpData_->raise();
  dmpList_->setCurrentRow(0);
  dmpList_->setFocus();
  // Called directly because setCurrentRow signals only a change of row. It must come after show(),
  // since MostrarDumpElegido does nothing while the list is hidden.
  MostrarDumpElegido();
}

void VentanaInstalar::MostrarDumpElegido() {
  QListWidgetItem* item = dmpList_->currentItem();
  // The row also changes while the list is being cleared or filled, when there may be no item or
  // no list on the screen.
  if (item == nullptr || !dmpList_->isVisible()) return;
  const std::string nombre = Win1252DeQString(item->text());
  const auto ruta = ctx_.entorno.Archivo(nombre);
  std::error_code ec;
  // With an error code, a path that cannot be examined counts as no file and does not throw.
  if (std::filesystem::is_regular_file(ruta, ec)) {
    dmpData_->setText(TextoVisible(ResumenDump(ruta)));
    dmpData_->adjustSize();
  }
  // The item's rectangle is relative to the list's view, so the list's own position is added to
  // get background coordinates. The line runs from the list's right edge, level with the middle of
  // the row, to the left edge of the text box.
  const QRect fila = dmpList_->visualItemRect(item);
  fondo_->FijarLineaDump(QLine(dmpList_->geometry().right() + 1, dmpList_->y() + fila.center().y(),
                               dmpData_->x(), dmpData_->y() + fondo_->Px(120)));
}

void VentanaInstalar::OcultarListaDumps() {
  dmpList_->hide();
  dmpData_->hide();
  fondo_->FijarLineaDump(QLine());
}

void VentanaInstalar::BorrarDumpElegido() {
  QListWidgetItem* item = dmpList_->currentItem();
  if (item == nullptr) return;
  // The name is copied now because the selection, or the whole list, may have changed by the time
  // the answer comes.
  const std::string nombre = Win1252DeQString(item->text());
  Mensaje m{PreguntaBorrarDump(nombre), "", Botones::YesNo, Icono::Pregunta, 2};
  // The question holds nobody (the list may be used during a session): the
  // dump it named goes when the answer is Yes.
  ctx_.entorno.dialogos.Preguntar(m, vida_.Mientras([this, nombre](Respuesta r) {
    if (r == Respuesta::Yes) BorrarDump(nombre);
  }));
}

void VentanaInstalar::BorrarDump(const std::string& nombre) {
  std::error_code ec;
  std::filesystem::remove(ctx_.entorno.Archivo(nombre), ec);
  const auto enLista = dmpList_->findItems(QStringDeWin1252(nombre), Qt::MatchExactly);
  // takeItem removes the row and hands the item over, so it is deleted here. The row is looked up
  // afresh for each item because rows shift as others go.
  for (QListWidgetItem* item : enLista) delete dmpList_->takeItem(dmpList_->row(item));
  // The list may have been closed while the question was up; then it must not take the focus or
  // draw its line again.
  if (!dmpList_->isVisible()) return;
  if (dmpList_->count() > 0) {
    dmpList_->setCurrentRow(0);
    dmpList_->setFocus();
    MostrarDumpElegido();
  } else {
    OcultarListaDumps();
  }
}

// ---------------------------------------------------------------- events

void VentanaInstalar::Activacion() {
  // The window may become active while the program is still starting, before the state Activar
  // works on is complete; such activations are ignored.
  if (!ctx_.programa.arranque.arranqueCompleto) return;
  // Without a ClaveAceptada handler the key counts as not accepted.
  const bool clave = ctx_.menus.ClaveAceptada ? ctx_.menus.ClaveAceptada() : false;
  Activar(ctx_.programa, *this, ctx_.subsistemas, clave);
  ActualizarHabilitados();
}

bool VentanaInstalar::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Activacion();
  return QMainWindow::event(e);
}

bool VentanaInstalar::eventFilter(QObject* objeto, QEvent* e) {
  for (int i = 0; i < 4; ++i) {
    if (objeto == paneles_[static_cast<size_t>(i)] && e->type() == QEvent::MouseButtonPress) {
      PanelClick(i + 1);
      // The click is not swallowed: the label still gets its mouse press.
      return false;
    }
  }
  if (objeto == dmpList_) {
    if (e->type() == QEvent::KeyPress) {
      const auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Escape) {
        OcultarListaDumps();
        // Swallowed, so the Esc that closes the list does not travel on to the window, where it
        // could start the exit.
        return true;
      }
      if (k->key() == Qt::Key_Delete) {
        BorrarDumpElegido();
        return true;
      }
    } else if (e->type() == QEvent::FocusOut) {
      // A question box taking the focus is not the list losing it.
      const auto motivo = static_cast<QFocusEvent*>(e)->reason();
      // For the other reasons, such as Tab or a click elsewhere, the list closes together with its
      // text box and line.
      if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) OcultarListaDumps();
    }
  }
  return QMainWindow::eventFilter(objeto, e);
}

void VentanaInstalar::keyPressEvent(QKeyEvent* e) {
  // Only these four modifiers are compared, so a key from the numeric keypad, which carries a
  // modifier of its own, still matches.
  const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  QWidget* foco = focusWidget();
  // Esc means exit only when no control inside a panel has the focus. In the supervisor's field,
  // for example, it must not start the exit.
  const bool ventanaConFoco = foco == nullptr || foco == this || foco == fondo_;
  if (e->key() == Qt::Key_Escape && mods == Qt::NoModifier && ventanaConFoco) {
    Salir();
    return;
  }
  // Needs exactly Shift and Ctrl: with Alt held as well the comparison fails and the key goes on
  // to QMainWindow.
  if (mods == (Qt::ShiftModifier | Qt::ControlModifier)) {
    auto& ajustes = ctx_.shell.ajustes;
    switch (e->key()) {
      case Qt::Key_C: AlternarRedoEqui(ajustes); return;
      case Qt::Key_I:
        AlternarOptiIPMem(ajustes);
        QApplication::beep();
        return;
      case Qt::Key_T: TeclaSupervisor(); return;
      case Qt::Key_M: AcercaBreve(); return;
      default: break;
    }
  }
  QMainWindow::keyPressEvent(e);
}

void VentanaInstalar::closeEvent(QCloseEvent* e) {
  // The exit has already been decided here, by Terminar or by the end of the program, so the
  // question is not put again.
  if (cerrando_ || ctx_.programa.arranque.terminado) {
    e->accept();
    return;
  }
  if (Salir()) {
    e->accept();
  } else {
    // The exit was declined: the flag goes back to false and the window stays open.
    ctx_.programa.arranque.SalidaCancelada = false;
    e->ignore();
  }
}

void VentanaInstalar::changeEvent(QEvent* e) {
  if (e->type() == QEvent::WindowStateChange) {
    const bool minimizada = windowState() & Qt::WindowMinimized;
    // CambioDeEstadoVentana must stay first in the condition: it has to hear of each state change,
    // also when the window is hidden or maximised, and the later tests would cut it off.
    if (CambioDeEstadoVentana(ctx_.programa, minimizada) && isVisible() &&
        !(windowState() & Qt::WindowMaximized)) {
      // Never left in a normal, resizable state.
      QTimer::singleShot(0, this, [this] {
        // Runs from the event loop, after the current change has been dealt with. The state is
        // tested again because the window may have been minimised or maximised in the meantime.
        if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) showMaximized();
      });
    }
    if (!minimizada) PintarFondo();
  } else if (e->type() == QEvent::LanguageChange) {
    // The test of the ending keeps the mark from being added twice when the title already carries
    // it.
    if (ctx_.programa.arranque.ModoDemo && !windowTitle().endsWith(QStringLiteral(" (DEMO)")))
      setWindowTitle(windowTitle() + QStringLiteral(" (DEMO)"));
    RefrescarPaneles();
    if (idiomas_) idiomas_->update();
  }
  QMainWindow::changeEvent(e);
}

void VentanaInstalar::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  Ubicar();
}

// Places the panels from the background's current size. It reads the widgets' own sizes, so
// whoever changes a text or opens a box calls adjustSize first. It also runs on each resize, which
// keeps open panels in place.
void VentanaInstalar::Ubicar() {
  const int w = fondo_->width();
  const int h = fondo_->height();
  auto px = [this](int t) { return fondo_->Px(t); };
  ayuda_->move((w - ayuda_->width()) / 2, (h - ayuda_->height()) / 2);
  // Above the waiting text, which keeps the centre.
  frameCfg_->move((w - frameCfg_->width()) / 2, std::max(0, h / 3 - frameCfg_->height() / 2));
  picture1_->move((w - picture1_->width()) / 2, px(600));
  if (panelAuditoria_->isVisible()) {
    // The panel never gets smaller than px(3000) by px(2400), even where the background is too
    // small to show all of it.
    panelAuditoria_->setGeometry(px(1500), px(900), std::max(px(3000), w - px(3000)),
                                 std::max(px(2400), h - px(3000)));
    const int pw = panelAuditoria_->width();
    const int ph = panelAuditoria_->height();
    audAceptar_->adjustSize();
    // The strip under the text is at least px(600) high and grows with the button. The button
    // starts px(120) below the text, so of the px(180) added to its height px(60) remain beneath
    // it.
    auditoria_->setGeometry(0, 0, pw - px(60), ph - std::max(px(600), audAceptar_->height() + px(180)));
    audAceptar_->move(pw - audAceptar_->width() - px(150), auditoria_->height() + px(120));
  }
}

}  // namespace vw
