#include "reports/ui/report_window.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

#include "app/shell/date_names.h"
#include "app/ui/captions.h"
#include "app/ui/wait_cursor.h"
#include "config/clocks_file.h"
#include "core/logs.h"
#include "masterdata/ui/companies_window.h"
#include "masterdata/ui/employees_window.h"
#include "masterdata/ui/holidays_window.h"
#include "masterdata/ui/master_data_ui.h"
#include "platform/qt/qt_text.h"
#include "platform/runtime.h"
#include "reports/day_hours.h"
#include "reports/day_list_output.h"
#include "reports/listing_output.h"
#include "reports/messages.h"
#include "reports/period_choice.h"
#include "reports/presence_clocks.h"
#include "reports/processing.h"
#include "reports/semicolon_file.h"
#include "reports/sheet_marks.h"
#include "reports/ui/day_panel.h"
#include "reports/status_line.h"
#include "reports/time_entry.h"
#include "reports/ui/report_window_support.h"

namespace vw {

using namespace listados;

// ------------------------------------------------------------------ load

VentanaListados::VentanaListados(ContextoListadosUi& contexto, ServicioImpresion& impresion, QWidget* padre)
    : QMainWindow(padre), ctx_(contexto), impresion_(impresion) {
  setObjectName(kVentanaListados);
  setAttribute(Qt::WA_DeleteOnClose);
  MarcarVentana(*this, ctx_);
  RegistrarTitulosListados(ctx_.titulos);
  CrearMenus();
  CrearPaneles();
  statusBar()->setObjectName(QStringLiteral("Explain"));
  TraducirVentana(*this, ctx_);

  valorTLR_ = ctx_.entorno.registro.Leer(kSeccionVarios, kClaveTLR, "");
  // Each opening reads the master data afresh: the first company is
  // current, with its employees.
  CargarDatosMaestros(ctx_.maestros, ctx_.shell.ajustes.TablaEmpresas, ctx_.shell.textos, ctx_.entorno.carpeta);
  LlenarEmple();
  ApagarPaneles();
}

VentanaListados::~VentanaListados() = default;

// ------------------------------------------------------------- activation

void VentanaListados::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  Activacion();
}

void VentanaListados::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) Activacion();
  if (e->type() == QEvent::LanguageChange) {
    for (QCalendarWidget* c : {calenDesde_, calenHasta_}) c->setLocale(LocalIdioma(ctx_.Idioma()));
    DibujarGrilla();
    if (!meses_.empty()) LlenarMeses(mes_->currentIndex());
  }
}

void VentanaListados::Activacion() {
  // A canteen clock configured while the window was open shows the menu
  // at the next activation.
  comedor_->setVisible(HayRelojComedor(ctx_.relojes));
  SincronizarEmple();
  if (yaActivado_) return;
  yaActivado_ = true;
  // The clocks file as it stands now (a session running read it at its
  // start, and its writes by a record's place must find that record there);
  // with no presence clock chosen, every configured clock counts.
  if (!(ctx_.sesionEnCurso && ctx_.sesionEnCurso())) LeerConfiguraciones(ctx_.relojes);
  comedor_->setVisible(HayRelojComedor(ctx_.relojes));
  RelojesPorDefecto(ctx_.shell.ajustes.RelojesPresentismo, ctx_.relojes);
}

OpcionesPlanilla VentanaListados::Opciones() const {
  const ValoresAjustes& a = ctx_.shell.ajustes;
  // Any value but 0 ticks a report flag (the settings file may be edited by hand).
  return {a.SoloPrimeraYUltima != 0, a.NoResaltarCorrecciones, a.ValeCodigoFichada != 0};
}

NombresFecha VentanaListados::Nombres() const { return NombresFechaIdioma(ctx_.Idioma()); }

FechaHora VentanaListados::Hoy() const { return ctx_.entorno.tiempo.Ahora(); }

ContextoInformes VentanaListados::Contexto() const {
  ContextoInformes cx{ctx_.entorno, ctx_.shell.textos, ctx_.Idioma(), ctx_.shell.ajustes.DirectorioACU};
  // A save that must wait for another copy says so in the status bar.
  cx.esperando = [this] {
    statusBar()->showMessage(Q(TextoInformes(MensajeInformes::EsperandoDiarios, ctx_.Idioma())));
    statusBar()->repaint();
  };
  return cx;
}

void VentanaListados::Avisar(const std::string& texto, Icono icono, const std::string& titulo) {
  ctx_.entorno.dialogos.MsgBox(texto, Botones::Ok, titulo, icono);
}

bool VentanaListados::LegajosListos() {
  // Employees edited and neither applied nor dropped are settled first
  // (the employee editor's own question): a report reads the employee
  // table only as the file holds it or as the operator saved it.
  const bool listos = LegajosResueltos();
  SincronizarEmple();
  return listos;
}

bool VentanaListados::Pregunta() {
  const bool parar = HuboModi(planilla_, Contexto());
  ActualizarBotones();
  return parar;
}

// ------------------------------------------------------------- the panels

void VentanaListados::ApagarPaneles() {
  for (QWidget* w : std::initializer_list<QWidget*>{panelMes_, panelDesde_, panelHasta_, panelEmp_, panelFich_,
                                                     panelProc_, input_, obs_, setRelojes_, calenDesde_, calenHasta_,
                                                     panelXDia_})
    w->hide();
}

void VentanaListados::ProcesarUnDia() {
  if (Pregunta()) return;
  if (!LegajosListos()) return;
  ApagarPaneles();
  if (!panelXDia_->Abrir()) return;
  modo_ = kModoDia;
  panelXDia_->show();
  for (const char* n : {"Imprimir", "GenerarTexto", "GenerarExcel"}) Accion(n)->setEnabled(true);
}

void VentanaListados::ProcesarMesCompleto() {
  if (Pregunta()) return;
  modo_ = kModoMes;
  ProcesarFichadas();
  for (const char* n : {"Imprimir", "GenerarTexto", "GenerarExcel"}) Accion(n)->setEnabled(true);
}

void VentanaListados::ProcesarPeriodo() {
  if (Pregunta()) return;
  modo_ = kModoPeriodo;
  periodo_ = PeriodoPropuesto(Hoy());
  ProcesarFichadas();
  for (const char* n : {"Imprimir", "GenerarTexto", "GenerarExcel"}) Accion(n)->setEnabled(true);
}

void VentanaListados::ProcesarFichadas() {
  ApagarPaneles();
  if (filaDeItem_.empty()) {
    Avisar(ctx_.Textos()[kTextoSinLegajos]);
    return;
  }
  panelEmp_->show();
  panelFich_->show();
  panelProc_->show();
  if (modo_ == kModoMes) {
    mesActual_ = MesPropuesto(Hoy());
    LlenarMeses(mesActual_);
    periodo_ = PeriodoDelMes(Hoy(), mesActual_);
    panelMes_->show();
    mes_->setFocus();
  } else {
    panelDesde_->show();
    panelHasta_->show();
    desdeDia_->setFocus();
  }
  ArmarGrilla();
}

void VentanaListados::LlenarMeses(int indice) {
  meses_ = CargarMeses(Hoy(), Nombres());
  QSignalBlocker b(mes_);
  mes_->clear();
  for (const std::string& m : meses_) mes_->addItem(Q(m));
  mes_->setCurrentIndex(indice);
}

void VentanaListados::ElegirMes(int indice) {
  if (Pregunta()) {
    // Cancel: the list goes back to the month the grid shows.
    QSignalBlocker b(mes_);
    mes_->setCurrentIndex(mesActual_);
    return;
  }
  mesActual_ = indice;
  periodo_ = PeriodoDelMes(Hoy(), indice);
  ArmarGrilla();
}

void VentanaListados::ArmarGrilla() {
  Planilla hoja = ArmarGrillaPeriodo(periodo_, ctx_.maestros.feriados, Nombres());
  hoja.opciones = Opciones();
  NuevaHoja(std::move(hoja));
  desdeDia_->setText(Q(FechaLarga(periodo_.desde)));
  hastaDia_->setText(Q(FechaLarga(periodo_.hasta)));
  DibujarGrilla();
}

void VentanaListados::AbrirCalendario(bool desde) {
  QCalendarWidget* c = desde ? calenDesde_ : calenHasta_;
  QCalendarWidget* otro = desde ? calenHasta_ : calenDesde_;
  QPushButton* boton = desde ? desdeDia_ : hastaDia_;
  otro->hide();
  const FechaHora f = FechaDeDia(desde ? periodo_.desde : periodo_.hasta);
  c->setSelectedDate(QDate(f.anio, f.mes, f.dia));
  c->resize(c->sizeHint());
  const QPoint esquina = boton->parentWidget()->mapTo(centralWidget(), boton->parentWidget()->rect().topLeft());
  int x = esquina.x();
  if (!desde) x += boton->parentWidget()->width() - c->width();
  c->move(std::max(0, x), std::max(0, esquina.y() - c->height() - 8));
  c->raise();
  c->show();
  c->setFocus();
}

void VentanaListados::TomarFecha(bool desde, const QDate& fecha) {
  (desde ? calenDesde_ : calenHasta_)->hide();
  if (Pregunta()) return;
  const int64_t dia = NumeroDia(fecha.year(), fecha.month(), fecha.day());
  const int64_t hoy = NumeroDeFecha(Hoy());
  const FechaElegida r = desde ? TomarDesde(periodo_, dia, hoy) : TomarHasta(periodo_, dia, hoy);
  if (r.rechazada) {
    Avisar(TextoInformes(MensajeInformes::PeriodoLargo, ctx_.Idioma()), Icono::Error, "ERROR");
    return;
  }
  periodo_ = r.periodo;
  ArmarGrilla();
}

void VentanaListados::ATodos() {
  for (int i = 0; i < emple_->count(); ++i) emple_->item(i)->setCheckState(Qt::Checked);
}

void VentanaListados::Invertir() {
  for (int i = 0; i < emple_->count(); ++i) {
    QListWidgetItem* it = emple_->item(i);
    it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
}

// ------------------------------------------------------------- processing

std::vector<int> VentanaListados::FilasMarcadas() const {
  std::vector<int> items;
  for (int i = 0; i < emple_->count(); ++i)
    if (emple_->item(i)->checkState() == Qt::Checked) items.push_back(i);
  return items;
}

void VentanaListados::ProceseFich() {
  if (!LegajosListos()) return;
  if (Pregunta()) return;
  planilla_.pendiente = false;
  planilla_.OldFich.clear();
  ActualizarBotones();
  const std::vector<int> items = FilasMarcadas();
  const RechazoProceso r = ValidarProceso(modo_ == kModoMes, mes_->currentIndex() >= 0,
                                          static_cast<int>(filaDeItem_.size()), periodo_, static_cast<int>(items.size()));
  if (r != RechazoProceso::Ninguno) {
    Avisar(ctx_.Textos()[static_cast<int>(r)]);
    return;
  }
  ResultadoRecorrido recorrido;
  {
    CursorEspera cursor;
    Planilla ultima;
    const std::vector<int> filas = Filas(items);
    recorrido = RecorrerEmpleados(ctx_.entorno, Pedido(), filas, [&](const Planilla& p, size_t i) {
      if (i + 1 == filas.size()) ultima = p;  // the grid shows the last one
    });
    MostrarEmpleado(items.back(), std::move(ultima));
  }
  grid_->setCurrentCell(0, 1);
  grid_->setFocus();
  AvisarIlegibles(recorrido);
}

PedidoListado VentanaListados::Pedido() const {
  return PedidoListado{ctx_.maestros, periodo_, Opciones(), Nombres(), ctx_.shell.ajustes.DirectorioACU};
}

std::vector<int> VentanaListados::Filas(const std::vector<int>& items) const {
  std::vector<int> filas;
  for (const int i : items) filas.push_back(filaDeItem_[static_cast<size_t>(i)]);
  return filas;
}

void VentanaListados::AvisarIlegibles(const ResultadoRecorrido& r) {
  if (r.ilegibles.empty()) return;
  std::string nombres;
  for (const auto& ruta : r.ilegibles) nombres += (nombres.empty() ? "" : ", ") + ruta.filename().string();
  Avisar(TextoInformes(MensajeInformes::DiariosIlegibles, ctx_.Idioma(), nombres), Icono::Exclamacion);
}

void VentanaListados::NuevaHoja(Planilla hoja) {
  // A row of the grid is a day of the sheet shown. A box left open over one
  // (the observation box stays open while the grid is clicked) would put
  // what it holds into that day of another month or employee: it closes.
  // The cells drawn again may read as they did, which tells the box
  // nothing.
  input_->hide();
  obs_->hide();
  planilla_ = std::move(hoja);
}

void VentanaListados::MostrarEmpleado(int item, Planilla hoja) {
  NuevaHoja(std::move(hoja));
  emple_->setCurrentRow(item);
  DibujarGrilla();
  EstadoEmpleado();
}

void VentanaListados::EstadoEmpleado() {
  // An employee without a schedule has an empty grid: the status line says
  // why. Otherwise it is clear (a refused time's word goes with the entry).
  if (Trim(planilla_.HorarioActual).empty() && !Trim(planilla_.NombreActual).empty())
    statusBar()->showMessage(Q(TextoInformes(MensajeInformes::SinHorario, ctx_.Idioma(), Trim(planilla_.NombreActual))));
  else
    statusBar()->clearMessage();
}

// ---------------------------------------------------------------- drawing

void VentanaListados::TituloPanel() {
  const std::string mes = mes_->currentIndex() >= 0 && mes_->currentIndex() < static_cast<int>(meses_.size())
                              ? meses_[static_cast<size_t>(mes_->currentIndex())]
                              : std::string();
  panelFich_->setTitle(Q(TituloPanelFichadas(ctx_.Textos(), modo_ == kModoMes, mes, planilla_)));
}

void VentanaListados::DibujarCabecera() {
  for (int c = 0; c < kColumnasGrilla; ++c) {
    auto* h = grid_->horizontalHeaderItem(c);
    if (!h) {
      h = new QTableWidgetItem;
      grid_->setHorizontalHeaderItem(c, h);
    }
    h->setText(Q(TituloColumna(ctx_.Textos(), planilla_, c)));
    const int ancho = AnchoColumna(planilla_, c);
    grid_->setColumnHidden(c, ancho == 0);
    // The widths were made for a narrower font: no title (bold over the
    // current cell) or day is cut.
    const QFontMetrics fm = grid_->fontMetrics();
    int necesario = AnchoTitulo(*grid_->horizontalHeader(), h->text());
    if (c == 0)
      for (const DiaPlanilla& d : planilla_.dias)
        necesario = std::max(necesario, fm.horizontalAdvance(Q(d.etiqueta)) + 12);
    if (ancho > 0) grid_->setColumnWidth(c, std::max(PxDe(*this, ancho), necesario));
  }
}

void VentanaListados::DibujarGrilla() {
  const bool antes = recalculando_;
  recalculando_ = true;
  grid_->setUpdatesEnabled(false);
  grid_->setRowCount(planilla_.Filas());
  DibujarCabecera();
  const QPalette& paleta = grid_->palette();
  for (int r = 1; r <= planilla_.Filas(); ++r) {
    for (int c = 0; c < kColumnasGrilla; ++c) {
      QTableWidgetItem* it = grid_->item(r - 1, c);
      if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        it->setTextAlignment(AlineacionColumna(c));
        grid_->setItem(r - 1, c, it);
      }
      it->setText(Q(planilla_.Texto(r, c)));
      it->setBackground(ColorQt(ColorFondo(planilla_, r, c), paleta));
      it->setForeground(ColorQt(ColorTexto(planilla_, r, c), paleta));
      QFont f = grid_->font();
      f.setBold(Negrita(planilla_, r, c));
      f.setItalic(Cursiva(planilla_, r, c));
      f.setUnderline(Subrayada(planilla_, r, c));
      it->setFont(f);
    }
  }
  grid_->setUpdatesEnabled(true);
  totalNormal_->setText(Q(planilla_.TotalNormal));
  totalExced_->setText(Q(planilla_.TotalExced));
  TituloPanel();
  ActualizarBotones();
  recalculando_ = antes;
  // A new sheet under the same current cell: the status line says what
  // that cell holds now (nothing, when it is empty).
  if (!antes) ExplicarCelda(FilaActual(), ColumnaActual());
}

void VentanaListados::ActualizarBotones() {
  aplicarFich_->setEnabled(planilla_.pendiente);
  aceptarFich_->setEnabled(planilla_.pendiente);
}

int VentanaListados::FilaActual() const { return grid_->currentRow() + 1; }
int VentanaListados::ColumnaActual() const { return grid_->currentColumn(); }

Seleccion VentanaListados::SeleccionActual() const {
  const int r = FilaActual(), c = ColumnaActual();
  for (const QTableWidgetSelectionRange& s : grid_->selectedRanges())
    if (s.topRow() + 1 <= r && r <= s.bottomRow() + 1 && s.leftColumn() <= c && c <= s.rightColumn())
      return {s.topRow() + 1, s.leftColumn(), s.bottomRow() + 1, s.rightColumn()};
  return {r, c, r, c};
}

void VentanaListados::ExplicarCelda(int fila, int columna) {
  const auto texto =
      ExplicarFichada(planilla_, fila, columna, ctx_.relojes, ctx_.maestros.anormalidades, ctx_.shell.textos);
  if (texto) explain_->setText(Q(*texto));
}


// ----------------------------------------------------------------- events

bool VentanaListados::eventFilter(QObject* objeto, QEvent* e) {
  if (objeto == input_) {
    if (e->type() == QEvent::KeyPress) {
      const int tecla = static_cast<QKeyEvent*>(e)->key();
      if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        EnterInput();
        return true;
      }
      if (tecla == Qt::Key_Escape) {
        CerrarInput();
        return true;
      }
    } else if (e->type() == QEvent::KeyRelease) {
      std::string t = Win1252DeQString(input_->text());
      int cursor = input_->cursorPosition();
      ReglaTecleoHora(t, cursor);
      if (Q(t) != input_->text()) {
        input_->setText(Q(t));
        input_->setCursorPosition(cursor);
      }
    } else if (e->type() == QEvent::FocusOut) {
      // Leaving the box drops what was typed, and the word about it.
      input_->hide();
      EstadoEmpleado();
    }
    return false;
  }
  if (objeto == obs_ && e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      EnterObservacion();
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      obs_->hide();
      grid_->setFocus();
      return true;
    }
    return false;
  }
  if (objeto == grid_ && e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    return TeclaGrilla(k->key(), k->text());
  }
  if (objeto == grid_->viewport()) {
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
      MostrarAclaracion(static_cast<QMouseEvent*>(e)->position().toPoint());
      return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) aclaracion_->hide();
    return false;
  }
  if (e->type() == QEvent::KeyPress && (objeto == aTodos_ || objeto == invertir_) &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    input_->hide();
    grid_->setFocus();
    return true;
  }
  if (objeto == emple_ && e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      // Enter processes the current employee alone.
      if (emple_->currentRow() < 0) return true;
      for (int i = 0; i < emple_->count(); ++i) emple_->item(i)->setCheckState(Qt::Unchecked);
      emple_->currentItem()->setCheckState(Qt::Checked);
      ProceseFich();
      return true;
    }
  }
  return QMainWindow::eventFilter(objeto, e);
}

void VentanaListados::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  if (e->key() == Qt::Key_T && (e->modifiers() & Qt::ControlModifier) && (e->modifiers() & Qt::ShiftModifier)) {
    // The day list counts every clock, or the presence clocks again.
    valorTLR_ = valorTLR_ == "Yes" ? "" : "Yes";
    ctx_.entorno.registro.Guardar(kSeccionVarios, kClaveTLR, valorTLR_);
    const std::string aviso = TextoInformes(
        valorTLR_ == "Yes" ? MensajeInformes::TodosLosRelojes : MensajeInformes::RelojesDePresentismo, ctx_.Idioma());
    GrabarTrace(ctx_.entorno, "TLR=" + valorTLR_ + ": " + aviso);
    statusBar()->showMessage(Q(aviso));
    return;
  }
  QMainWindow::keyPressEvent(e);
}

// ------------------------------------------------------------------- exit

void VentanaListados::Salir() {
  cancelarCierre_ = true;
  if (input_->isVisible()) {
    CerrarInput();
    return;
  }
  if (panelFich_->isVisible()) return AlSalir([this] { ApagarPaneles(); });
  if (panelEmp_->isVisible() || setRelojes_->isVisible() || panelXDia_->isVisible()) {
    ApagarPaneles();
    return;
  }
  // Corrections left pending behind "Cancelar" are not dropped unasked,
  // nor employees edited in the employee editor, which goes with the window.
  AlSalir([this] {
    if (!EditoresQueSeVan()) return;
    Cerrarse();
  });
}

void VentanaListados::AlSalir(std::function<void()> seguir) {
  // A close from outside while a question of this window is up keeps it.
  if (preguntas_.Abiertas()) return;
  PreguntarAlSalir(planilla_, Contexto(), vida_, vida_.Mientras(preguntas_.Empezar([this, seguir](bool parar) {
    ActualizarBotones();
    if (!parar) seguir();
  })));
}

void VentanaListados::Cerrarse() {
  cancelarCierre_ = false;
  yaActivado_ = false;
  Descargar();
  if (!saliendo_) {
    saliendo_ = true;
    close();
  }
}

bool VentanaListados::SoltarParaSalir() {
  if (input_->isVisible()) CerrarInput();
  // Pending corrections, with the punch panel shown or left behind
  // "Cancelar": the same question as the window's own close. Inside a wait
  // on the line its answer comes later: the program stays, and the window
  // closes itself at the answer.
  AlSalir([this] {
    if (!EditoresQueSeVan()) return;
    ApagarPaneles();
    Cerrarse();
  });
  return saliendo_;
}

bool VentanaListados::EditoresQueSeVan() {
  // The employee, companies and holidays editors go with the window: their
  // edits not applied are asked about first, each question over its own
  // editor (this window, maximized, would hide the edit it is about), and
  // Cancel keeps them, and this window.
  const bool legajos = LegajosResueltosAlIrse();
  SincronizarEmple();
  return legajos && CerrarSiVisible<VentanaEmpresas>() && CerrarSiVisible<VentanaFeriados>();
}

void VentanaListados::closeEvent(QCloseEvent* e) {
  if (saliendo_) {
    e->accept();
    return;
  }
  Salir();
  if (cancelarCierre_) e->ignore();
}

void VentanaListados::Descargar() {
  // The master-data windows go with the report window; the edits any of
  // them held were settled before (EditoresQueSeVan).
  if (auto* l = VentanaDeTipo<VentanaLegajos1>()) l->deleteLater();
  if (auto* e = VentanaDeTipo<VentanaEmpresas>()) {
    if (e->isVisible()) e->close();
    e->deleteLater();
  }
  if (auto* f = VentanaDeTipo<VentanaFeriados>()) {
    if (f->isVisible()) f->close();
    f->deleteLater();
  }
  ctx_.maestros.cargados = false;
}

// ------------------------------------------------------------------ menu

void MenuProcesos(ContextoListadosUi& contexto, ServicioImpresion& impresion) {
  auto* v = VentanaDeTipo<VentanaListados>();
  if (v == nullptr) v = new VentanaListados(contexto, impresion);
  v->showMaximized();
  v->raise();
  v->activateWindow();
}

}  // namespace vw
