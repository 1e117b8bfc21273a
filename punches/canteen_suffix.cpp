#include "punches/canteen_suffix.h"

#include "platform/runtime.h"
#include "punches/punch_codes.h"

namespace vw {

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
