#pragma once
// The seasonal time change `ChHorEst`: a calendar for the date, forward or
// back, whether the clocks are set too, and the status line saying what is
// programmed. Shown from Varios > Cambio de horario estacional over the
// main window, which takes no input meanwhile, without a loop of its own
// (the menu may be chosen inside a session's wait); the rules are the
// model's (scheduler/seasonal_editor.h).
#include <QDialog>

#include "app/shell/caption_registry.h"
#include "app/ui/asked_close.h"
#include "app/ui/ui_context.h"
#include "scheduler/seasonal_editor.h"

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vw {

inline constexpr const char* kVentanaChHorEst = "ChHorEst";

// Caption rows (TraducirChHorEst): title 2041, Label1 2037, Ahora 2038,
// QueHacer_0 2039, QueHacer_1 2040, buttons Eliminar 370, Aceptar 1225,
// Cancelar 1213, Aplicar 1314.
void RegistrarTitulosChHorEst(RegistroTitulos& registro);

class VentanaChHorEst : public QDialog {
  Q_OBJECT

 public:
  explicit VentanaChHorEst(ContextoUi& contexto, QWidget* padre = nullptr);

  EditorCambioHorario& Modelo() { return editor_; }

 public slots:
  void Aplicar();
  void Aceptar();
  void Cancelar();
  void Eliminar();
  void reject() override;  // Esc

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void Mostrar();
  void Cerrar(CierreEditor c);

  ContextoUi& ctx_;
  EditorCambioHorario editor_;
  CierrePreguntado cierre_;
  QCalendarWidget* calendario_ = nullptr;
  QRadioButton* adelantar_ = nullptr;
  QRadioButton* atrasar_ = nullptr;
  QCheckBox* ahora_ = nullptr;
  QLabel* label2_ = nullptr;
  QPushButton* aplicar_ = nullptr;
};

// Varios > Cambio de horario estacional (after the gate): shown over the
// main window, the call returning at once; an open one is brought to the
// front.
void CambioHorarioEstacional(ContextoUi& contexto);

}  // namespace vw
