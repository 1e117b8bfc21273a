#pragma once
// The waiting box of the parametrization windows: "Aguarde un instante..."
// while a call to the clock runs, with a Cancelar that asks the window's
// cancel (the call's waits read it and end).
#include <QWidget>

#include "app/ui/ui_context.h"
#include "link/link_result.h"

class QPushButton;

namespace vw {

class CajaEspera : public QWidget {
  Q_OBJECT

 public:
  CajaEspera(ContextoUi& contexto, Cancelacion& cancelar, QWidget* padre);
  QPushButton* BotonCancelar() const { return cancelar_; }

  // Shown over the middle of the window, and kept clear of the program's
  // own waiting box (the one the link shows while it connects, in the
  // middle of the screen and on top): it goes just below that box, above
  // it near the screen's foot, so both are seen and Cancelar takes the
  // click.
  void Mostrar();
  void Ocultar();

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Apartarse(const QWidget& otra);

  QPushButton* cancelar_;
};

// Shows the box over `padre` for as long as it lives; the cancel is
// cleared first, as a new call starts.
class EsperaVisible {
 public:
  EsperaVisible(CajaEspera& caja, Cancelacion& cancelar);
  ~EsperaVisible();
  EsperaVisible(const EsperaVisible&) = delete;
  EsperaVisible& operator=(const EsperaVisible&) = delete;

 private:
  CajaEspera& caja_;
};

}  // namespace vw
