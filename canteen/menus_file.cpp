#include "canteen/menus_file.h"

#include <system_error>

#include "platform/text_file.h"
#include "punches/canteen_suffix.h"

namespace vw {

ArchivoMenus LeerArchivoMenus(const Entorno& entorno) {
  const auto archivo = entorno.Archivo(kArchivoMenusComedor);
  std::error_code ec;
  if (!std::filesystem::exists(archivo, ec)) return {EstadoArchivoMenus::Ausente, {}};
  auto lineas = LeerLineas(archivo);
  if (!lineas) return {EstadoArchivoMenus::Ilegible, {}};
  return {EstadoArchivoMenus::Leido, std::move(*lineas)};
}

bool GrabarArchivoMenus(const Entorno& entorno, const std::vector<LineaMenuComedor>& menus) {
  std::vector<std::string> lineas;
  for (const auto& m : menus)
    if (!m.Codigo.empty()) lineas.push_back(LineaDeMenu(m));
  return EscribirLineas(entorno.Archivo(kArchivoMenusComedor), lineas);
}

}  // namespace vw
