#pragma once
// The main window "Instalar": the program's desktop, with the menus, the
// status bar and the hidden panels other parts use (configuration-group
// question, supervisor box, audit viewer, dump list). It lives as long as
// the program; start-up, activation and exit run through it.
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <array>
#include <map>
#include <optional>
#include <string>

#include "app/shell/main_window_view.h"
#include "app/ui/main_window_services.h"
#include "app/ui/shell_context.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

namespace vw {

class FondoInstalar;

class VentanaInstalar : public QMainWindow, public VistaInstalar, public ServiciosPrincipal {
  Q_OBJECT

 public:
  explicit VentanaInstalar(ContextoShellUi& contexto);
  ~VentanaInstalar() override;

  // VistaInstalar.
  void TraducirInstalar() override;
  void Mostrar() override;
  void MostrarModoDemo() override;
  void Minimizar() override;
  void PintarFondo() override;
  void AplicarEstadoMenus(const EstadoMenus& estado) override;
  void HabilitarMenusSupervisor(bool habilitar) override;
  void HabilitarMenusRelojes(bool habilitar) override;  // also ServiciosPrincipal
  void MensajesEstadoCambiados() override;               // also ServiciosPrincipal
  void Comunicar() override;
  void IniciarTemporizadores() override;
  // Through the menus' AntesDeSalir (every window open but this one).
  bool CerrarOtrasVentanas() override;
  void Terminar() override;

  // The activation tasks (menu rules; the first time, the first-activation
  // tasks). Runs when the window becomes active, and once right after the
  // start-up sequence, whether or not the window system activates it.
  void Activacion();

  // Menu items by object name, for the commands and for tests.
  QAction* Accion(const QString& nombre) const;
  // Runs the command of a menu item as a click on it does.
  void Elegir(const QString& nombre);
  // Enables each item by its rules and by whether its command (and, for a
  // gated one, the gate) is set. Call it after setting commands later than
  // the window was built; every activation calls it too.
  void ActualizarHabilitados();

  // For the other parts of the program:
  // The configuration-group question (eight buttons "1" to "8").
  void MostrarPreguntaConfiguracion();
  void OcultarPreguntaConfiguracion();
  // ServiciosPrincipal.
  void Maximizar() override;
  // The scheduler's waiting text in the middle of the window.
  void FijarAyuda(const std::string& texto) override;
  // Panel 4: the time left to the next scheduled communication, or hidden.
  void FijarTiempoRestante(const std::optional<std::string>& texto) override;
  // The exit timer (re)started: every 60 s its tick (or the exit routine).
  void IniciarTimerSalida() override;
  // Date, time and the status message of the moment in panels 1 to 3.
  void RefrescarPaneles();
  // The exit routine as the menu "Salir" runs it.
  bool Salir();
  // The exit routine without any question: a termination signal.
  void SalirSinPreguntar() override;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void CrearMenus();
  void CrearPaneles();
  void CrearBarraEstado();
  QAction* NuevaAccion(QMenu* menu, const char* nombre, const char* textoDiseno);
  QAction* Separador(QMenu* menu, const char* nombre);
  void ConectarComando(const char* nombre, ManejadoresMenu::Accion ManejadoresMenu::*campo, bool puerta);
  bool PasarPuerta();
  void Ubicar();

  // Built-in commands.
  void MenuAuditoria();
  void CerrarAuditoria();
  void MenuLenguaje();
  void MenuManual();
  void MenuProgMome();
  void PanelClick(int panel);
  void MostrarListaDumps();
  void MostrarDumpElegido();
  void OcultarListaDumps();
  void BorrarDumpElegido();
  void BorrarDump(const std::string& nombre);
  void AcercaBreve();
  void TeclaSupervisor();
  void EntradaSupervisor();

  ContextoShellUi& ctx_;
  FondoInstalar* fondo_ = nullptr;
  std::map<QString, QAction*> acciones_;
  std::map<QString, QMenu*> menus_;
  // Enabling from the rules; an item shows enabled only when its rule and
  // its command allow it.
  std::map<QString, bool> reglas_;
  std::map<QString, std::pair<ManejadoresMenu::Accion ManejadoresMenu::*, bool>> comandos_;
  bool estadoInicialAplicado_ = false;

  std::array<QLabel*, 4> paneles_{};
  QLabel* ayuda_ = nullptr;
  QWidget* frameCfg_ = nullptr;
  std::array<QPushButton*, 8> selCfg_{};
  QWidget* picture1_ = nullptr;
  QLineEdit* supervisorKey_ = nullptr;
  QWidget* panelAuditoria_ = nullptr;
  QPlainTextEdit* auditoria_ = nullptr;
  QPushButton* audAceptar_ = nullptr;
  QListWidget* dmpList_ = nullptr;
  QLabel* dmpData_ = nullptr;

  QTimer timer1_;
  // The capture-schedule editor is open: Timer1 ticks do nothing meanwhile.
  bool editandoCapturas_ = false;
  QTimer timer2_;
  QTimer timerSalida_;
  QPointer<QWidget> idiomas_;
  bool cerrando_ = false;
  Vigencia vida_;
};

}  // namespace vw
