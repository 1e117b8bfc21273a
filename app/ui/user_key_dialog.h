#pragma once
// The password window `UserKey`: asks the operator password for the gate,
// sets it at first use and changes it ("Cambio de clave"). What each entry
// means is decided by AceptarClave (app/password_gate.h); the window shows
// it. Also the supervisor box's entry, which the main window hands over.
#include <QDialog>
#include <string>
#include <vector>

#include "app/password_gate.h"
#include "app/shell/caption_registry.h"
#include "app/ui/ui_context.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vw {

inline constexpr const char* kVentanaUserKey = "UserKey";

// Caption rows of the window (title 1223, Frame1 1224, aceptar 1225,
// cancelar 1213).
std::vector<FilaTitulo> FilasTitulosUserKey();
// Registers them once (a window built before registers them itself).
void RegistrarTitulosUserKey(RegistroTitulos& registro);

class DialogoUserKey : public QDialog {
  Q_OBJECT

 public:
  DialogoUserKey(ContextoUi& contexto, EstadoClave& estado, QWidget* padre = nullptr);
  ~DialogoUserKey() override;

  QLineEdit* Entrada() const { return inclave_; }
  QPushButton* BotonAceptar() const { return aceptar_; }
  QPushButton* BotonCancelar() const { return cancelar_; }

 public slots:
  void Aceptar();
  void Cancelar();
  // Esc presses "Cancelar".
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void CerrarVentana();
  void Centrar();

  ContextoUi& ctx_;
  EstadoClave& estado_;
  DialogoClave dialogo_;
  QGroupBox* frame1_ = nullptr;
  QLineEdit* inclave_ = nullptr;
  QPushButton* aceptar_ = nullptr;
  QPushButton* cancelar_ = nullptr;
  bool activada_ = false;  // the captions of this showing are set
  int tituloModo_ = 0;     // a caption a step of a change put in place of 1223
  bool cerrada_ = false;
};

// Shows the password window (without blocking) for what OperacionActual
// asks, or brings up the one already open.
void MostrarUserKey(ContextoUi& contexto, EstadoClave& estado);

// The operator-password gate of the gated menu commands: true when the
// command may go on. Lets window events run while the window is open. A
// password still to be asked from inside a wait on the line
// (Dialogos::DentroDeEspera) is not asked: a notice says the command waits
// for the end, and false is returned.
bool PuertaClaveUi(ContextoUi& contexto, EstadoClave& estado);

// "Cambio de clave": OperacionActual "CHKEY" and the password window;
// nothing waits for it.
void MenuCambioDeClave(ContextoUi& contexto, EstadoClave& estado);

// Enter in the supervisor box: the supervisor password unlocks, any other
// entry locks (see app/password_supervisor.h); the main window's four top
// menus follow it.
void SupervisorKey(ContextoUi& contexto, const std::string& entrada);

}  // namespace vw
