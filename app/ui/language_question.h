#pragma once
// The language question of the very first start, answered by the language
// chooser: shows it and lets the windows run until a button is pressed.
#include "core/settings_file.h"
#include "app/ui/ui_context.h"

namespace vw {

class SelectorIdiomaQt : public SelectorIdioma {
 public:
  explicit SelectorIdiomaQt(ContextoUi& contexto) : ctx_(contexto) {}
  int ElegirIdioma() override;
  void AplicarIdioma() override;

 private:
  ContextoUi& ctx_;
};

}  // namespace vw
