#pragma once
// The report window `Listados`: the company, its employees and a month or
// period; the month grid of one employee with its review and hand
// corrections; the printed, text and semicolon outputs; the presence-clock
// chooser; and the menus that open the master-data editors, the canteen
// processing and the listings of the other windows. The window draws the
// month sheet (reports/month_sheet.h) and sends every key to its command
// functions; it keeps no rule of its own.
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/caption_registry.h"
#include "app/ui/windows_at_exit.h"
#include "core/wait_questions.h"
#include "reports/ui/reports_context.h"
#include "platform/printer.h"
#include "reports/corrections.h"
#include "reports/day_list.h"
#include "reports/listing_output.h"
#include "reports/month_report.h"
#include "reports/month_sheet.h"
#include "reports/unsaved_question.h"

class QAction;
class QCalendarWidget;
class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace vw {
class FilaDeCaja;
class PanelXDia;
}

namespace vw {

inline constexpr const char* kVentanaListados = "Listados";

// Listing modes (`ModoListado`).
inline constexpr const char* kModoMes = "PROCMES";
inline constexpr const char* kModoPeriodo = "PROCPER";
inline constexpr const char* kModoDia = "LSTXD";

std::vector<FilaTitulo> FilasTitulosListados();
void RegistrarTitulosListados(RegistroTitulos& registro);

class VentanaListados : public QMainWindow, public SalidaPropia {
  Q_OBJECT

 public:
  // The window's load: captions, the report switch, the master data as the
  // report reads them (first company current), the employee list.
  VentanaListados(ContextoListadosUi& contexto, ServicioImpresion& impresion, QWidget* padre = nullptr);
  ~VentanaListados() override;

  // The menu commands.
  // `ProcesarUnDia_Click`: the day list of all employees.
  void ProcesarUnDia();
  void ProcesarMesCompleto();
  void ProcesarPeriodo();
  void Imprimir();
  void GenerarTexto();
  void GenerarExcel();
  void SeleccionarEquipos();
  // `Salir_Click`: closes the innermost layer; the window itself when no
  // panel is open.
  void Salir();
  // The program's exit: with pending corrections the window's own question
  // (Yes saves, No drops them); then the window closes. False when the
  // operator cancelled or the save failed: the program must not end.
  bool SoltarParaSalir() override;

  // Buttons and keys of the panels.
  void ProceseFich();
  void AplicarFich();
  void AceptarFich();
  void CancelarFich();
  void AgregarColumnasFich();
  void ElegirMes(int indice);
  void ATodos();
  void Invertir();
  void LRAplicar();
  void LRAceptar();
  void LRCancelar();

  // What the window holds, for its tests.
  const Planilla& Hoja() const { return planilla_; }
  const std::string& ModoListado() const { return modo_; }
  const Periodo& PeriodoElegido() const { return periodo_; }
  const std::string& ValorTLR() const { return valorTLR_; }
  QTableWidget* GridFM() const { return grid_; }
  QListWidget* Emple() const { return emple_; }
  QListWidget* ListRelojes() const { return listRelojes_; }
  QLineEdit* InputFichada() const { return input_; }
  QPlainTextEdit* ObsText() const { return obs_; }
  QLabel* ExplainFichada() const { return explain_; }
  QLabel* Aclaracion() const { return aclaracion_; }
  QComboBox* Mes() const { return mes_; }
  QCalendarWidget* CalenDesde() const { return calenDesde_; }
  QCalendarWidget* CalenHasta() const { return calenHasta_; }
  QGroupBox* PanelFich() const { return panelFich_; }
  QGroupBox* PanelEmp() const { return panelEmp_; }
  QFrame* SetRelojes() const { return setRelojes_; }
  PanelXDia* PanelDia() const { return panelXDia_; }
  QAction* Accion(const char* nombre) const;
  QPushButton* Boton(const char* nombre) const;
  // The day list the outputs write in the day mode.
  void FijarListaDelDia(std::optional<ListaDelDia> lista) { listaDelDia_ = std::move(lista); }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  // Closes the window, nothing pending any more.
  void Cerrarse();
  void CrearMenus();
  void CrearPaneles();
  QWidget* CrearPanelEmpleados(QWidget* centro);
  QWidget* CrearPanelFichadas(QWidget* centro);
  void CrearCajasGrilla(QVBoxLayout* fich);
  QWidget* CrearPanelProc();
  QHBoxLayout* CrearBotonesFichadas();
  QWidget* CrearPanelDia(QWidget* centro);
  void CrearCalendarios(QWidget* centro);
  void CrearSelectorRelojes(QWidget* centro);
  void OrdenDeTabulacion();
  QAction* NuevaAccion(QMenu* menu, const char* nombre, const char* texto);
  QPushButton* NuevoBoton(QWidget* padre, const char* nombre);
  void ArmarMenuEmpresas();
  void ElegirEmpresa(int fila);

  // `Form_Activate` and its first-activation steps (`ArmarFormulario`).
  void Activacion();
  void ApagarPaneles();
  void ProcesarFichadas();
  void LlenarEmple();
  void SincronizarEmple();
  void LlenarMeses(int indice);
  void ArmarGrilla();
  // The sheet the grid shows from now on: another month, period or
  // employee.
  void NuevaHoja(Planilla hoja);
  void Descargar();

  // Drawing the sheet.
  void DibujarGrilla();
  void DibujarCabecera();
  void ActualizarBotones();
  void TituloPanel();
  void ExplicarCelda(int fila, int columna);

  // The grid's keys and boxes.
  bool TeclaGrilla(int tecla, const QString& texto);
  void AbrirInputFichada();
  void AbrirObservacion();
  void EnterInput();
  void CerrarInput();
  void EnterObservacion();
  void MostrarAclaracion(const QPoint& punto);
  void AbrirCalendario(bool desde);
  void TomarFecha(bool desde, const QDate& fecha);

  // Outputs. Each takes what it names when it is asked for (the listing,
  // the day list), asks where it goes as core/wait_questions.h asks, and
  // makes it at the answer.
  void EmitirListado(bool aTexto);
  void EmitirDia(bool aTexto);
  // The listing of the ticked employees `items` (none: the grid as shown).
  std::shared_ptr<ListadoTomado> TomarListado(const std::vector<int>& items) const;
  // After a listing was made: its ticks go and the grid shows the last
  // employee, while the employee list is still the one it was taken from
  // (`nombres`).
  void SoltarMarcas(const ListadoTomado& listado, const std::vector<int>& items,
                    const std::vector<std::string>& nombres);
  // The semicolon file `archivo` written in `modo`: the day list's lines,
  // or the listing's.
  void GrabarExcel(const std::string& archivo, ModoArchivoSalida modo, const std::vector<std::string>& lineasDia,
                   const std::shared_ptr<ListadoTomado>& listado, const std::vector<int>& items,
                   const std::vector<std::string>& nombres);
  std::vector<int> FilasMarcadas() const;
  // The employee-table rows behind items of the employee list.
  std::vector<int> Filas(const std::vector<int>& items) const;
  PedidoListado Pedido() const;
  void AvisarIlegibles(const ResultadoRecorrido& r);
  EncabezadoListado Encabezado() const;
  void MostrarEmpleado(int item, Planilla hoja);
  // The status line for the employee shown: why his grid is empty when he
  // has no schedule, else nothing.
  void EstadoEmpleado();
  void Desmarcar(const std::vector<int>& items);
  void AvisarArchivo(const std::string& ruta);
  // A file output with nobody ticked in the employee list.
  void AvisarNadieMarcado();

  int FilaActual() const;     // the sheet's row of the current cell (1-based), 0 none
  int ColumnaActual() const;  // -1 none
  Seleccion SeleccionActual() const;
  ContextoInformes Contexto() const;
  bool Pregunta();  // `HuboModi`: true when the command must stop
  // The exit's question about pending corrections (PreguntarAlSalir);
  // `seguir` once they were saved or dropped.
  void AlSalir(std::function<void()> seguir);
  // Before the employee table is read: the employee editor's unapplied
  // edits saved or dropped, the employee list following the table. False
  // when the operator kept them: the command stops.
  bool LegajosListos();
  // Before the window goes: the employee editor's unapplied edits saved or
  // dropped, and the companies and holidays editors closed as their close
  // box closes them, each asking over itself. False when the operator kept
  // one's edits.
  bool EditoresQueSeVan();
  OpcionesPlanilla Opciones() const;
  NombresFecha Nombres() const;
  FechaHora Hoy() const;
  void Avisar(const std::string& texto, Icono icono = Icono::Ninguno, const std::string& titulo = {});

  ContextoListadosUi& ctx_;
  std::string modo_;
  std::string valorTLR_;
  bool yaActivado_ = false;
  bool cancelarCierre_ = false;
  bool saliendo_ = false;
  bool recalculando_ = false;
  Periodo periodo_;
  std::vector<std::string> meses_;
  int mesActual_ = -1;  // the month item the grid shows
  Planilla planilla_;
  // The item of the employee list behind each row of the employee table
  // shown, and back.
  std::vector<int> filaDeItem_;
  std::vector<std::string> nombresEmple_;
  std::optional<ListaDelDia> listaDelDia_;
  // Where paper goes: Qt's printing in the program, a recorder in tests.
  ServicioImpresion& impresion_;
  PreguntasEnCurso preguntas_;
  Vigencia vida_;

  std::map<QString, QAction*> acciones_;
  QMenu* menuEmpresas_ = nullptr;
  std::vector<QAction*> empresasX_;
  QAction* comedor_ = nullptr;
  QGroupBox* panelEmp_ = nullptr;
  QListWidget* emple_ = nullptr;
  QPushButton* aTodos_ = nullptr;
  QPushButton* invertir_ = nullptr;
  QGroupBox* panelFich_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLabel* explain_ = nullptr;
  QLabel* aclaracion_ = nullptr;
  QLineEdit* input_ = nullptr;
  // The cell the time box was opened over and the cells selected with
  // it: an accepted time goes to them, wherever the grid's current cell is.
  int filaInput_ = 0;
  int columnaInput_ = 0;
  Seleccion seleccionInput_;
  QPlainTextEdit* obs_ = nullptr;
  // The day the observation box was opened for, while it is open on it.
  FilaDeCaja* filaObs_ = nullptr;
  QGroupBox* panelProc_ = nullptr;
  QLabel* totalNormal_ = nullptr;
  QLabel* totalExced_ = nullptr;
  QGroupBox* panelMes_ = nullptr;
  QComboBox* mes_ = nullptr;
  QGroupBox* panelDesde_ = nullptr;
  QGroupBox* panelHasta_ = nullptr;
  QPushButton* desdeDia_ = nullptr;
  QPushButton* hastaDia_ = nullptr;
  QCalendarWidget* calenDesde_ = nullptr;
  QCalendarWidget* calenHasta_ = nullptr;
  QPushButton* aplicarFich_ = nullptr;
  QPushButton* aceptarFich_ = nullptr;
  QFrame* setRelojes_ = nullptr;
  PanelXDia* panelXDia_ = nullptr;
  QListWidget* listRelojes_ = nullptr;
  QPushButton* lrAplicar_ = nullptr;
};

// Main window "Listados": the report window, the same one while it is
// open, printing through `impresion`.
void MenuProcesos(ContextoListadosUi& contexto, ServicioImpresion& impresion);

}  // namespace vw
