/*
 * Offers the program's languages as a row of buttons and carries out the choice. Both modes go
 * through Pulsado, which records the button and closes the window; only Modo::Cambio also loads
 * the language, repaints and saves it there. In Modo::Eleccion the number travels back through the
 * Cerrada signal to ElegirIdioma, which waits in a local event loop.
 */
#include "app/ui/language_chooser.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

#include "core/logs.h"
#include "core/settings_file.h"
#include "app/ui/language_question.h"
#include "app/ui/captions.h"

namespace vw {
namespace {

// Fixed, the same in every language: the chooser is for people who cannot
// yet read the program's language.
const char* const kTituloIdiomas = "VORNWIN: Lenguaje / Linguagem / Language";

}  // namespace

// False also when the texts fail to load, and then IdiomaActual keeps its old value: the number
// changes only after CargarIdioma succeeded.
bool CambiarIdiomaActual(ContextoUi& ctx, int idioma) {
  auto& shell = ctx.shell;
  if (idioma == shell.IdiomaActual) return false;
  if (!CargarIdioma(shell.textos, idioma)) return false;
  shell.IdiomaActual = idioma;
  AplicarIdioma(ctx);
  return true;
}

VentanaIdiomas::VentanaIdiomas(ContextoUi& contexto, Modo modo, QWidget* padre)
    : QDialog(padre, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx_(contexto), modo_(modo) {
  setObjectName(QStringLiteral("Idiomas"));
  MarcarVentana(*this, contexto);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromLatin1(kTituloIdiomas));
  const char* nombres[] = {"Spanish", "Portugues", "Ingles"};
  const QString textos[] = {QString::fromUtf8("E&spañol"), QString::fromUtf8("&Português"),
                            QStringLiteral("&English")};
  auto* fila = new QHBoxLayout(this);
  // The old layout: 1035 x 735 twips buttons, 1440 twips apart.
  fila->setContentsMargins(54, 22, 54, 22);
  // The gap is what the pitch leaves over: 1440 - 1035 = 405 twips, 27 pixels at 15 twips each.
  fila->setSpacing(27);
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(textos[i], this);
    b->setObjectName(QString::fromLatin1(nombres[i]));
    b->setAutoDefault(false);
    b->setMinimumSize(std::max(69, b->sizeHint().width() + 8), 49);
    fila->addWidget(b);
    botones_[static_cast<size_t>(i)] = b;
    connect(b, &QPushButton::clicked, this, [this, i] { Pulsado(i); });
  }
  botones_[2]->setEnabled(false);
  setFixedSize(sizeHint());
}

void VentanaIdiomas::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The current language's button takes the focus and answers Esc; at the
  // first start there is none, so Esc does nothing.
  const int actual = ctx_.Idioma();
  if (actual >= 0 && actual < 3 && botones_[static_cast<size_t>(actual)]->isEnabled())
    botones_[static_cast<size_t>(actual)]->setFocus();
}

void VentanaIdiomas::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    const int actual = ctx_.Idioma();
    // Goes through Pulsado like a real click: in Modo::Cambio the language is the current one, so
    // nothing is loaded or saved and the window just closes. QDialog never sees Esc, which it
    // would take as a rejection.
    if (actual >= 0 && actual < 3 && botones_[static_cast<size_t>(actual)]->isEnabled())
      botones_[static_cast<size_t>(actual)]->click();
    return;
  }
  QDialog::keyPressEvent(e);
}

void VentanaIdiomas::Pulsado(int idioma) {
  // Set before close(), because closeEvent refuses a first-start window whose elegido_ is still
  // negative.
  elegido_ = idioma;
  if (modo_ == Modo::Cambio && CambiarIdiomaActual(ctx_, idioma)) {
    if (auto repintar = ctx_.menus.RepintarOpciones) repintar();
    const auto r = SaveParametrosIni(ctx_.shell, ctx_.entorno);
    if (!r.ok) {
      GrabarTrace(ctx_.entorno, r.motivo);
      ctx_.entorno.dialogos.MsgBox(r.motivo, Botones::Ok, "", Icono::Exclamacion);
    }
  }
  close();
}

void VentanaIdiomas::closeEvent(QCloseEvent* e) {
  // No close box: at the first start a language must be chosen.
  if (modo_ == Modo::Eleccion && elegido_ < 0) {
    e->ignore();
    return;
  }
  // Emitted while the window still exists: WA_DeleteOnClose destroys it once the close is
  // accepted, so listeners must read Elegido() during the signal.
  emit Cerrada();
  QDialog::closeEvent(e);
}

void VentanaIdiomas::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  QLinearGradient degradado(0, 0, 0, height());
  degradado.setColorAt(0, QColor(0, 0, 255));
  degradado.setColorAt(1, QColor(0, 0, 64));
  pintor.fillRect(rect(), degradado);
}

int SelectorIdiomaQt::ElegirIdioma() {
  auto* ventana = new VentanaIdiomas(ctx_, VentanaIdiomas::Modo::Eleccion);
  // Stays -1 if the loop ends without Cerrada.
  int elegido = -1;
  QEventLoop espera;
  QObject::connect(ventana, &VentanaIdiomas::Cerrada, &espera, [&] {
    elegido = ventana->Elegido();
    espera.quit();
  });
  ventana->show();
  ventana->raise();
  ventana->activateWindow();
  espera.exec();
  return elegido;
}

void SelectorIdiomaQt::AplicarIdioma() { vw::AplicarIdioma(ctx_); }

}  // namespace vw
