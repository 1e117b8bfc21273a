/*
 * Shows the program options on three tab pages and carries the operator's choices into the
 * settings. The constructor builds the pages, connects the clicks and captions the controls; the
 * first show event then fills them from the settings through modelo_. Most clicks change modelo_
 * first and MostrarModelo copies it back to the check boxes, so the model decides what they show.
 * The two texts stay in their controls until Aplicar takes them, passes the model to the settings
 * and saves. Every way of closing clears llenado_ and deletes the window, so the next opening
 * starts from the settings again.
 */
#include "app/ui/options_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/settings_file.h"
#include "app/ui/captions.h"
#include "app/ui/main_window.h"
#include "platform/qt/qt_text.h"

namespace vw {
namespace {

// Numbers of captions in the text table of the current language; the same numbers serve all
// languages.
constexpr int kTextoPestanaComunicacion = 2201;
constexpr int kTextoPestanaLenguaje = 1310;
constexpr int kTextoPestanaOtros = 401;
constexpr int kTextoAutoEjecucion = 1308;
constexpr int kTextoConReloj = 1309;
constexpr int kTextoTerminaSolo = 1405;
constexpr int kTextoSoloUnaCopia = 2007;
// Used twice: as the caption of the frame around the file name and as the title of the window that
// picks the file.
constexpr int kTextoArchivoIndicador = 2018;
constexpr int kTextoMarcoReloj = 447;
constexpr int kTextoMarcoComunicacion = 454;
constexpr int kTextoMarcoLimite = 2004;
constexpr int kTextoAceptar = 1225;
constexpr int kTextoCancelar = 1213;
constexpr int kTextoAplicar = 1314;

// The frame is made without a title; its object name is what ties it to its row in
// FilasTitulosOpciones.
QGroupBox* Marco(const char* nombre, QWidget* padre) {
  auto* m = new QGroupBox(padre);
  m->setObjectName(QLatin1String(nombre));
  return m;
}

QCheckBox* Casilla(const char* nombre, QWidget* padre) {
  auto* c = new QCheckBox(padre);
  c->setObjectName(QLatin1String(nombre));
  return c;
}

}  // namespace

// Each name here is the object name a builder below gives its control, and the empty one stands
// for the window itself, so a renamed control needs its row renamed too. A tab page goes by its
// position: Pestana("SSTab1", 1, ...) is the language page because the constructor adds that page
// second.
std::vector<FilaTitulo> FilasTitulosOpciones() {
  return {
      Titulo("", kTextoTituloOpciones),
      Pestana("SSTab1", 0, kTextoPestanaComunicacion),
      Pestana("SSTab1", 1, kTextoPestanaLenguaje),
      Pestana("SSTab1", 2, kTextoPestanaOtros),
      Titulo("LbFlagWriting", kTextoArchivoIndicador),
      Titulo("AutoEjecucion", kTextoAutoEjecucion),
      // The check box's text, too long for one line, is the label beside it.
      Titulo("Con_RelojTexto", kTextoConReloj),
      Titulo("TerminaSolo", kTextoTerminaSolo),
      Titulo("SoloUnaCopia", kTextoSoloUnaCopia),
      Titulo("Aceptar", kTextoAceptar),
      Titulo("Cancelar", kTextoCancelar),
      Titulo("Aplicar", kTextoAplicar),
      Titulo("FrameRelojPantalla", kTextoMarcoReloj),
      Titulo("FrameInstantComm", kTextoMarcoComunicacion),
      Titulo("FrLimiteHis", kTextoMarcoLimite),
  };
}

void RegistrarTitulosOpciones(RegistroTitulos& registro) {
  // The registry outlives a single opening, so the rows go in only when it has none for this
  // window; a second opening finds them there.
  if (registro.Filas(kVentanaVornIni).empty()) registro.Registrar(kVentanaVornIni, FilasTitulosOpciones());
}

DialogoOpciones::DialogoOpciones(ContextoUi& contexto, QWidget* padre)
    : QDialog(padre), ctx_(contexto) {
  setObjectName(kVentanaVornIni);
  // Nobody keeps a pointer to the dialog: it is created with new in MenuOpcionesVornwin and this
  // attribute destroys it once closed.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  RegistrarTitulosOpciones(ctx_.titulos);

  pestanas_ = new QTabWidget(this);
  pestanas_->setObjectName(QStringLiteral("SSTab1"));
  // The tabs get empty titles here and their text from TraducirVentana below. addTab also takes
  // ownership of each page, which is why the builders create theirs without a parent.
  pestanas_->addTab(PaginaComunicacion(), QString());
  pestanas_->addTab(PaginaLenguaje(), QString());
  pestanas_->addTab(PaginaOtros(), QString());

  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(pestanas_);
  raiz->addLayout(Botones());
  // Wide enough for the longest caption of the three languages on one line.
  setMinimumWidth(520);
  // Must come after the three pages and Botones: they create the controls these connections use,
  // and until then the members are null.
  ConectarOpciones();

  // Page 0 is the one shown when the window opens.
  pestanas_->setCurrentIndex(0);
  TraducirVentana(*this, ctx_);
}

QWidget* DialogoOpciones::PaginaComunicacion() {
  auto* pagina = new QWidget;
  auto* instantanea = Marco("FrameInstantComm", pagina);
  autoEjecucion_ = Casilla("AutoEjecucion", instantanea);
  terminaSolo_ = Casilla("TerminaSolo", instantanea);
  soloUnaCopia_ = Casilla("SoloUnaCopia", instantanea);
  auto* l0 = new QVBoxLayout(instantanea);
  l0->addWidget(autoEjecucion_);
  l0->addWidget(terminaSolo_);
  l0->addWidget(soloUnaCopia_);

  auto* limite = Marco("FrLimiteHis", pagina);
  limiteHis_ = new QComboBox(limite);
  limiteHis_->setObjectName(QStringLiteral("LimiteHis"));
  // The box offers a list but takes typed text too. NoInsert keeps what is typed out of the list;
  // Aplicar reads it from the edit field.
  limiteHis_->setEditable(true);
  limiteHis_->setInsertPolicy(QComboBox::NoInsert);
  limiteHis_->setMinimumContentsLength(14);
  auto* l1 = new QHBoxLayout(limite);
  l1->addWidget(limiteHis_);
  l1->addStretch();

  auto* indicador = Marco("LbFlagWriting", pagina);
  flagWriting_ = new QLineEdit(indicador);
  flagWriting_->setObjectName(QStringLiteral("FlagWriting"));
  auto* selFlag = new QPushButton(QStringLiteral("..."), indicador);
  selFlag->setObjectName(QStringLiteral("SelFlagWriting"));
  // A push button in a dialog is otherwise an automatic default and would take Enter while it has
  // the focus. With this off, here and on the other buttons, Enter goes to Aceptar.
  selFlag->setAutoDefault(false);
  selFlag->setFixedWidth(selFlag->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
  connect(selFlag, &QPushButton::clicked, this, &DialogoOpciones::ElegirArchivoIndicador);
  auto* l2 = new QHBoxLayout(indicador);
  l2->addWidget(flagWriting_);
  l2->addWidget(selFlag);

  auto* p0 = new QVBoxLayout(pagina);
  p0->addWidget(instantanea);
  p0->addWidget(limite);
  p0->addWidget(indicador);
  p0->addStretch();
  return pagina;
}

QWidget* DialogoOpciones::PaginaLenguaje() {
  // English stays disabled, as the program was delivered.
  auto* pagina = new QWidget;
  auto* espanol = new QPushButton(QString::fromUtf8("E&spañol"), pagina);
  espanol->setObjectName(QStringLiteral("Spanish"));
  auto* portugues = new QPushButton(QString::fromUtf8("&Português"), pagina);
  portugues->setObjectName(QStringLiteral("Portugues"));
  auto* ingles = new QPushButton(QStringLiteral("&English"), pagina);
  ingles->setObjectName(QStringLiteral("Ingles"));
  ingles->setEnabled(false);
  auto* p1 = new QVBoxLayout(pagina);
  for (QPushButton* b : {espanol, portugues, ingles}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(160);
    p1->addWidget(b, 0, Qt::AlignHCenter);
  }
  p1->addStretch();
  // A language click acts at once on the program, not through modelo_, so it does not wait for
  // Aplicar.
  connect(espanol, &QPushButton::clicked, this, [this] { ElegirIdioma(kIdiomaEspanol); });
  connect(portugues, &QPushButton::clicked, this, [this] { ElegirIdioma(kIdiomaPortugues); });
  connect(ingles, &QPushButton::clicked, this, [this] { ElegirIdioma(kIdiomaIngles); });
  return pagina;
}

QWidget* DialogoOpciones::PaginaOtros() {
  auto* pagina = new QWidget;
  auto* relojPantalla = Marco("FrameRelojPantalla", pagina);
  // The box carries no text of its own because a check box does not wrap; the label beside it
  // does, and the event filter makes that label clickable.
  conReloj_ = Casilla("Con_Reloj", relojPantalla);
  conRelojTexto_ = new QLabel(relojPantalla);
  conRelojTexto_->setObjectName(QStringLiteral("Con_RelojTexto"));
  conRelojTexto_->setWordWrap(true);
  conRelojTexto_->installEventFilter(this);
  auto* l3 = new QHBoxLayout(relojPantalla);
  l3->addWidget(conReloj_, 0, Qt::AlignTop);
  l3->addWidget(conRelojTexto_, 1);
  // These two keep their Spanish captions in every language.
  memoria_ = Casilla("Check1_0", pagina);
  memoria_->setText(QStringLiteral("Bajada de fichadas por lectura de memoria"));
  noResaltar_ = Casilla("Check1_1", pagina);
  noResaltar_->setText(QStringLiteral("No resaltar correcciones"));
  auto* p2 = new QVBoxLayout(pagina);
  p2->addWidget(relojPantalla);
  p2->addWidget(memoria_);
  p2->addWidget(noResaltar_);
  p2->addStretch();
  return pagina;
}

QHBoxLayout* DialogoOpciones::Botones() {
  auto* aceptar = new QPushButton(this);
  aceptar->setObjectName(QStringLiteral("Aceptar"));
  aceptar->setDefault(true);
  auto* cancelar = new QPushButton(this);
  cancelar->setObjectName(QStringLiteral("Cancelar"));
  cancelar->setAutoDefault(false);
  aplicar_ = new QPushButton(this);
  aplicar_->setObjectName(QStringLiteral("Aplicar"));
  aplicar_->setAutoDefault(false);
  // Disabled until MostrarModelo copies the model's AplicarHabilitado to it.
  aplicar_->setEnabled(false);
  connect(aceptar, &QPushButton::clicked, this, &DialogoOpciones::Aceptar);
  connect(cancelar, &QPushButton::clicked, this, &DialogoOpciones::Cancelar);
  connect(aplicar_, &QPushButton::clicked, this, &DialogoOpciones::Aplicar);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(aceptar);
  botones->addWidget(cancelar);
  botones->addWidget(aplicar_);
  return botones;
}

// All the check boxes are connected by clicked, not toggled: setChecked does not emit clicked, so
// MostrarModelo can set the boxes without running these handlers again.
void DialogoOpciones::ConectarOpciones() {
  // The handlers that capture this refer to the settings object in ctx_.shell, not to a local
  // copy, so they may run long after this method returned.
  ValoresAjustes& ajustes = ctx_.shell.ajustes;
  connect(autoEjecucion_, &QCheckBox::clicked, this, [this](bool marcado) {
    modelo_.AutoEjecucion = marcado;
    ClickHabilitaAplicar(modelo_);
    MostrarModelo();
  });
  connect(conReloj_, &QCheckBox::clicked, this, [this](bool marcado) {
    modelo_.ConReloj = marcado;
    ClickHabilitaAplicar(modelo_);
    MostrarModelo();
  });
  // Only marks that there is something to apply. The chosen value is not put in modelo_ here;
  // Aplicar reads the box's text.
  connect(limiteHis_, &QComboBox::activated, this, [this] {
    ClickHabilitaAplicar(modelo_);
    MostrarModelo();
  });
  connect(terminaSolo_, &QCheckBox::clicked, this, [this, &ajustes](bool marcado) {
    // The model may answer with a caption number to show, 0 for none. The boxes are refreshed
    // first, so the message appears over the state the model settled on.
    const int mensaje = ClickTerminaSolo(modelo_, ajustes, marcado);
    MostrarModelo();
    if (mensaje != 0) Mensaje(mensaje);
  });
  connect(soloUnaCopia_, &QCheckBox::clicked, this, [this, &ajustes](bool marcado) {
    ClickSoloUnaCopia(modelo_, ajustes, marcado);
    MostrarModelo();
  });
  connect(memoria_, &QCheckBox::clicked, this, [this, &ajustes](bool marcado) {
    ClickOpcionMemoria(modelo_, ajustes, marcado);
  });
  connect(noResaltar_, &QCheckBox::clicked, this, [this, &ajustes](bool marcado) {
    ClickNoResaltar(modelo_, ajustes, marcado);
  });
}

void DialogoOpciones::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A show event can come more than once in one opening, for instance when the window system
  // restores the window. Filling again would overwrite what the operator has changed but not
  // applied.
  if (llenado_) return;
  llenado_ = true;
  TraducirVentana(*this, ctx_);
  Llenar();
}

void DialogoOpciones::Llenar() {
  const LlenadoOpciones l = LlenarOpciones(ctx_.shell.ajustes, ctx_.Textos());
  modelo_ = l.modelo;
  // Adding the first item to an empty box makes it the current one and puts it in the edit field,
  // so the value in force is set after the list. It may be a value the list does not have, since
  // the box is editable.
  limiteHis_->clear();
  for (const auto& valor : modelo_.valoresLimiteHis) limiteHis_->addItem(QStringDeWin1252(valor));
  limiteHis_->setCurrentText(QStringDeWin1252(modelo_.LimiteHis));
  flagWriting_->setText(QStringDeWin1252(modelo_.FlagWriting));
  MostrarModelo();
  // Last, so that the controls are already filled when the message opens.
  if (l.mensaje != 0) Mensaje(l.mensaje);
}

// The check boxes and "Aplicar"; the two texts are the operator's until
// "Aplicar" takes them.
void DialogoOpciones::MostrarModelo() {
  autoEjecucion_->setChecked(modelo_.AutoEjecucion);
  terminaSolo_->setChecked(modelo_.TerminaSolo);
  soloUnaCopia_->setChecked(modelo_.SoloUnaCopia);
  conReloj_->setChecked(modelo_.ConReloj);
  memoria_->setChecked(modelo_.OptiIPMem);
  noResaltar_->setChecked(modelo_.NoResaltarCorrecciones);
  aplicar_->setEnabled(modelo_.AplicarHabilitado);
}

void DialogoOpciones::Mensaje(int texto) { ctx_.entorno.dialogos.MsgBox(ctx_.Textos()[texto]); }

bool DialogoOpciones::eventFilter(QObject* objeto, QEvent* e) {
  // A click on the hourly clock's text is a click on its check box.
  if (objeto == conRelojTexto_ && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    // click() rather than setChecked(): it toggles the box and emits clicked, so the handler in
    // ConectarOpciones updates the model just as for a click on the box.
    conReloj_->click();
    return true;
  }
  return QDialog::eventFilter(objeto, e);
}

void DialogoOpciones::ElegirIdioma(int idioma) {
  // On false nothing is retranslated and the window stays as it is.
  if (!ElegirIdiomaOpciones(ctx_.shell, idioma)) return;
  AplicarIdioma(ctx_);
  update();
}

// Starts from the name now in the box. The answer may arrive after this window was closed and
// deleted, and the lambda uses its members; that is why it is passed through vida_ and not handed
// over bare.
void DialogoOpciones::ElegirArchivoIndicador() {
  PedidoArchivo pedido;
  pedido.titulo = ctx_.Textos()[kTextoArchivoIndicador];
  pedido.nombreInicial = Win1252DeQString(flagWriting_->text());
  // The dialog holds nobody (the options may be open during a session):
  // the name chosen goes to the box when given. Cancelled: the box keeps
  // what it had.
  ctx_.entorno.dialogos.ElegirArchivoAbrir(pedido, vida_.Mientras([this](std::optional<std::string> archivo) {
    if (archivo) flagWriting_->setText(QStringDeWin1252(*archivo));
  }));
}

void DialogoOpciones::Aplicar() {
  update();
  // Both texts must reach the model before AplicarOpciones, which sees only the model and not the
  // controls. They go from Qt's Unicode to the Windows-1252 the model holds.
  modelo_.LimiteHis = Win1252DeQString(limiteHis_->currentText());
  modelo_.FlagWriting = Win1252DeQString(flagWriting_->text());
  const bool relojCadaHora = AplicarOpciones(modelo_, ctx_.shell.ajustes);
  // The hourly clock on shows the on-screen clock at once, minimized; off
  // closes it.
  if (relojCadaHora)
    ctx_.subsistemas.relojPantalla->MostrarMinimizado();
  else
    ctx_.subsistemas.relojPantalla->Descargar();
  // Comes after AplicarOpciones because it saves from the shell, where the settings are, and not
  // from modelo_. When saving fails the new values are not taken back, and AplicarHabilitado is
  // not cleared here.
  const ResultadoGuardado guardado = SaveParametrosIni(ctx_.shell, ctx_.entorno);
  if (guardado.ok) {
    modelo_.AplicarHabilitado = false;
  } else {
    ctx_.entorno.dialogos.MsgBox(guardado.motivo, Botones::Ok, "", Icono::Error);
  }
  MostrarModelo();
}

// Cancelar only closes the window, so what Aplicar has just done stays.
void DialogoOpciones::Aceptar() {
  Aplicar();
  Cancelar();
}

void DialogoOpciones::Cancelar() {
  llenado_ = false;
  close();
}

// Sends Esc the same way as the Cancelar button, through close() and closeEvent, in place of
// QDialog's own handling.
void DialogoOpciones::reject() { Cancelar(); }

void DialogoOpciones::closeEvent(QCloseEvent* e) {
  // Closing undoes nothing (QDialog's would run "Cancelar" again).
  llenado_ = false;
  e->accept();
}

void MenuOpcionesVornwin(ContextoUi& contexto) {
  DialogoOpciones* ventana = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // A dialog with a parent is still a window of its own, so it is in this list. A closed one can
    // linger there, hidden, until its deferred deletion runs; skipping hidden ones avoids bringing
    // up a window about to go.
    if (auto* d = qobject_cast<DialogoOpciones*>(w); d && !d->isHidden()) ventana = d;
  }
  if (ventana == nullptr) ventana = new DialogoOpciones(contexto, contexto.principal.instalar);
  ventana->show();
  ventana->raise();
  ventana->activateWindow();
}

void RepintarOpciones(ContextoUi&) {
  // Only schedules a repaint; the captions themselves are changed by AplicarIdioma.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* d = qobject_cast<DialogoOpciones*>(w)) d->update();
  }
}

}  // namespace vw
