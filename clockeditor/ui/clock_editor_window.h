#pragma once
// The clocks editor window `Config`: one clock record at a time over six
// tabs, the selector, Agregar, Eliminar, Aplicar, Aceptar and Cancelar, and
// the buttons that act on the clock in hand or open the editors of its
// files. Every rule is in EditorConfig (clockeditor/clock_editor.h); the window
// mirrors it and hands it each event. Shown without blocking; the main
// window's Archivos > Registradores opens it.
#include <QDialog>
#include <QTimer>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/shell/caption_registry.h"
#include "clockeditor/ui/config_context.h"
#include "clockeditor/clock_editor.h"
#include "link/link_result.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace vw {

inline constexpr const char* kVentanaConfig = "Config";

// Caption rows (TraducirConfig).
std::vector<FilaTitulo> FilasTitulosConfig();
void RegistrarTitulosConfig(RegistroTitulos& registro);

// What the editor's buttons do beyond the record: the quick device actions
// on the clock in hand and the windows of other parts. A button whose
// action is not set stands disabled.
struct AccionesConfig {
  using Accion = std::function<void()>;
  Accion Conecte;           // Probar conexión
  Accion EnviarCacheo;
  Accion EnviarTmef;
  Accion ClearMsg;          // Borrar Mensajes
  Accion PonerEnHora;
  Accion ExcepcionesAhora;  // the card list, now
  Accion EventosAhora;      // the events file, now
  Accion GetParm;           // Conseguir Parametros
  Accion SendParm;          // Enviar Parametros
  Accion InicializarModulo; // the Ethernet module programmer (network port)
  Accion VerTraduCod;       // the punch-code translation on this clock's column
  // The editors of the record's files, with the name in the box.
  std::function<void(const std::string& archivo)> EditExcepciones;
  std::function<void(const std::string& archivo)> EditEventos;
  // The separation parameters of the clock with this serial.
  std::function<void(const std::string& serie)> EditSep;
  // The clock's own date and time as last measured ("" when unknown), for
  // the one-second label of "Poner en hora con PC".
  std::function<std::string()> HoraReloj;
};

class VentanaConfig : public QDialog {
  Q_OBJECT

 public:
  VentanaConfig(ContextoConfigUi& contexto, AccionesConfig acciones, QWidget* padre = nullptr);

  EditorConfig& Editor() { return editor_; }
  AccionesConfig& Acciones() { return acciones_; }
  // The operator's cancel of the clock exchanges this window starts (the
  // progress window's Cancelar sets it).
  Cancelacion& CancelacionEnvio() { return cancelacion_; }

  // Shows everything the editor holds.
  void Refrescar();
  // Runs a quick action: not while another runs; the window shows the
  // editor anew after it.
  void Accionar(const AccionesConfig::Accion& accion);
  // An action an answer given later asked for: run now, or once the action
  // under way ended, never inside it.
  void AccionarAlQuedarLibre(AccionesConfig::Accion accion);
  bool Ocupado() const { return ocupado_; }
  // Answers to questions that hold nobody come through it, and are dropped
  // once the window went.
  const Vigencia& Vida() const { return vida_; }

  QComboBox* ComboRel() const { return comboRel_; }
  QTabWidget* Pestanas() const { return tabs_; }
  QLineEdit* CajaTexto(Caja caja) const;
  QComboBox* CajaCombo(Caja caja) const;
  QCheckBox* Filtro(int i) const { return filtro_.at(static_cast<size_t>(i)); }
  QPushButton* Boton(const char* nombre) const;
  QLabel* Explain() const { return explain_; }
  QLabel* LbPonerEnHora() const { return lbPonerEnHora_; }
  QWidget* PanelModem() const { return panelModem_; }
  QPlainTextEdit* EditorModem() const { return editorModem_; }
  QLabel* Label12() const { return label12_; }

 public slots:
  void reject() override;  // Esc: Cancelar

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void Armar();
  QWidget* ArmarEquipos();
  QWidget* ArmarArchivos();
  QWidget* ArmarOtros();
  QWidget* ArmarFormato();
  QWidget* ArmarFiltro();
  QWidget* ArmarAvanzado();
  void ArmarPanelModem();
  QPushButton* NuevoBoton(QWidget* padre, const char* nombre, const char* texto = "");
  QLineEdit* NuevaCaja(QWidget* padre, Caja caja, const char* nombre);
  QComboBox* NuevoCombo(QWidget* padre, Caja caja, const char* nombre);
  QCheckBox* NuevaCasilla(QWidget* padre, int i);
  void Traducir();
  void Despues();  // after every handler: mirror the editor, move the focus it asks for
  void Foco(Caja caja);
  void AlEntrar(Caja caja);
  void Siguiente(Caja caja);
  void EditModem_Click();
  void ModemAplicar_Click();
  void CerrarPanelModem();
  void Timer1_Timer();
  void Cerrar();
  int Px(int twips) const;

  ContextoConfigUi& ctx_;
  AccionesConfig acciones_;
  EditorConfig editor_;
  bool cerrando_ = false;
  bool ocupado_ = false;  // a quick action is running: no second one, no closing
  std::vector<AccionesConfig::Accion> alQuedarLibre_;
  Cancelacion cancelacion_;

  QComboBox* comboRel_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  std::map<Caja, QWidget*> cajas_;
  std::array<QCheckBox*, kCasillasOpciones> filtro_{};
  QComboBox* cTipo_ = nullptr;
  QLabel* label5_ = nullptr;
  QGroupBox* frameComedor_ = nullptr;
  QLabel* explain_ = nullptr;
  QLabel* lbPonerEnHora_ = nullptr;
  QLabel* label12_ = nullptr;
  std::map<std::string, QPushButton*> botones_;
  QWidget* panelModem_ = nullptr;
  QPlainTextEdit* editorModem_ = nullptr;
  QTimer timer1_;
  Vigencia vida_;
};

// Archivos > Registradores, after the gate: OperacionActual "ECFG" and the
// editor shown (the one already open is brought to the front).
VentanaConfig* MenuRegistradores(ContextoConfigUi& contexto, const std::function<AccionesConfig(VentanaConfig&)>& acciones);

}  // namespace vw
