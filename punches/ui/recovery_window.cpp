/*
 * Lets the user gather one clock's punches between two dates out of the history, look at them, and
 * save them to that clock's registrations file. The steps hand the punches on through the file
 * Recupera.tmp: the gathering fills it, the viewer reads it and the saving leaves from it.
 * MenuRecuperar builds the window, whose constructor ends in Cargar, and shows it only if Cargar
 * got to its end; the first show then queues PrimeraActivacion. Recuperar notes the clock's index
 * and serial, and Salvar goes by these rather than by the row selected at that moment.
 */
#include "punches/ui/recovery_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <optional>
#include <filesystem>
#include <system_error>

#include "app/ui/captions.h"
#include "app/ui/progress_bar.h"
#include "app/ui/wait_cursor.h"
#include "core/waits.h"
#include "config/clocks_file.h"
#include "platform/qt/qt_text.h"
#include "platform/text_file.h"

namespace vw {
namespace {

// Slots of the text table: captions, message boxes, and the lines of the status label at the foot
// of the window.
constexpr int kTextoOperacionCarga = 113;  // "CL"
constexpr int kTextoTitulo = 1229;
constexpr int kTextoDesde = 163;
constexpr int kTextoHasta = 164;
constexpr int kTextoRecuperar = 1230;
constexpr int kTextoSalir = 395;
constexpr int kTextoSinConfiguracion = 12;
constexpr int kTextoSinHistorico = 1234;
constexpr int kTextoElijaRegistrador = 1253;
constexpr int kTextoSinRegistradores = 1254;
constexpr int kTextoFocoLista = 1251;
constexpr int kTextoFocoDesde = 1228;
constexpr int kTextoFocoHasta = 1233;
constexpr int kTextoFocoRecuperar = 1250;
constexpr int kTextoFocoSalir = 1252;
constexpr int kTextoRecuperando = 1988;
constexpr int kTextoRecuperadas = 1087;
constexpr int kTextoNingunaRecuperada = 1987;
constexpr int kTextoGuardando = 1989;
constexpr const char* kOperacionRecuperar = "ENTREC";
// How long the notice that there are no clocks stays readable before the window closes itself.
constexpr double kSegundosSinRegistradores = 3;

// Texts of this window that the text table has no slot for.
enum TextoFijo { kGuardarFallo, kGuardarQueda, kLecturaFallo, kEscrituraFallo, kRelojFalta };
// Rows follow the order of TextoFijo, columns the language index that the member Fijo uses. The
// bytes are Windows-1252. A literal is split after \xF5 because the "e" that follows is a hex
// digit and would be read as part of the escape. The first two rows are the halves of one message,
// with the reason of the failure between them.
const std::array<std::array<const char*, 3>, 5> kFijos{{
    {"No se pudieron guardar las fichadas recuperadas: ",
     "N\xE3o foi poss\xEDvel gravar as marca\xE7\xF5" "es recuperadas: ",
     "The recovered punches could not be saved: "},
    {". Quedan en Recupera.tmp para otro intento.", ". Ficam em Recupera.tmp para outra tentativa.",
     ". They remain in Recupera.tmp for another attempt."},
    {"No se pudo leer el archivo hist\xF3rico", "N\xE3o foi poss\xEDvel ler o arquivo hist\xF3rico",
     "The history file could not be read"},
    {"No se pudo escribir Recupera.tmp", "N\xE3o foi poss\xEDvel gravar Recupera.tmp",
     "Recupera.tmp could not be written"},
    {"El registrador de la recuperaci\xF3n ya no est\xE1 configurado",
     "O registrador da recupera\xE7\xE3o n\xE3o est\xE1 mais configurado",
     "The clock of the recovery is no longer configured"},
}};

// The seconds are dropped, as the date fields show and edit minutes only.
QDateTime QtDeFechaHora(const FechaHora& f) {
  return QDateTime(QDate(f.anio, f.mes, f.dia), QTime(f.hora, f.minuto));
}

// Seconds are 0, so an end set to 12:30 is handed on as 12:30:00.
FechaHora FechaHoraDeQt(const QDateTime& q) {
  return FechaHora{q.date().year(), q.date().month(), q.date().day(), q.time().hour(), q.time().minute(), 0};
}

}  // namespace

// The names repeat the object names the constructor gives the widgets, so a renamed widget needs
// its row renamed too. The last two captions bring their three languages with them instead of a
// slot number.
std::vector<FilaTitulo> FilasTitulosRecupera() {
  return {
      Titulo("", kTextoTitulo),
      Titulo("LDesde", kTextoDesde),
      Titulo("LHasta", kTextoHasta),
      Titulo("recuperar", kTextoRecuperar),
      Titulo("Salir", kTextoSalir),
      Titulo("VerArchivo", {vw::Fijo("Ver archivo", "Ver arquivo", "View file")}),
      Titulo("Salvar", {vw::Fijo("Salvar archivo", "Salvar arquivo", "Save file")}),
  };
}

// Rows already registered under this window's name are kept, so opening the window again does not
// register them twice.
void RegistrarTitulosRecupera(RegistroTitulos& registro) {
  if (registro.Filas(kVentanaRecupera).empty()) registro.Registrar(kVentanaRecupera, FilasTitulosRecupera());
}

VentanaRecupera::VentanaRecupera(ContextoFichadasUi& contexto, ServiciosRecupera& servicios, QWidget* padre)
    : QDialog(padre), ctx_(contexto), servicios_(servicios) {
  setObjectName(kVentanaRecupera);
  // Closing deletes the window, so no pointer to it may be kept; MenuRecuperar looks for an open
  // one among the top-level widgets instead.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  RegistrarTitulosRecupera(ctx_.titulos);

  relist_ = new QListWidget(this);
  relist_->setObjectName(QStringLiteral("Relist"));
  relist_->setSelectionMode(QAbstractItemView::SingleSelection);
  relist_->setFixedSize(Px(3000), Px(2400));

  auto hacerFecha = [this](const char* nombre) {
    auto* f = new QDateTimeEdit(this);
    f->setObjectName(QString::fromLatin1(nombre));
    f->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    f->setCalendarPopup(true);
    return f;
  };
  lDesde_ = new QLabel(this);
  lDesde_->setObjectName(QStringLiteral("LDesde"));
  lHasta_ = new QLabel(this);
  lHasta_->setObjectName(QStringLiteral("LHasta"));
  desde_ = hacerFecha("Desde");
  hasta_ = hacerFecha("Hasta");
  // The two handlers keep Desde from passing Hasta by dragging the other bound along: with 10/06
  // to 12/06, moving Desde to 15/06 sets Hasta to 15/06 too. They do not call each other
  // endlessly, because the bounds are then equal and neither comparison holds.
  connect(desde_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& d) {
    if (d > hasta_->dateTime()) hasta_->setDateTime(d);
  });
  connect(hasta_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& h) {
    if (h < desde_->dateTime()) desde_->setDateTime(h);
  });

  auto hacerBoton = [this](const char* nombre) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(nombre));
    // Otherwise Enter pressed in a date field would click one of the dialog's buttons.
    b->setAutoDefault(false);
    return b;
  };
  recuperar_ = hacerBoton("recuperar");
  verArchivo_ = hacerBoton("VerArchivo");
  salvar_ = hacerBoton("Salvar");
  salir_ = hacerBoton("Salir");
  // Both work on the result of a gathering, so they stay hidden until one has found punches.
  verArchivo_->hide();
  salvar_->hide();
  connect(recuperar_, &QPushButton::clicked, this, &VentanaRecupera::Recuperar);
  connect(verArchivo_, &QPushButton::clicked, this, &VentanaRecupera::VerArchivo);
  connect(salvar_, &QPushButton::clicked, this, &VentanaRecupera::Salvar);
  connect(salir_, &QPushButton::clicked, this, &QDialog::close);

  panel_ = new BarraProgreso(this);
  panel_->setObjectName(QStringLiteral("Panel"));
  panel_->setRange(0, 100);
  panel_->hide();

  explain_ = new QLabel(this);
  explain_->setObjectName(QStringLiteral("Explain"));
  explain_->setFrameShape(QFrame::StyledPanel);
  explain_->setFrameShadow(QFrame::Sunken);
  explain_->setMinimumWidth(Px(6000));

  auto* derecha = new QVBoxLayout;
  derecha->addWidget(lDesde_);
  derecha->addWidget(desde_);
  derecha->addWidget(lHasta_);
  derecha->addWidget(hasta_);
  derecha->addSpacing(Px(120));
  derecha->addWidget(recuperar_);
  derecha->addWidget(verArchivo_);
  derecha->addWidget(salvar_);
  derecha->addStretch();
  derecha->addWidget(salir_);
  auto* arriba = new QHBoxLayout;
  arriba->addWidget(relist_);
  arriba->addLayout(derecha);
  auto* raiz = new QVBoxLayout(this);
  raiz->addLayout(arriba);
  raiz->addWidget(panel_);
  raiz->addWidget(explain_);
  // The window follows its layout's size hint, so it grows and shrinks as the buttons and the
  // progress bar are shown and hidden. The viewer below is in no layout; VerArchivo places it by
  // hand.
  raiz->setSizeConstraint(QLayout::SetFixedSize);

  // Over the rest of the window when shown; Esc hides it again.
  text1_ = new QPlainTextEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setReadOnly(true);
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text1_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text1_->hide();
  text1_->installEventFilter(this);

  // These are the widgets for which eventFilter changes the status line when they take the focus.
  for (QWidget* w : std::initializer_list<QWidget*>{relist_, desde_, hasta_, recuperar_, salir_})
    w->installEventFilter(this);

  // Comes last because it translates and fills the widgets made above.
  Cargar();
}

// A twip is 1/1440 inch: at 96 dpi, Px(3000) is 3000 * 96 / 1440 = 200 pixels. Fractions are cut
// off.
int VentanaRecupera::Px(int twips) const { return twips * logicalDpiX() / 1440; }

// A negative language index falls back to the first column; one past the third makes at() throw.
std::string VentanaRecupera::Fijo(int indice) const {
  const int idioma = ctx_.Idioma() < 0 ? 0 : ctx_.Idioma();
  return kFijos.at(static_cast<size_t>(indice)).at(static_cast<size_t>(idioma));
}

void VentanaRecupera::TraducirRecupera() { TraducirVentana(*this, ctx_); }

void VentanaRecupera::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::LanguageChange) TraducirRecupera();
}

// Each early return leaves cargada_ false, which tells MenuRecuperar to discard the window
// unshown.
void VentanaRecupera::Cargar() {
  TraducirRecupera();
  if (ctx_.shell.OperacionActual == ctx_.Textos()[kTextoOperacionCarga]) return;

  const FechaHora hoy = ctx_.entorno.tiempo.Ahora();
  const FechaHora ayer = SumarDias(FechaHora{hoy.anio, hoy.mes, hoy.dia, 0, 0, 0}, -1);
  // The range offered is the whole of yesterday: opened on 15/06, it runs from 14/06 00:00 to
  // 15/06 00:00.
  hasta_->setDateTime(QtDeFechaHora(FechaHora{hoy.anio, hoy.mes, hoy.dia, 0, 0, 0}));
  desde_->setDateTime(QtDeFechaHora(ayer));

  const auto& relojes = ctx_.relojes;
  const auto archivo = relojes.ArchivoConfiguracion.empty() ? ctx_.entorno.Archivo(kArchivoRelojes)
                                                            : relojes.ArchivoConfiguracion;
  // With the error code, exists() does not throw; a path that cannot be examined counts as a
  // missing file.
  std::error_code ec;
  if (!std::filesystem::exists(archivo, ec)) {
    ctx_.entorno.dialogos.MsgBox(ctx_.Textos()[kTextoSinConfiguracion]);
    return;
  }
  move(Px(2700), Px(2100));
  // The clock table counts from 1 and the list from 0, so row 0 is clock 1. Recuperar adds the 1
  // back, which holds only while the list keeps the table's order.
  for (int i = 1; i <= relojes.CantConfig; ++i)
    relist_->addItem(QStringDeWin1252(relojes.ConfiguracionArchivo[i][campo::Ubicacion]));
  // Also reached with no clocks in the table; PrimeraActivacion deals with that case.
  cargada_ = true;
}

void VentanaRecupera::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A window can get further show events, for instance when restored; those must not move the
  // selection and the focus again.
  if (activada_ || !cargada_) return;
  activada_ = true;
  // After the window is up, as its first activation did.
  QTimer::singleShot(0, this, &VentanaRecupera::PrimeraActivacion);
}

void VentanaRecupera::PrimeraActivacion() {
  setTabOrder(relist_, desde_);
  setTabOrder(desde_, hasta_);
  setTabOrder(hasta_, recuperar_);
  setTabOrder(recuperar_, salir_);
  if (relist_->count() == 0) {
    EstadoSlot(kTextoSinRegistradores);
    Esperar(ctx_.entorno.tiempo, ctx_.entorno.bomba, ctx_.espera, kSegundosSinRegistradores);
    close();
    return;
  }
  EstadoSlot(kTextoElijaRegistrador);
  // Selects a clock from the start, so Recuperar has a row to work on even if the user never
  // touches the list.
  relist_->setCurrentRow(0);
  relist_->setFocus();
}

void VentanaRecupera::closeEvent(QCloseEvent* e) {
  activada_ = false;
  // Not QDialog's own, which would go through reject() again.
  e->accept();
}

// Esc reaches a dialog as reject(); sent through close(), it ends in closeEvent just as the exit
// button does.
void VentanaRecupera::reject() { close(); }

void VentanaRecupera::Estado(const std::string& texto) { explain_->setText(TextoVisible(texto)); }

void VentanaRecupera::EstadoSlot(int slot) { Estado(ctx_.Textos()[slot]); }

bool VentanaRecupera::eventFilter(QObject* objeto, QEvent* e) {
  if (objeto == text1_ && e->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    // Returning true stops the key here; passed on, Esc could close the whole dialog instead of
    // just the viewer.
    text1_->hide();
    return true;
  }
  if (e->type() == QEvent::FocusIn) {
    if (objeto == relist_) EstadoSlot(kTextoFocoLista);
    else if (objeto == desde_) EstadoSlot(kTextoFocoDesde);
    else if (objeto == hasta_) EstadoSlot(kTextoFocoHasta);
    else if (objeto == salir_) EstadoSlot(kTextoFocoSalir);
    else if (objeto == recuperar_) {
      // Returning to this button announces a new gathering, so the buttons for the previous result
      // go away. Moving to the list or the dates leaves them.
      EstadoSlot(kTextoFocoRecuperar);
      salvar_->hide();
      verArchivo_->hide();
    }
  }
  return QDialog::eventFilter(objeto, e);
}

void VentanaRecupera::Recuperar() {
  panel_->show();
  salvar_->hide();
  verArchivo_->hide();
  const int fila = relist_->currentRow();
  auto& relojes = ctx_.relojes;
  // Covers a list with no selection, and a table that has become shorter since Cargar filled the
  // list.
  if (fila < 0 || fila >= relojes.CantConfig) return;

  // Declared outside the block so that the result outlives the wait cursor, which is gone before a
  // message box opens.
  std::optional<ResultadoRecuperacion> r;
  {
    CursorEspera cursor;
    const ConfiguracionReloj& reloj = relojes.ConfiguracionArchivo[fila + 1];
    Estado(ctx_.Textos()[kTextoRecuperando] + reloj[campo::Ubicacion]);
    relojes.RelojActual = fila + 1;
    // Kept for Salvar: the user may select another row, or the table may change, between gathering
    // and saving.
    reloj_ = fila + 1;
    serie_ = reloj[campo::NumeroSerie];
    panel_->setValue(0);
    r = RecuperarFichadas(ctx_.entorno, ctx_.shell.ajustes.DirectorioACU, serie_,
                          FechaHoraDeQt(desde_->dateTime()), FechaHoraDeQt(hasta_->dateTime()),
                          [this](int p) { panel_->setValue(p); });
  }
  auto& dialogos = ctx_.entorno.dialogos;
  switch (r->estado) {
    case EstadoRecuperacion::SinHistorico:
      dialogos.MsgBox(ctx_.Textos()[kTextoSinHistorico]);
      return;
    case EstadoRecuperacion::ErrorLectura:
    case EstadoRecuperacion::ErrorEscritura: {
      const std::string texto = Fijo(r->estado == EstadoRecuperacion::ErrorLectura ? kLecturaFallo : kEscrituraFallo);
      Estado(texto);
      dialogos.MsgBox(texto, Botones::Ok, "", Icono::Exclamacion);
      return;
    }
    // The one outcome that offers viewing and saving.
    case EstadoRecuperacion::Encontradas:
      salvar_->show();
      verArchivo_->show();
      panel_->hide();
      EstadoSlot(kTextoRecuperadas);
      return;
    case EstadoRecuperacion::NingunaEncontrada:
      EstadoSlot(kTextoNingunaRecuperada);
      return;
  }
}

void VentanaRecupera::VerArchivo() {
  const auto archivo = ctx_.entorno.Archivo(kArchivoRecupera);
  if (const auto lineas = LeerLineas(archivo)) {
    CursorEspera cursor;
    // Covers the list but leaves the right column and the status line in sight: at 96 dpi it is
    // 210 pixels wide against the list's 200, and ends 26 pixels above the bottom.
    text1_->setGeometry(0, 0, Px(3150), height() - Px(390));
    std::string texto;
    for (const auto& l : *lineas) texto += l + "\r\n";
    text1_->setPlainText(TextoVisible(texto));
    text1_->raise();
  }
  text1_->show();
  text1_->setFocus();
}

void VentanaRecupera::Salvar() {
  auto& relojes = ctx_.relojes;
  // The clock of the gathering, found again by its serial when the table
  // changed while the window was open.
  int indice = 0;
  // The noted index counts only if its row still carries the same serial. If clock 3 has moved to
  // row 2, the test fails and the search below finds it at i = 2. An empty serial can match here
  // but not in the search, where it could pick a different clock without one.
  if (TablaRelojes::IndiceValido(reloj_) && relojes.ConfiguracionArchivo[reloj_][campo::NumeroSerie] == serie_) {
    indice = reloj_;
  } else {
    for (int i = 1; i <= relojes.CantConfig && indice == 0; ++i)
      if (!serie_.empty() && relojes.ConfiguracionArchivo[i][campo::NumeroSerie] == serie_) indice = i;
  }
  // Index 0 means not found, as clocks count from 1. Nothing is written, rather than putting the
  // punches in another clock's file.
  if (indice == 0) {
    Estado(Fijo(kRelojFalta));
    ctx_.entorno.dialogos.MsgBox(Fijo(kRelojFalta), Botones::Ok, "", Icono::Exclamacion);
    return;
  }

  EstadoSlot(kTextoGuardando);
  ResultadoGuardadoRecuperadas g;
  {
    CursorEspera cursor;
    auto& ajustes = ctx_.shell.ajustes;
    const ConfiguracionReloj& reloj = relojes.ConfiguracionArchivo[indice];
    ContextoEscritor cx{ctx_.entorno,           ctx_.espera,          servicios_.escritor,
                        reloj,               ajustes.TablaCambioCodigos, ajustes.ArchivoFlagWriting,
                        servicios_.servicios};
    // The callback may be unset; Ninguno then stands in for the model.
    const Modelo ultimo = servicios_.ModeloReloj ? servicios_.ModeloReloj() : Modelo::Ninguno;
    g = GuardarRecuperadas(cx, reloj[campo::ArchivoRegistraciones],
                           ModeloDeSerie(ajustes.ModelosPorSerie, serie_, ultimo));
  }
  if (g.ok) {
    Estado("");
    return;
  }
  // The save button is still showing, so the user can try again from here.
  const std::string texto = Fijo(kGuardarFallo) + g.motivo + Fijo(kGuardarQueda);
  Estado(texto);
  ctx_.entorno.dialogos.MsgBox(texto, Botones::Ok, "", Icono::Exclamacion);
}

void MenuRecuperar(ContextoFichadasUi& contexto, ServiciosRecupera& servicios) {
  // Set before the window is built, because Cargar compares it with the loading operation and
  // gives up if they are equal.
  contexto.shell.OperacionActual = kOperacionRecuperar;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // One visible window at a time: an open one is brought forward with its dates and result
    // intact.
    if (auto* v = qobject_cast<VentanaRecupera*>(w); v && v->isVisible()) {
      v->raise();
      v->activateWindow();
      return;
    }
  }
  auto* ventana = new VentanaRecupera(contexto, servicios, contexto.Padre());
  if (!ventana->Cargada()) {
    // It was never shown or closed, so the deletion on close does not happen and it has to be
    // deleted here.
    delete ventana;
    return;
  }
  ventana->show();
  ventana->raise();
  ventana->activateWindow();
}

}  // namespace vw
