/*
 * Builds the report window's menu bar and the table of captions for its menus and controls.
 * CrearMenus creates the entries once and wires each either to a method of the window or to a
 * handler held in ctx_.menus. The object name ties the parts together: the caption rows, the
 * acciones_ map and the lookups all use it. The company submenu is the part that changes: its
 * company entries are thrown away and rebuilt from the master data whenever it is about to open
 * and after a company is chosen.
 */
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

// The report window's menus and the captions of its controls.
namespace vw {

using namespace listados;

// Each row pairs an object name with its caption, given either as a text number or as three fixed
// texts in Spanish, Portuguese and English. The name must be spelled as in setObjectName:
// "NewEmpresa" here is the action made in CrearMenus. Two controls may share a number, as
// AceptarFich and LRAceptar do with 129.
std::vector<FilaTitulo> FilasTitulosListados() {
  return {
      Titulo("", 1083),
      Titulo("MenuArchivos", 1084),
      Titulo("DatosEmpre", 1090),
      Titulo("NewEmpresa", {Fijo("&Ver Empresas", "&Ver Empresas", "&View companies")}),
      Titulo("MenuHorarios", 1086),
      Titulo("MenuLegajos", 1085),
      Titulo("MenuFeriados", 603),
      Titulo("SeleccionarEquipos", {Fijo("Seleccionar e&quipos", "Selecionar e&quipamentos", "Choose &clocks")}),
      Titulo("Imprimir", 1105),
      Titulo("GenerarTexto", 1047),
      Titulo("GenerarExcel", {Fijo("Generar archivo de E&xcel", "Gerar arquivo do E&xcel", "Generate E&xcel file")}),
      Titulo("Salir", 371),
      Titulo("MenuFichadas", 1612),
      Titulo("ProcesarUnDia", 1096),
      Titulo("ProcesarMesCompleto", 1097),
      Titulo("ProcesarPeriodo", 1098),
      Titulo("ListarPresentesYa", {Fijo("Listar presentes ahora", "Listar presentes agora", "List who is in now")}),
      Titulo("ProcesarAccesos", 1428),
      Titulo("Comedor", 928),
      Titulo("PanelEmp", 142),
      Titulo("ATodos", 1113),
      Titulo("Invertir", 1114),
      Titulo("PanelProc", 120),
      Titulo("Labeltm", 1106),
      Titulo("Label1", 1107),
      Titulo("PanelMes", {Fijo("Seleccione mes", "Selecione o m\xEAs", "Choose the month")}),
      Titulo("PanelDesde", 163),
      Titulo("PanelHasta", 164),
      Titulo("ProceseFich", 1611),
      Titulo("AceptarFich", 129),
      Titulo("CancelarFich", 1188),
      Titulo("AplicarFich", 1195),
      Titulo("AgregarColumnas", {Fijo("Agregar columnas", "Adicionar colunas", "Add columns")}),
      Titulo("LabelRelojes", 1601),
      Titulo("LRAceptar", 129),
      Titulo("LRCancelar", 1188),
      Titulo("LRAplicar", 1195),
  };
}

// The rows are added only while the registry has none for this window, so a repeated call does not
// register them twice.
void RegistrarTitulosListados(RegistroTitulos& registro) {
  if (registro.Filas(kVentanaListados).empty()) registro.Registrar(kVentanaListados, FilasTitulosListados());
}

// The window is the action's parent and so owns it, whatever menu shows it. With a null menu the
// caller places the action itself, as Comedor does. Names must be unique, since a second action
// with the same name would take over the entry in acciones_.
QAction* VentanaListados::NuevaAccion(QMenu* menu, const char* nombre, const char* texto) {
  auto* a = new QAction(QString::fromUtf8(texto), this);
  a->setObjectName(QString::fromLatin1(nombre));
  if (menu) menu->addAction(a);
  acciones_[a->objectName()] = a;
  return a;
}

// Gives null for a name that NuevaAccion never registered. The company entries are among those,
// because ArmarMenuEmpresas creates them directly.
QAction* VentanaListados::Accion(const char* nombre) const {
  const auto it = acciones_.find(QString::fromLatin1(nombre));
  return it == acciones_.end() ? nullptr : it->second;
}

// Searches the window's descendants by object name and gives null when none matches. It reaches
// the buttons that are not kept in a field, such as ProceseFich.
QPushButton* VentanaListados::Boton(const char* nombre) const {
  return findChild<QPushButton*>(QString::fromLatin1(nombre));
}

// The handlers in ctx_.menus should be in place before this runs, because the entries that depend
// on them are enabled or disabled here, once.
void VentanaListados::CrearMenus() {
  QMenu* archivos = menuBar()->addMenu(QStringLiteral("&Archivos"));
  archivos->setObjectName(QStringLiteral("MenuArchivos"));
  menuEmpresas_ = archivos->addMenu(QStringLiteral("&Empresa"));
  menuEmpresas_->setObjectName(QStringLiteral("DatosEmpre"));
  connect(NuevaAccion(menuEmpresas_, "NewEmpresa", "Ver Empresas"), &QAction::triggered, this, [this] {
    ApagarPaneles();
    // This handler is tested at the click instead of when the menu is built; without one the entry
    // just hides the panels.
    if (ctx_.menus.NewEmpresa) ctx_.menus.NewEmpresa();
  });
  menuEmpresas_->addSeparator();
  connect(menuEmpresas_, &QMenu::aboutToShow, this, [this] { ArmarMenuEmpresas(); });
  // Each editor is shown without blocking; the panels are hidden first.
  auto editor = [this](QAction* a, ManejadoresMenu::Accion ManejadoresMenu::*campo) {
    // The member pointer lets one lambda serve several entries. It is followed twice: here to set
    // the enabled state, and again at each click, so a handler replaced later is the one that
    // runs.
    a->setEnabled(static_cast<bool>(ctx_.menus.*campo));
    connect(a, &QAction::triggered, this, [this, campo] {
      ApagarPaneles();
      if (auto accion = ctx_.menus.*campo) accion();
    });
  };
  editor(NuevaAccion(archivos, "MenuHorarios", "&Horarios"), &ManejadoresMenu::MenuDefHorario);
  editor(NuevaAccion(archivos, "MenuLegajos", "&Legajos"), &ManejadoresMenu::MenuLegajos);
  editor(NuevaAccion(archivos, "MenuFeriados", "&Feriados"), &ManejadoresMenu::MenuFeriados);
  connect(NuevaAccion(archivos, "SeleccionarEquipos", "Seleccionar equipos"), &QAction::triggered, this,
          [this] { SeleccionarEquipos(); });
  archivos->addSeparator();
  QAction* imprimir = NuevaAccion(archivos, "Imprimir", "&Imprimir");
  imprimir->setEnabled(false);  // until a listing is chosen
  connect(imprimir, &QAction::triggered, this, [this] { Imprimir(); });
  connect(NuevaAccion(archivos, "GenerarTexto", "Generar archivo de &texto"), &QAction::triggered, this,
          [this] { GenerarTexto(); });
  connect(NuevaAccion(archivos, "GenerarExcel", "Generar archivo de E&xcel"), &QAction::triggered, this,
          [this] { GenerarExcel(); });
  archivos->addSeparator();
  connect(NuevaAccion(archivos, "Salir", "&Salir"), &QAction::triggered, this, [this] { Salir(); });

  QMenu* fichadas = menuBar()->addMenu(QStringLiteral("&Fichadas"));
  fichadas->setObjectName(QStringLiteral("MenuFichadas"));
  connect(NuevaAccion(fichadas, "ProcesarUnDia", "Listar fichadas de un &día"), &QAction::triggered, this,
          [this] { ProcesarUnDia(); });
  connect(NuevaAccion(fichadas, "ProcesarMesCompleto", "Listar fichadas de un &mes"), &QAction::triggered, this,
          [this] { ProcesarMesCompleto(); });
  connect(NuevaAccion(fichadas, "ProcesarPeriodo", "Listar fichadas de un &período"), &QAction::triggered, this,
          [this] { ProcesarPeriodo(); });
  fichadas->addSeparator();
  QAction* presentes = NuevaAccion(fichadas, "ListarPresentesYa", "Listar presentes ahora");
  // Without a handler the entry stays visible but disabled. Unlike the editors, it leaves the
  // panels as they are.
  presentes->setEnabled(static_cast<bool>(ctx_.menus.ListarPresentesYa));
  connect(presentes, &QAction::triggered, this, [this] {
    if (ctx_.menus.ListarPresentesYa) ctx_.menus.ListarPresentesYa();
  });
  // The listings of other windows read the employee table when they open:
  // employees edited and neither applied nor dropped are settled first.
  auto informe = [this](QAction* a, ManejadoresMenu::Accion ManejadoresMenu::*campo) {
    a->setEnabled(static_cast<bool>(ctx_.menus.*campo));
    connect(a, &QAction::triggered, this, [this, campo] {
      // A refusal here stops the entry before the panels are hidden, so the operator stays where
      // the edit is pending.
      if (!LegajosListos()) return;
      ApagarPaneles();
      if (auto accion = ctx_.menus.*campo) accion();
    });
  };
  informe(NuevaAccion(fichadas, "ProcesarAccesos", "Control de &accesos"), &ManejadoresMenu::ProcesarAccesos);

  // This entry sits directly on the menu bar, not inside a menu, hence the null menu. It starts
  // hidden, whether or not its handler enabled it.
  comedor_ = NuevaAccion(nullptr, "Comedor", "&Comedor");
  menuBar()->addAction(comedor_);
  informe(comedor_, &ManejadoresMenu::Comedor);
  comedor_->setVisible(false);
}

// Replaces only the actions listed in empresasX_, so the fixed entry and the separator above them
// stay in place.
void VentanaListados::ArmarMenuEmpresas() {
  for (QAction* a : empresasX_) {
    menuEmpresas_->removeAction(a);
    // Deletion is deferred because ElegirEmpresa calls this from the triggered signal of one of
    // these very actions; deleting it at once would destroy the sender while its signal is still
    // being delivered.
    a->deleteLater();
  }
  empresasX_.clear();
  for (int fila = 0; fila < kCantidadEmpresas; ++fila) {
    const Empresa& e = ctx_.maestros.empresas[static_cast<size_t>(fila)];
    // Free slots are skipped but the slot number is kept. With slots 0 and 2 in use, the entries
    // are EmpresaX_0 and EmpresaX_2, and the second one chooses company 2.
    if (e.Libre()) continue;
    auto* a = new QAction(TextoVisible(e.Nombre), menuEmpresas_);
    a->setObjectName(QStringLiteral("EmpresaX_%1").arg(fila));
    a->setCheckable(true);
    a->setChecked(fila == ctx_.maestros.empresaMarcada);
    connect(a, &QAction::triggered, this, [this, fila] { ElegirEmpresa(fila); });
    menuEmpresas_->addAction(a);
    empresasX_.push_back(a);
  }
}

// The handler goes first, since the employee list and the menu are then refilled from the master
// data it may have changed. Refilling the list also clears every tick.
void VentanaListados::ElegirEmpresa(int fila) {
  if (ctx_.menus.EmpresaX) ctx_.menus.EmpresaX(fila);
  LlenarEmple();
  // Qt toggles a checkable action by itself when it is clicked. Rebuilding sets the mark from
  // empresaMarcada again, so it is right even if the company did not change.
  ArmarMenuEmpresas();
}

}  // namespace vw
