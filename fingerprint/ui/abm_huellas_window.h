#pragma once
// The window `ABMHuellas`, "Administrador de huellas dactilares": the
// fingerprint modules of the current generation behind one chosen clock.
// Above the tabs the clock list and the sensor buttons; the tabs verify and
// enrol, list the module's users, list the persons on disk with the detail
// of one person, and (revealed by a right-button press under
// "Desconectar este equipo") the module's parameters. Its procedures are
// AdministracionHuellas', its lists person_lists'; the window shows their
// results. Modeless. Its layout is built in abm_huellas_tabs.cpp. One
// operation works on the module at a time (the lists and a person's detail
// can be looked at meanwhile; a transfer works on its own copy of what it
// moves), and the window is never deleted, nor its clock released, under
// a call of its own (window_calls.h).
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "fingerprint/ui/fingerprint_context.h"
#include "fingerprint/ui/window_calls.h"
#include "fingerprint/administration.h"
#include "fingerprint/person_lists.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace vw {

class ElegidorSobreVista;

class VentanaABMHuellas : public QWidget, private huella::VistaHuellas {
  Q_OBJECT

 public:
  // `modoDirecto`: "/hsr" on the command line, a module wired to the PC.
  VentanaABMHuellas(ContextoHuellasUi& contexto, Enlace& enlace, bool modoDirecto, QWidget* padre = nullptr);
  ~VentanaABMHuellas() override;

  huella::AdministracionHuellas& Administracion() { return *admin_; }
  QComboBox* CBEquipos() const { return equipos_; }
  QPushButton* Sensor(int i) const { return sensores_[static_cast<std::size_t>(i - 1)]; }
  QTabWidget* SSTab1() const { return tabs_; }
  QTableWidget* Grid(int i) const { return grids_[static_cast<std::size_t>(i)]; }
  QLineEdit* PerId() const { return perId_; }
  QLineEdit* PerData0() const { return perData_; }
  QLabel* Situacion() const { return situacion_; }
  QLabel* Label5() const { return label5_; }
  QGroupBox* Frame6() const { return frame6_; }
  QGroupBox* Frame7() const { return frame7_; }
  QPushButton* Boton(const char* nombre) const;
  bool TabParametrosVisible() const;
  // The person the detail view shows (none in the list view).
  std::optional<int64_t> PersonaMostrada() const;
  // Shows the older generation's window, for a clock chosen here whose
  // modules are of that generation; this window then closes.
  std::function<void()> AbrirGeneracionAnterior;

 public slots:
  void ElegirEquipo(int fila);
  void ElegirSensor(int sensor);
  void Enrolar();
  void Verificar();
  void VerificarDedo();
  void CambioDeTab(int tab);
  void SeleccionTotal(int grid);
  void BorrarUnaPersona();
  void BorrarTodas();
  void GuardarHuellas();
  void HuellasSelec();
  void BorrarHuellasDisco();
  void BorrarDelDisco();
  void VerHuellasDePersona();
  void Volver();
  void Enrolar1();
  void GetModCfg();
  void SendModCfg();
  void Desconectar();
  void Cerrar();
  void MarcarDedo(int i);
  void AlternarTabParametros();
  // The keep-alive's tick (`Timer1`).
  void MantenerVivo();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  // The view of the procedures.
  void Estado(const std::string& texto) override;
  void Aviso(const std::string& texto, uint32_t color) override;
  void OcultarAviso() override;
  void Ocupado(bool si) override;
  const QWidget* Ventana() const override { return this; }
  void Progreso(int valor, int maximo) override;
  void SinProgreso() override;

  void Construir();
  QWidget* TabVerificar();
  QWidget* TabSensor();
  QWidget* TabDisco();
  QWidget* TabParametros();
  void HabilitarTabs(bool si);
  // A call of the window is in course (an operation waits on the line, or
  // the keep-alive): no other operation on the module starts.
  bool Ocupada() const { return llamadas_.EnCurso(); }
  // A file operation that failed, said to the operator.
  void Fallo(const huella::ResultadoHuellas& r);
  void LlenarGrilla(int grid, const std::vector<huella::FilaListaHuellas>& filas);
  // A disk-list row whose file cannot be read whole.
  bool Ilegible(int fila) const;
  void MarcarSensor();
  void MostrarListaModulo();
  void MostrarHuellasDeDisco();
  // The detail view of person `ide`, read from its file now.
  void MostrarPersona(int64_t ide);
  // The disk-list row of person `ide`, -1 when it has none.
  int FilaDePersona(int64_t ide) const;
  void MostrarParametrosSensor();
  void Marcar(int grid, int fila, bool marcada);
  void Desmarcar(int grid, int64_t ide);
  bool Marcada(int grid, int fila) const;
  std::vector<int> FilasMarcadas(int grid) const;
  int PrimeraFila(int grid) const { return grid == 2 ? 1 : 0; }
  void PresionEnGrid(int grid, int fila, int columna);
  void SeleccionEnGrid(int grid);
  void VolverADisco();
  void DobleClickEnGrid(int grid, int fila, int columna);
  void GuardarNombre();
  // The name editor over the name of the person it was opened on, after
  // the list was read again (closed when the person left it).
  void ColocarEditorNombre();
  void CerrarEditorNombre();
  // The hint under the lists: how to change a finger, while a person's
  // detail shows.
  void MostrarIndicacion();
  // The finger picked for the template on row `fila` of the detail.
  void CambiarDedo(int fila, int indice);
  int CualDedo() const;

  ContextoHuellasUi& ctx_;
  Enlace& enlace_;
  Cancelacion cancelar_;
  std::unique_ptr<huella::AdministracionHuellas> admin_;
  bool modoDirecto_;
  bool puedeCerrar_ = false;
  std::optional<int64_t> enrolarDesdeDisco_;  // the person whose detail the enrolment came from
  bool volverADisco_ = false;  // a disk template is being checked
  // The person the detail view shows, as read from its file when shown,
  // and the name its title gives: every action of the detail works on
  // this person, whatever else the window did meanwhile.
  struct Detalle {
    huella::IdeEnMemoria persona;
    QString nombre;
  };
  std::optional<Detalle> detalle_;
  // The person whose name the editor was opened on.
  std::optional<int64_t> ideEditado_;
  // The person whose detail the finger chooser was opened over; the
  // chooser itself knows the template's row.
  std::optional<int64_t> personaDelDedo_;
  LlamadasVentana llamadas_;

  QComboBox* equipos_ = nullptr;
  std::array<QPushButton*, 2> sensores_{};
  QPushButton* para_ = nullptr;
  QPushButton* desconectar_ = nullptr;
  QPushButton* cerrar_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* netMode_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QWidget* tabParametros_ = nullptr;
  QLineEdit* perId_ = nullptr;
  QLineEdit* perData_ = nullptr;
  QLabel* label5_ = nullptr;
  QLabel* label13_ = nullptr;
  QLabel* situacion_ = nullptr;
  std::array<QPushButton*, 10> dedos_{};
  std::array<QTableWidget*, 3> grids_{};
  QProgressBar* bar1_ = nullptr;
  QProgressBar* bar2_ = nullptr;
  QGroupBox* frame6_ = nullptr;
  QGroupBox* frame7_ = nullptr;
  QWidget* frame3_ = nullptr;
  QWidget* frame5_ = nullptr;
  QLabel* desglo_ = nullptr;
  QLineEdit* editNom_ = nullptr;
  QComboBox* selDedo_ = nullptr;
  ElegidorSobreVista* elegidorDedo_ = nullptr;
  QLabel* label18_ = nullptr;
  std::map<int, QComboBox*> mcCombo_;
  QLineEdit* tid_ = nullptr;
  QTimer timer1_;  // keep-alive, 60 s after the last packet
  QTimer timer2_;  // hides the verification verdict
  Vigencia vida_;
};

// "Administrar huellas": shows the window (one at a time).
void MenuABMHuellas(ContextoHuellasUi& contexto, Enlace& enlace, QPointer<VentanaABMHuellas>& ventana);

}  // namespace vw
