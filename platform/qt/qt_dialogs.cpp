#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QSpacerItem>
#include <QInputDialog>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <vector>

#include "platform/qt/qt_file_list.h"
#include "platform/qt/qt_own_window_modal.h"
#include "platform/qt/qt_show_without_keyboard.h"
#include "platform/qt/qt_text.h"

namespace vw {
namespace {

struct BotonQt {
  QMessageBox::StandardButton boton;
  Respuesta respuesta;
};

// The buttons in their on-screen order, as the default button counts them.
std::vector<BotonQt> BotonesDe(Botones b) {
  using B = QMessageBox;
  switch (b) {
    case Botones::Ok: return {{B::Ok, Respuesta::Ok}};
    case Botones::OkCancel: return {{B::Ok, Respuesta::Ok}, {B::Cancel, Respuesta::Cancel}};
    case Botones::YesNo: return {{B::Yes, Respuesta::Yes}, {B::No, Respuesta::No}};
    case Botones::YesNoCancel:
      return {{B::Yes, Respuesta::Yes}, {B::No, Respuesta::No}, {B::Cancel, Respuesta::Cancel}};
    case Botones::RetryCancel: return {{B::Retry, Respuesta::Retry}, {B::Cancel, Respuesta::Cancel}};
    case Botones::AbortRetryIgnore:
      return {{B::Abort, Respuesta::Abort}, {B::Retry, Respuesta::Retry}, {B::Ignore, Respuesta::Ignore}};
  }
  return {{B::Ok, Respuesta::Ok}};
}

QMessageBox::Icon IconoDe(Icono i) {
  switch (i) {
    case Icono::Ninguno: return QMessageBox::NoIcon;
    case Icono::Informacion: return QMessageBox::Information;
    case Icono::Pregunta: return QMessageBox::Question;
    case Icono::Exclamacion: return QMessageBox::Warning;
    case Icono::Error: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// The answer a closed box gives: Cancel when there is such a button, else
// the one a box with a single way out has, else the last button (No).
Respuesta RespuestaAlCerrar(const std::vector<BotonQt>& botones) {
  for (const auto& b : botones)
    if (b.respuesta == Respuesta::Cancel) return b.respuesta;
  return botones.back().respuesta;
}

// Whether a box has a way out that Esc and its close box may take: a
// Cancel, or the one button of a box that only says something.
bool TieneSalida(const std::vector<BotonQt>& botones) {
  if (botones.size() == 1) return true;
  return std::any_of(botones.begin(), botones.end(), [](const BotonQt& b) { return b.respuesta == Respuesta::Cancel; });
}

// The program's message box. A question with no way out (Yes and No, the
// question whether to save what the operator changed among them) is
// answered by its buttons alone: by their keys, Enter on the one with the
// focus, or a click. Esc and the close box leave it up, where Qt would
// take them as No: a quick second Esc, meant as "back" after the first
// asked the question, would otherwise drop the operator's changes unasked.
class CajaQt : public QMessageBox {
 public:
  CajaQt(bool conSalida, QWidget* padre) : QMessageBox(padre), conSalida_(conSalida) {
    if (!conSalida_) setWindowFlag(Qt::WindowCloseButtonHint, false);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (!conSalida_ && e->matches(QKeySequence::Cancel)) return e->accept();
    QMessageBox::keyPressEvent(e);
  }
  void closeEvent(QCloseEvent* e) override {
    if (!conSalida_) return e->ignore();
    QMessageBox::closeEvent(e);
  }

 private:
  bool conSalida_;
};

QStringList PatronesQt(const QString& patrones) {
  QStringList salida;
  for (QString p : patrones.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    p = p.trimmed();
    if (p.isEmpty()) continue;
    const QString variantes[] = {p, p.toLower(), p.toUpper()};
    for (const QString& v : variantes)
      if (!salida.contains(v)) salida << v;
  }
  return salida;
}

QString Carpeta(const PedidoArchivo& p) {
  QString carpeta = QStringDeWin1252(p.carpetaInicial);
  if (!p.nombreInicial.empty()) {
    const QString nombre = QStringDeWin1252(p.nombreInicial);
    carpeta = carpeta.isEmpty() ? nombre : carpeta + QLatin1Char('/') + nombre;
  }
  return carpeta;
}

// Qt's own file dialog, whose words, type column and dates follow the
// program's language (the desktop's dialog would speak the system's).
// Qt's file list gives its size, type and date columns fixed widths that
// cut "372 bytes" or "Archivo txt" short: those columns take the width of
// what they show (as the list fills), the name the rest.
void AnchosDeLaLista(QFileDialog& dialogo) {
  auto* lista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (lista == nullptr) return;
  QHeaderView* encabezado = lista->header();
  encabezado->setStretchLastSection(false);
  encabezado->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int columna = 1; columna < encabezado->count(); ++columna)
    encabezado->setSectionResizeMode(columna, QHeaderView::ResizeToContents);
}

QFileDialog::Options OpcionesDe(const PedidoArchivo& p, bool guardar) {
  if (guardar && !p.preguntarReemplazo) return QFileDialog::DontConfirmOverwrite;
  return {};
}

// A file dialog of `p` (its folder and the name offered in it), not yet
// shown.
QFileDialog* DialogoArchivo(QWidget* padre, const PedidoArchivo& p, bool guardar) {
  auto* dialogo = new QFileDialog(padre, QStringDeWin1252(p.titulo), Carpeta(p), FiltroQt(p.filtro));
  dialogo->setOptions(OpcionesDe(p, guardar) | QFileDialog::DontUseNativeDialog);
  dialogo->setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialogo->setFileMode(guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialogo->setProxyModel(new ListaArchivosEnIdioma(dialogo));
  AnchosDeLaLista(*dialogo);
  return dialogo;
}

// What the operator chose, once the dialog was accepted.
std::optional<std::string> Elegido(const QFileDialog& dialogo) {
  if (dialogo.selectedFiles().isEmpty()) return std::nullopt;
  const QString archivo = dialogo.selectedFiles().constFirst();
  if (archivo.isEmpty()) return std::nullopt;
  return Win1252DeQString(archivo);
}

std::optional<std::string> ElegirArchivo(QWidget* padre, const PedidoArchivo& p, bool guardar, ModoDeMostrar modo) {
  // On the heap and watched, as a message box: its window may go while it
  // waits.
  QPointer<QFileDialog> dialogo = DialogoArchivo(padre, p, guardar);
  const bool aceptado = EsperarDialogo(*dialogo, modo) == QDialog::Accepted;
  if (dialogo.isNull()) return std::nullopt;
  std::optional<std::string> r = aceptado ? Elegido(*dialogo) : std::nullopt;
  delete dialogo.data();
  return r;
}

// A short text makes a narrow box, and the window system then cuts the
// title short: the box is made wide enough for its title and the title
// bar's own buttons.
void AnchoParaTitulo(QMessageBox& caja) {
  auto* grilla = qobject_cast<QGridLayout*>(caja.layout());
  if (grilla == nullptr) return;
  const int ancho = caja.fontMetrics().horizontalAdvance(caja.windowTitle()) + 140;
  grilla->addItem(new QSpacerItem(ancho, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grilla->rowCount(), 0, 1, grilla->columnCount());
}

// A path is one word on the screen: after its folder separators, where the
// line breaking would otherwise be free to cut it, an invisible word joiner
// holds it together.
const QString& Unido() {
  static const QString unido = QStringLiteral("/") + QChar(0x2060);
  return unido;
}
const QString& UnidoInvertido() {
  static const QString unido = QStringLiteral("\\") + QChar(0x2060);
  return unido;
}

// A word with a folder separator and a letter: a path or a file name. A
// date ("31/12/2026") or a number has no letter, and its text stays as it
// is for whoever reads it (a screen reader, a test).
bool EsRuta(QStringView palabra) {
  const bool separador = palabra.contains(QLatin1Char('/')) || palabra.contains(QLatin1Char('\\'));
  return separador && std::any_of(palabra.begin(), palabra.end(), [](QChar c) { return c.isLetter(); });
}

QString RutasEnteras(const QString& texto) {
  QString unido;
  unido.reserve(texto.size());
  qsizetype i = 0;
  while (i < texto.size()) {
    qsizetype fin = i;
    const bool blanco = texto[i].isSpace();
    while (fin < texto.size() && texto[fin].isSpace() == blanco) ++fin;
    const QStringView tramo = QStringView(texto).mid(i, fin - i);
    if (blanco || !EsRuta(tramo)) {
      unido += tramo;
    } else {
      for (const QChar c : tramo) {
        if (c == QLatin1Char('/')) unido += Unido();
        else if (c == QLatin1Char('\\')) unido += UnidoInvertido();
        else unido += c;
      }
    }
    i = fin;
  }
  return unido;
}

// The joiners are only for the screen: a path the operator copies from a
// box (Ctrl+C or the text's own menu, or a selection where the desktop
// keeps one) is pasted as the path it is. What the box put on the
// clipboard is taken back without them.
void CopiasSinUniones(QMessageBox& caja) {
  QClipboard* portapapeles = QGuiApplication::clipboard();
  QObject::connect(portapapeles, &QClipboard::changed, &caja, [portapapeles](QClipboard::Mode modo) {
    const QString copiado = portapapeles->text(modo);
    if (!copiado.contains(Unido()) && !copiado.contains(UnidoInvertido())) return;
    QString limpio = copiado;
    limpio.replace(Unido(), QStringLiteral("/")).replace(UnidoInvertido(), QStringLiteral("\\"));
    portapapeles->setText(limpio, modo);
  });
}

// A word of the text (a path, a file name) is never broken across two
// lines: the box is made at least as wide as its longest word and the icon
// beside it (Qt itself keeps the box within the screen).
void AnchoParaPalabras(QMessageBox& caja) {
  auto* grilla = qobject_cast<QGridLayout*>(caja.layout());
  if (grilla == nullptr) return;
  const QFontMetrics fm = caja.fontMetrics();
  int palabra = 0;
  for (const QString& p : caja.text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    palabra = std::max(palabra, fm.horizontalAdvance(p));
  const QPixmap icono = caja.iconPixmap();
  const int anchoIcono = icono.isNull() ? 0 : static_cast<int>(icono.deviceIndependentSize().width()) + 40;
  grilla->addItem(new QSpacerItem(palabra + anchoIcono + 60, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grilla->rowCount(), 0, 1, grilla->columnCount());
}

}  // namespace

QString FiltroQt(std::string_view filtro) {
  const QStringList piezas = QStringDeWin1252(filtro).split(QLatin1Char('|'));
  QStringList filtros;
  for (qsizetype i = 0; i + 1 < piezas.size(); i += 2) {
    const QStringList patrones = PatronesQt(piezas[i + 1]);
    if (patrones.isEmpty()) continue;
    QString descripcion = piezas[i].trimmed();
    // Qt takes the patterns from the last parenthesis of the text, so the
    // description's own parentheses are replaced by brackets.
    descripcion.replace(QLatin1Char('('), QLatin1Char('[')).replace(QLatin1Char(')'), QLatin1Char(']'));
    filtros << QStringLiteral("%1 (%2)").arg(descripcion, patrones.join(QLatin1Char(' ')));
  }
  return filtros.join(QStringLiteral(";;"));
}

void DialogosQt::Idioma() {
  if (idioma_) traducciones_.Usar(idioma_());
}

QMessageBox* DialogosQt::Caja(const Mensaje& m, QWidget* ventana) {
  const auto botones = BotonesDe(m.botones);
  auto* caja = new CajaQt(TieneSalida(botones), ventana);
  caja->setIcon(IconoDe(m.icono));
  caja->setWindowTitle(m.titulo.empty() ? titulo_ : TextoVisible(m.titulo));
  caja->setText(RutasEnteras(TextoVisible(m.texto)));
  CopiasSinUniones(*caja);
  caja->setTextFormat(Qt::PlainText);
  for (const auto& b : botones) caja->addButton(b.boton);
  const int porDefecto = std::clamp(m.botonPorDefecto, 1, static_cast<int>(botones.size())) - 1;
  caja->setDefaultButton(botones[static_cast<size_t>(porDefecto)].boton);
  // Esc answers a box that has a way out as closing it does (CajaQt).
  const Respuesta alCerrar = RespuestaAlCerrar(botones);
  if (TieneSalida(botones))
    for (const auto& b : botones)
      if (b.respuesta == alCerrar) caja->setEscapeButton(b.boton);
  AnchoParaTitulo(*caja);
  AnchoParaPalabras(*caja);
  return caja;
}

namespace {

// The answer of a box that was closed: the button pressed, or what
// closing it answers.
Respuesta RespuestaDe(QMessageBox& caja, const std::vector<BotonQt>& botones) {
  Respuesta respuesta = RespuestaAlCerrar(botones);
  QAbstractButton* pulsado = caja.clickedButton();
  for (const auto& b : botones)
    if (pulsado != nullptr && caja.standardButton(pulsado) == b.boton) respuesta = b.respuesta;
  return respuesta;
}

}  // namespace

Respuesta DialogosQt::MsgBox(const Mensaje& m) {
  // A message that asks nothing, from inside a wait: nobody's Ok holds it.
  if (m.botones == Botones::Ok && DentroDeEspera()) {
    Aviso(m);
    return Respuesta::Ok;
  }
  Idioma();
  const DuenioDeDialogos::Dialogo duenio(duenios_);
  return Esperada(m, duenio);
}

Respuesta DialogosQt::MsgBoxSobre(const QWidget* ventana, const Mensaje& m) {
  // As MsgBox, the notice over its window.
  if (m.botones == Botones::Ok && DentroDeEspera()) {
    AvisoSobre(ventana, m);
    return Respuesta::Ok;
  }
  Idioma();
  const DuenioDeDialogos::Dialogo duenio(duenios_, const_cast<QWidget*>(ventana));
  return Esperada(m, duenio);
}

Respuesta DialogosQt::Esperada(const Mensaje& m, const DuenioDeDialogos::Dialogo& duenio) {
  const auto botones = BotonesDe(m.botones);
  // On the heap and watched: the window it belongs to may go away while
  // the box waits (a session that ends meanwhile), taking the box along.
  QPointer<QMessageBox> caja = Caja(m, duenio.Ventana());
  EsperarDialogo(*caja, ModoPara(*this));
  if (caja.isNull()) return RespuestaAlCerrar(botones);
  const Respuesta respuesta = RespuestaDe(*caja, botones);
  delete caja.data();
  return respuesta;
}

namespace {

// Opens `dialogo` without a loop of its own, holding its own window only
// (AbrirSobreSuVentana), and hands `alResponder`, once, the answer `leer`
// takes from it when it ends. A box that goes unanswered
// (the window it belongs to went, taking it along) answers `alCerrar`, as
// closing it does, once that window is gone: the asker never waits for an
// answer that cannot come.
//
// The answer is handed over once the box's own code has returned, never
// from inside its signal: what an answer does (a send that waits on a line
// and shows its own boxes, a window closed, a session begun) may take the
// box's window, and the box with it, away under code of the box that still
// runs.
template <typename T>
void AbrirSinEsperar(QDialog* dialogo, std::shared_ptr<DuenioDeDialogos::Dialogo> duenio, T alCerrar,
                     std::function<T(int)> leer, std::function<void(T)> alResponder, ModoDeMostrar modo) {
  dialogo->setAttribute(Qt::WA_DeleteOnClose);
  auto pendiente = std::make_shared<std::function<void(T)>>(std::move(alResponder));
  QObject::connect(dialogo, &QDialog::finished, dialogo,
                   [pendiente, duenio, leer = std::move(leer)](int resultado) mutable {
                     auto responder = std::exchange(*pendiente, {});
                     if (!responder) return;
                     T r = leer(resultado);
                     duenio.reset();
                     QTimer::singleShot(0, QCoreApplication::instance(),
                                        [responder = std::move(responder), r = std::move(r)]() mutable {
                                          responder(std::move(r));
                                        });
                   });
  QObject::connect(dialogo, &QObject::destroyed, [pendiente, alCerrar] {
    auto responder = std::exchange(*pendiente, {});
    if (!responder) return;
    QTimer::singleShot(0, QCoreApplication::instance(), [responder, alCerrar] { responder(alCerrar); });
  });
  AbrirSobreSuVentana(dialogo, modo);
}

}  // namespace

void DialogosQt::Preguntar(const Mensaje& m, std::function<void(Respuesta)> alResponder) {
  PreguntarRetirable(nullptr, m, std::move(alResponder));
}

PreguntaPuesta DialogosQt::PreguntarRetirable(const QWidget* ventana, const Mensaje& m,
                                              std::function<void(Respuesta)> alResponder) {
  Idioma();
  // The owner is chosen now and handed its window back when the box goes,
  // as a box that waits does.
  auto duenio = std::make_shared<DuenioDeDialogos::Dialogo>(duenios_, const_cast<QWidget*>(ventana));
  QMessageBox* caja = Caja(m, duenio->Ventana());
  const auto botones = BotonesDe(m.botones);
  AbrirSinEsperar<Respuesta>(
      caja, duenio, RespuestaAlCerrar(botones), [caja, botones](int) { return RespuestaDe(*caja, botones); },
      std::move(alResponder), ModoPara(*this));
  PreguntaPuesta puesta;
  puesta.retirar = [caja = QPointer<QMessageBox>(caja)] {
    if (caja && caja->isVisible()) caja->reject();
  };
  puesta.decir = [caja = QPointer<QMessageBox>(caja)](const std::string& texto) {
    if (caja.isNull()) return;
    const QString visible = RutasEnteras(TextoVisible(texto));
    if (caja->text() == visible) return;
    // The box on the screen takes the size of its new text.
    caja->setText(visible);
  };
  return puesta;
}

void DialogosQt::PedirTexto(const std::string& pregunta, const std::string& titulo, const std::string& inicial,
                            std::function<void(std::optional<std::string>)> alResponder) {
  Idioma();
  auto duenio = std::make_shared<DuenioDeDialogos::Dialogo>(duenios_);
  auto* dialogo = new QInputDialog(duenio->Ventana());
  dialogo->setWindowTitle(titulo.empty() ? titulo_ : TextoVisible(titulo));
  dialogo->setLabelText(TextoVisible(pregunta));
  dialogo->setTextValue(QStringDeWin1252(inicial));
  AbrirSinEsperar<std::optional<std::string>>(
      dialogo, duenio, std::nullopt,
      [dialogo](int resultado) -> std::optional<std::string> {
        if (resultado != QDialog::Accepted) return std::nullopt;
        return Win1252DeQString(dialogo->textValue());
      },
      std::move(alResponder), ModoPara(*this));
}

void DialogosQt::ElegirSinEsperar(const PedidoArchivo& p, bool guardar,
                                  std::function<void(std::optional<std::string>)> alResponder) {
  Idioma();
  auto duenio = std::make_shared<DuenioDeDialogos::Dialogo>(duenios_);
  QFileDialog* dialogo = DialogoArchivo(duenio->Ventana(), p, guardar);
  AbrirSinEsperar<std::optional<std::string>>(
      dialogo, duenio, std::nullopt,
      [dialogo](int resultado) -> std::optional<std::string> {
        if (resultado != QDialog::Accepted) return std::nullopt;
        return Elegido(*dialogo);
      },
      std::move(alResponder), ModoPara(*this));
}

void DialogosQt::ElegirArchivoAbrir(const PedidoArchivo& p,
                                    std::function<void(std::optional<std::string>)> alResponder) {
  ElegirSinEsperar(p, false, std::move(alResponder));
}

void DialogosQt::ElegirArchivoGuardar(const PedidoArchivo& p,
                                      std::function<void(std::optional<std::string>)> alResponder) {
  ElegirSinEsperar(p, true, std::move(alResponder));
}

void DialogosQt::Aviso(const Mensaje& m) {
  // It stays until the operator closes it, whatever window goes meanwhile
  // (the session window that was active when it came ends with its
  // session): it belongs to the main window, and is deleted once closed.
  AvisoSobre(nullptr, m);
}

void DialogosQt::AvisoSobre(const QWidget* ventana, const Mensaje& m) {
  Idioma();
  // The same notice still on the screen (what it answers was pressed
  // again) is brought to the front rather than stacked on itself.
  std::erase_if(avisos_, [](const AvisoAbierto& a) { return a.caja.isNull() || !a.caja->isVisible(); });
  // While it is not to take the keyboard it stays where it is and asks
  // for attention again.
  for (const AvisoAbierto& a : avisos_)
    if (a.texto == m.texto && a.titulo == m.titulo && a.icono == m.icono) {
      if (DejarTeclado()) PedirAtencion(*a.caja);
      else a.caja->raise();
      return;
    }
  QWidget* duenia = ventana != nullptr ? const_cast<QWidget*>(ventana) : duenios_.Principal();
  QMessageBox* caja = Caja(m, duenia);
  caja->setWindowModality(Qt::NonModal);
  caja->setAttribute(Qt::WA_DeleteOnClose);
  MostrarVentana(*caja, ModoPara(*this), [caja] { caja->show(); });
  avisos_.push_back({caja, m.texto, m.titulo, m.icono});
}

std::optional<std::string> DialogosQt::InputBox(const std::string& pregunta, const std::string& titulo,
                                                const std::string& inicial) {
  Idioma();
  const DuenioDeDialogos::Dialogo duenio(duenios_);
  // As QInputDialog::getText asks, waited for as every box is.
  QPointer<QInputDialog> dialogo = new QInputDialog(duenio.Ventana());
  dialogo->setWindowTitle(titulo.empty() ? titulo_ : TextoVisible(titulo));
  dialogo->setLabelText(TextoVisible(pregunta));
  dialogo->setTextValue(QStringDeWin1252(inicial));
  dialogo->setTextEchoMode(QLineEdit::Normal);
  const bool aceptado = EsperarDialogo(*dialogo, ModoPara(*this)) == QDialog::Accepted;
  if (dialogo.isNull()) return std::nullopt;
  const QString texto = dialogo->textValue();
  delete dialogo.data();
  if (!aceptado) return std::nullopt;
  return Win1252DeQString(texto);
}

std::optional<std::string> DialogosQt::AbrirArchivo(const PedidoArchivo& p) {
  Idioma();
  const DuenioDeDialogos::Dialogo duenio(duenios_);
  return ElegirArchivo(duenio.Ventana(), p, false, ModoPara(*this));
}

std::optional<std::string> DialogosQt::GuardarArchivo(const PedidoArchivo& p) {
  Idioma();
  const DuenioDeDialogos::Dialogo duenio(duenios_);
  return ElegirArchivo(duenio.Ventana(), p, true, ModoPara(*this));
}

}  // namespace vw
