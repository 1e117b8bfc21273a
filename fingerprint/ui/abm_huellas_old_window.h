#pragma once
// The window `ABMHuellasOld`, "Administrador de huellas dactilares", for
// the fingerprint modules of the older generation behind one chosen clock
// (or wired to the PC): the clock list and the sensor buttons above five
// tabs (verify and enrol, the persons on the sensor, the person files on
// disk, and, revealed by a right click on the hidden spot at the top
// right, the module configuration). Its procedures are
// AdministracionHuellasAnterior's; the window shows their state. Modeless.
// Its layout is built in abm_huellas_old_tabs.cpp, its two grids are shown
// in abm_huellas_old_grids.cpp, and its configuration tab and data-field
// captions are in abm_huellas_old_config.cpp. One operation runs at a
// time, and the window is never deleted under a call of its own
// (window_calls.h).
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

#include "fingerprint/ui/fingerprint_context.h"
#include "fingerprint/ui/window_calls.h"
#include "fingerprint/older_administration.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace vw {

struct VentanasHuellas;

class VentanaABMHuellasOld : public QWidget, private huella::anterior::VistaHuellasAnterior {
  Q_OBJECT

 public:
  VentanaABMHuellasOld(ContextoHuellasUi& contexto, Enlace& enlace, VentanasHuellas& ventanas, QWidget* padre = nullptr);
  ~VentanaABMHuellasOld() override;

  huella::anterior::AdministracionHuellasAnterior& Administracion() { return *admin_; }
  QComboBox* CBEquipos() const { return equipos_; }
  QPushButton* Sensor(int i) const { return sensores_[static_cast<std::size_t>(i - 1)]; }
  QTabWidget* SSTab1() const { return tabs_; }
  QTableWidget* Grid(int i) const { return grids_[static_cast<std::size_t>(i)]; }
  QLineEdit* PerId() const { return perId_; }
  QLineEdit* PerData(int i) const { return perData_[static_cast<std::size_t>(i)]; }
  QLabel* Label2(int i) const { return label2_[static_cast<std::size_t>(i)]; }
  QLineEdit* Txt2() const { return txt2_; }
  QLabel* Label3() const { return label3_; }
  QLabel* FreeBytes() const { return freeBytes_; }
  QLabel* Label6() const { return label6_; }
  QLabel* Label12() const { return label12_; }
  QLabel* Label13() const { return label13_; }
  QLabel* LblHuella() const { return lblHuella_; }
  QLabel* Desglo() const { return desglo_; }
  QLineEdit* Id2Clear() const { return id2Clear_; }
  QLineEdit* Id2Send() const { return id2Send_; }
  QLineEdit* ModCfg() const { return modCfg_; }
  QComboBox* MCCombo(int i) const { return mcCombo_[static_cast<std::size_t>(i - 1)]; }
  QPushButton* Boton(const char* nombre) const;
  bool TabConfiguracionVisible() const;

 public slots:
  void ElegirEquipo(int fila);
  void ElegirSensor(int sensor);
  void Cerrar();
  void Enrolar();
  void Verificar();
  void CambiarDatos();
  void BajarHuellas();
  void GuardarHuellas();
  void BorrarTodas();
  void BorrarUnaPersona();
  void Actualizar();
  void ExportarLegajos();
  void EnviarUnaPersona();
  void EnviarTodas();
  void GetModCfg();
  void SendModCfg();
  void MarcarDedo(int indice);
  void AlternarTabConfiguracion();
  void EditarTitulo(int indice);
  void TerminarTitulo();
  // The keep-alive's tick (`Timer1`).
  void MantenerVivo();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Ocupado(bool si) override;
  void Progreso(int barra, int valor, int maximo) override;
  void Refrescar() override;
  const QWidget* Ventana() const override { return this; }

  void Construir();
  QWidget* TabVerificar();
  QWidget* TabSensor();
  QWidget* TabDisco();
  QWidget* TabConfiguracion();
  void MostrarGrilla(int grid);
  void MostrarEstado();
  void Titulos();
  void ConectarGrilla(int grid);
  void FilaAlFormulario(int grid, int fila);
  void TeclaEnGrilla(int grid, int tecla);
  void DobleClickEnGrilla(int grid);
  huella::anterior::CamposPersona Campos() const;
  void CalcularBytesLibres(int cambiado);
  void LeerConfiguracion();
  // An operation runs, or the window is going: no other starts.
  bool Ocupada() const;

  ContextoHuellasUi& ctx_;
  Enlace& enlace_;
  VentanasHuellas& ventanas_;
  Cancelacion cancelar_;
  std::unique_ptr<huella::anterior::AdministracionHuellasAnterior> admin_;
  bool cerrando_ = false;
  LlamadasVentana llamadas_;
  int datoEnEdicion_ = -1;
  int ocupado_ = 0;

  QComboBox* equipos_ = nullptr;
  std::array<QPushButton*, 2> sensores_{};
  QLabel* label3_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QWidget* tabConfiguracion_ = nullptr;
  QLineEdit* perId_ = nullptr;
  std::array<QLineEdit*, 10> perData_{};
  std::array<QLabel*, 10> label2_{};
  QLineEdit* txt2_ = nullptr;
  QLabel* freeBytes_ = nullptr;
  std::array<QPushButton*, 10> dedos_{};
  QLabel* label13_ = nullptr;
  std::array<QTableWidget*, 2> grids_{};
  QProgressBar* bar1_ = nullptr;
  QProgressBar* bar2_ = nullptr;
  QLabel* label6_ = nullptr;
  QLabel* memoria_ = nullptr;
  QLabel* capturadas_ = nullptr;
  QLabel* lblHuella_ = nullptr;
  QPushButton* stopBajada_ = nullptr;
  QPushButton* stopEnvio_ = nullptr;
  QLineEdit* id2Clear_ = nullptr;
  QLabel* label12_ = nullptr;
  QLabel* desglo_ = nullptr;
  QLineEdit* id2Send_ = nullptr;
  QLineEdit* modCfg_ = nullptr;
  std::array<QComboBox*, 5> mcCombo_{};
  QTimer timer1_;  // the keep-alive, looked at every second
  QTimer timer3_;  // unloads the window after handing over to the other one
};

}  // namespace vw
