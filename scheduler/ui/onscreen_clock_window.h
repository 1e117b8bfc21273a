#pragma once
// The on-screen clock `MuestraReloj`: a small grey window with the time in
// large dark-blue figures, refreshed every second, that closes itself at
// the sixth tick after it was opened or last restored to normal size.
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "app/shell/caption_registry.h"
#include "app/ui/ui_context.h"
#include "scheduler/onscreen_clock.h"

namespace vw {

inline constexpr const char* kVentanaMuestraReloj = "MuestraReloj";

// Caption rows (TraducirMuestraReloj): the title, text 1303.
void RegistrarTitulosMuestraReloj(RegistroTitulos& registro);

class VentanaMuestraReloj : public QWidget {
  Q_OBJECT

 public:
  explicit VentanaMuestraReloj(ContextoUi& contexto);

  // One tick of its timer (the program's timer calls it every second).
  void Tick();
  int Cuenta() const { return cuenta_.Cuenta(); }
  QString Hora() const { return label1_->text(); }

 protected:
  void changeEvent(QEvent* e) override;

 private:
  void Normal();

  ContextoUi& ctx_;
  QLabel* label1_;
  QTimer timer1_;
  CuentaRelojPantalla cuenta_;
};

// The on-screen clock as the rest of the program reaches it: shown by the
// menu "Reloj en pantalla" and at the top of each hour, shown minimized by
// the options dialog, closed by the exit routine. One window at a time.
class RelojPantallaQt : public RelojEnPantalla {
 public:
  explicit RelojPantallaQt(ContextoUi& contexto) : ctx_(contexto) {}
  ~RelojPantallaQt() override;

  // Shown in normal state and brought to the front (created when not open;
  // a clock already open in normal state keeps its count).
  void Mostrar();
  void MostrarMinimizado() override;
  void Descargar() override;
  VentanaMuestraReloj* Ventana() const { return ventana_.data(); }

 private:
  VentanaMuestraReloj& Asegurar();
  ContextoUi& ctx_;
  QPointer<VentanaMuestraReloj> ventana_;
};

}  // namespace vw
