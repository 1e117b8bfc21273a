#include "lists/ui/card_list_window.h"

#include <QCloseEvent>

#include <utility>

namespace vw {

void VentanaListaTarjetas::Ceder(std::function<void(bool cerrada)> hecho) {
  if (close()) {
    hecho(true);
    return;
  }
  // Its question holds nobody (a session waits on the line): the answer
  // decides later. A later Ceder takes the place of this one.
  if (cierre_.Preguntando()) {
    cediendo_ = std::move(hecho);
    return;
  }
  hecho(false);
}

void VentanaListaTarjetas::reject() { close(); }

void VentanaListaTarjetas::closeEvent(QCloseEvent* e) {
  const bool cerrar = cierre_.AlCerrar(*this, [this](CierrePreguntado::Decidir decidir) {
    PreguntarCierre([this, decidir = std::move(decidir)](bool cerrada) {
      decidir(cerrada);
      // An answer given later: the window has gone, or stays, by now.
      if (auto hecho = std::exchange(cediendo_, nullptr)) hecho(cerrada);
    });
  });
  if (!cerrar) {
    e->ignore();
    return;
  }
  AlCerrarse();
  e->accept();
}

}  // namespace vw
