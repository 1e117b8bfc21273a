/*
 * Turns button clicks into calls on one AdministracionHuellasAnterior object and repaints the
 * controls from its public state afterwards. An operation first gives up if Ocupada() holds, then
 * keeps a Llamada on the stack until it returns, so that a close asked for in the meantime waits.
 * While it works, the administration reports back through Ocupado, Progreso and Refrescar. One
 * timer drives the keep-alive every second; the other closes the window half a second after the
 * clock passes to the current generation's window.
 */
#include "fingerprint/ui/abm_huellas_old_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "fingerprint/ui/abm_huellas_old_look.h"
#include "fingerprint/ui/clock_list.h"
#include "fingerprint/ui/fingerprint_windows.h"

namespace vw {

using namespace huella::anterior;
using namespace abm_anterior;

VentanaABMHuellasOld::VentanaABMHuellasOld(ContextoHuellasUi& contexto, Enlace& enlace, VentanasHuellas& ventanas,
                                           QWidget* padre)
    : QWidget(padre, Qt::Window), ctx_(contexto), enlace_(enlace), ventanas_(ventanas), llamadas_(*this) {
  setObjectName(QStringLiteral("ABMHuellasOld"));
  setWindowTitle(QStringLiteral("Administrador de huellas dactilares"));
  // The administration must exist before MostrarEstado reads it below. It is given cancelar_,
  // which is declared ahead of admin_ and so is destroyed after it.
  admin_ = std::make_unique<AdministracionHuellasAnterior>(
      enlace_, ctx_.shell.ajustes.TitulosHuella, static_cast<VistaHuellasAnterior&>(*this), cancelar_,
      ModosDeLineaComandos(ctx_.lineaComandos));
  Construir();
  LlenarEquipos(equipos_, ctx_.relojes);
  Titulos();
  MostrarEstado();
  // The keep-alive goes a minute after the last packet; the timer only
  // looks every second (also between the steps of an operation).
  timer1_.setInterval(1000);
  connect(&timer1_, &QTimer::timeout, this, &VentanaABMHuellasOld::MantenerVivo);
  timer1_.start();
  timer3_.setSingleShot(true);
  timer3_.setInterval(500);
  // The close goes through closeEvent like one asked for by the user.
  connect(&timer3_, &QTimer::timeout, this, &QWidget::close);
}

VentanaABMHuellasOld::~VentanaABMHuellasOld() = default;

// Searches the whole tree of children and returns null if no button has the name. Where several
// share one, as the ten "OpFinger" do, the caller gets just one of them.
QPushButton* VentanaABMHuellasOld::Boton(const char* nombre) const {
  return findChild<QPushButton*>(QString::fromLatin1(nombre));
}

bool VentanaABMHuellasOld::TabConfiguracionVisible() const { return tabs_->indexOf(tabConfiguracion_) >= 0; }

// The second condition covers the half second between handing the clock over and closing, when no
// call runs but none may start.
bool VentanaABMHuellasOld::Ocupada() const { return llamadas_.EnCurso() || cerrando_; }

// Repaints everything from the administration and changes nothing in it, so it can be called at
// any moment, also halfway through an operation by way of Refrescar.
void VentanaABMHuellasOld::MostrarEstado() {
  const AdministracionHuellasAnterior& a = *admin_;
  tabs_->setEnabled(a.TabsHabilitados);
  for (int i = 0; i < 2; ++i) {
    QPushButton* b = sensores_[static_cast<std::size_t>(i)];
    b->setEnabled(i == 0 ? a.Sensor1Habilitado : a.Sensor2Habilitado);
    QFont f = b->font();
    // SensorActivo counts from 1: with 2, the second button is bold and underlined and the first
    // goes back to normal.
    f.setBold(a.SensorActivo == i + 1);
    f.setUnderline(a.SensorActivo == i + 1);
    b->setFont(f);
  }
  MostrarGrilla(0);
  MostrarGrilla(1);
  label6_->setText(Q(a.Label6));
  label12_->setText(Q(a.Label12));
  memoria_->setText(Q(a.EstadoMemoria));
  capturadas_->setText(Q(a.Capturadas));
  stopBajada_->setEnabled(a.Bajando);
  stopEnvio_->setEnabled(a.Enviando);
}

// Qt keeps override cursors on a stack, so each true needs its own false. After true, true, false
// the wait cursor is still there. The counter makes a surplus false harmless: it does not remove a
// cursor that was set elsewhere.
void VentanaABMHuellasOld::Ocupado(bool si) {
  if (si) {
    ++ocupado_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (ocupado_ > 0) {
    --ocupado_;
    QApplication::restoreOverrideCursor();
  }
}

void VentanaABMHuellasOld::Progreso(int barra, int valor, int maximo) {
  QProgressBar* b = barra == 1 ? bar1_ : bar2_;
  // A negative maximum is the signal that the work is over.
  if (maximo < 0) {
    b->hide();
    return;
  }
  // A range from 0 to 0 would turn the bar into Qt's endless busy display, so the maximum is at
  // least 1. The value is held to the same limit, as QProgressBar ignores one beyond its range:
  // value 5 of maximum 0 shows as 1 of 1.
  b->setRange(0, std::max(maximo, 1));
  b->setValue(std::min(valor, std::max(maximo, 1)));
  b->show();
}

void VentanaABMHuellasOld::Refrescar() {
  MostrarEstado();
  // Keeps the last row of the sensor's grid in view while the list grows.
  grids_[0]->scrollToBottom();
}

// ------------------------------------------------------------ clock and sensors

void VentanaABMHuellasOld::ElegirEquipo(int fila) {
  if (Ocupada()) return;  // one operation at a time
  const LlamadasVentana::Llamada llamada(llamadas_);
  if (fila < 0) return;
  // Rows of the list count from 0 and clocks from 1, since 0 in EquipoElegido means none chosen.
  const FinEleccionAnterior fin = admin_->ElegirEquipo(fila + 1);
  if (fin == FinEleccionAnterior::GeneracionActual) {
    // The current generation's window takes the clock; this one goes.
    MostrarHuellasActual(ctx_, enlace_, ventanas_);
    // Set before the timer starts, so that clicks and keep-alive ticks are turned away until the
    // close. The window is not closed right here because this call is still running inside it.
    cerrando_ = true;
    timer3_.start();
    return;
  }
  // The choice failed, so the list must not go on showing a clock that is not in use.
  if (fin == FinEleccionAnterior::SinLector || fin == FinEleccionAnterior::SinConexion)
    equipos_->setCurrentIndex(-1);
  // The clock chosen before is still the one worked on.
  if (fin == FinEleccionAnterior::SinCambio) equipos_->setCurrentIndex(admin_->EquipoElegido - 1);
  MostrarEstado();
  if (fin == FinEleccionAnterior::Elegido) label6_->setText(Q(admin_->Label6));
}

void VentanaABMHuellasOld::ElegirSensor(int sensor) {
  if (Ocupada()) return;  // one operation at a time
  const LlamadasVentana::Llamada llamada(llamadas_);
  if (!admin_->ElegirSensor(sensor)) {
    MostrarEstado();
    return;
  }
  // Only an accepted sensor brings the user to the verify and enrol tab; a refused one leaves the
  // current tab as it is.
  tabs_->setCurrentIndex(0);
  MostrarEstado();
}

void VentanaABMHuellasOld::Cerrar() { close(); }

void VentanaABMHuellasOld::closeEvent(QCloseEvent* e) {
  // A call of the window waits on the line: the window closes after it,
  // and only then releases the clock.
  if (llamadas_.Cerrar(*e, cerrando_, [this] { return admin_->Cerrar(); })) timer1_.stop();
}

void VentanaABMHuellasOld::MantenerVivo() {
  // A window handing its clock over, or closing, keeps nothing alive.
  if (cerrando_) return;
  // There is no test for a running operation here, so a tick can fall inside one. The Llamada
  // protects the window during the tick as well.
  const LlamadasVentana::Llamada llamada(llamadas_);
  admin_->MantenerVivo();
}

void VentanaABMHuellasOld::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  equipos_->setFocus();
}

// ------------------------------------------------------------ persons

CamposPersona VentanaABMHuellasOld::Campos() const {
  CamposPersona c;
  // Field i of the record is box i of the form, with its text converted by C.
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = C(perData_[i]->text());
  return c;
}

void VentanaABMHuellasOld::CalcularBytesLibres(int cambiado) {
  // The qualified name is needed: the member function of the same name would hide the free one
  // that does the counting.
  int libres = huella::anterior::CalcularBytesLibres(Campos());
  if (cambiado >= 0 && libres < 0) {
    // Past the limit: the field loses its last characters, with a beep.
    QLineEdit* c = perData_[static_cast<std::size_t>(cambiado)];
    QString t = c->text();
    // One character goes for each byte over the limit: with -3 left, "PEREZ" becomes "PE". If the
    // excess is longer than the text, the field is emptied.
    t.chop(-libres > t.size() ? t.size() : -libres);
    enlace_.vista.Pitido();
    // Setting the shorter text fires textChanged, which enters this function again and writes the
    // new figure; that is why this pass returns without touching the label.
    c->setText(t);
    c->setCursorPosition(static_cast<int>(t.size()));
    return;
  }
  freeBytes_->setText(QStringLiteral("%1 bytes").arg(libres));
}

// The "X" on the button is the only record of the chosen finger, and Enrolar reads it back from
// there. An index outside 0 to 9, such as -1, clears all marks and the name.
void VentanaABMHuellasOld::MarcarDedo(int indice) {
  for (int i = 0; i < 10; ++i)
    dedos_[static_cast<std::size_t>(i)]->setText(i == indice ? QStringLiteral("X") : QString());
  label13_->setText(indice >= 0 && indice < 10 ? Q(NombresDedos()[static_cast<std::size_t>(indice)]) : QString());
}

void VentanaABMHuellasOld::Enrolar() {
  if (Ocupada()) return;  // one operation at a time
  const LlamadasVentana::Llamada llamada(llamadas_);
  std::optional<int> dedo;
  for (int i = 0; i < 10 && !dedo; ++i)
    if (dedos_[static_cast<std::size_t>(i)]->text() == QStringLiteral("X")) dedo = i;
  const FinEnrolamiento fin = admin_->Enrolar(C(perId_->text()), Campos(), dedo);
  // Focus moves to the identifier only when that is what is missing; other invalid data leave it
  // where it was.
  if (fin == FinEnrolamiento::Invalido && C(perId_->text()).empty()) perId_->setFocus();
  MostrarEstado();
}

void VentanaABMHuellasOld::Verificar() {
  if (Ocupada()) return;  // one operation at a time
  const LlamadasVentana::Llamada llamada(llamadas_);
  if (admin_->EquipoElegido == 0) return;
  // The form is emptied before the module is asked, so that a failed verification does not leave
  // the previous person's data on show.
  perId_->clear();
  for (QLineEdit* c : perData_) c->clear();
  MarcarDedo(-1);
  const auto p = admin_->Verificar();
  if (!p) return;
  perId_->setText(QString::number(p->id));
  for (std::size_t k = 0; k < p->campos.size(); ++k) perData_[k]->setText(Q(p->campos[k]));
  if (p->dedo < 10) MarcarDedo(p->dedo);
  // Must follow MarcarDedo, which writes its own text to this label. For a finger number of 10 or
  // more no button is marked, but the name still appears.
  label13_->setText(Q(p->nombreDedo));
}

void VentanaABMHuellasOld::CambiarDatos() {
  if (Ocupada()) return;  // one operation at a time
  const LlamadasVentana::Llamada llamada(llamadas_);
  if (!admin_->CambiarDatos(C(perId_->text()), Campos())) perId_->setFocus();
  MostrarEstado();
}

void VentanaABMHuellasOld::BajarHuellas() {
  if (Ocupada()) return;  // one operation at a time
  const LlamadasVentana::Llamada llamada(llamadas_);
  admin_->BajarHuellas();
  MostrarEstado();
}

void VentanaABMHuellasOld::GuardarHuellas() {
  if (Ocupada()) return;  // one operation at a time
  const LlamadasVentana::Llamada llamada(llamadas_);
  admin_->GuardarHuellas();
  MostrarEstado();
}

void VentanaABMHuellasOld::BorrarTodas() {
  if (Ocupada()) return;  // one operation at a time
  const LlamadasVentana::Llamada llamada(llamadas_);
  admin_->BorrarTodas();
  MostrarEstado();
}

void VentanaABMHuellasOld::BorrarUnaPersona() {
  if (Ocupada()) return;  // one operation at a time
  const LlamadasVentana::Llamada llamada(llamadas_);
  admin_->BorrarUnaPersona(C(id2Clear_->text()));
  MostrarEstado();
}

void VentanaABMHuellasOld::Actualizar() {
  if (Ocupada()) return;  // one operation at a time
  const LlamadasVentana::Llamada llamada(llamadas_);
  admin_->MostrarHuellasDeDisco();
  MostrarEstado();
}

void VentanaABMHuellasOld::ExportarLegajos() {
  if (Ocupada()) return;  // one operation at a time
  const LlamadasVentana::Llamada llamada(llamadas_);
  admin_->ExportarLegajos();
}

void VentanaABMHuellasOld::EnviarUnaPersona() {
  if (Ocupada()) return;  // one operation at a time
  const LlamadasVentana::Llamada llamada(llamadas_);
  admin_->EnviarUnaPersona(C(id2Send_->text()));
  MostrarEstado();
}

void VentanaABMHuellasOld::EnviarTodas() {
  if (Ocupada()) return;  // one operation at a time
  const LlamadasVentana::Llamada llamada(llamadas_);
  admin_->EnviarTodas();
  MostrarEstado();
}

bool VentanaABMHuellasOld::eventFilter(QObject* objeto, QEvent* e) {
  if (objeto == label3_ && e->type() == QEvent::MouseButtonPress) {
    if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) AlternarTabConfiguracion();
    // Any press on the spot is consumed here, though only the right button toggles the tab.
    return true;
  }
  for (int g = 0; g < 2; ++g)
    if (objeto == grids_[static_cast<std::size_t>(g)] && e->type() == QEvent::KeyPress) {
      const int tecla = static_cast<QKeyEvent*>(e)->key();
      // Return is the main key and Enter the keypad's. Other keys, such as the arrows, go on to
      // the grid.
      if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Delete) {
        TeclaEnGrilla(g, tecla);
        return true;
      }
    }
  if (objeto == txt2_ && e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      TerminarTitulo();
      return true;
    }
  }
  if (e->type() == QEvent::MouseButtonDblClick)
    for (int i = 0; i < 10; ++i)
      if (objeto == label2_[static_cast<std::size_t>(i)]) {
        EditarTitulo(i);
        return true;
      }
  return QWidget::eventFilter(objeto, e);
}

}  // namespace vw
