#include "punches/canteen_suffix.h"

#include "platform/runtime.h"
#include "punches/punch_codes.h"

namespace vw {

MenusComedor::MenusComedor(const std::vector<std::string>& lineas) {
  cantidad_ = std::min(lineas.size(), kMaxMenusComedor);
  lineas_.assign(lineas.begin(), lineas.begin() + static_cast<std::ptrdiff_t>(cantidad_));
  for (size_t i = 0; i < lineas_.size(); ++i) porCodigo_.try_emplace(Left(lineas_[i], 2), i);
}

const std::string* MenusComedor::Buscar(std::string_view codigo) const {
  const auto it = porCodigo_.find(std::string(codigo));
  return it == porCodigo_.end() ? nullptr : &lineas_[it->second];
}

std::string SufijoComedor(std::string_view lineaMenu, int64_t opciones) {
  const bool valor = (opciones & OpcionComedorValor) != 0;
  const bool menu = (opciones & OpcionComedorMenu) != 0;
  const int64_t pesos = InStr(lineaMenu, "$");
  if (valor && menu) return " " + Mid(lineaMenu, 19);
  if (valor) return pesos > 0 ? " " + Mid(lineaMenu, pesos) : std::string();
  if (menu) {
    if (pesos == 0) return {};
    // A "$" before the description's column leaves no description.
    return " " + (pesos > 19 ? Mid(lineaMenu, 19, pesos - 19) : std::string());
  }
  return {};
}

}  // namespace vw
