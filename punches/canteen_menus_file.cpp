/*
 * Reads and rewrites the menus file as whole lines, and indexes such lines by code so that a
 * punch's menu is found without scanning them.
 */
#include "punches/canteen_menus_file.h"

#include <algorithm>
#include <system_error>

#include "platform/text_file.h"

namespace vw {

ArchivoMenus LeerArchivoMenus(const Entorno& entorno) {
  const auto archivo = entorno.Archivo(kArchivoMenusComedor);
  std::error_code ec;
  if (!std::filesystem::exists(archivo, ec)) return {EstadoArchivoMenus::Ausente, {}};
  auto lineas = LeerLineasTexto(archivo);
  if (!lineas) return {EstadoArchivoMenus::Ilegible, {}};
  return {EstadoArchivoMenus::Leido, std::move(*lineas)};
}

bool GrabarArchivoMenus(const Entorno& entorno, const std::vector<LineaMenuComedor>& menus) {
  // Menus without a code are dropped here, so the file can hold fewer lines than the list given.
  std::vector<std::string> lineas;
  for (const auto& m : menus)
    if (!m.Codigo.empty()) lineas.push_back(LineaDeMenu(m));
  return EscribirLineas(entorno.Archivo(kArchivoMenusComedor), lineas);
}

MenusComedor::MenusComedor(const std::vector<std::string>& lineas, size_t maximo) {
  const size_t cantidad = std::min(lineas.size(), maximo);
  lineas_.assign(lineas.begin(), lineas.begin() + static_cast<std::ptrdiff_t>(cantidad));
  // try_emplace keeps the first index when a code repeats. Indexes, unlike pointers, still hold
  // after the object is copied.
  for (size_t i = 0; i < lineas_.size(); ++i) porCodigo_.try_emplace(MenuDeLinea(lineas_[i]).Codigo, i);
}

// The pointer leads into lineas_, so it must not be used after this object is gone.
const std::string* MenusComedor::Buscar(std::string_view codigo) const {
  const auto it = porCodigo_.find(std::string(codigo));
  return it == porCodigo_.end() ? nullptr : &lineas_[it->second];
}

}  // namespace vw
