/*
 * Builds the lines of the menus that have a code, then writes them together and passes on the
 * result.
 */
#include "canteen/menus_file.h"

#include "platform/text_file.h"

namespace vw {

bool GrabarArchivoMenus(const Entorno& entorno, const std::vector<LineaMenuComedor>& menus) {
  std::vector<std::string> lineas;
  for (const auto& m : menus)
    if (!m.Codigo.empty()) lineas.push_back(LineaDeMenu(m));
  return EscribirLineas(entorno.Archivo(kArchivoMenusComedor), lineas);
}

}  // namespace vw
