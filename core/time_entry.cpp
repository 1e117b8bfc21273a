/*
 * Completes a half-typed time by its present length, one case per length.
 */
#include "core/time_entry.h"

#include "platform/runtime.h"

namespace vw {

void FormatearHora(std::string& texto) {
  switch (texto.size()) {
    case 1:
      if (texto == ":") {
        texto = "00:";
      } else if (Val(texto) > 2) {
        // A digit up to 2 may still begin a two-digit hour, so it is left alone.
        texto = "0" + texto + ":";
      }
      break;
    case 2:
      if (texto[1] == ':') {
        texto = "0" + texto;
      } else if (Val(texto) > 23) {
        // "47" becomes "04:7": the second digit starts the minutes.
        texto = std::string("0") + texto[0] + ":" + texto[1];
      } else {
        texto += ":";
      }
      break;
    case 4:
      if (Val(texto.substr(3)) > 5) texto = texto.substr(0, 3) + "0" + texto.substr(3);
      break;
    default:
      break;
  }
}

}  // namespace vw
