#pragma once
// The window `Configuraciones`: which clocks belong to which of the eight
// configuration groups, with the conflict check (one clock serial only once
// per group) and the buttons that set the active group. Shown without
// blocking; closing hides it, and each showing rebuilds the grid from the
// saved clock table.
#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "app/config_groups.h"
#include "app/shell/caption_registry.h"
#include "app/ui/shell_context.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace vw {

inline constexpr const char* kVentanaConfiguraciones = "Configuraciones";

// Caption rows: title 1407; the frame and the invalid-configuration label
// have no text slot and carry fixed texts in the three languages.
std::vector<FilaTitulo> FilasTitulosConfiguraciones();
void RegistrarTitulosConfiguraciones(RegistroTitulos& registro);

class VentanaConfiguraciones : public QDialog {
  Q_OBJECT

 public:
  explicit VentanaConfiguraciones(ContextoShellUi& contexto, QWidget* padre = nullptr);

  // Paints the conflicts and shows or hides the invalid-configuration panel.
  void CheckConfiguraciones();

  QTableWidget* Grilla() const { return grid_; }
  QPushButton* BotonAplicar() const { return aplicar_; }
  QPushButton* BotonAceptar() const { return aceptar_; }
  QPushButton* BotonCancelar() const { return cancelar_; }
  QPushButton* BotonGrupo(int indice) const { return selCfg_.at(static_cast<size_t>(indice)); }
  QWidget* PanelInvalido() const { return panelInvalido_; }

 public slots:
  // False when nothing was written (conflict, changed table, failed write).
  bool Aplicar();
  void Cancelar();
  void Aceptar();
  void reject() override;  // Esc

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Armar();
  void AlternarCelda();
  void SelCFG(int indice);
  // Closes unless the operator keeps the window open: with changes not
  // applied, after the question, once it is answered.
  void CerrarSiCorresponde();
  void Ocultar();
  int Px(int twips) const;

  ContextoShellUi& ctx_;
  GrillaGrupos grilla_;
  bool armada_ = false;  // the grid of this showing is built
  QGroupBox* frameCfg_ = nullptr;
  std::array<QPushButton*, kCantidadGrupos> selCfg_{};
  QTableWidget* grid_ = nullptr;
  QWidget* panelInvalido_ = nullptr;
  QPushButton* aplicar_ = nullptr;
  QPushButton* cancelar_ = nullptr;
  QPushButton* aceptar_ = nullptr;
  bool preguntando_ = false;  // the question about the changes is up
  Vigencia vida_;
};

// The communication session as the communicate command reaches it: whether
// one runs (ComunicacionEnCurso) and how to (re)open its window for the
// active group with a countdown of the seconds given.
struct InicioSesion {
  std::function<bool()> ComunicacionEnCurso;
  std::function<void(int segundosParaComenzar)> AbrirSesion;
};

// Comunicaciones > Comunicar (also the scheduler, the automatic start and
// the group buttons): nothing during a session; the group question on the
// main window when no group is active and the clocks need one; otherwise
// the session window for the active group, 11 seconds after.
void ComunicarUi(ContextoShellUi& contexto, const InicioSesion& sesion);

// A button "1" to "8" of the main window's group question (index 0 to 7):
// during a session nothing happens and the question stays; otherwise the
// group becomes active, the question is hidden and the command runs.
void SelCFGUi(ContextoShellUi& contexto, int indice, const InicioSesion& sesion);

// Archivos > Configuraciones, after the gate: OperacionActual "ECFG" and the
// window shown (the same one each time).
void MenuConfiguraciones(ContextoShellUi& contexto);

}  // namespace vw
