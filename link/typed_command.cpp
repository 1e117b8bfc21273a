/*
 * Sorts typed text into modem or clock traffic; a request reads its answer only after the send
 * succeeded.
 */
#include "link/typed_command.h"

#include <string>
#include "link/command_engine.h"
#include "link/link_support.h"
#include "link/modem.h"

namespace vw {

ResultadoEnlace EnviarComandoTecleado(Enlace& e, int indice, std::string_view texto,
                                      const Cancelacion& cancelar) {
  // An index that fails IndiceTabla, or a network clock, skips the modem test, so even "ATD" goes
  // framed.
  if (IndiceTabla(indice) && !EsRelojDeRed(e, indice)) {
    const ClaseModem clase = ClaseDeTextoModem(e, texto);
    if (clase != ClaseModem::Ninguna) return ComandoModem(e, indice, std::string(texto), clase, cancelar);
  }
  return EnviarComando(e, indice, texto, cancelar);
}

ResultadoEnlace PedirComandoTecleado(Enlace& e, int indice, std::string_view texto, int largo,
                                     const Cancelacion& cancelar) {
  ResultadoEnlace r = EnviarComandoTecleado(e, indice, texto, cancelar);
  if (!r) return r;
  // "9A000" gives UnaVez and "A" gives Reintentar; the empty test comes first so that texto[0]
  // exists.
  const ReglaRespuesta regla =
      !texto.empty() && texto[0] == '9' ? ReglaRespuesta::UnaVez : ReglaRespuesta::Reintentar;
  return RecibirRespuesta(e, indice, texto, largo, regla, cancelar);
}

}  // namespace vw
