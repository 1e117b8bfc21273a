#pragma once
// The window `DefHorario` ("Horarios"): the attendance work schedules, one
// on screen at a time, moved through with the up-down arrows. Time boxes
// take hours and minutes as two digits; the arrow keys move through the
// boxes, F2 clears a day and F3 copies the day before. "Aplicar" checks the
// schedule on screen and rewrites "Horarios.Txt".
#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "app/shell/caption_registry.h"
#include "core/wait_questions.h"
#include "masterdata/ui/masterdata_context.h"
#include "masterdata/schedule_editor.h"
#include "masterdata/schedule_typing.h"

class QLineEdit;
class QPushButton;
class QLabel;

namespace vw {

inline constexpr const char* kVentanaDefHorario = "DefHorario";

std::vector<FilaTitulo> FilasTitulosDefHorario();
void RegistrarTitulosDefHorario(RegistroTitulos& registro);

class VentanaDefHorario : public QDialog {
  Q_OBJECT

 public:
  explicit VentanaDefHorario(ContextoMaestrosUi& contexto, QWidget* padre = nullptr);

  const EdicionHorarios& Edicion() const { return edicion_; }
  // The screen's fields, and setting them as the program does (no typing
  // rule, no change).
  PantallaHorario Pantalla() const;
  void Mostrar(const PantallaHorario& p);

  QLineEdit* Caja(GrupoCajas grupo, int indice) const;
  QLineEdit* Codigo() const { return code_; }
  QLineEdit* Descripcion() const { return descri_; }
  QPushButton* BotonAplicar() const { return aplicar_; }

  void Siguiente();
  void Anterior();
  void Agregar();
  // These ask as core/wait_questions.h asks, and act on the answer when it
  // comes.
  void Eliminar();
  // `luego(true)` when the schedule on screen passed and the file was
  // written.
  void Aplicar(std::function<void(bool)> luego = {});
  void Aceptar();
  // Hides the window, asking first about changes not applied; at Cancel it
  // stays as it is. `alOcultar` runs once it is hidden.
  void Cancelar(std::function<void()> alOcultar = {});
  void reject() override;  // Esc

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  QLineEdit* NuevaCaja(QWidget* padre, const QString& nombre, int largo);
  void Tecleado(GrupoCajas grupo, int indice);
  void Enfocar(const Destino& d);
  void Foco(const VerificacionHorario& v);
  void Ocultar(const std::function<void()>& alOcultar);

  ContextoMaestrosUi& ctx_;
  EdicionHorarios edicion_;
  bool conservarPosicion_ = false;
  PreguntasEnCurso preguntas_;
  Vigencia vida_;
  QLineEdit* code_ = nullptr;
  QLineEdit* descri_ = nullptr;
  std::array<QLineEdit*, kCamposFichada> horafich_{};
  std::array<QLineEdit*, kCamposFichada> extraFich_{};
  std::array<QLineEdit*, 3> tole_{};
  std::array<QLineEdit*, 4> extraTole_{};
  QPushButton* aplicar_ = nullptr;
  QPushButton* aceptar_ = nullptr;
  QLabel* numero_ = nullptr;
};

// The work-schedule editor, the same window each time.
void MenuDefHorario(ContextoMaestrosUi& contexto);

}  // namespace vw
