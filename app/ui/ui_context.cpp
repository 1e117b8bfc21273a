/*
 * Reaches the main window through its full type, which the header only forward-declares.
 */
#include "app/ui/ui_context.h"

#include "app/ui/main_window.h"

namespace vw {

QWidget* ContextoUi::Padre() const { return principal.instalar; }

bool ContextoUi::PrincipalMinimizada() const {
  // With no main window, the switch alone decides.
  return interruptores.Minimizado || (principal.instalar != nullptr && principal.instalar->isMinimized());
}

}  // namespace vw
