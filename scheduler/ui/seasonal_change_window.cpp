/*
 * Lets the user program, change or remove the seasonal time change. The editor model holds the
 * date, the direction and the clock option; a click passes the choice to the model, and Mostrar
 * then redraws the controls from it. Cancelar and Eliminar give the model a callback that receives
 * stay or close, and Cerrar carries out the answer. The close box puts the same question through
 * cierre_, while Aceptar closes only when the model returns no reason against applying.
 */
#include "scheduler/ui/seasonal_change_window.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/ui/captions.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_translations.h"

namespace vw {
namespace {

QDate FechaQt(const FechaHora& f) { return QDate(f.anio, f.mes, f.dia); }
// The calendar yields only a day, so the time becomes midnight: 31 March 2024 gives {2024, 3, 31,
// 0, 0, 0}.
FechaHora FechaDeQt(const QDate& d) { return FechaHora{d.year(), d.month(), d.day(), 0, 0, 0}; }

}  // namespace

void RegistrarTitulosChHorEst(RegistroTitulos& registro) {
  // Called at start-up and again by each new window, so rows already present end it here.
  if (!registro.Filas(kVentanaChHorEst).empty()) return;
  registro.Registrar(kVentanaChHorEst, {
                                           Titulo("", 2041),
                                           Titulo("Label1", 2037),
                                           Titulo("Ahora", 2038),
                                           Titulo("QueHacer_0", 2039),
                                           Titulo("QueHacer_1", 2040),
                                           Titulo("Eliminar", 370),
                                           Titulo("Aceptar", 1225),
                                           Titulo("Cancelar", 1213),
                                           Titulo("Aplicar", 1314),
                                       });
}

VentanaChHorEst::VentanaChHorEst(ContextoUi& contexto, QWidget* padre)
    : QDialog(padre), ctx_(contexto), editor_(contexto.shell, contexto.entorno) {
  setObjectName(kVentanaChHorEst);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  MarcarVentana(*this, contexto);
  RegistrarTitulosChHorEst(ctx_.titulos);

  label2_ = new QLabel(this);
  label2_->setObjectName(QStringLiteral("Label2"));
  label2_->setAlignment(Qt::AlignCenter);
  label2_->setAutoFillBackground(true);
  label2_->setMargin(4);
  calendario_ = new QCalendarWidget(this);
  calendario_->setObjectName(QStringLiteral("Calendario"));
  calendario_->setGridVisible(true);
  auto* label1 = new QLabel(this);
  label1->setObjectName(QStringLiteral("Label1"));
  adelantar_ = new QRadioButton(this);
  adelantar_->setObjectName(QStringLiteral("QueHacer_0"));
  atrasar_ = new QRadioButton(this);
  atrasar_->setObjectName(QStringLiteral("QueHacer_1"));
  ahora_ = new QCheckBox(this);
  ahora_->setObjectName(QStringLiteral("Ahora"));

  auto boton = [this](const char* nombre) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
  };
  auto* eliminar = boton("Eliminar");
  auto* aceptar = boton("Aceptar");
  auto* cancelar = boton("Cancelar");
  aplicar_ = boton("Aplicar");
  // Push buttons in a QDialog are auto-default, and Enter would press whichever has the focus.
  // Turning that off for these three leaves Enter to Aceptar.
  for (QPushButton* b : {eliminar, cancelar, aplicar_}) b->setAutoDefault(false);
  aceptar->setDefault(true);

  connect(calendario_, &QCalendarWidget::clicked, this, [this](const QDate& d) {
    editor_.ElegirFecha(FechaDeQt(d));
    Mostrar();
    // Focus moves after Mostrar because a disabled button cannot take it, and Mostrar has just set
    // whether Aplicar is enabled.
    aplicar_->setFocus();
  });
  // The clicked signal, unlike toggled, is not emitted by setChecked, so the model hears only the
  // user's own choices.
  connect(adelantar_, &QRadioButton::clicked, this, [this] {
    editor_.ElegirAccion(true);
    Mostrar();
  });
  connect(atrasar_, &QRadioButton::clicked, this, [this] {
    editor_.ElegirAccion(false);
    Mostrar();
  });
  connect(ahora_, &QCheckBox::clicked, this, [this](bool marcado) {
    editor_.ElegirAjuste(marcado);
    Mostrar();
  });
  connect(eliminar, &QPushButton::clicked, this, &VentanaChHorEst::Eliminar);
  connect(aceptar, &QPushButton::clicked, this, &VentanaChHorEst::Aceptar);
  connect(cancelar, &QPushButton::clicked, this, &VentanaChHorEst::Cancelar);
  connect(aplicar_, &QPushButton::clicked, this, &VentanaChHorEst::Aplicar);

  auto* opciones = new QVBoxLayout;
  opciones->addWidget(label1);
  opciones->addWidget(adelantar_);
  opciones->addWidget(atrasar_);
  opciones->addSpacing(8);
  opciones->addWidget(ahora_);
  opciones->addStretch();
  auto* cuerpo = new QHBoxLayout;
  cuerpo->addWidget(calendario_);
  cuerpo->addLayout(opciones);
  auto* botones = new QHBoxLayout;
  botones->addWidget(eliminar);
  botones->addStretch();
  for (QPushButton* b : {aceptar, cancelar, aplicar_}) botones->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label2_);
  layout->addLayout(cuerpo);
  layout->addLayout(botones);

  TraducirVentana(*this, ctx_);
  // The model is loaded before the first Mostrar, which reads the date, the options and the status
  // from it.
  editor_.Cargar();
  Mostrar();
}

// Copies the model into the controls, with their signals blocked until the method returns so that
// the redraw is not taken for input. Call it after anything that may change the model.
void VentanaChHorEst::Mostrar() {
  const QSignalBlocker b1(calendario_), b2(adelantar_), b3(atrasar_), b4(ahora_);
  calendario_->setLocale(LocalDeIdioma(ctx_.Idioma()));
  calendario_->setSelectedDate(FechaQt(editor_.Fecha()));
  adelantar_->setChecked(editor_.Adelantar());
  // Qt refuses to uncheck the checked button of an exclusive pair. On a change from forward to
  // back, the line above therefore has no effect, and checking this button is what clears the
  // other.
  atrasar_->setChecked(!editor_.Adelantar());
  ahora_->setChecked(editor_.AjustarRelojes());
  const EstadoCambio estado = editor_.Estado();
  label2_->setText(QStringDeWin1252(estado.texto));
  // Green with black text while a change is programmed, red with white otherwise.
  label2_->setStyleSheet(estado.programado ? QStringLiteral("background: rgb(0, 255, 0); color: black;")
                                           : QStringLiteral("background: rgb(255, 0, 0); color: white;"));
  aplicar_->setEnabled(editor_.AplicarHabilitado());
}

void VentanaChHorEst::Aplicar() {
  // An empty string means the change was applied; otherwise it is the reason to show. The redraw
  // follows in both cases, since the status line and the button depend on the outcome.
  const std::string motivo = editor_.Aplicar();
  if (!motivo.empty()) ctx_.entorno.dialogos.MsgBox(motivo, Botones::Ok, "", Icono::Error);
  Mostrar();
}

void VentanaChHorEst::Aceptar() {
  const std::string motivo = editor_.Aplicar();
  if (!motivo.empty()) {
    ctx_.entorno.dialogos.MsgBox(motivo, Botones::Ok, "", Icono::Error);
    Mostrar();
    // A refusal leaves the window open with the user's choices still in the model, ready to be
    // corrected.
    return;
  }
  Cerrar(CierreEditor::Cerrar);
}

void VentanaChHorEst::Cancelar() {
  editor_.Cancelar([this](CierreEditor c) { Cerrar(c); });
}

void VentanaChHorEst::Eliminar() {
  // The callback may already have closed the window when this call returns, hence the visibility
  // test before redrawing.
  editor_.Eliminar([this](CierreEditor c) { Cerrar(c); });
  // The removal is in force already: the status line says so meanwhile.
  if (isVisible()) Mostrar();
}

void VentanaChHorEst::Cerrar(CierreEditor c) {
  if (c == CierreEditor::Quedarse) {
    Mostrar();
    return;
  }
  // Comes before done(), so that a close event on the way out finds the decision already taken.
  cierre_.Permitir();
  // Cancelar and Eliminar end here as well as Aceptar, so an Accepted result does not tell that a
  // change was applied.
  done(QDialog::Accepted);
}

// QDialog calls this on Esc. The base version would close at once, without the model's question.
void VentanaChHorEst::reject() { Cancelar(); }

void VentanaChHorEst::closeEvent(QCloseEvent* e) {
  // The close box asks as Cancelar does (and only once).
  const bool cerrar = cierre_.AlCerrar(*this, [this](CierrePreguntado::Decidir decidir) {
    // Both answers must reach decidir: staying redraws and passes false, closing passes true.
    editor_.Cancelar([this, decidir](CierreEditor c) {
      if (c == CierreEditor::Quedarse) Mostrar();
      decidir(c == CierreEditor::Cerrar);
    });
  });
  if (!cerrar) {
    // Ignoring the event keeps the window open while there is no leave to close.
    e->ignore();
    return;
  }
  e->accept();
  done(QDialog::Rejected);
}

void VentanaChHorEst::changeEvent(QEvent* e) {
  // The calendar's locale and the status text are set in Mostrar, so a new language needs a redraw
  // as well as new captions.
  if (e->type() == QEvent::LanguageChange) Mostrar();
  QDialog::changeEvent(e);
}

void CambioHorarioEstacional(ContextoUi& contexto) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // A closed window waiting for its deferred deletion can still be in this list; the visibility
    // test skips it, and a new one is built.
    if (auto* abierta = qobject_cast<VentanaChHorEst*>(w); abierta && abierta->isVisible()) {
      abierta->raise();
      abierta->activateWindow();
      return;
    }
  }
  auto* ventana = new VentanaChHorEst(contexto, contexto.Padre());
  // No pointer to the window is kept here, so closing it has to free it.
  ventana->setAttribute(Qt::WA_DeleteOnClose);
  ventana->open();
}

}  // namespace vw
