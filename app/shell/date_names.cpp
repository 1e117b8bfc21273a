/*
 * Starts from a default NombresFecha, whose Spanish names stay in place unless the index is 1 or
 * 2.
 */
#include "app/shell/date_names.h"

namespace vw {

NombresFecha NombresFechaIdioma(int idioma) {
  NombresFecha n;  // Spanish
  if (idioma == 1) {
    n.meses = {"janeiro", "fevereiro", "mar\xE7o", "abril", "maio", "junho",
               "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
    // The literals are split because a hex escape swallows every hex digit after it, and "a" and
    // "b" are hex digits.
    n.dias = {"domingo", "segunda-feira", "ter\xE7" "a-feira", "quarta-feira",
              "quinta-feira", "sexta-feira", "s\xE1" "bado"};
  } else if (idioma == 2) {
    n.meses = {"January", "February", "March", "April", "May", "June",
               "July", "August", "September", "October", "November", "December"};
    n.dias = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  }
  return n;
}

}  // namespace vw
