#include "session/restore_list.h"

#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

std::optional<std::vector<std::string>> MostrarEquiposARestaurar(const Entorno& entorno,
                                                                 const TablaTextos& textos) {
  const auto lineas = LeerLineas(entorno.Archivo(kArchivoEquiposARestaurar));
  if (!lineas) return std::nullopt;
  std::vector<std::string> mensajes;
  for (const auto& serie : *lineas) {
    if (Trim(serie).empty()) continue;
    mensajes.push_back(textos[175] + serie + textos[176]);
  }
  return mensajes;
}

}  // namespace vw
