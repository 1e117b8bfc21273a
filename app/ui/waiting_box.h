#pragma once
// The waiting box "Esperand": a borderless box saying "Aguarde un
// instante..." while a connection is made. Shown without blocking before
// the work and closed after it.
#include <QLabel>
#include <QWidget>

#include "app/ui/ui_context.h"

namespace vw {

class VentanaEsperand : public QWidget {
  Q_OBJECT

 public:
  explicit VentanaEsperand(ContextoUi& contexto);
  // Shows the box and paints it at once: the work that follows may keep
  // the windows waiting.
  void Mostrar();
  void Descargar() { close(); }

 private:
  ContextoUi& ctx_;
  QLabel* label1_;
};

}  // namespace vw
