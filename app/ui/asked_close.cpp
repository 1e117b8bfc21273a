#include "app/ui/asked_close.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

namespace vw {

bool CierrePreguntado::AlCerrar(QWidget& ventana, const std::function<void(Decidir)>& preguntar) {
  if (std::exchange(permitido_, false)) return true;
  if (preguntando_) return false;
  // Whether the decision came while `preguntar` still ran (then the event
  // in course takes it) or later (then the window is closed anew).
  struct Estado {
    bool enCurso = true;
    std::optional<bool> decision;
  };
  auto estado = std::make_shared<Estado>();
  QPointer<QWidget> v(&ventana);
  preguntando_ = true;
  preguntar(vida_.Mientras([this, estado, v](bool cerrar) {
    preguntando_ = false;
    if (estado->enCurso) {
      estado->decision = cerrar;
      return;
    }
    if (!cerrar || v.isNull()) return;
    permitido_ = true;
    v->close();
  }));
  estado->enCurso = false;
  return estado->decision.value_or(false);
}

}  // namespace vw
