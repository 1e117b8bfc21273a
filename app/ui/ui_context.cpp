#include "app/ui/ui_context.h"

#include "app/ui/main_window.h"

namespace vw {

QWidget* ContextoUi::Padre() const { return instalar; }

bool ContextoUi::PrincipalMinimizada() const {
  return programa.arranque.Minimizado || (instalar != nullptr && instalar->isMinimized());
}

}  // namespace vw
