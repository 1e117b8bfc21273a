#pragma once
// The capture-schedule editor `Capturas`: the grid of capture times and
// their configuration groups, the menu of periodic schedules and
// "Contínuamente", and the usual Agregar, Eliminar, Aceptar, Cancelar and
// Aplicar. Shown from Comunicaciones > Programar comunicaciones over the
// main window, which takes no input meanwhile, without a loop of its own:
// the menu may be chosen inside a session's wait, and a loop there would
// hold the session for as long as the window stays open. No capture starts
// while it is open. The rules are the model's (scheduler/capture_editor.h).
#include <QDialog>
#include <functional>

#include "app/shell/caption_registry.h"
#include "app/ui/asked_close.h"
#include "app/ui/ui_context.h"
#include "scheduler/capture_editor.h"

class QAction;
class QMenu;
class QPushButton;
class QTableWidget;

namespace vw {

inline constexpr const char* kVentanaCapturas = "Capturas";

// Caption rows (TraducirCapturas): title 1400, menu 46, period items 1249,
// 48, 49, 50, 51, 52, buttons Agregar 803, Eliminar 804, Aceptar 1225,
// Cancelar 1213, Aplicar 947, headers 6 and 7; "Contínuamente" keeps its
// caption.
void RegistrarTitulosCapturas(RegistroTitulos& registro);

class VentanaCapturas : public QDialog {
  Q_OBJECT

 public:
  // `calcularProxima`: the next capture recomputed (run when the window is
  // closed by its close box).
  VentanaCapturas(ContextoUi& contexto, std::function<void()> calcularProxima, QWidget* padre = nullptr);

  EditorCapturas& Modelo() { return editor_; }
  QTableWidget* Grid() const { return grid_; }

 public slots:
  void Agregar();
  void Eliminar();
  void Editar();
  void Aplicar();
  void Aceptar();
  void Cancelar();
  void reject() override;  // Esc

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Mostrar();
  void Periodo(int veces);
  void Continuamente();

  // Closes the window (`finished` follows) once the close is decided.
  void Cerrar(int resultado);

  ContextoUi& ctx_;
  std::function<void()> calcularProxima_;
  EditorCapturas editor_;
  CierrePreguntado cierre_;
  QMenu* menu_ = nullptr;
  QAction* cadaSiempre_ = nullptr;
  QList<QAction*> periodos_;
  QTableWidget* grid_ = nullptr;
  QPushButton* agregar_ = nullptr;
  QPushButton* eliminar_ = nullptr;
  QPushButton* aplicar_ = nullptr;
};

// Comunicaciones > Programar comunicaciones (after the gate; the main
// window holds Timer1 back while it is open): the editor shown over the
// main window, the call returning at once; `terminada` runs once it closed.
// An editor open already is brought to the front (`terminada` is then not
// taken: the open one's runs).
void MenuProgMome(ContextoUi& contexto, const std::function<void()>& calcularProxima,
                  const std::function<void()>& terminada);

}  // namespace vw
