/*
 * Shows a printout on screen and sends it to paper with the same drawing function and the same
 * QPrinter. Each paintRequested of the preview widget runs that function through
 * DibujarEnImpresora; enPapel_ tells the paper run from the screen ones, so that only its result
 * is kept. Print goes from Imprimir, which opens the print dialog, to Papel once that is accepted.
 * Both Papel and the closing of the window end in Terminar, where the first call wins.
 */
#include "platform/qt/qt_print_preview.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/qt/qt_own_window_modal.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_text.h"

namespace vw {
namespace {

// Qt's own words for a preview's commands, so that Qt's translations say
// them in the program's language, and its pictures where Qt has them.
QString Palabra(const char* texto) { return QCoreApplication::translate("QPrintPreviewDialog", texto); }

// Where Qt's resources lack the picture the icon is empty, and the button shows its words instead.
QIcon Dibujo(const char* nombre) {
  const QString ruta = QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/%1-24.png")
                           .arg(QString::fromLatin1(nombre));
  return QFile::exists(ruta) ? QIcon(ruta) : QIcon();
}

}  // namespace

VistaPreviaImpresion::VistaPreviaImpresion(const std::string& titulo, std::function<void(Impresora&)> dibujar,
                                           QWidget* padre)
    : QDialog(padre), dibujar_(std::move(dibujar)) {
  setWindowTitle(QStringDeWin1252(titulo));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  // The print dialog offers the printout's name as the PDF file's name: a
  // title with dates must not name folders.
  impresora_.setDocName(QStringDeWin1252(titulo).replace(QLatin1Char('/'), QLatin1Char('-')));
  impresora_.setCollateCopies(true);
  // The widget, the print dialog and the paper run share impresora_, so an orientation chosen in
  // the preview holds on paper too.
  vista_ = new QPrintPreviewWidget(&impresora_, this);
  // The preview draws the printout too; what counts is the drawing on the
  // printer or file the operator chose.
  connect(vista_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
    // Runs again whenever the preview is redrawn, so dibujar_ must give the same printout each
    // time it is called.
    const ResultadoImpresion r = DibujarEnImpresora(*p, dibujar_);
    if (enPapel_) papel_ = r;
  });
  connect(vista_, &QPrintPreviewWidget::previewChanged, this, &VistaPreviaImpresion::Pagina);
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(0, 0, 0, 0);
  capa->addWidget(CrearBarra());
  capa->addWidget(vista_, 1);
  // Two thirds of the free screen: 1920 by 1080 gives 1280 by 720. With no screen the size is left
  // to Qt.
  if (const QScreen* pantalla = QGuiApplication::primaryScreen())
    resize(pantalla->availableGeometry().size() * 2 / 3);
  // Closed unprinted, by its close box or Esc.
  connect(this, &QDialog::finished, this, [this] { Terminar({FinImpresion::Cancelada, {}}); });
}

VistaPreviaImpresion::~VistaPreviaImpresion() = default;

QToolBar* VistaPreviaImpresion::CrearBarra() {
  auto* barra = new QToolBar(this);
  // Buttons stand on the bar in the order of these calls; with `this` as context, their
  // connections end with the preview.
  auto accion = [this, barra](const char* texto, const char* dibujo, auto hacer) {
    QAction* a = barra->addAction(Dibujo(dibujo), Palabra(texto));
    connect(a, &QAction::triggered, this, hacer);
    return a;
  };
  accion("First page", "go-first", [this] { vista_->setCurrentPage(1); });
  // On page 1 this asks for page 0, which the widget ignores; the next button relies on the same
  // past the last page.
  accion("Previous page", "go-previous", [this] { vista_->setCurrentPage(vista_->currentPage() - 1); });
  pagina_ = new QLabel(barra);
  pagina_->setObjectName(QStringLiteral("Pagina"));
  barra->addWidget(pagina_);
  accion("Next page", "go-next", [this] { vista_->setCurrentPage(vista_->currentPage() + 1); });
  accion("Last page", "go-last", [this] { vista_->setCurrentPage(vista_->pageCount()); });
  barra->addSeparator();
  accion("Fit width", "zoom-fit-width", [this] { vista_->fitToWidth(); });
  accion("Fit page", "zoom-fit-page", [this] { vista_->fitInView(); });
  accion("Zoom in", "zoom-in", [this] { vista_->zoomIn(); });
  accion("Zoom out", "zoom-out", [this] { vista_->zoomOut(); });
  barra->addSeparator();
  accion("Portrait", "layout-portrait", [this] { vista_->setPortraitOrientation(); });
  accion("Landscape", "layout-landscape", [this] { vista_->setLandscapeOrientation(); });
  barra->addSeparator();
  imprimir_ = accion("Print", "printer", [this] { Imprimir(); });
  imprimir_->setObjectName(QStringLiteral("Imprimir"));
  return barra;
}

void VistaPreviaImpresion::Pagina() {
  pagina_->setText(QStringLiteral(" %1 / %2 ").arg(vista_->currentPage()).arg(vista_->pageCount()));
}

void VistaPreviaImpresion::Imprimir() {
  // One print dialog at a time: a second press brings the open one forward. The QPointer goes null
  // once that dialog is deleted, and the next press makes a new one.
  if (dialogo_) {
    dialogo_->raise();
    dialogo_->activateWindow();
    return;
  }
  if (noImprimirAhora_ && noImprimirAhora_()) return;
  dialogo_ = new QPrintDialog(&impresora_, this);
  dialogo_->setAttribute(Qt::WA_DeleteOnClose);
  // Cancelled, the print dialog leaves the preview up and reports nothing, so the operator can
  // still print or close it.
  connect(dialogo_, &QDialog::finished, this, [this](int resultado) {
    if (resultado == QDialog::Accepted) Papel();
  });
  AbrirSobreSuVentana(dialogo_);
}

void VistaPreviaImpresion::Papel() {
  enPapel_ = true;
  // The starting value stands unless the drawing replaces it: print() emits paintRequested before
  // it returns, and the slot writes papel_ while enPapel_ is set.
  papel_ = {FinImpresion::Impresa, {}};
  vista_->print();
  enPapel_ = false;
  // Must come before accept(), whose finished signal calls Terminar with Cancelada: by then the
  // function is spent and the real result has gone out.
  Terminar(papel_);
  accept();
}

void VistaPreviaImpresion::Terminar(const ResultadoImpresion& r) {
  // Emptied before it is called, so a second end, even one from inside `terminar`, finds nothing
  // to call.
  if (auto terminar = std::exchange(alTerminar_, {})) terminar(r);
}

}  // namespace vw
