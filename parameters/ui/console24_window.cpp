/*
 * Keeps one clock in hand and moves its configuration block between that clock, an editable
 * listing and files on disk. A reading replaces reloj_ with the block and model just read, and the
 * listing, the sends and the dump then work from that copy. Readings, sends, the dump and typed
 * commands set ocupado_ while they run, so that events handled during a call can see it. What
 * reaches the clock first passes a check of the clock or the line, and a refusal is told on the
 * status label. Files are chosen through callbacks that may answer much later, so a send checks
 * its clock and the busy flag again when the answer comes.
 */
#include "parameters/ui/console24_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "app/ui/captions.h"
#include "link/command_engine.h"
#include "link/memory.h"
#include "link/memory_dump.h"
#include "link/parameter_files.h"
#include "link/link_support.h"
#include "link/parameters.h"
#include "link/ui/link_view_qt.h"
#include "parameters/console24.h"
#include "parameters/ui/technician_actions.h"
#include "parameters/ui/wait_box.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

namespace {

QString Q(std::string_view t) { return QStringDeWin1252(t); }

// Splitting keeps empty parts: an empty listing gives one empty line, not none, and a final line
// break gives an extra empty line at the end.
std::vector<std::string> Lineas(const QPlainTextEdit* t) {
  std::vector<std::string> l;
  for (const QString& s : t->toPlainText().split(QLatin1Char('\n'))) l.push_back(Win1252DeQString(s));
  return l;
}

}  // namespace

// The null parent makes this a top-level window, which AbrirParamePX relies on to find it.
// servicios is moved into s_ first, so reloj_ has to be built from s_, and s_ must stay declared
// before reloj_ in the class.
VentanaParamePX::VentanaParamePX(ContextoUi& contexto, ServiciosParame servicios, int indice)
    : QWidget(nullptr), ctx_(contexto), s_(std::move(servicios)), reloj_(RelojDelRegistro(s_.enlace->config, indice)) {
  setObjectName(QString::fromLatin1(kVentanaParamePX));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Parametros VUZA Firmware PX"));
  MarcarVentana(*this, ctx_);
  auto* g = new QGridLayout(this);
  text2_ = new QPlainTextEdit(this);
  text2_->setObjectName(QStringLiteral("Text2"));
  QFont courier(QStringLiteral("Courier"), 12);
  courier.setBold(true);
  text2_->setFont(courier);
  text2_->setLineWrapMode(QPlainTextEdit::NoWrap);
  g->addWidget(text2_, 0, 0, 1, 4);
  int n = 0;
  auto boton = [&](const char* nombre, const QString& texto, std::function<void()> f) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nombre));
    botones_[b->objectName()] = b;
    // nombre is captured as a bare pointer, so boton must be given string literals, which outlive
    // the window. ocupado_ is read at the click, not when the button is made.
    connect(b, &QPushButton::clicked, this, [this, f, nombre] {
      // The dump's own button ends it while it runs.
      if (!ocupado_ || QString::fromLatin1(nombre) == QStringLiteral("BHacerDump")) f();
    });
    // Four buttons to a row below the listing: the first (n = 0) goes to row 1, column 0, and the
    // eighth (n = 7) to row 2, column 3.
    g->addWidget(b, 1 + n / 4, n % 4);
    ++n;
  };
  boton("Bgc", QStringLiteral("Enviar Configuracion desde Pantalla"), [this] { EnviarConfiguracion(); });
  boton("Blc", QStringLiteral("Leer Configuracion a Pantalla"), [this] { LeerConfiguracion(); });
  boton("BHacerDump", QStringLiteral("Hacer Dump"), [this] { HacerDump(); });
  boton("CBSalvar", QStringLiteral("Salvar Configuracion en Disco"), [this] { SalvarEnDisco(); });
  boton("CBObtener", QStringLiteral("Enviar Configuracion desde Disco"), [this] { EnviarDesdeDisco(); });
  espera_ = new CajaEspera(ctx_, cancelar_, this);
  boton("Inicializar", QStringLiteral("Inicializar"), [this] {
    ConsolaReloj c = Consola();
    AccionEstado(c);
  });
  boton("FecHor", QStringLiteral("Fech y hora"), [this] {
    ConsolaReloj c = Consola();
    AccionFechaHora(c);
  });
  boton("Borrar", QStringLiteral("Borrar fich."), [this] {
    ConsolaReloj c = Consola();
    AccionBorrar(c, s_.borrarFichadas);
  });
  // Stays below the last button row however many buttons there are: eight give 2 + 8 / 4 = 4, with
  // the buttons in rows 1 and 2, and nine would also give 4, with the ninth in row 3.
  const int fila = 2 + n / 4;
  g->addWidget(new QLabel(QStringLiteral("Comando manual:"), this), fila, 0);
  cmndMan_ = new QLineEdit(this);
  cmndMan_->setObjectName(QStringLiteral("CmndMan"));
  connect(cmndMan_, &QLineEdit::returnPressed, this, [this] {
    if (!ocupado_) ComandoManual();
  });
  g->addWidget(cmndMan_, fila, 1);
  g->addWidget(new QLabel(QStringLiteral("Respuesta:"), this), fila, 2);
  cmdRcv_ = new QLineEdit(this);
  cmdRcv_->setObjectName(QStringLiteral("CmdRcv"));
  g->addWidget(cmdRcv_, fila, 3);
  label1_ = new QLabel(QStringLiteral("Iniciando la comunicacion"), this);
  label1_->setObjectName(QStringLiteral("Label1"));
  QFont grande = label1_->font();
  grande.setPointSize(12);
  label1_->setFont(grande);
  g->addWidget(label1_, fila + 1, 0, 1, 4);
  // The link's long writes show their progress on this line.
  if (auto* vista = dynamic_cast<VistaEnlaceQt*>(&e().vista)) vista->UsarConsola(label1_);
  resize(900, 600);
  // The first reading a second after the window opens.
  QTimer::singleShot(1000, this, [this] { LeerConfiguracion(); });
}

// Undoes the constructor's UsarConsola while label1_ still exists: the label is a child and is
// destroyed after this body, by the base class.
VentanaParamePX::~VentanaParamePX() {
  if (auto* vista = dynamic_cast<VistaEnlaceQt*>(&e().vista)) vista->UsarConsola(nullptr);
}

// Gives null for a name the constructor did not register. HacerDump uses the result unchecked, so
// "BHacerDump" has to stay the same in both places.
QPushButton* VentanaParamePX::Boton(const QString& nombre) const {
  auto i = botones_.find(nombre);
  return i == botones_.end() ? nullptr : i->second;
}

// repaint draws the text at once instead of waiting for the event loop, so the line is already on
// screen when a call to the clock follows.
void VentanaParamePX::Rotulo(const std::string& texto) {
  label1_->setText(Q(texto));
  label1_->repaint();
}

// Callers ask this before showing their own result: true means the more exact reason is already on
// the label and they must not write over it.
bool VentanaParamePX::SinSuReloj(const ResultadoEnlace& r) {
  if (!NadaEnviado(r)) return false;
  const ConsolaReloj c = Consola();
  Rotulo(TextoSinSuReloj(c, r));
  return true;
}

// While a call runs, closing only asks it to stop, and the window has to be closed again
// afterwards. Accepting would let WA_DeleteOnClose destroy the window while the call further down
// the stack still uses reloj_, cancelar_ and ocupado_. Clearing dumpEnCurso_ also ends a dump,
// whose stop test reads it.
void VentanaParamePX::closeEvent(QCloseEvent* ev) {
  if (ocupado_) {
    cancelar_.Pedir();
    dumpEnCurso_ = false;
    ev->ignore();
    return;
  }
  ev->accept();
}

void VentanaParamePX::LeerConfiguracion() {
  // Needed here as well as in the buttons, because the one-second timers call this method directly
  // and may fire during another call.
  if (ocupado_) return;
  // The clock Parame chose, while its record still holds it.
  if (!SigueEnSuRegistro(e().config, reloj_)) {
    // The refusal is built as a failed link result so that it takes the same path to the label as
    // a refusal from the link itself.
    SinSuReloj(Fallido(MotivoFallo::OtroReloj, reloj_.indice, ""));
    return;
  }
  Rotulo("Comunicandose con el Reloj");
  ocupado_ = true;
  LecturaParametros l;
  {
    // The inner scope ends espera as soon as the call returns, before ocupado_ is cleared and the
    // result is shown.
    EsperaVisible espera(*espera_, cancelar_);
    l = LeerParametrosEquipo(e(), Reloj(), false, cancelar_);
  }
  ocupado_ = false;
  // On a failed reading reloj_ is left alone, so the listing on screen still belongs to the block
  // and model held there.
  if (!l.resultado) {
    if (!SinSuReloj(l.resultado)) Rotulo("Imposible comunicarse");
    return;
  }
  // What was read is this clock's, and what the console works from until
  // the next reading; it is the program's clock in hand from now on.
  reloj_ = RelojLeido(e(), Reloj());
  e().config.RelojActual = Reloj();
  const Modelo modelo = reloj_.modelo;
  const std::string& bloque = reloj_.bloque;
  std::vector<std::string> lineas;
  const ListadoConsola24 listado24 = Parametrizacion(modelo).listadoConsola24;
  // Bare values come from the block alone, while the described listing also needs a file from the
  // program's folder. A model with neither kind of listing leaves lineas empty and so clears the
  // text.
  if (listado24 == ListadoConsola24::Valores) {
    lineas = ListadoPx(bloque);
  } else if (listado24 == ListadoConsola24::Descripcion) {
    const auto descripcion = LeerLineas(e().entorno.Archivo(kArchivoDescripcion24));
    if (!descripcion) {
      Rotulo("No se encontro " + std::string(kArchivoDescripcion24));
      return;
    }
    const Listado24 listado = ListarConfiguracion24(*descripcion, bloque);
    lineas = listado.lineas;
    if (!listado.completo) Rotulo(std::string(kArchivoDescripcion24) + " termina antes de la posicion 387");
  }
  QStringList q;
  for (const auto& l2 : lineas) q << Q(l2);
  text2_->setPlainText(q.join(QLatin1Char('\n')));
  // Success is shown only if the label still carries the opening text, so the warning about a
  // description that ends early is not overwritten.
  if (label1_->text().startsWith(QStringLiteral("Comunicandose"))) Rotulo("Comunicacion lograda");
}

void VentanaParamePX::EnviarConfiguracion() {
  // A PX lists nine bare values: they go back into the block read, which
  // is written whole; the others' listing gives bytes 0x20 to 0x386.
  const std::string& bloque = reloj_.bloque;
  // This one flag picks both the way the image is built and the address it is written to. The two
  // must agree: a PX image begins at kBloqueConfiguracion24, the other kind at kInicioEscritura24.
  const bool px = Parametrizacion(reloj_.modelo).listadoConsola24 == ListadoConsola24::Valores;
  const Imagen24 imagen = px ? ArmarConfiguracionPx(Lineas(text2_), bloque)
                             : ArmarConfiguracion24(Lineas(text2_), bloque.size());
  // The whole listing is turned into an image before the clock is called, so a listing that cannot
  // be used sends nothing.
  if (!imagen.hex) {
    Rotulo("No se envia: " + imagen.motivo);
    return;
  }
  Rotulo("Comunicandose con el Reloj");
  ocupado_ = true;
  ResultadoEnlace r;
  {
    EsperaVisible espera(*espera_, cancelar_);
    // The write goes only once the clock is assured. When that step fails, its result stays in r,
    // and SinSuReloj below gets the real reason.
    r = AsegurarReloj(e(), reloj_, cancelar_);
    if (r)
      r = EscribirMemoriaLarga(e(), Reloj(), px ? kBloqueConfiguracion24 : kInicioEscritura24, *imagen.hex,
                               cancelar_);
  }
  ocupado_ = false;
  if (SinSuReloj(r)) return;
  Rotulo(r ? "Comunicacion lograda" : "Problemas de comunicacion");
}

void VentanaParamePX::ElegirArchivo(const std::string& pregunta, bool guardar,
                                    std::function<void(const std::string&)> alElegir) {
  PedidoArchivo pedido;
  pedido.filtro = "Archivo de Configuracion (*.mcf)|*.mcf";
  pedido.carpetaInicial = e().entorno.carpeta.string();
  // Saving may name a new file; the question below confirms the name.
  pedido.preguntarReemplazo = false;
  Dialogos& d = ctx_.entorno.dialogos;
  // Each callback is wrapped on its own, since the window can go while the first box is open or
  // between the first and the second.
  auto confirmar = vida_.Mientras([this, pregunta, alElegir = std::move(alElegir)](std::optional<std::string> archivo) {
    if (!archivo) return;
    ctx_.entorno.dialogos.Preguntar(Mensaje{pregunta + "\r\n" + *archivo, "", Botones::OkCancel},
                                    vida_.Mientras([alElegir, archivo = *archivo](vw::Respuesta r) {
                                      // The vw:: is needed because the member function Respuesta()
                                      // hides the type of that name inside this class.
                                      if (r == vw::Respuesta::Ok) alElegir(archivo);
                                    }));
  });
  if (guardar) d.ElegirArchivoGuardar(pedido, std::move(confirmar));
  else d.ElegirArchivoAbrir(pedido, std::move(confirmar));
}

void VentanaParamePX::SalvarEnDisco() {
  const Imagen24 imagen = ArmarConfiguracion24(Lineas(text2_), reloj_.bloque.size());
  // Refused before a file name is asked for, so the operator does not pick a file that would get
  // nothing.
  if (!imagen.hex) {
    Rotulo("No se graba: " + imagen.motivo);
    return;
  }
  // What is saved is the listing as the button found it, whenever the
  // name comes.
  ElegirArchivo("La configuracion se salvara en:", true, [this, hex = *imagen.hex](const std::string& archivo) {
    const ResultadoArchivo r = GrabarArchivoTexto(e(), archivo, hex);
    if (!r.ok) Rotulo("No se pudo grabar " + archivo);
  });
}

void VentanaParamePX::EnviarDesdeDisco() {
  // Refused before the file is asked for while a session or another
  // window's command holds the line: the button was pressed inside that
  // one's wait, and the send could not go anyway.
  if (SinSuReloj(LineaLibre(e(), Reloj()))) return;
  // pedido is a copy of reloj_ taken now, which lets EnviarArchivo compare it with the clock the
  // console holds when the answer arrives.
  ElegirArchivo("La configuracion elegida es:", false,
                [this, pedido = reloj_](const std::string& archivo) { EnviarArchivo(pedido, archivo); });
}

void VentanaParamePX::EnviarArchivo(const RelojEnMano& pedido, const std::string& archivo) {
  // The file was confirmed for the clock the console showed then; the
  // console may have been given another clock, or be reading its own,
  // since.
  if (!MismoReloj(pedido, reloj_)) {
    Rotulo("No se envio " + archivo + ": la consola muestra otro equipo ahora");
    return;
  }
  // This method is reached from a box's callback and not from a button, so the busy check in the
  // click handler does not cover it.
  if (ocupado_) {
    Rotulo("No se envio " + archivo + ": la consola tiene una llamada en curso");
    return;
  }
  ocupado_ = true;
  ResultadoArchivo r;
  ResultadoEnlace linea;
  {
    EsperaVisible espera(*espera_, cancelar_);
    linea = AsegurarReloj(e(), reloj_, cancelar_);
    // If the clock was not assured, r keeps its initial value and says nothing about the file,
    // which is why linea is tested first below.
    if (linea) r = EnviarArchivoMcf(e(), Reloj(), archivo, cancelar_);
  }
  ocupado_ = false;
  if (SinSuReloj(linea)) return;
  Rotulo(linea && r.ok ? "Comunicacion lograda" : "Problemas de comunicacion");
}

// One button starts and stops the dump. The second click arrives while VolcarDatos24 is still
// running, only clears the flag and asks for the cancel, and returns. The first call then comes
// back and does the rest: the flags, the button's text and the file.
void VentanaParamePX::HacerDump() {
  if (dumpEnCurso_) {
    // "Cancelar": the running dump stops at its next block.
    dumpEnCurso_ = false;
    cancelar_.Pedir();
    return;
  }
  const std::string nombre = NombreDump(e().entorno, SerieDelReloj(reloj_));
  if (nombre.empty()) {
    Rotulo("No hay un nombre libre y seguro para el dump");
    return;
  }
  dumpEnCurso_ = true;
  ocupado_ = true;
  // A cancel asked for in an earlier call must not carry over into this dump. No EsperaVisible is
  // made here: progress goes to the label and the button itself cancels.
  cancelar_.Reiniciar();
  Boton(QStringLiteral("BHacerDump"))->setText(QStringLiteral("Cancelar"));
  const Volcado24 v = VolcarDatos24(
      e(), reloj_, [this] { return !dumpEnCurso_; },
      [this](int p) { Rotulo(" " + std::to_string(p) + " por ciento realizado"); }, cancelar_);
  ocupado_ = false;
  dumpEnCurso_ = false;
  // Without a line no file is written. The button's text is put back on this exit as well as at
  // the end, or it would go on offering "Cancelar".
  if (!v.linea) {
    Boton(QStringLiteral("BHacerDump"))->setText(QStringLiteral("Hacer Dump"));
    if (!SinSuReloj(v.linea)) Rotulo("Imposible comunicarse");
    return;
  }
  const bool escrito = EscribirLineas(e().entorno.Archivo(nombre), v.lineas);
  Rotulo(escrito ? "Dump finalizado." : "No se pudo grabar " + nombre);
  Boton(QStringLiteral("BHacerDump"))->setText(QStringLiteral("Hacer Dump"));
}

void VentanaParamePX::ComandoManual() {
  const std::string t = Win1252DeQString(cmndMan_->text());
  if (t.empty()) return;
  ocupado_ = true;
  RespuestaManual r;
  {
    EsperaVisible espera(*espera_, cancelar_);
    r = ComandoManual24(e(), reloj_, t, cancelar_);
  }
  ocupado_ = false;
  // A refusal leaves the previous answer in its field and puts the reason on the label.
  if (SinSuReloj(r.resultado)) return;
  cmdRcv_->setText(Q(r.texto));
}

void VentanaParamePX::ElegidoDeNuevo(int indice) {
  raise();
  activateWindow();
  // The same record is only brought to the front, without a new reading. For another one both
  // texts are cleared, so the former clock's listing and answer do not stand beside the new clock
  // during the second before its reading.
  if (indice == Reloj() || ocupado_) return;
  reloj_ = RelojDelRegistro(e().config, indice);
  text2_->clear();
  cmdRcv_->clear();
  Rotulo("Iniciando la comunicacion");
  QTimer::singleShot(1000, this, [this] { LeerConfiguracion(); });
}

VentanaParamePX* AbrirParamePX(ContextoUi& contexto, const ServiciosParame& servicios, int indice, QWidget* parame) {
  VentanaParamePX* v = nullptr;
  // Hidden windows are passed over: a closed console is destroyed a little later and can still be
  // in this list.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* abierta = qobject_cast<VentanaParamePX*>(w); abierta && abierta->isVisible()) v = abierta;
  if (v) {
    v->ElegidoDeNuevo(indice);
  } else {
    v = new VentanaParamePX(contexto, servicios, indice);
    v->show();
  }
  // The parameter read that chose this console leaves its waiting box to it.
  servicios.enlace->vista.CerrarEspera();
  if (parame) parame->close();
  return v;
}

}  // namespace vw
