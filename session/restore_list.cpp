/*
 * Turns the list of clocks on disk, read again at each call, into finished messages, each serial
 * set between two texts of the table.
 */
#include "session/restore_list.h"

#include "platform/runtime.h"
#include "platform/text_file.h"
#include "session/session_texts.h"

namespace vw {

std::optional<std::vector<std::string>> MostrarEquiposARestaurar(const Entorno& entorno,
                                                                 const TablaTextos& textos) {
  const auto lineas = LeerLineas(entorno.Archivo(kArchivoEquiposARestaurar));
  if (!lineas) return std::nullopt;
  std::vector<std::string> mensajes;
  for (const auto& serie : *lineas) {
    // Trim only decides whether the line is blank; the message takes the serial with its spaces.
    if (Trim(serie).empty()) continue;
    mensajes.push_back(textos[texto_sesion::EquipoNecesitaAntes] + serie + textos[texto_sesion::EquipoNecesitaDespues]);
  }
  return mensajes;
}

}  // namespace vw
