#include "fingerprint/ui/abm_huellas_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <utility>

#include "app/ui/chooser_over_view.h"
#include "config/clock_record.h"
#include "fingerprint/commands.h"
#include "fingerprint/pass_through.h"
#include "fingerprint/person_lists.h"
#include "fingerprint/ui/abm_huellas_look.h"
#include "fingerprint/ui/clock_list.h"
#include "platform/runtime.h"

namespace vw {

namespace {

using namespace huella;
using namespace abm;
using Llamada = LlamadasVentana::Llamada;

// Column 0 of a disk-list row whose file cannot be read whole.
constexpr int kRolIlegible = Qt::UserRole + 1;

QTableWidgetItem* Celda(const QString& t, Qt::Alignment a) {
  auto* c = new QTableWidgetItem(t);
  c->setTextAlignment(a | Qt::AlignVCenter);
  return c;
}

}  // namespace

VentanaABMHuellas::VentanaABMHuellas(ContextoHuellasUi& contexto, Enlace& enlace, bool modoDirecto, QWidget* padre)
    : QWidget(padre, Qt::Window),
      ctx_(contexto),
      enlace_(enlace),
      admin_(std::make_unique<AdministracionHuellas>(enlace, static_cast<VistaHuellas&>(*this), cancelar_)),
      modoDirecto_(modoDirecto),
      llamadas_(*this) {
  setObjectName(QStringLiteral("ABMHuellas"));
  setWindowTitle(QStringLiteral("Administrador de huellas dactilares"));
  admin_->Eleccion().ModoDirecto = modoDirecto;
  Construir();
  LlenarEquipos(equipos_, ctx_.relojes);
  HabilitarTabs(false);
  timer1_.setInterval(static_cast<int>(huella::kIntervaloMantenerReleMs));
  connect(&timer1_, &QTimer::timeout, this, &VentanaABMHuellas::MantenerVivo);
  timer1_.start();
  timer2_.setSingleShot(true);
  connect(&timer2_, &QTimer::timeout, this, [this] {
    situacion_->hide();
    // The check of a disk template goes back to the person it came from.
    if (volverADisco_) VolverADisco();
  });
}

VentanaABMHuellas::~VentanaABMHuellas() = default;

QPushButton* VentanaABMHuellas::Boton(const char* nombre) const {
  return findChild<QPushButton*>(QString::fromLatin1(nombre));
}

bool VentanaABMHuellas::TabParametrosVisible() const { return tabs_->indexOf(tabParametros_) >= 0; }

std::optional<int64_t> VentanaABMHuellas::PersonaMostrada() const {
  if (!detalle_) return std::nullopt;
  return detalle_->persona.Ide;
}

void VentanaABMHuellas::HabilitarTabs(bool si) {
  for (int i = 0; i < tabs_->count(); ++i) tabs_->widget(i)->setEnabled(si);
  sensores_[0]->parentWidget()->setEnabled(si);
}

// ------------------------------------------------------------ the view

void VentanaABMHuellas::Fallo(const ResultadoHuellas& r) {
  if (!r) ctx_.entorno.dialogos.MsgBox(r.mensaje, Botones::Ok, "", Icono::Error);
}

void VentanaABMHuellas::Estado(const std::string& texto) {
  label5_->setText(Q(texto));
  label5_->repaint();
}

void VentanaABMHuellas::Aviso(const std::string& texto, uint32_t color) {
  timer2_.stop();
  situacion_->setText(Q(texto));
  QPalette p = situacion_->palette();
  p.setColor(QPalette::Window, ColorBgr(color));
  situacion_->setPalette(p);
  situacion_->show();
  situacion_->repaint();
}

void VentanaABMHuellas::OcultarAviso() { situacion_->hide(); }

void VentanaABMHuellas::Ocupado(bool si) {
  if (si) QApplication::setOverrideCursor(Qt::WaitCursor);
  else if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  timer1_.start();  // a packet restarts the keep-alive's minute
}

void VentanaABMHuellas::Progreso(int valor, int maximo) {
  QProgressBar* b = tabs_->currentIndex() == 2 ? bar2_ : bar1_;
  if (maximo > 0) b->setMaximum(maximo);
  else b->setMaximum(std::max(b->maximum(), valor));
  b->setValue(std::min(valor, b->maximum()));
  b->show();
  b->repaint();
}

void VentanaABMHuellas::SinProgreso() {
  bar1_->hide();
  bar2_->hide();
}

// ------------------------------------------------------------ clock and sensor

void VentanaABMHuellas::ElegirEquipo(int fila) {
  if (Ocupada()) {
    // One operation on the module at a time: the list shows the clock in hand.
    equipos_->setCurrentIndex(admin_->Eleccion().EquipoSeleccionado - 1);
    return;
  }
  const Llamada llamada(llamadas_);
  if (fila < 0) return;
  const int antes = admin_->Eleccion().EquipoSeleccionado;
  const FinEleccion fin = admin_->ElegirEquipo(fila + 1);
  const EstadoEleccion& el = admin_->Eleccion();
  if (fin == FinEleccion::GeneracionAnterior && AbrirGeneracionAnterior) {
    puedeCerrar_ = true;
    AbrirGeneracionAnterior();
    QTimer::singleShot(500, this, &QWidget::close);
    return;
  }
  if (fin == FinEleccion::GeneracionAnterior) {
    // The older generation's window is not part of this program yet.
    ctx_.entorno.dialogos.MsgBox(
        "Los m\xF3" "dulos de huella de este equipo son de la generaci\xF3n anterior: esta ventana no los administra.",
        Botones::Ok, "", Icono::Exclamacion);
    equipos_->setCurrentIndex(-1);
    return;
  }
  if (fin == FinEleccion::SinCambio) {
    // The clock chosen before is still the one worked on.
    equipos_->setCurrentIndex(antes - 1);
    return;
  }
  if (el.moduloEnLinea) {
    sensores_[0]->setText(QString::number(admin_->Modulo().Terminal()));
    sensores_[1]->hide();
  } else {
    // A sensor whose module did not answer the choice stays disabled.
    sensores_[0]->setText(QStringLiteral("1"));
    sensores_[1]->show();
    sensores_[0]->setEnabled(el.Sensor1Responde);
    sensores_[1]->setEnabled(el.Sensor2Responde);
  }
  MarcarSensor();
  const bool elegido = fin == FinEleccion::Elegido;
  if (!elegido) equipos_->setCurrentIndex(-1);
  HabilitarTabs(elegido);
  desconectar_->setEnabled(elegido);
  if (elegido) netMode_->setText(QStringLiteral("Network"));
  MostrarListaModulo();
  MostrarParametrosSensor();
}

void VentanaABMHuellas::ElegirSensor(int sensor) {
  if (Ocupada()) return;  // one operation on the module at a time
  const Llamada llamada(llamadas_);
  if (admin_->Eleccion().EquipoSeleccionado == 0) return;
  admin_->ElegirSensor(sensor);
  MarcarSensor();
  MostrarListaModulo();
  MostrarParametrosSensor();
}

void VentanaABMHuellas::MarcarSensor() {
  // The sensor the clock relays to, bold and underlined; none without a clock.
  const int elegido = admin_->Eleccion().sensorElegido;
  for (int i = 0; i < 2; ++i) {
    QFont f = sensores_[static_cast<std::size_t>(i)]->font();
    f.setBold(elegido == i + 1);
    f.setUnderline(elegido == i + 1);
    sensores_[static_cast<std::size_t>(i)]->setFont(f);
  }
}

// ------------------------------------------------------------ tab 0

void VentanaABMHuellas::MarcarDedo(int i) {
  for (int k = 0; k < 10; ++k) dedos_[static_cast<std::size_t>(k)]->setText(k == i ? QStringLiteral("X") : QString());
  label13_->setText(Q(NombresDedos()[static_cast<std::size_t>(i)]));
}

int VentanaABMHuellas::CualDedo() const {
  for (int k = 0; k < 10; ++k)
    if (dedos_[static_cast<std::size_t>(k)]->text() == QStringLiteral("X")) return k;
  return 6;
}

void VentanaABMHuellas::Enrolar() {
  if (Ocupada()) return;  // one operation on the module at a time
  const Llamada llamada(llamadas_);
  if (admin_->Eleccion().EquipoSeleccionado == 0) return;
  std::string nombre = C(perData_->text());
  const std::string antes = nombre;
  admin_->Enrolar(C(perId_->text()), nombre, CualDedo());
  if (nombre != antes) perData_->setText(Q(nombre));
  if (perId_->text().trimmed().isEmpty()) perId_->setFocus();
  if (enrolarDesdeDisco_) {
    // Back to the person the enrolment came from, as its file is now.
    const int64_t ide = *enrolarDesdeDisco_;
    enrolarDesdeDisco_.reset();
    tabs_->setCurrentIndex(2);
    MostrarPersona(ide);
  }
}

void VentanaABMHuellas::Verificar() {
  if (Ocupada()) return;  // one operation on the module at a time
  const Llamada llamada(llamadas_);
  if (admin_->Eleccion().EquipoSeleccionado == 0) return;
  if (perId_->text().trimmed().isEmpty()) {
    admin_->Verificar("");
    perId_->setFocus();
    return;
  }
  volverADisco_ = false;
  const auto v = admin_->Verificar(C(perId_->text()));
  if (v) timer2_.start(3000);
}

// ------------------------------------------------------------ tabs and lists

void VentanaABMHuellas::CambioDeTab(int tab) {
  // While another operation works on the module, its list is read at the
  // next visit.
  const bool ocupada = Ocupada();
  const Llamada llamada(llamadas_);
  if (tab == 1) {
    Boton("SeleccionTotal")->setText(QString::fromLatin1(kSeleccionarTodas));
    if (admin_->RecargarSensor && !ocupada) {
      admin_->LeerUsuariosDelSensor();
      admin_->RecargarSensor = false;
    }
    MostrarListaModulo();
  } else if (tab == 2) {
    Boton("SelAllDisco")->setText(QString::fromLatin1(kSeleccionarTodas));
    if (admin_->RecargarDisco) {
      MostrarHuellasDeDisco();
      admin_->RecargarDisco = false;
      // A file may have changed meanwhile: the detail shows its person as
      // the file is now.
      if (detalle_) MostrarPersona(detalle_->persona.Ide);
    }
    MostrarIndicacion();
  } else if (tabs_->widget(tab) == tabParametros_) {
    MostrarParametrosSensor();
  }
}

void VentanaABMHuellas::LlenarGrilla(int grid, const std::vector<FilaListaHuellas>& filas) {
  QTableWidget* g = grids_[static_cast<std::size_t>(grid)];
  g->setRowCount(static_cast<int>(filas.size()));
  for (std::size_t i = 0; i < filas.size(); ++i) {
    const FilaListaHuellas& f = filas[i];
    const int r = static_cast<int>(i);
    g->setItem(r, 0, Celda(QString::number(f.ide), Qt::AlignRight));
    g->item(r, 0)->setData(kRolIlegible, f.ilegible);
    if (f.ilegible) {
      // What is known of the file is that it cannot be read.
      g->setItem(r, 1, Celda(Q(TextoHuellaIlegible(f.ide)), Qt::AlignLeft));
      g->item(r, 1)->setForeground(Qt::red);
      g->setItem(r, 2, Celda(QString(), Qt::AlignRight));
      continue;
    }
    g->setItem(r, 1, Celda(Q(f.nombre), Qt::AlignLeft));
    g->setItem(r, 2, Celda(QString::number(f.cantidad), Qt::AlignRight));
  }
}

bool VentanaABMHuellas::Ilegible(int fila) const {
  const QTableWidgetItem* c = grids_[1]->item(fila, 0);
  return c && c->data(kRolIlegible).toBool();
}

void VentanaABMHuellas::MostrarListaModulo() {
  grids_[0]->setRowCount(0);
  const ListaModulo& l = admin_->listaModulo;
  if (!l.leida) return;
  const auto filas = FilasListaModulo(l, ctx_.entorno.carpeta);
  LlenarGrilla(0, filas);
  frame6_->setTitle(QStringLiteral("%1 personas con un total de %2 huellas").arg(filas.size()).arg(l.templates));
}

void VentanaABMHuellas::MostrarHuellasDeDisco() {
  const auto filas = FilasListaDisco(admin_->Archivos(), ctx_.entorno.carpeta);
  LlenarGrilla(1, filas);
  frame7_->setTitle(Q(TituloListaDisco(filas)));
  ColocarEditorNombre();
}

void VentanaABMHuellas::ColocarEditorNombre() {
  if (!ideEditado_) return;
  // The editor stays on its person's name, wherever the list now puts it.
  const int fila = FilaDePersona(*ideEditado_);
  if (fila < 0 || Ilegible(fila)) {
    CerrarEditorNombre();
    return;
  }
  editNom_->setGeometry(grids_[1]->visualItemRect(grids_[1]->item(fila, 1)));
  // The list stands on that person too: "Ver huellas de esta persona" and
  // what the keyboard does next act on the person being renamed.
  grids_[1]->setCurrentCell(fila, 1);
}

void VentanaABMHuellas::CerrarEditorNombre() {
  editNom_->hide();
  ideEditado_.reset();
  MostrarIndicacion();
}

void VentanaABMHuellas::MostrarIndicacion() {
  if (detalle_) desglo_->setText(QStringLiteral("Doble Click sobre un dedo permite elegir otro dedo"));
  else desglo_->clear();
}

void VentanaABMHuellas::Marcar(int grid, int fila, bool marcada) {
  QTableWidgetItem* c = grids_[static_cast<std::size_t>(grid)]->item(fila, 0);
  if (c) c->setBackground(marcada ? kColorSeleccion : kColoresGrid[static_cast<std::size_t>(grid)]);
}

void VentanaABMHuellas::Desmarcar(int grid, int64_t ide) {
  // By its identifier: the list may have been read again meanwhile.
  QTableWidget* g = grids_[static_cast<std::size_t>(grid)];
  for (int r = PrimeraFila(grid); r < g->rowCount(); ++r)
    if (g->item(r, 0) && g->item(r, 0)->text().toLongLong() == ide) Marcar(grid, r, false);
}

bool VentanaABMHuellas::Marcada(int grid, int fila) const {
  const QTableWidgetItem* c = grids_[static_cast<std::size_t>(grid)]->item(fila, 0);
  return c && c->background().color() == kColorSeleccion;
}

std::vector<int> VentanaABMHuellas::FilasMarcadas(int grid) const {
  std::vector<int> filas;
  for (int r = PrimeraFila(grid); r < grids_[static_cast<std::size_t>(grid)]->rowCount(); ++r)
    if (Marcada(grid, r)) filas.push_back(r);
  return filas;
}

void VentanaABMHuellas::PresionEnGrid(int grid, int fila, int columna) {
  if (columna != 0 || fila < PrimeraFila(grid)) return;
  const Qt::KeyboardModifiers m = QApplication::keyboardModifiers();
  if (m == Qt::ControlModifier) {
    Marcar(grid, fila, true);
  } else if (m == Qt::NoModifier) {
    if (Marcada(grid, fila)) {
      Marcar(grid, fila, false);
    } else {
      for (int r = PrimeraFila(grid); r < grids_[static_cast<std::size_t>(grid)]->rowCount(); ++r)
        Marcar(grid, r, false);
      Marcar(grid, fila, true);
    }
  }
}

void VentanaABMHuellas::SeleccionEnGrid(int grid) {
  // Dragging, or Shift with the list's own range selection, over column 0
  // marks every row of the range; marks outside it stay.
  QTableWidget* g = grids_[static_cast<std::size_t>(grid)];
  if (g->currentColumn() != 0) return;
  for (const QTableWidgetSelectionRange& r : g->selectedRanges())
    if (r.rowCount() > 1)
      for (int f = std::max(r.topRow(), PrimeraFila(grid)); f <= r.bottomRow(); ++f) Marcar(grid, f, true);
}

void VentanaABMHuellas::SeleccionTotal(int grid) {
  QPushButton* b = Boton(grid == 0 ? "SeleccionTotal" : "SelAllDisco");
  const bool todas = b->text() == QString::fromLatin1(kSeleccionarTodas);
  for (int r = PrimeraFila(grid); r < grids_[static_cast<std::size_t>(grid)]->rowCount(); ++r) Marcar(grid, r, todas);
  b->setText(QString::fromLatin1(todas ? kSeleccionarNinguna : kSeleccionarTodas));
  grids_[static_cast<std::size_t>(grid)]->setCurrentCell(PrimeraFila(grid), 0);
}

// ------------------------------------------------------------ module list

void VentanaABMHuellas::BorrarUnaPersona() {
  if (Ocupada()) return;  // one operation on the module at a time
  const Llamada llamada(llamadas_);
  // Refused before the question while the line is another's.
  if (!admin_->LineaLibreParaModulo()) return;
  if (ctx_.entorno.dialogos.MsgBox(ctx_.Textos()[2027], Botones::YesNo, ctx_.Textos()[2028], Icono::Pregunta,
                                            2) != Respuesta::Yes)
    return;
  std::vector<uint32_t> ids;
  for (int r : FilasMarcadas(0)) ids.push_back(grids_[0]->item(r, 0)->text().toUInt());
  admin_->BorrarPersonas(ids);
  MostrarListaModulo();
}

void VentanaABMHuellas::BorrarTodas() {
  if (Ocupada()) return;  // one operation on the module at a time
  const Llamada llamada(llamadas_);
  // Refused before the question while the line is another's.
  if (!admin_->LineaLibreParaModulo()) return;
  if (ctx_.entorno.dialogos.MsgBox(ctx_.Textos()[2020], Botones::YesNo, ctx_.Textos()[2021], Icono::Pregunta,
                                            2) != Respuesta::Yes)
    return;
  admin_->BorrarTodas();
  grids_[0]->setRowCount(0);
  frame6_->setTitle(Q(ctx_.Textos()[2022]));
}

void VentanaABMHuellas::GuardarHuellas() {
  if (Ocupada()) return;  // one operation on the module at a time
  const Llamada llamada(llamadas_);
  if (admin_->Eleccion().EquipoSeleccionado == 0) return;
  std::vector<UsuarioModulo> sel;
  for (int r : FilasMarcadas(0))
    sel.push_back({grids_[0]->item(r, 0)->text().toUInt(), grids_[0]->item(r, 2)->text().toInt()});
  const std::vector<UsuarioModulo> pedidas = sel;
  para_->show();
  admin_->GuardarEnDisco(sel, [&](std::size_t i) { Desmarcar(0, pedidas[i].id); });
  para_->hide();
}

void VentanaABMHuellas::HuellasSelec() {
  if (Ocupada()) return;  // one operation on the module at a time
  const Llamada llamada(llamadas_);
  if (admin_->Eleccion().EquipoSeleccionado == 0) return;
  std::vector<int64_t> ids;
  for (int r : FilasMarcadas(1)) ids.push_back(grids_[1]->item(r, 0)->text().toLongLong());
  const std::vector<int64_t> pedidas = ids;
  para_->show();
  admin_->EnviarAlSensor(ids, [&](std::size_t i) { Desmarcar(1, pedidas[i]); });
  para_->hide();
}

// ------------------------------------------------------------ disk list

void VentanaABMHuellas::BorrarHuellasDisco() {
  // The persons marked when the button was pressed, by their identifiers:
  // the list may be read again before the answer comes. Asked in a box
  // that holds nobody: a session may be streaming another clock underneath.
  std::vector<int64_t> ides;
  for (int r : FilasMarcadas(1)) ides.push_back(grids_[1]->item(r, 0)->text().toLongLong());
  ctx_.entorno.dialogos.Preguntar(
      {"Est\xE1 seguro de eliminar estas huellas del disco", "Eliminar huellas", Botones::YesNo, Icono::Pregunta, 1},
      vida_.Mientras([this, ides](Respuesta r) {
        if (r != Respuesta::Yes) return;
        const Llamada llamada(llamadas_);
        for (int64_t ide : ides) Fallo(admin_->Archivos().EliminarHuellaDisco(ide));
        MostrarHuellasDeDisco();
      }));
}

void VentanaABMHuellas::VerHuellasDePersona() {
  const int fila = grids_[1]->currentRow();
  if (fila < 0 || !grids_[1]->item(fila, 0)) return;
  MostrarPersona(grids_[1]->item(fila, 0)->text().toLongLong());
}

int VentanaABMHuellas::FilaDePersona(int64_t ide) const {
  for (int r = 0; r < grids_[1]->rowCount(); ++r)
    if (grids_[1]->item(r, 0) && grids_[1]->item(r, 0)->text().toLongLong() == ide) return r;
  return -1;
}

void VentanaABMHuellas::MostrarPersona(int64_t ide) {
  IdeEnMemoria p;
  if (CargarPersona(admin_->Archivos(), ide, p) == LecturaHuella::Ilegible) {
    ctx_.entorno.dialogos.MsgBox(TextoHuellaIlegible(ide) + ": no se puede leer entero.", Botones::Ok,
                                 ctx_.Textos()[434], Icono::Exclamacion);
    Volver();
    return;
  }
  // The name the list gives the person (the names file's), else the file's.
  const int fila = FilaDePersona(ide);
  const QString nombre = fila >= 0 && grids_[1]->item(fila, 1) ? grids_[1]->item(fila, 1)->text() : Q(RTrim(p.Nombre));
  const QString titulo = nombre + QStringLiteral(" (") + QString::number(ide) + QStringLiteral(")");
  const std::vector<FilaTemplate> templates = TemplatesDePersona(p);
  QTableWidget* g = grids_[2];
  g->setRowCount(static_cast<int>(templates.size()) + 1);
  g->setSpan(0, 0, 1, 3);
  g->setItem(0, 0, Celda(titulo, Qt::AlignHCenter));
  for (const FilaTemplate& t : templates) {
    g->setItem(t.numero, 0, Celda(QString::number(t.numero), Qt::AlignRight));
    g->setItem(t.numero, 1, Celda(Q(t.dedo), Qt::AlignLeft));
    g->setItem(t.numero, 2, Celda(Q(t.calidad), Qt::AlignRight));
  }
  g->setHorizontalHeaderLabels({QStringLiteral("Huella"), QStringLiteral("Dedo"), QStringLiteral("Calidad")});
  grids_[1]->hide();
  frame3_->hide();
  g->show();
  frame5_->show();
  detalle_ = Detalle{std::move(p), nombre};
  MostrarIndicacion();
}

void VentanaABMHuellas::Volver() {
  frame3_->show();
  frame5_->hide();
  grids_[2]->hide();
  grids_[1]->show();
  selDedo_->hide();
  detalle_.reset();
  MostrarIndicacion();
}

void VentanaABMHuellas::Enrolar1() {
  if (!detalle_) return;
  perData_->setText(detalle_->nombre);
  perId_->setText(QString::number(detalle_->persona.Ide));
  enrolarDesdeDisco_ = detalle_->persona.Ide;
  tabs_->setCurrentIndex(0);
}

void VentanaABMHuellas::BorrarDelDisco() {
  if (!detalle_) return;
  // The person shown and the templates marked, as the operator sees them
  // when pressing the button. The detail's rows are the templates' numbers.
  // The file is changed only as it was shown (BorrarTemplates), whatever
  // came to it before the answer.
  const IdeEnMemoria p = detalle_->persona;
  const std::vector<int> filas = FilasMarcadas(2);
  ctx_.entorno.dialogos.Preguntar(
      {"Est\xE1 seguro de eliminar esta huella del disco", "Eliminar huellas", Botones::YesNo, Icono::Pregunta, 1},
      vida_.Mientras([this, p, filas](Respuesta r) {
        if (r != Respuesta::Yes) return;
        const Llamada llamada(llamadas_);
        if (!filas.empty()) {
          IdeEnMemoria mostrada = p;
          Fallo(BorrarTemplates(admin_->Archivos(), mostrada, filas));
          admin_->RecargarDisco = true;
        }
        // The detail shows the person asked about, as its file is now.
        MostrarPersona(p.Ide);
      }));
}

void VentanaABMHuellas::VerificarDedo() {
  if (Ocupada()) return;  // one operation on the module at a time
  const Llamada llamada(llamadas_);
  if (!detalle_) return;
  const int fila = grids_[2]->currentRow();
  if (fila < 1 || !grids_[2]->item(fila, 0)) return;
  const int n = grids_[2]->item(fila, 0)->text().toInt();
  if (n <= 0 || n > detalle_->persona.CantidadTemplates()) return;
  // The template the detail shows, of the person it shows.
  const Detalle d = *detalle_;
  const std::string registro =
      d.persona.Templates.substr(static_cast<std::size_t>(n - 1) * kLargoRegistroTemplate, kLargoRegistroTemplate);
  const QString dedo = grids_[2]->item(fila, 1)->text();
  for (int i = 0; i < 10; ++i)
    if (Q(NombresDedos()[static_cast<std::size_t>(i)]) == dedo) MarcarDedo(i);
  perData_->setText(d.nombre);
  perId_->setText(QString::number(d.persona.Ide));
  tabs_->setCurrentIndex(0);
  volverADisco_ = true;
  if (admin_->VerificarTemplateDeDisco(registro)) timer2_.start(3000);
  else VolverADisco();
}

void VentanaABMHuellas::VolverADisco() {
  volverADisco_ = false;
  situacion_->hide();
  admin_->RecargarDisco = false;  // the detail view stays as it was
  tabs_->setCurrentIndex(2);
}

void VentanaABMHuellas::DobleClickEnGrid(int grid, int fila, int columna) {
  if (grid == 1) {
    selDedo_->hide();
    if (columna != 1 || fila < 0 || Ilegible(fila)) return;
    desglo_->clear();
    ideEditado_ = grids_[1]->item(fila, 0)->text().toLongLong();
    ColocarEditorNombre();
    editNom_->setText(grids_[1]->item(fila, 1)->text());
    editNom_->show();
    editNom_->setFocus();
    editNom_->selectAll();
  } else if (grid == 2) {
    if (columna != 1 || fila < 1) {
      selDedo_->hide();
      return;
    }
    if (!detalle_ || !grids_[2]->item(fila, 1)) return;
    personaDelDedo_ = detalle_->persona.Ide;
    elegidorDedo_->Abrir(grids_[2]->model()->index(fila, 1), grids_[2]->item(fila, 1)->text());
  }
}

void VentanaABMHuellas::GuardarNombre() {
  const Llamada llamada(llamadas_);
  if (!ideEditado_) return;
  // The person the editor was opened on, whatever was shown meanwhile; the
  // list may have been read again, so its row is found by its id.
  const int64_t ide = *ideEditado_;
  const QString texto = editNom_->text();
  CerrarEditorNombre();
  const ResultadoHuellas r = RenombrarPersona(admin_->Archivos(), ctx_.entorno.carpeta, ide, C(texto));
  if (const int fila = FilaDePersona(ide); r && fila >= 0) grids_[1]->item(fila, 1)->setText(texto);
  Fallo(r);
}

void VentanaABMHuellas::CambiarDedo(int fila, int indice) {
  const Llamada llamada(llamadas_);
  // The template the chooser was opened over (the chooser closed when the
  // detail was read again), of the person the detail still shows; the
  // detail's rows are the templates' numbers.
  const std::optional<int64_t> ide = std::exchange(personaDelDedo_, std::nullopt);
  if (!detalle_ || ide != detalle_->persona.Ide) return;
  const auto r = CambiarDedoDeTemplate(admin_->Archivos(), detalle_->persona, fila, indice);
  if (!r) return;
  admin_->RecargarDisco = true;
  if (!*r) {
    Fallo(*r);
    MostrarPersona(detalle_->persona.Ide);
    return;
  }
  grids_[2]->item(fila, 1)->setText(Q(NombresDedos()[static_cast<std::size_t>(indice)]));
}

// ------------------------------------------------------------ parameters

void VentanaABMHuellas::AlternarTabParametros() {
  if (TabParametrosVisible()) tabs_->removeTab(tabs_->indexOf(tabParametros_));
  else tabs_->addTab(tabParametros_, QStringLiteral("Uso técnico Quorvane"));
}

void VentanaABMHuellas::MostrarParametrosSensor() {
  const auto tabla = admin_->TablaParametrosSensor;  // the lists' own changes write back into it
  for (const FilaParametro& f : tabla) {
    if (f.id == 0) break;
    if (f.id == kParametroTerminal) {
      if (tid_) tid_->setText(QString::number(f.valor));
      continue;
    }
    auto it = mcCombo_.find(f.id);
    const DefinicionParametro* d = DefinicionDe(f.id);
    if (it == mcCombo_.end() || !d) continue;
    it->second->setCurrentIndex(ItemDeValor(*d, f.valor));
  }
}

void VentanaABMHuellas::GetModCfg() {
  if (Ocupada()) return;  // one operation on the module at a time
  const Llamada llamada(llamadas_);
  label18_->setText(QStringLiteral("Espere... "));
  label18_->repaint();
  const bool leidos = admin_->TraerParametros();
  MostrarParametrosSensor();
  label18_->setText(leidos ? QStringLiteral("Parametros recibidos") : QString());
}

void VentanaABMHuellas::SendModCfg() {
  if (Ocupada()) return;  // one operation on the module at a time
  const Llamada llamada(llamadas_);
  label18_->setText(QStringLiteral("Espere.... "));
  label18_->repaint();
  const bool enviados = admin_->EnviarParametros();
  label18_->setText(enviados ? QStringLiteral("Parametros enviados") : QString());
}

// ------------------------------------------------------------ close

void VentanaABMHuellas::Desconectar() {
  if (Ocupada()) return;  // one operation on the module at a time
  const Llamada llamada(llamadas_);
  if (!admin_->Desconectar()) return;
  desconectar_->setEnabled(false);
  equipos_->setCurrentIndex(-1);
  HabilitarTabs(false);
}

void VentanaABMHuellas::Cerrar() { close(); }

void VentanaABMHuellas::closeEvent(QCloseEvent* e) {
  // A call of the window waits on the line (a transfer, the keep-alive):
  // the window closes after it, and only then releases the clock.
  if (llamadas_.Cerrar(*e, puedeCerrar_, [this] { return admin_->Cerrar(); })) timer1_.stop();
}

void VentanaABMHuellas::MantenerVivo() {
  // A window handing its clock over, or closing, keeps nothing alive.
  if (puedeCerrar_) return;
  const Llamada llamada(llamadas_);
  admin_->MantenerVivo();
}

void VentanaABMHuellas::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  equipos_->setFocus();
}

bool VentanaABMHuellas::eventFilter(QObject* objeto, QEvent* e) {
  if (objeto == label3_ && e->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    AlternarTabParametros();
    return true;
  }
  if (objeto == editNom_ && e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      GuardarNombre();
      return true;
    }
    if (tecla == Qt::Key_Escape) {
      CerrarEditorNombre();
      return true;
    }
  }
  return QWidget::eventFilter(objeto, e);
}

void MenuABMHuellas(ContextoHuellasUi& contexto, Enlace& enlace, QPointer<VentanaABMHuellas>& ventana) {
  if (!ventana.isNull()) {
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
    return;
  }
  const bool modoDirecto = contexto.lineaComandos.find("/HSR") != std::string::npos;
  ventana = new VentanaABMHuellas(contexto, enlace, modoDirecto, contexto.Padre());
  ventana->setAttribute(Qt::WA_DeleteOnClose);
  ventana->show();
}

}  // namespace vw
