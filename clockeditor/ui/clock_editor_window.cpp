/*
 * Builds the clock settings dialog and ties its widgets to `editor_`, which holds the values being
 * edited. What the operator does in a box goes to an `editor_` method and then to Despues, which
 * repaints the widgets from the editor through Refrescar and moves the focus where the editor
 * asks. Captions and button lookups go by object name, so the names given while the pages are
 * built must agree with FilasTitulosConfig and with the calls of Boton. Exchanges with a clock
 * come in as callbacks in `acciones_`; those run by Accionar go one at a time, and `ocupado_`
 * holds back a close meanwhile. The constructor builds and loads, the first showEvent opens the
 * editor and starts the timer, and Cerrar and closeEvent share the decision to close.
 */
#include "clockeditor/ui/clock_editor_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QAbstractItemView>
#include <QStyle>

#include "app/ui/captions.h"
#include "app/ui/main_window_services.h"
#include "app/ui/windows_at_exit.h"
#include "clockeditor/editor_texts.h"
#include "clockeditor/modem_commands.h"
#include "core/settings_file.h"
#include "platform/qt/qt_text.h"
#include "session/pending_moves.h"

namespace vw {
namespace {

namespace t = texto_config;

// MenuRegistradores stores it in the shell before it looks for an open window, so it is set even
// when an existing window is just brought forward.
constexpr const char* kOperacionEditarConfiguracion = "ECFG";
// Position of the page ArmarAvanzado returns, counted from 0 in the addTab calls of Armar. A page
// inserted before it must change this number and the tab numbers in FilasTitulosConfig.
constexpr int kPestanaAvanzado = 5;

// Enter walks the boxes in this order (the speed is skipped on a network
// port), and from the layout goes to the first punch filter.
Caja SiguienteCaja(Caja c, bool puertoRed) {
  // The layout and Ninguna fall to the default. Siguiente deals with the layout before it calls
  // here, and Foco does nothing for Ninguna because no control is stored under it.
  switch (c) {
    case Caja::Serie: return Caja::Ubicacion;
    case Caja::Ubicacion: return Caja::Puerto;
    case Caja::Puerto: return puertoRed ? Caja::Telefono : Caja::Velocidad;
    case Caja::Velocidad: return Caja::Telefono;
    case Caja::Telefono: return Caja::Registraciones;
    case Caja::Registraciones: return Caja::Excepciones;
    case Caja::Excepciones: return Caja::Eventos;
    case Caja::Eventos: return Caja::Cacheo;
    case Caja::Cacheo: return Caja::Tmef;
    case Caja::Tmef: return Caja::Formato;
    default: return Caja::Ninguna;
  }
}

// Writes the text just when it differs. Refrescar runs after each typed character, and setText
// puts the cursor at the end, so without the comparison a correction in the middle of a word would
// lose its place after one letter.
void Poner(QLineEdit* caja, const std::string& texto) {
  const QString q = QStringDeWin1252(texto);
  if (caja->text() != q) caja->setText(q);
}

}  // namespace

// Each row pairs a control's object name with its text: a slot number of the text table, several
// slots, or a Fijo with the Spanish, Portuguese and English wording. Fixed texts are Windows-1252
// bytes. A literal is split after an escape when the next letter is a hex digit: in "Avan\xE7"
// "ado" the "ad" would otherwise be read as part of the escape.
std::vector<FilaTitulo> FilasTitulosConfig() {
  std::vector<FilaTitulo> f{
      Titulo("", 364),
      Titulo("FrameCual", 1800),
      Titulo("Obligatorio", 1343),
      Pestana("SSTab1", 0, 1470),
      Pestana("SSTab1", 1, 402),
      Pestana("SSTab1", 2, 401),
      Pestana("SSTab1", 3, 1371),
      Pestana("SSTab1", 4, 400),
      FilaTitulo{"SSTab1", PropiedadTitulo::Pestana, 5, {Fijo("Avanzado", "Avan\xE7" "ado", "Advanced")}},
      Titulo("Label1", {Slot(1326), Slot(372)}),
      Titulo("Label2", {Slot(1326), Slot(373)}),
      Titulo("Label3", {Slot(1326), Slot(374)}),
      Titulo("Label4", {Slot(1326), Slot(375)}),
      Titulo("FREquipo", 173),
      Titulo("FRConexion", 174),
      Titulo("FRRegisfile", {Slot(1326), Slot(377)}),
      Titulo("FRExcepfile", 378),
      Titulo("FREventfile", 379),
      Titulo("FRCacheo", 380),
      Titulo("FrPoneHora", 618),
      Titulo("Label6", 1380),
      Titulo("Label6b", 193),
      Titulo("EnviarCacheo", 1450),
      Titulo("EnviarTmef", 1450),
      Titulo("FRTmef", 381),
      Titulo("Label8", 1381),
      Titulo("Label7", 1382),
      Titulo("FROtros", 1296),
      Titulo("FRFormato", 194),
      Titulo("FRFiltro", 444),
      Titulo("Agregar", 369),
      Titulo("Eliminar", 370),
      Titulo("Aceptar", 1225),
      Titulo("Cancelar", 1213),
      Titulo("Aplicar", 947),
      Titulo("Conecte", 404),
      Titulo("Label9", 2111),
      Titulo("ExamReg", 1318),
      Titulo("ExamExc", 1318),
      Titulo("ExamEvn", 1318),
      Titulo("EditSep", 321),
      Titulo("EditExcepciones", 607),
      Titulo("EditEventos", 607),
      Titulo("ExcepcionesAhora", 1423),
      Titulo("EventosAhora", 1423),
      Titulo("FrameOptComedor", 1401),
      Titulo("LabelFormatoRegistro", 1422),
      Titulo("PonerEnHora", 1450),
      Titulo("ExpliFiltro", 2206),
      Titulo("ModemAplicar", 947),
      Titulo("ModemAceptar", 1225),
      Titulo("ModemCancelar", 1213),
      // Controls the text table has no slot for.
      Titulo("ClearMsg", {Fijo("Borrar Mensajes", "Apagar Mensagens", "Clear Messages")}),
      Titulo("VerTraduCod", {Fijo("Ver c\xF3" "digos de fichadas a cambiar", "Ver c\xF3" "digos de marca\xE7\xF5" "es a mudar",
                                  "Show punch codes to change")}),
      Titulo("GetParm", {Fijo("Conseguir Parametros", "Obter Par\xE2metros", "Get Parameters")}),
      Titulo("SendParm", {Fijo("Enviar Parametros", "Enviar Par\xE2metros", "Send Parameters")}),
      Titulo("filtro_17", {Fijo("M\xF3" "dulo anterior", "M\xF3" "dulo anterior", "Older module")}),
      Titulo("filtro_18", {Fijo("Enrolador", "Enrolador", "Enroller")}),
      Titulo("LabelTipo", {Fijo("Tipo:", "Tipo:", "Type:")}),
  };
  // The check boxes 0 to 16 take their titles from DatosCasilla; 17 and 18 have fixed texts in the
  // list above, which is why the loop stops at 16.
  for (int i = 0; i <= 16; ++i)
    f.push_back(Titulo("filtro_" + std::to_string(i), DatosCasilla(i).titulo));
  return f;
}

// Registers the rows once per registry: a later window over the same registry finds them there and
// leaves them untouched, so opening the window again does not duplicate them.
void RegistrarTitulosConfig(RegistroTitulos& registro) {
  if (registro.Filas(kVentanaConfig).empty()) registro.Registrar(kVentanaConfig, FilasTitulosConfig());
}

// The callbacks are set and the widgets built before Cargar, so a callback that fires while
// loading finds something to refresh. `acciones_` may still be empty here: MenuRegistradores fills
// it after construction, and the first showEvent repaints the buttons by it.
VentanaConfig::VentanaConfig(ContextoConfigUi& contexto, AccionesConfig acciones, QWidget* padre)
    : QDialog(padre),
      ctx_(contexto),
      acciones_(std::move(acciones)),
      editor_(contexto.shell, contexto.relojes, contexto.entorno) {
  setObjectName(kVentanaConfig);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // The window frees itself once a close is accepted, so it has to be created with new, and a
  // pointer to it is good just until then.
  setAttribute(Qt::WA_DeleteOnClose);
  MarcarVentana(*this, ctx_);
  RegistrarTitulosConfig(ctx_.titulos);
  // The editor gets the address of the lock inside the context, so the context must keep that
  // object in place for as long as the editor uses it.
  if (ctx_.cerrojo) editor_.UsarCerrojo(&*ctx_.cerrojo);
  // The context may have no main window services; the menus are then left as they are.
  editor_.alGrabar = [this](bool hayRelojes) {
    if (ctx_.principal.servicios != nullptr) ctx_.principal.servicios->HabilitarMenusRelojes(hayRelojes);
  };
  editor_.alAnotarMudanza = [this](const std::vector<CambioDeLinea>& cambios, const std::string& contenido) {
    return AnotarMudanza(ctx_.entorno, cambios, contenido);
  };
  editor_.alCumplirMudanza = [this] { return CumplirMudanzaPendiente(ctx_.entorno, ctx_.relojes.ArchivoConfiguracion); };
  // The clock a message is about is the one on the screen.
  editor_.alMostrarOtro = [this] { Refrescar(); };
  // The answer of a question that holds nobody (Eliminar, Examinar, the
  // close inside a session's wait) comes later.
  editor_.alRefrescar = [this] { Despues(); };
  // The flag goes up before close() so that closeEvent does not put the question of unsaved
  // changes a second time. A running action or a child window that stays can still hold the
  // window.
  editor_.alCerrar = [this] {
    cerrando_ = true;
    close();
  };
  Armar();
  editor_.Cargar();
  tabs_->setCurrentIndex(0);
  // The page is built and refreshed like the others; a right click on Label12 makes its tab
  // visible.
  tabs_->setTabVisible(kPestanaAvanzado, false);
  Traducir();
  // One tick a second, but the timer starts in showEvent, once the editor has been opened.
  timer1_.setInterval(1000);
  connect(&timer1_, &QTimer::timeout, this, &VentanaConfig::Timer1_Timer);
}

// A twip is 1/1440 inch. At 96 dpi Px(1000) is 96000 / 1440 = 66, with the fraction cut, and
// Px(3600) is 240. Multiplying first matters: 96 / 1440 in integers would be 0.
int VentanaConfig::Px(int twips) const { return twips * logicalDpiX() / 1440; }

// The name serves twice: as object name, by which the caption is found, and as the key Boton looks
// up. It has to be unique, since a second button of the same name would take the first one's place
// in `botones_`.
QPushButton* VentanaConfig::NuevoBoton(QWidget* padre, const char* nombre, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto), padre);
  b->setObjectName(QString::fromLatin1(nombre));
  // In a QDialog push buttons are auto-default, and Enter in a text box would click one of them.
  // Here Enter moves to the next box instead.
  b->setAutoDefault(false);
  botones_[nombre] = b;
  return b;
}

QLineEdit* VentanaConfig::NuevaCaja(QWidget* padre, Caja caja, const char* nombre) {
  auto* e = new QLineEdit(padre);
  e->setObjectName(QString::fromLatin1(nombre));
  e->installEventFilter(this);
  // textEdited fires for the operator's typing and not for setText, so the texts Refrescar writes
  // do not come back to the editor as changes.
  connect(e, &QLineEdit::textEdited, this, [this, caja](const QString& q) {
    editor_.CambiarCaja(caja, Win1252DeQString(q));
    Despues();
  });
  cajas_[caja] = e;
  return e;
}

// An editable combo is two objects, the combo and the line edit inside it, and events reach them
// separately. The filter is therefore installed on both, and eventFilter maps either one to the
// same Caja.
QComboBox* VentanaConfig::NuevoCombo(QWidget* padre, Caja caja, const char* nombre) {
  auto* c = new QComboBox(padre);
  c->setObjectName(QString::fromLatin1(nombre));
  c->setEditable(true);
  // By default an editable combo adds the typed text to its list on Enter; the lists here hold
  // what the editor offers and nothing else.
  c->setInsertPolicy(QComboBox::NoInsert);
  c->installEventFilter(this);
  c->lineEdit()->installEventFilter(this);
  connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, caja](const QString& q) {
    editor_.CambiarCaja(caja, Win1252DeQString(q));
    Despues();
  });
  // activated comes from a choice of the operator, not from setCurrentIndex. Three boxes are built
  // as combos, port, speed and layout, so the last branch is the layout's.
  connect(c, &QComboBox::activated, this, [this, c, caja](int i) {
    const std::string texto = Win1252DeQString(c->itemText(i));
    if (caja == Caja::Puerto) editor_.ElegirPuerto(texto);
    else if (caja == Caja::Velocidad) editor_.ElegirVelocidad(texto);
    else editor_.ElegirFormato(texto);
    Despues();
  });
  cajas_[caja] = c;
  return c;
}

// The index `i` is the editor's number for the box, its place in `filtro_` and the end of its
// object name, which the caption rows use too. Refrescar sets the box of each index below
// kCasillasOpciones without a null test, so one of the pages has to create it.
QCheckBox* VentanaConfig::NuevaCasilla(QWidget* padre, int i) {
  auto* c = new QCheckBox(padre);
  c->setObjectName(QStringLiteral("filtro_%1").arg(i));
  c->installEventFilter(this);
  // clicked is not sent for setChecked, so repainting the boxes does not mark the settings as
  // changed by the operator.
  connect(c, &QCheckBox::clicked, this, [this, i](bool marcada) {
    editor_.MarcarCasilla(i, marcada);
    Despues();
  });
  filtro_[static_cast<size_t>(i)] = c;
  return c;
}

// The page is made without a parent; addTab in Armar takes ownership of it. The same goes for the
// other page builders.
QWidget* VentanaConfig::ArmarEquipos() {
  auto* pagina = new QWidget;
  auto* equipo = new QGroupBox(pagina);
  equipo->setObjectName(QStringLiteral("FREquipo"));
  auto* ge = new QGridLayout(equipo);
  auto* l1 = new QLabel(equipo);
  l1->setObjectName(QStringLiteral("Label1"));
  auto* serie = NuevaCaja(equipo, Caja::Serie, "CfSerie");
  serie->setMaxLength(5);
  serie->setAlignment(Qt::AlignCenter);
  serie->setFixedWidth(Px(1000));
  auto* l2 = new QLabel(equipo);
  l2->setObjectName(QStringLiteral("Label2"));
  auto* ubicacion = NuevaCaja(equipo, Caja::Ubicacion, "CFUbicacion");
  ubicacion->setMinimumWidth(Px(3600));
  ge->addWidget(l1, 0, 0);
  ge->addWidget(serie, 0, 1, Qt::AlignLeft);
  ge->addWidget(l2, 1, 0);
  ge->addWidget(ubicacion, 1, 1);
  ge->addWidget(NuevaCasilla(equipo, kCasillaComedor), 2, 1);
  // The type is written at identification; its combo stays hidden.
  auto* etiquetaTipo = new QLabel(equipo);
  etiquetaTipo->setObjectName(QStringLiteral("LabelTipo"));
  // The order of the items is a contract with the editor: the index chosen goes to ElegirTipo, and
  // Refrescar selects the index that Tipo() returns.
  cTipo_ = new QComboBox(equipo);
  cTipo_->setObjectName(QStringLiteral("CTipo"));
  cTipo_->addItems({QStringLiteral("ZEZIR"), QStringLiteral("MH")});
  connect(cTipo_, &QComboBox::activated, this, [this](int i) {
    editor_.ElegirTipo(i);
    Despues();
  });
  ge->addWidget(etiquetaTipo, 3, 0);
  ge->addWidget(cTipo_, 3, 1, Qt::AlignLeft);
  etiquetaTipo->hide();
  cTipo_->hide();

  auto* conexion = new QGroupBox(pagina);
  conexion->setObjectName(QStringLiteral("FRConexion"));
  auto* gc = new QGridLayout(conexion);
  auto* l3 = new QLabel(conexion);
  l3->setObjectName(QStringLiteral("Label3"));
  auto* puerto = NuevoCombo(conexion, Caja::Puerto, "CFPuerto");
  for (const auto& p : PuertosOfrecidos()) puerto->addItem(QStringDeWin1252(p));
  auto* l4 = new QLabel(conexion);
  l4->setObjectName(QStringLiteral("Label4"));
  auto* velocidad = NuevoCombo(conexion, Caja::Velocidad, "CFVelocidad");
  for (const auto& v : VelocidadesOfrecidas(ctx_.Textos())) velocidad->addItem(QStringDeWin1252(v));
  // This label and the EditModem button have no row in FilasTitulosConfig, because their wording
  // depends on the clock being edited: Refrescar writes it from the slot the editor names.
  label5_ = new QLabel(conexion);
  label5_->setObjectName(QStringLiteral("Label5"));
  auto* telefono = NuevaCaja(conexion, Caja::Telefono, "CFTelefono");
  auto* editModem = NuevoBoton(conexion, "EditModem");
  connect(editModem, &QPushButton::clicked, this, &VentanaConfig::EditModem_Click);
  gc->addWidget(l3, 0, 0);
  gc->addWidget(puerto, 0, 1);
  gc->addWidget(l4, 1, 0);
  gc->addWidget(velocidad, 1, 1);
  gc->addWidget(label5_, 2, 0, 1, 2);
  gc->addWidget(telefono, 3, 0, 1, 2);
  gc->addWidget(editModem, 4, 0, 1, 2);

  auto* conecte = NuevoBoton(pagina, "Conecte");
  // The callback is read at the click, not when the button is connected, because `acciones_` is
  // still empty while the constructor builds the pages.
  connect(conecte, &QPushButton::clicked, this, [this] { Accionar(acciones_.Conecte); });

  auto* v = new QVBoxLayout(pagina);
  v->addWidget(equipo);
  auto* fila = new QHBoxLayout;
  fila->addWidget(conexion);
  fila->addWidget(conecte, 0, Qt::AlignBottom);
  v->addLayout(fila);
  v->addStretch();
  return pagina;
}

QWidget* VentanaConfig::ArmarArchivos() {
  auto* pagina = new QWidget;
  auto* v = new QVBoxLayout(pagina);
  // Builds one file group: the path box over columns 0 to 2 of row 0 and the browse button in
  // column 3. It returns the grid so the caller can fill row 1; parentWidget() of that grid is the
  // group box. The click handler captures `caja` by value, since the locals of this function are
  // gone by then.
  auto marco = [&](const char* nombre, Caja caja, const char* nombreCaja, const char* examinar) {
    auto* g = new QGroupBox(pagina);
    g->setObjectName(QString::fromLatin1(nombre));
    auto* grid = new QGridLayout(g);
    auto* caja_ = NuevaCaja(g, caja, nombreCaja);
    caja_->setMinimumWidth(Px(3600));
    auto* ex = NuevoBoton(g, examinar);
    connect(ex, &QPushButton::clicked, this, [this, caja] {
      editor_.Examinar(caja);
      Despues();
    });
    grid->addWidget(caja_, 0, 0, 1, 3);
    grid->addWidget(ex, 0, 3);
    v->addWidget(g);
    return grid;
  };
  auto* reg = marco("FRRegisfile", Caja::Registraciones, "CFRegisFile", "ExamReg");
  auto* editSep = NuevoBoton(reg->parentWidget(), "EditSep");
  // The action gets the serial as it stands in the box, including edits not yet applied.
  connect(editSep, &QPushButton::clicked, this, [this] {
    if (acciones_.EditSep) acciones_.EditSep(Win1252DeQString(CajaTexto(Caja::Serie)->text()));
  });
  reg->addWidget(editSep, 1, 0, 1, 2, Qt::AlignLeft);
  // Box 16 is kept hidden but must exist, because Refrescar sets the state of its index too.
  auto* mail = NuevaCasilla(reg->parentWidget(), 16);
  mail->hide();
  reg->addWidget(mail, 1, 2);

  auto* exc = marco("FRExcepfile", Caja::Excepciones, "CFExcepFile", "ExamExc");
  exc->addWidget(NuevaCasilla(exc->parentWidget(), 8), 1, 0);
  auto* excAhora = NuevoBoton(exc->parentWidget(), "ExcepcionesAhora");
  auto* excEditar = NuevoBoton(exc->parentWidget(), "EditExcepciones");
  exc->addWidget(excAhora, 1, 1);
  exc->addWidget(excEditar, 1, 2);
  connect(excAhora, &QPushButton::clicked, this, [this] { Accionar(acciones_.ExcepcionesAhora); });
  // The file editor is opened with the path held by the editor at the moment of the click, not
  // with the last one saved. The events button does the same.
  connect(excEditar, &QPushButton::clicked, this, [this] {
    if (acciones_.EditExcepciones) acciones_.EditExcepciones(editor_.Texto(Caja::Excepciones));
  });

  auto* evn = marco("FREventfile", Caja::Eventos, "CFEventFile", "ExamEvn");
  evn->addWidget(NuevaCasilla(evn->parentWidget(), 9), 1, 0);
  auto* evnAhora = NuevoBoton(evn->parentWidget(), "EventosAhora");
  auto* evnEditar = NuevoBoton(evn->parentWidget(), "EditEventos");
  evn->addWidget(evnAhora, 1, 1);
  evn->addWidget(evnEditar, 1, 2);
  connect(evnAhora, &QPushButton::clicked, this, [this] { Accionar(acciones_.EventosAhora); });
  connect(evnEditar, &QPushButton::clicked, this, [this] {
    if (acciones_.EditEventos) acciones_.EditEventos(editor_.Texto(Caja::Eventos));
  });
  v->addStretch();
  return pagina;
}

QWidget* VentanaConfig::ArmarOtros() {
  auto* pagina = new QWidget;
  auto* v = new QVBoxLayout(pagina);
  // Builds one line made of label, short number box, label and send button. The action is passed
  // as a pointer to member so that the button looks it up in `acciones_` at the click, after
  // MenuRegistradores has filled it; a copy taken here would stay empty.
  auto numero = [&](const char* marco, const char* antes, Caja caja, const char* nombreCaja, const char* despues,
                    const char* enviar, AccionesConfig::Accion AccionesConfig::*accion) {
    auto* g = new QGroupBox(pagina);
    g->setObjectName(QString::fromLatin1(marco));
    auto* h = new QHBoxLayout(g);
    auto* a = new QLabel(g);
    a->setObjectName(QString::fromLatin1(antes));
    auto* c = NuevaCaja(g, caja, nombreCaja);
    c->setAlignment(Qt::AlignCenter);
    c->setFixedWidth(Px(600));
    auto* d = new QLabel(g);
    d->setObjectName(QString::fromLatin1(despues));
    auto* b = NuevoBoton(g, enviar);
    connect(b, &QPushButton::clicked, this, [this, accion] { Accionar(acciones_.*accion); });
    h->addWidget(a);
    h->addWidget(c);
    h->addWidget(d);
    h->addStretch();
    h->addWidget(b);
    v->addWidget(g);
  };
  numero("FRCacheo", "Label6", Caja::Cacheo, "CFCacheo", "Label6b", "EnviarCacheo", &AccionesConfig::EnviarCacheo);
  numero("FRTmef", "Label8", Caja::Tmef, "CFTmef", "Label7", "EnviarTmef", &AccionesConfig::EnviarTmef);

  auto* otros = new QGroupBox(pagina);
  otros->setObjectName(QStringLiteral("FROtros"));
  auto* go = new QGridLayout(otros);
  go->addWidget(NuevaCasilla(otros, kCasillaPonerEnHora), 0, 0, 1, 2);
  go->addWidget(NuevaCasilla(otros, 14), 1, 0, 1, 2);
  go->addWidget(NuevaCasilla(otros, 15), 2, 0, 1, 2);
  auto* clear = NuevoBoton(otros, "ClearMsg");
  connect(clear, &QPushButton::clicked, this, [this] { Accionar(acciones_.ClearMsg); });
  go->addWidget(clear, 3, 1, Qt::AlignRight);
  for (int i : {kCasillaPonerEnHora, 14, 15}) filtro_[static_cast<size_t>(i)]->setStyleSheet(QString());
  v->addWidget(otros);

  auto* hora = new QGroupBox(pagina);
  hora->setObjectName(QStringLiteral("FrPoneHora"));
  auto* gh = new QHBoxLayout(hora);
  // It has no caption row: Timer1_Timer writes its text from the HoraReloj callback.
  lbPonerEnHora_ = new QLabel(hora);
  lbPonerEnHora_->setObjectName(QStringLiteral("LbPonerEnHora"));
  lbPonerEnHora_->setMinimumWidth(Px(2400));
  auto* poner = NuevoBoton(hora, "PonerEnHora");
  connect(poner, &QPushButton::clicked, this, [this] { Accionar(acciones_.PonerEnHora); });
  gh->addWidget(lbPonerEnHora_);
  gh->addStretch();
  gh->addWidget(poner);
  v->addWidget(hora);
  v->addStretch();
  return pagina;
}

QWidget* VentanaConfig::ArmarFormato() {
  auto* pagina = new QWidget;
  auto* v = new QVBoxLayout(pagina);
  auto* g = new QGroupBox(pagina);
  g->setObjectName(QStringLiteral("FRFormato"));
  auto* grid = new QGridLayout(g);
  auto* formato = NuevoCombo(g, Caja::Formato, "CFFormatoReg");
  formato->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // The box keeps its width whatever the layouts it lists (a combo sized
  // to its contents would widen the window the first time its tab shows);
  // its list opens as wide as the longest layout.
  formato->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  formato->setMinimumWidth(Px(6000));
  auto* ver = NuevoBoton(g, "VerTraduCod");
  connect(ver, &QPushButton::clicked, this, [this] { Accionar(acciones_.VerTraduCod); });
  auto* explicacion = new QLabel(g);
  explicacion->setObjectName(QStringLiteral("LabelFormatoRegistro"));
  explicacion->setWordWrap(true);
  grid->addWidget(formato, 0, 0, 1, 2);
  grid->addWidget(NuevaCasilla(g, kCasillaEncriptado), 1, 0);
  grid->addWidget(ver, 1, 1, Qt::AlignRight);
  grid->addWidget(explicacion, 2, 0, 1, 2);
  // Refrescar shows or hides this frame as the editor says. The boxes 11 and 12 go with it but
  // still exist, so their state is kept up to date while they cannot be seen.
  frameComedor_ = new QGroupBox(g);
  frameComedor_->setObjectName(QStringLiteral("FrameOptComedor"));
  auto* gc = new QHBoxLayout(frameComedor_);
  gc->addWidget(NuevaCasilla(frameComedor_, 11));
  gc->addWidget(NuevaCasilla(frameComedor_, 12));
  grid->addWidget(frameComedor_, 3, 0, 1, 2);
  v->addWidget(g);
  v->addStretch();
  return pagina;
}

QWidget* VentanaConfig::ArmarFiltro() {
  auto* pagina = new QWidget;
  auto* v = new QVBoxLayout(pagina);
  auto* g = new QGroupBox(pagina);
  g->setObjectName(QStringLiteral("FRFiltro"));
  auto* gv = new QVBoxLayout(g);
  auto* expli = new QLabel(g);
  expli->setObjectName(QStringLiteral("ExpliFiltro"));
  expli->setWordWrap(true);
  gv->addWidget(expli);
  // Box 0 is where Siguiente lands when Enter is pressed in the layout, the last step of the walk
  // through the boxes.
  for (int i = 0; i <= 6; ++i) gv->addWidget(NuevaCasilla(g, i));
  v->addWidget(g);
  v->addStretch();
  return pagina;
}

QWidget* VentanaConfig::ArmarAvanzado() {
  auto* pagina = new QWidget;
  auto* v = new QVBoxLayout(pagina);
  v->addWidget(NuevaCasilla(pagina, 17));
  v->addWidget(NuevaCasilla(pagina, 18));
  auto* get = NuevoBoton(pagina, "GetParm");
  connect(get, &QPushButton::clicked, this, [this] { Accionar(acciones_.GetParm); });
  auto* send = NuevoBoton(pagina, "SendParm");
  connect(send, &QPushButton::clicked, this, [this] { Accionar(acciones_.SendParm); });
  auto* h = new QHBoxLayout;
  h->addWidget(get);
  h->addWidget(send);
  h->addStretch();
  v->addLayout(h);
  v->addStretch();
  return pagina;
}

// The panel is a child of the window outside its layouts, so it floats over the tabs and does not
// count in the window's size. EditModem_Click gives it its size and place each time it opens.
void VentanaConfig::ArmarPanelModem() {
  panelModem_ = new QFrame(this);
  panelModem_->setObjectName(QStringLiteral("PantallaEditor_0"));
  static_cast<QFrame*>(panelModem_)->setFrameShape(QFrame::Box);
  panelModem_->setAutoFillBackground(true);
  auto* v = new QVBoxLayout(panelModem_);
  auto* titulo = new QLabel(panelModem_);
  titulo->setObjectName(QStringLiteral("Label9"));
  QFont negrita = titulo->font();
  negrita.setBold(true);
  titulo->setFont(negrita);
  editorModem_ = new QPlainTextEdit(panelModem_);
  editorModem_->setObjectName(QStringLiteral("Editor"));
  editorModem_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* aplicar = NuevoBoton(panelModem_, "ModemAplicar");
  auto* aceptar = NuevoBoton(panelModem_, "ModemAceptar");
  auto* cancelar = NuevoBoton(panelModem_, "ModemCancelar");
  // textChanged is also sent when the text is filled in by code, which is why EditModem_Click
  // disables this button after loading the commands.
  connect(editorModem_, &QPlainTextEdit::textChanged, this, [aplicar] { aplicar->setEnabled(true); });
  connect(aplicar, &QPushButton::clicked, this, &VentanaConfig::ModemAplicar_Click);
  connect(aceptar, &QPushButton::clicked, this, [this] {
    ModemAplicar_Click();
    CerrarPanelModem();
  });
  connect(cancelar, &QPushButton::clicked, this, &VentanaConfig::CerrarPanelModem);
  v->addWidget(titulo);
  v->addWidget(editorModem_);
  auto* h = new QHBoxLayout;
  h->addStretch();
  h->addWidget(aplicar);
  h->addWidget(aceptar);
  h->addWidget(cancelar);
  v->addLayout(h);
  panelModem_->hide();
}

// Builds the whole window and puts it in place. The pages fill `cajas_`, `filtro_` and `botones_`,
// which Refrescar relies on, so this has to be complete before the first refresh.
void VentanaConfig::Armar() {
  auto* cual = new QGroupBox(this);
  cual->setObjectName(QStringLiteral("FrameCual"));
  auto* hc = new QHBoxLayout(cual);
  comboRel_ = new QComboBox(cual);
  comboRel_->setObjectName(QStringLiteral("ComboRel"));
  comboRel_->setMinimumWidth(Px(4800));
  hc->addWidget(comboRel_);
  hc->addStretch();
  connect(comboRel_, &QComboBox::activated, this, [this](int i) {
    editor_.Seleccionar(i);
    Despues();
  });

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  // The order of the pages is what their numbers mean: kPestanaAvanzado, PestanaDeCaja, the tab
  // field of DatosCasilla and the caption rows of SSTab1 all count from 0 in this sequence.
  tabs_->addTab(ArmarEquipos(), QString());
  tabs_->addTab(ArmarArchivos(), QString());
  tabs_->addTab(ArmarOtros(), QString());
  tabs_->addTab(ArmarFormato(), QString());
  tabs_->addTab(ArmarFiltro(), QString());
  tabs_->addTab(ArmarAvanzado(), QString());

  auto* obligatorio = new QLabel(this);
  obligatorio->setObjectName(QStringLiteral("Obligatorio"));
  // A right click here shows or hides the advanced tab.
  label12_ = new QLabel(this);
  label12_->setObjectName(QStringLiteral("Label12"));
  // The label has no text; at 96 dpi it is a blank spot of 40 by 20 pixels. Its size is fixed
  // because an empty label would leave next to nothing to click.
  label12_->setFixedSize(Px(600), Px(300));
  label12_->installEventFilter(this);
  auto* agregar = NuevoBoton(this, "Agregar");
  auto* eliminar = NuevoBoton(this, "Eliminar");
  auto* aceptar = NuevoBoton(this, "Aceptar");
  auto* cancelar = NuevoBoton(this, "Cancelar");
  auto* aplicar = NuevoBoton(this, "Aplicar");
  connect(agregar, &QPushButton::clicked, this, [this] {
    editor_.Agregar();
    Despues();
  });
  // Despues runs straight after the call, even when the confirmation is still open; once it is
  // answered, alRefrescar repaints the window again.
  connect(eliminar, &QPushButton::clicked, this, [this] {
    editor_.Eliminar();
    Despues();
  });
  connect(aplicar, &QPushButton::clicked, this, [this] {
    editor_.Aplicar();
    Despues();
  });
  // On success the flag lets closeEvent accept without asking about changes. When Aceptar returns
  // false the window stays, and Despues shows the state and goes to the box the editor points at.
  connect(aceptar, &QPushButton::clicked, this, [this] {
    if (editor_.Aceptar()) {
      cerrando_ = true;
      close();
      return;
    }
    Despues();
  });
  connect(cancelar, &QPushButton::clicked, this, [this] { Cerrar(); });

  auto* pie = new QHBoxLayout;
  pie->addWidget(obligatorio);
  pie->addWidget(label12_);
  pie->addStretch();
  for (auto* b : {agregar, eliminar, aceptar, cancelar, aplicar}) pie->addWidget(b);

  explain_ = new QLabel(this);
  explain_->setObjectName(QStringLiteral("Explain"));
  explain_->setFrameShape(QFrame::StyledPanel);
  explain_->setWordWrap(true);
  // Room for two lines of help is reserved from the start. The window follows its layout, so a
  // label growing from one line to two would make it jump as the focus moves.
  explain_->setMinimumHeight(2 * fontMetrics().height() + 6);

  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(cual);
  raiz->addWidget(tabs_);
  raiz->addLayout(pie);
  raiz->addWidget(explain_);
  // The window takes the size its layout asks for and the operator cannot change it; it adjusts by
  // itself when a part such as the FrameOptComedor group appears or goes.
  raiz->setSizeConstraint(QLayout::SetFixedSize);
  ArmarPanelModem();
}

// Gives the line edit in which a box's text lives: the control itself, or the inner one of a
// combo. Null when no control was built for that box.
QLineEdit* VentanaConfig::CajaTexto(Caja caja) const {
  auto it = cajas_.find(caja);
  if (it == cajas_.end()) return nullptr;
  if (auto* c = qobject_cast<QComboBox*>(it->second)) return c->lineEdit();
  return qobject_cast<QLineEdit*>(it->second);
}

// Null both for a box that was not built and for one that is a plain line edit, as the cast fails
// for those.
QComboBox* VentanaConfig::CajaCombo(Caja caja) const {
  auto it = cajas_.find(caja);
  return it == cajas_.end() ? nullptr : qobject_cast<QComboBox*>(it->second);
}

// The name must be spelled as in NuevoBoton. A name not found gives null, and Refrescar uses the
// result without testing it, so a renamed button has to be renamed in both places.
QPushButton* VentanaConfig::Boton(const char* nombre) const {
  auto it = botones_.find(nombre);
  return it == botones_.end() ? nullptr : it->second;
}

// Refrescar has to follow, because the title and the texts that depend on the clock are written
// there from the table of the current language.
void VentanaConfig::Traducir() {
  TraducirVentana(*this, ctx_);
  Refrescar();
}

void VentanaConfig::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::LanguageChange) Refrescar();
}

void VentanaConfig::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Opening is done once; when the editor is already active a further show event has nothing left
  // to do.
  if (editor_.Activado()) return;
  Traducir();
  editor_.Abrir();
  Refrescar();
  timer1_.start();
  // A first tick by hand, so the time label does not stay empty for the first second.
  Timer1_Timer();
  comboRel_->setFocus();
  // A message of the opening (a card list longer than its clock holds)
  // waits until the window stands at its size, over it.
  if (auto avisos = editor_.TomarAvisosApertura(); !avisos.empty()) {
    // The list is copied into the lambda because it runs after this function has returned. With
    // `this` as context the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this, avisos] {
      for (const auto& aviso : avisos) ctx_.entorno.dialogos.MsgBox(aviso);
    });
  }
}

// Copies the editor's state to the widgets, in that direction alone. The setters used here do not
// send textEdited, clicked or activated, the signals the edit handlers listen to, so a refresh
// cannot set off another change. It can be called at any time once Armar has run.
void VentanaConfig::Refrescar() {
  const TablaTextos& t = ctx_.Textos();
  if (editor_.Activado()) setWindowTitle(QStringDeWin1252(editor_.Titulo()));

  const auto& selector = editor_.Selector();
  // The selector is compared item by item and refilled just when the number of entries or a text
  // differs, for instance after a location is retyped; refilling at each keystroke would drop the
  // selection each time.
  bool mismo = comboRel_->count() == static_cast<int>(selector.size());
  for (int i = 0; mismo && i < comboRel_->count(); ++i)
    mismo = comboRel_->itemText(i) == QStringDeWin1252(selector[static_cast<size_t>(i)]);
  if (!mismo) {
    comboRel_->clear();
    for (const auto& s : selector) comboRel_->addItem(QStringDeWin1252(s));
  }
  // An index beyond the end of the list is ignored; -1 passes the test and leaves no entry
  // selected.
  if (editor_.IndiceSelector() != comboRel_->currentIndex() && editor_.IndiceSelector() < comboRel_->count())
    comboRel_->setCurrentIndex(editor_.IndiceSelector());

  auto* formatos = CajaCombo(Caja::Formato);
  if (formatos->count() != static_cast<int>(editor_.Formatos().size())) {
    // clear() and the first addItem alter the text of an editable combo, so what was in the box is
    // kept and put back after the refill.
    const QString texto = formatos->currentText();
    formatos->clear();
    for (const auto& f : editor_.Formatos()) formatos->addItem(QStringDeWin1252(f));
    formatos->setEditText(texto);
    // Width of the widest entry, plus the frame on both sides, plus a scroll bar that may cover
    // the right edge.
    formatos->view()->setMinimumWidth(formatos->view()->sizeHintForColumn(0) + 2 * formatos->view()->frameWidth() +
                                      style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  }
  // CajaTexto is used without a null test, so a new Caja below kCantidadCajas needs its control in
  // one of the pages.
  for (int i = 0; i < kCantidadCajas; ++i) {
    const Caja c = static_cast<Caja>(i);
    Poner(CajaTexto(c), editor_.Texto(c));
  }
  for (int i = 0; i < kCasillasOpciones; ++i) Filtro(i)->setChecked(editor_.Casilla(i));
  cTipo_->setCurrentIndex(editor_.Tipo());
  frameComedor_->setVisible(editor_.MarcoComedorVisible());
  CajaCombo(Caja::Velocidad)->setEnabled(editor_.VelocidadHabilitada());
  // Slot 0 means the editor names no text, and the label keeps the one it has. The button below
  // follows the same rule.
  if (editor_.EtiquetaTelefono() != 0) label5_->setText(TextoVisible(t[editor_.EtiquetaTelefono()]));
  auto* editModem = Boton("EditModem");
  if (editor_.TituloEditModem() != 0) editModem->setText(TextoVisible(t[editor_.TituloEditModem()]));
  const bool esModulo = editor_.TituloEditModem() == t::InicializarModulo;
  // EditModem_Click acts on two titles, so the button is live for those alone: with
  // InicializarModulo it also needs its callback, with EditarComandosModem the editor's consent is
  // enough, and with UsuarioYClave it stays off.
  editModem->setEnabled(editor_.EditModemHabilitado() &&
                        (!esModulo || static_cast<bool>(acciones_.InicializarModulo)) &&
                        editor_.TituloEditModem() != t::UsuarioYClave);
  // From here on a button whose callback was not supplied is greyed out, whatever the editor says.
  // Callbacks set after the window is shown would take effect at the next refresh.
  Boton("Conecte")->setEnabled(editor_.ConecteHabilitado() && static_cast<bool>(acciones_.Conecte));
  Boton("EditSep")->setVisible(editor_.EditSepVisible());
  Boton("EditSep")->setEnabled(static_cast<bool>(acciones_.EditSep));
  Boton("ExcepcionesAhora")->setEnabled(editor_.ExcepcionesHabilitadas() && acciones_.ExcepcionesAhora);
  Boton("EditExcepciones")->setEnabled(editor_.ExcepcionesHabilitadas() && acciones_.EditExcepciones);
  Boton("EventosAhora")->setEnabled(editor_.EventosHabilitados() && acciones_.EventosAhora);
  Boton("EditEventos")->setEnabled(editor_.EventosHabilitados() && acciones_.EditEventos);
  Boton("EnviarCacheo")->setEnabled(static_cast<bool>(acciones_.EnviarCacheo));
  Boton("EnviarTmef")->setEnabled(static_cast<bool>(acciones_.EnviarTmef));
  Boton("ClearMsg")->setEnabled(static_cast<bool>(acciones_.ClearMsg));
  Boton("PonerEnHora")->setEnabled(static_cast<bool>(acciones_.PonerEnHora));
  Boton("GetParm")->setEnabled(static_cast<bool>(acciones_.GetParm));
  Boton("SendParm")->setEnabled(static_cast<bool>(acciones_.SendParm));
  Boton("VerTraduCod")->setEnabled(static_cast<bool>(acciones_.VerTraduCod));
  Boton("Aplicar")->setEnabled(editor_.AplicarHabilitado());
}

// To be called after each operation on the editor. The repaint comes first so that a box it
// enables, such as the speed, can already take the focus. Moving the focus out of a text box makes
// eventFilter call SalirDeCaja and this method again, so it must bear being entered twice.
void VentanaConfig::Despues() {
  Refrescar();
  const Caja c = editor_.TomarFoco();
  if (c != Caja::Ninguna) Foco(c);
}

void VentanaConfig::Foco(Caja caja) {
  auto it = cajas_.find(caja);
  if (it == cajas_.end()) return;
  // The page is brought up first, because a control on a hidden page cannot take the focus.
  tabs_->setCurrentIndex(PestanaDeCaja(caja));
  it->second->setFocus();
}

void VentanaConfig::AlEntrar(Caja caja) {
  tabs_->setCurrentIndex(PestanaDeCaja(caja));
  const int ayuda = AyudaDeCaja(caja, editor_.Texto(Caja::Puerto) == "IP");
  explain_->setText(TextoVisible(ctx_.Textos()[ayuda]));
  // Selecting waits for the next turn of the event loop: with a click, the mouse press is handled
  // after the focus arrives and would clear the selection. The line edit as context cancels the
  // call if it is destroyed.
  if (QLineEdit* e = CajaTexto(caja)) QTimer::singleShot(0, e, [e] { e->selectAll(); });
}

// Moves on from a box when Enter is pressed. With "IP" in the port box the step from the port goes
// to the telephone box, with another text to the speed; the comparison is exact.
void VentanaConfig::Siguiente(Caja caja) {
  if (caja == Caja::Formato) {
    tabs_->setCurrentIndex(DatosCasilla(0).pestana);
    Filtro(0)->setFocus();
    return;
  }
  // The location and the speed run the speed box's handler first.
  if (caja == Caja::Ubicacion || caja == Caja::Velocidad) {
    // The box is given its own text: nothing typed changes, but the editor runs what a change of
    // speed sets off. The repaint shows the outcome before the focus moves.
    editor_.CambiarCaja(Caja::Velocidad, editor_.Texto(Caja::Velocidad));
    Refrescar();
  }
  Foco(SiguienteCaja(caja, editor_.Texto(Caja::Puerto) == "IP"));
}

// One filter for Label12, the check boxes and the text boxes. It returns true just for the keys it
// has used up, Enter and the layout's F1; the other events go on to the control, which needs them
// to work normally.
bool VentanaConfig::eventFilter(QObject* objeto, QEvent* e) {
  if (objeto == label12_ && e->type() == QEvent::MouseButtonPress) {
    if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton)
      tabs_->setTabVisible(kPestanaAvanzado, !tabs_->isTabVisible(kPestanaAvanzado));
    return false;
  }
  for (int i = 0; i < kCasillasOpciones; ++i) {
    // Reaching a check box with the keyboard brings its page forward and shows its help. A box
    // with help number 0 is passed over and leaves the previous help on screen.
    if (objeto == filtro_[static_cast<size_t>(i)] && e->type() == QEvent::FocusIn && DatosCasilla(i).ayuda != 0) {
      tabs_->setCurrentIndex(DatosCasilla(i).pestana);
      explain_->setText(TextoVisible(ctx_.Textos()[DatosCasilla(i).ayuda]));
      return false;
    }
  }
  for (const auto& [caja, control] : cajas_) {
    auto* combo = qobject_cast<QComboBox*>(control);
    if (objeto != control && !(combo != nullptr && objeto == combo->lineEdit())) continue;
    if (objeto == control && combo != nullptr && e->type() != QEvent::KeyPress) continue;
    switch (e->type()) {
      case QEvent::FocusIn:
        AlEntrar(caja);
        break;
      case QEvent::FocusOut:
        // Opening a popup such as a context menu takes the focus for a moment, but the operator
        // has not left the box, so its leaving check does not run. A switch to another window has
        // a different reason and does count as leaving.
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason) break;
        editor_.SalirDeCaja(caja);
        Despues();
        break;
      case QEvent::KeyPress: {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Return is the main key and Enter the one of the number pad. Returning true keeps the key
        // from the control and from the dialog.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
          Siguiente(caja);
          return true;
        }
        // F1 has a meaning of its own in the layout box; in the other boxes it is passed on.
        if (tecla == Qt::Key_F1 && caja == Caja::Formato) {
          editor_.F1Formato();
          Despues();
          return true;
        }
        break;
      }
      default:
        break;
    }
    return false;
  }
  return QDialog::eventFilter(objeto, e);
}

// Runs a callback that may take long while events are still handled. `ocupado_` makes closeEvent
// refuse a close during that time, so the window still exists when the callback returns.
void VentanaConfig::Accionar(const AccionesConfig::Accion& accion) {
  // An action keeps the windows alive while it waits for the clock: a
  // second click meanwhile is not a second action.
  if (!accion || ocupado_) return;
  ocupado_ = true;
  accion();
  ocupado_ = false;
  Despues();
  // What an answer asked for while this action ran goes now, in turn.
  if (!alQuedarLibre_.empty()) {
    // Copied before erase, which destroys the element, while Accionar takes its argument by
    // reference. Each run starts the next one at its end: with A and B waiting, A runs, and its
    // own call then finds B, so the order of arrival is kept.
    const AccionesConfig::Accion siguiente = alQuedarLibre_.front();
    alQuedarLibre_.erase(alQuedarLibre_.begin());
    Accionar(siguiente);
  }
}

// Runs the action now, or queues it behind the running one instead of dropping it as Accionar
// would. Empty actions are turned away here: one in the queue would make Accionar return early and
// leave those behind it waiting.
void VentanaConfig::AccionarAlQuedarLibre(AccionesConfig::Accion accion) {
  if (!accion) return;
  if (ocupado_) {
    alQuedarLibre_.push_back(std::move(accion));
    return;
  }
  Accionar(accion);
}

void VentanaConfig::EditModem_Click() {
  const int titulo = editor_.TituloEditModem();
  if (titulo == t::InicializarModulo) {
    // Called directly and not through Accionar, so the window does not count as busy while it
    // runs.
    if (acciones_.InicializarModulo) acciones_.InicializarModulo();
    return;
  }
  if (titulo != t::EditarComandosModem) return;
  editorModem_->setPlainText(TextoVisible(TextoComandosModem(ctx_.shell.ajustes.ComandosModem)));
  // Over the tabs, where the form puts it; never beyond the window.
  panelModem_->resize(std::min(Px(5400), width() - 16), std::min(Px(3600), height() - 16));
  // At 96 dpi the panel is at most 360 by 240 and its left edge at most 174 / 2 = 87. In a window
  // 400 wide the left edge is min(87, 400 - 360 - 8) = 32, which keeps 8 pixels free on the right.
  panelModem_->move(std::min(Px(2610) / 2, width() - panelModem_->width() - 8), Px(720));
  panelModem_->show();
  panelModem_->raise();
  // Filling the text has just enabled the button through textChanged; it is turned off again
  // because nothing has been edited yet.
  Boton("ModemAplicar")->setEnabled(false);
  editorModem_->setFocus();
}

void VentanaConfig::ModemAplicar_Click() {
  std::string texto = Win1252DeQString(editorModem_->toPlainText());
  // The box breaks lines with LF; the commands are cut at CR LF.
  std::string conCr;
  // "A\nB" becomes "A\r\nB", which ComandosDeTexto then cuts into two commands.
  for (char c : texto) {
    if (c == '\n') conCr += '\r';
    conCr += c;
  }
  auto comandos = ComandosDeTexto(conCr);
  // No value means more commands than the table holds. Nothing has been stored at this point, so
  // the saved commands stay as they were and the text can be shortened.
  if (!comandos) {
    ctx_.entorno.dialogos.MsgBox(
        t::TextoPropio(t::Propio::DemasiadosComandos, ctx_.Idioma()));
    return;
  }
  // The commands go into the shell's settings first and are then written to the file. If writing
  // fails the operator is told why, and the new commands remain in memory.
  FijarComandosModem(ctx_.shell.ajustes.ComandosModem, *comandos);
  const ResultadoGuardado g = SaveParametrosIni(ctx_.shell, ctx_.entorno);
  if (!g.ok) ctx_.entorno.dialogos.MsgBox(g.motivo, Botones::Ok, "", Icono::Error);
  // The focus leaves the apply button before it is disabled; otherwise Qt would pick the next
  // control by itself.
  Boton("ModemAceptar")->setFocus();
  Boton("ModemAplicar")->setEnabled(false);
}

void VentanaConfig::CerrarPanelModem() {
  // The focus is moved before the panel is hidden. If the focused control vanished, Qt would pass
  // the focus on, perhaps to a box whose entry handler switches the tab.
  Boton("EditModem")->setFocus();
  panelModem_->hide();
}

void VentanaConfig::Timer1_Timer() {
  // A value, even with an empty list of messages, means that the check altered something to be
  // shown, so the repaint follows; without a value the widgets are left alone.
  if (const auto avisos = editor_.RevisarGuardada()) {
    // Over this window, whatever window is worked in as the timer ticks:
    // they are about the edits held here.
    for (const Mensaje& aviso : *avisos) ctx_.entorno.dialogos.AvisoSobre(this, aviso);
    Refrescar();
  }
  if (acciones_.HoraReloj) lbPonerEnHora_->setText(QStringDeWin1252(acciones_.HoraReloj()));
}

// The way out for Cancel and Escape. The order counts: first a running exchange, then the child
// windows, and last the editor's own changes. While busy it just asks for the cancellation; the
// close is not remembered and has to be asked for again.
void VentanaConfig::Cerrar() {
  if (ocupado_) {
    cancelacion_.Pedir();
    return;
  }
  // The windows opened from this one (the separation editor, the punch-code
  // translation, the module programmer) go with it: each asks about its own
  // changes first, and one the operator keeps keeps this window too.
  if (!CerrarVentanasHijas(*this)) return;
  switch (editor_.PedirCierre()) {
    case EditorConfig::FinCierre::Cerrar:
      // Set before close() because closeEvent would otherwise call PedirCierre again and repeat a
      // question already answered.
      cerrando_ = true;
      close();
      return;
    case EditorConfig::FinCierre::Quedar:
      Despues();
      return;
    case EditorConfig::FinCierre::Preguntando:
      return;
  }
}

// Escape reaches a QDialog as reject(); sent through Cerrar, it meets the same questions as
// Cancel.
void VentanaConfig::reject() { Cerrar(); }

// Handles the title bar's close button and the close() calls of this class. It follows the steps
// of Cerrar, but answers through the event: ignoring it keeps the window, accepting it leads to
// its deletion.
void VentanaConfig::closeEvent(QCloseEvent* e) {
  // Closed while it talks to a clock, the window asks the exchange to stop
  // and stays until it has.
  if (ocupado_) {
    cancelacion_.Pedir();
    e->ignore();
    return;
  }
  if (!CerrarVentanasHijas(*this)) {
    e->ignore();
    return;
  }
  // Either the decision has been taken already, or the window was not opened and holds no edits to
  // ask about. The timer is stopped since deletion comes a little later and a tick could still
  // arrive in between.
  if (cerrando_ || !editor_.Activado()) {
    timer1_.stop();
    e->accept();
    return;
  }
  switch (editor_.PedirCierre()) {
    case EditorConfig::FinCierre::Cerrar:
      timer1_.stop();
      e->accept();
      return;
    case EditorConfig::FinCierre::Quedar:
      Despues();
      e->ignore();
      return;
    case EditorConfig::FinCierre::Preguntando:
      // Its answer closes the window (alCerrar).
      e->ignore();
      return;
  }
}

// Opens the clock settings, or brings forward the window already open; in that case `acciones` is
// not called and the window keeps the callbacks it has. The pointer returned is valid until that
// window closes, because it deletes itself.
VentanaConfig* MenuRegistradores(ContextoConfigUi& contexto,
                                 const std::function<AccionesConfig(VentanaConfig&)>& acciones) {
  contexto.shell.OperacionActual = kOperacionEditarConfiguracion;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // A window that has been closed but not yet deleted can still be in the list; the visibility
    // test passes over it.
    if (auto* v = qobject_cast<VentanaConfig*>(w); v && v->isVisible()) {
      v->raise();
      v->activateWindow();
      return v;
    }
  }
  auto* ventana = new VentanaConfig(contexto, {}, contexto.Padre());
  // The callbacks need a reference to the window, so they can be made just after it exists. They
  // are set before show(), whose showEvent refreshes the buttons by which of them are present.
  if (acciones) ventana->Acciones() = acciones(*ventana);
  ventana->show();
  ventana->raise();
  ventana->activateWindow();
  return ventana;
}

}  // namespace vw
