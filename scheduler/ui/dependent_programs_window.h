#pragma once
// The dependent-programs editor `SchedulePRG`: a grid of entries (when,
// program, wait for it), the trigger menu, the program chooser and
// "Agregar parámetros". Modeless, from Avanzado > Programas dependientes;
// the rules are the model's (scheduler/dependent_programs_editor.h).
#include <QDialog>

#include "app/shell/caption_registry.h"
#include "app/ui/asked_close.h"
#include "app/ui/ui_context.h"
#include "scheduler/dependent_programs_editor.h"

class QMenu;
class QPushButton;
class QTableWidget;

namespace vw {

inline constexpr const char* kVentanaSchedulePRG = "SchedulePRG";

// Caption rows (TraducirSchedulePRG): title 2010, Aplicar 947, Aceptar 1225,
// Cancelar 1213, Agregar 439, Eliminar 370, Parametros 2017, the trigger
// menu's items 2011 to 2016, the headers 2050 to 2052 and their help 2056
// to 2058.
void RegistrarTitulosSchedulePRG(RegistroTitulos& registro);

class VentanaSchedulePRG : public QDialog {
  Q_OBJECT

 public:
  explicit VentanaSchedulePRG(ContextoUi& contexto, QWidget* padre = nullptr);

  EditorDependientes& Modelo() { return editor_; }
  QTableWidget* Grid() const { return grid_; }
  QMenu* MenuCuando() const { return menuCuando_; }

 public slots:
  void Agregar();
  void Eliminar();
  void Parametros();
  void Aplicar();
  void Aceptar();
  void Cancelar();
  void reject() override;  // Esc
  // Double-click or Enter on the current cell.
  void Editar();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void Mostrar();
  void Ayudas();
  void AbrirMenuCuando();

  ContextoUi& ctx_;
  EditorDependientes editor_;
  CierrePreguntado cierre_;
  QTableWidget* grid_ = nullptr;
  QMenu* menuCuando_ = nullptr;
  QPushButton* aplicar_ = nullptr;
};

// Avanzado > Programas dependientes (after the gate): the window shown
// without blocking, brought to the front when it is open already.
void ScheduleProg(ContextoUi& contexto);

}  // namespace vw
