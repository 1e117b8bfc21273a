#pragma once
// A window whose close asks first (changes not saved), with a question that
// holds nobody: the close is put off, the question put up, and the window
// closes itself once the answer says so. The window's close may come from
// inside a session's wait on the line (a click runs there), and a question
// that waited for its answer there would hold the session until somebody
// answered. An answer given at once (nothing to ask, or dialogs that answer
// from a script) closes at once, as before.
#include <functional>

#include "platform/dialogs.h"

class QWidget;

namespace vw {

class CierrePreguntado {
 public:
  // The decision the question gives: true closes the window.
  using Decidir = std::function<void(bool cerrar)>;

  // From the window's closeEvent: true when the window closes now (accept
  // the event). Otherwise the close is put off (ignore it): `preguntar` was
  // handed the decision, and a "close" given later closes the window again,
  // that close going through. While the question is up, another close asks
  // nothing more.
  bool AlCerrar(QWidget& ventana, const std::function<void(Decidir)>& preguntar);
  // The next close goes through without a question (already decided, as
  // by a hand-over to another editor).
  void Permitir() { permitido_ = true; }
  bool Preguntando() const { return preguntando_; }

 private:
  bool permitido_ = false;
  bool preguntando_ = false;
  Vigencia vida_;
};

}  // namespace vw
