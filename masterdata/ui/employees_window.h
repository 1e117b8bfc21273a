#pragma once
// The window `Legajos1`: the employees of the current company. Its grid
// shows the employee table itself, so the reports see every change at
// once; the employee file is written by "Aplicar" and "Aceptar". The
// schedule list gives one schedule to the selected rows.
#include <QDialog>
#include <vector>

#include "app/shell/caption_registry.h"
#include "core/wait_questions.h"
#include "masterdata/ui/masterdata_context.h"
#include "masterdata/employee_editor.h"
#include "masterdata/editing.h"

class QListWidget;
class QPushButton;
class QTableWidget;

namespace vw {

class FilaDeCaja;

inline constexpr const char* kVentanaLegajos1 = "Legajos1";

std::vector<FilaTitulo> FilasTitulosLegajos();
void RegistrarTitulosLegajos(RegistroTitulos& registro);

class VentanaLegajos1 : public QDialog {
  Q_OBJECT

 public:
  explicit VentanaLegajos1(ContextoMaestrosUi& contexto, QWidget* padre = nullptr);

  // The rows from the employee table (one blank row when it is empty), the
  // schedule list from the schedule table, and row `actual` current.
  void Refrescar(int actual = 0);
  // A company change reloaded the table: nothing is left to apply.
  void TablaRecargada();
  // Before the table is loaded anew (a change of company) or read by a
  // report: with unapplied changes, the leaving question (the window stays
  // as it is). False when the operator keeps them (Cancel, or a save that
  // failed): the table must not be replaced nor read. The command that asks
  // needs the answer at once: inside a wait on the line, or while a
  // question of this window is up, nothing is asked and it is false (a
  // notice says the action waits for the end).
  bool DejarCambios();
  // The same as the window goes with the window it was opened from (the
  // report window): the question stands over this window, brought to the
  // front first, not over the window that goes, which may hide it.
  bool DejarCambiosAlIrse();

  QTableWidget* Grilla() const { return grid_; }
  QListWidget* ListaHorarios() const { return horList_; }
  QPushButton* BotonAplicar() const { return aplicar_; }

  void Agregar();
  void Eliminar();
  void EditarCelda();
  void ElegirHorario();
  void Aplicar();
  void Aceptar();
  void Salir();
  void reject() override;  // Esc

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Reordenar();
  void EstadoAplicar();

  ContextoMaestrosUi& ctx_;
  EdicionMaestros edicion_;
  EditorLegajos editor_;
  PreguntasEnCurso preguntas_;
  Vigencia vida_;
  QTableWidget* grid_ = nullptr;
  QListWidget* horList_ = nullptr;
  QPushButton* aplicar_ = nullptr;
  // The row the schedule list was opened for (it closes when the rows are
  // read again), and the rows selected with it, whatever row is current
  // when the pick comes.
  FilaDeCaja* filaHorario_ = nullptr;
  struct FilasDelHorario {
    int desde = 0;
    int hasta = 0;
  };
  FilasDelHorario filasHorario_;
};

// The employee editor of the current company, the same window each time.
void MenuLegajos(ContextoMaestrosUi& contexto);

// Before a report reads the employee table: edits of the employee editor
// neither applied nor dropped are settled first by its leaving question
// ("Desea salvarlos": Yes applies them, No drops them and the table is the
// file's again). False when the operator keeps them (Cancel, or a save that
// failed): the report does not run.
bool LegajosResueltos();
// The same when the window the employee editor goes with goes: the
// question stands over the employee editor (DejarCambiosAlIrse).
bool LegajosResueltosAlIrse();

}  // namespace vw
