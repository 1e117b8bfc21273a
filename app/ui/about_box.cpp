/*
 * Builds the about box, fills it in the current language and paints its company line. The
 * constructor lays out the logo, the name and the labels; TraducirAcerca then sets their texts,
 * and does so again on a LanguageChange event. The company line is no label: paintEvent draws it
 * in room the layout keeps free at the foot, so both must agree on that height of 810 twips.
 * MenuAcercaDe brings a visible box to the front or makes a new one, which deletes itself when
 * closed.
 */
#include "app/ui/about_box.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "app/ui/main_window.h"
#include "app/ui/main_window_background.h"
#include "platform/qt/qt_text.h"

namespace vw {
namespace {

constexpr int kTextoOperacionCarga = 113;  // "CL"

// The program's logo: the two-coloured name on the blue of the main window.
QPixmap Logo(QSize tamano) {
  QPixmap logo(tamano);
  QPainter p(&logo);
  QLinearGradient azul(0, 0, 0, tamano.height());
  azul.setColorAt(0, QColor(0, 0, 255));
  azul.setColorAt(1, QColor(0, 0, 64));
  p.fillRect(logo.rect(), azul);
  QFont letra(QStringLiteral("Times New Roman"));
  letra.setItalic(true);
  letra.setBold(true);
  letra.setPixelSize(tamano.height() * 2 / 5);
  p.setFont(letra);
  const QString vorn = QStringLiteral("V");
  const QString win = QStringLiteral("W");
  const int ancho = p.fontMetrics().horizontalAdvance(vorn + win);
  const int x = (tamano.width() - ancho) / 2;
  // drawText takes the baseline, not the top. With height 80, ascent 29 and descent 7 it is 51, so
  // the letters run from 22 to 58, centred on 40.
  const int y = (tamano.height() + p.fontMetrics().ascent() - p.fontMetrics().descent()) / 2;
  p.setPen(Qt::white);
  p.drawText(x, y, vorn);
  p.setPen(QColor(0xE0, 0xE0, 0x00));
  // The second letter starts where the first one's advance ends, since each colour needs its own
  // call.
  p.drawText(x + p.fontMetrics().horizontalAdvance(vorn), y, win);
  return logo;
}

QFont LetraTitulo() {
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(24);
  f.setBold(true);
  f.setItalic(true);
  return f;
}

}  // namespace

std::vector<FilaTitulo> FilasTitulosAcerca() {
  // The empty name is the window's own title; the other rows use the object names that the
  // constructor gives its widgets, so the two must change together.
  return {
      Titulo("", {Slot(kTextoAcercaDe), Slot(kTextoNombrePrograma)}),
      Titulo("Label1", {Slot(2), Fijo("\r\n"), Slot(3), Fijo("\r\n"), Slot(4), Fijo("\r\n"), Slot(5)}),
      Titulo("Aceptar", kTextoAceptarAcerca),
  };
}

void RegistrarTitulosAcerca(RegistroTitulos& registro) {
  // The constructor calls this for each new box; the check keeps the rows from being registered
  // again.
  if (registro.Filas(kVentanaAcerca).empty()) registro.Registrar(kVentanaAcerca, FilasTitulosAcerca());
}

std::optional<FechaHora> FechaArchivoPrograma() {
  const QFileInfo programa(QCoreApplication::applicationFilePath());
  if (!programa.exists()) return std::nullopt;
  // The time is local. A missing file or an invalid time gives no value instead of a zero date.
  const QDateTime t = programa.lastModified();
  if (!t.isValid()) return std::nullopt;
  return FechaHora{t.date().year(), t.date().month(), t.date().day(),
                   t.time().hour(), t.time().minute(), t.time().second()};
}

VentanaAcerca::VentanaAcerca(ContextoUi& contexto, QWidget* padre) : QDialog(padre), ctx_(contexto) {
  setObjectName(kVentanaAcerca);
  // Closing frees the window, so no pointer to it is kept; MenuAcercaDe searches for it each time.
  setAttribute(Qt::WA_DeleteOnClose);
  // CustomizeWindowHint drops the default title bar buttons, leaving the title and the close
  // button named here.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  RegistrarTitulosAcerca(ctx_.titulos);

  auto* imagen = new QLabel(this);
  imagen->setObjectName(QStringLiteral("Image1"));
  imagen->setFrameShape(QFrame::Box);
  imagen->setLineWidth(1);
  imagen->setPixmap(Logo(QSize(Px(1500), Px(1200))));
  // The 2 makes room for the one-pixel frame on both sides: at 96 dpi the picture is 100 by 80
  // pixels and the label 102 by 82.
  imagen->setFixedSize(Px(1500) + 2, Px(1200) + 2);

  // The name with the program's version, as the main window's title shows
  // it, over its light-grey shadow 60 twips lower and right.
  auto* nombre = new QWidget(this);
  auto* label3 = new QLabel(TituloVersion(), nombre);
  label3->setObjectName(QStringLiteral("Label3"));
  auto* label2 = new QLabel(TituloVersion(), nombre);
  label2->setObjectName(QStringLiteral("Label2"));
  for (QLabel* l : {label3, label2}) {
    l->setFont(LetraTitulo());
    l->setAlignment(Qt::AlignCenter);
  }
  label3->setStyleSheet(QStringLiteral("color: rgb(224, 224, 224)"));
  QPalette resaltado = label2->palette();
  resaltado.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
  label2->setPalette(resaltado);
  // The holder is larger than the text by the shadow's offset, 4 pixels at 96 dpi; otherwise the
  // shadow would be cut off, as a child is clipped to its parent.
  const QSize tamanoNombre = label2->sizeHint() + QSize(Px(60), Px(60));
  nombre->setFixedSize(tamanoNombre);
  // The two labels overlap, which a layout would not allow, so they are placed by hand. Their text
  // and font are equal, and one size hint serves both.
  label2->setGeometry(0, 0, label2->sizeHint().width(), label2->sizeHint().height());
  label3->setGeometry(Px(60), Px(60), label2->sizeHint().width(), label2->sizeHint().height());
  label2->raise();

  lbVersion_ = new QLabel(this);
  lbVersion_->setObjectName(QStringLiteral("LbVersion"));
  lbVersion_->setAlignment(Qt::AlignCenter);

  auto* cabecera = new QVBoxLayout;
  cabecera->addWidget(nombre, 0, Qt::AlignHCenter);
  cabecera->addWidget(lbVersion_);
  cabecera->addStretch();
  auto* arriba = new QHBoxLayout;
  arriba->addWidget(imagen, 0, Qt::AlignTop);
  arriba->addSpacing(12);
  arriba->addLayout(cabecera, 1);

  auto* frame1 = new QGroupBox(this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  label1_ = new QLabel(frame1);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setWordWrap(true);
  // The width must be fixed before TraducirAcerca runs, because it derives the label's height from
  // it.
  label1_->setFixedWidth(Px(6600));
  auto* marco = new QVBoxLayout(frame1);
  marco->addWidget(label1_);

  auto* aceptar = new QPushButton(this);
  aceptar->setObjectName(QStringLiteral("Aceptar"));
  aceptar->setDefault(true);
  connect(aceptar, &QPushButton::clicked, this, &QDialog::close);
  // The foot holds the company line, painted on the window to the left of
  // the button.
  auto* pie = new QHBoxLayout;
  pie->addStretch();
  pie->addWidget(aceptar, 0, Qt::AlignBottom);

  auto* raiz = new QVBoxLayout(this);
  raiz->addLayout(arriba);
  raiz->addWidget(frame1);
  // Adds 42 pixels at 96 dpi (54 less 12) above the button row, so the company line has space
  // below the frame.
  raiz->addSpacing(Px(810) - Px(180));
  raiz->addLayout(pie);
  // The window follows its contents, so it resizes when another language makes the notices longer
  // or shorter.
  raiz->setSizeConstraint(QLayout::SetFixedSize);

  // While the current operation is the one in text 113 the captions stay unset; a later
  // LanguageChange event fills them.
  if (ctx_.programa.shell.OperacionActual != ctx_.Textos()[kTextoOperacionCarga]) TraducirAcerca();
}

// An inch has 1440 twips. The product comes first because these are integers: 60 * 96 / 1440 is 4,
// while 96 / 1440 would already be 0.
int VentanaAcerca::Px(int twips) const { return twips * logicalDpiX() / 1440; }

void VentanaAcerca::TraducirAcerca() {
  // Comes first because the height below is measured from Label1's new text.
  TraducirVentana(*this, ctx_);
  lbVersion_->setText(
      TextoVisible(LineaVersion(ctx_.Textos(), VersionDelPrograma(), FechaArchivoPrograma())));
  // The notices wrap at a fixed width; the frame grows to hold them all.
  label1_->setFixedHeight(label1_->heightForWidth(label1_->width()));
}

void VentanaAcerca::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::LanguageChange) TraducirAcerca();
}

void VentanaAcerca::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Centres on the first show only, so a box that is shown again stays where the user moved it.
  if (centrada_) return;
  centrada_ = true;
  if (const QScreen* pantalla = screen() ? screen() : QApplication::primaryScreen()) {
    QRect r = frameGeometry();
    r.moveCenter(pantalla->availableGeometry().center());
    move(r.topLeft());
  }
}

void VentanaAcerca::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  QPainter p(this);
  QFont letra(QStringLiteral("Arial"));
  letra.setPointSize(14);
  p.setFont(letra);
  const int x = Px(210);
  // Puts the top of the text 810 twips above the lower edge; the ascent turns that top into the
  // baseline.
  const int y = height() - Px(810) + p.fontMetrics().ascent();
  const QString inicio = TextoVisible(ctx_.Textos()[kTextoEmpresaInicio]);
  p.setPen(QColor(64, 64, 64));
  p.drawText(x, y, inicio);
  p.setPen(QColor(0, 0, 192));
  p.drawText(x + p.fontMetrics().horizontalAdvance(inicio), y,
             TextoVisible(ctx_.Textos()[kTextoEmpresaFin]));
}

void MenuAcercaDe(ContextoUi& contexto) {
  VentanaAcerca* ventana = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // A closed box can still be listed until the event loop deletes it. It is hidden by then, so
    // skipping hidden ones avoids reviving a window about to be destroyed.
    if (auto* v = qobject_cast<VentanaAcerca*>(w); v && !v->isHidden()) ventana = v;
  }
  if (ventana == nullptr) ventana = new VentanaAcerca(contexto, contexto.instalar);
  ventana->show();
  ventana->raise();
  ventana->activateWindow();
}

}  // namespace vw
