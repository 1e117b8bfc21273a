/*
 * Fits a text to the fixed width of the clock's display.
 */
#include "core/display_message.h"

#include "platform/runtime.h"

namespace vw {

std::string CentrarMensaje(std::string_view texto) {
  // The cut comes before the trim, so leading blanks use up part of the 20 characters.
  const std::string cortado(texto.substr(0, kLargoMensajeReloj));
  const std::string t = Trim(cortado);
  const int64_t n = static_cast<int64_t>(t.size());
  if (n == kLargoMensajeReloj) return cortado;
  // Three characters leave 17 blanks: 8 go left and 9 right.
  const int64_t izquierda = (kLargoMensajeReloj - n) / 2;
  return Space(izquierda) + t + Space(kLargoMensajeReloj - n - izquierda);
}

}  // namespace vw
