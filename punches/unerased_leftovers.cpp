/*
 * Clears abandoned temporary files of the unerased punches' record from two places, and leaves a
 * trace only when some were removed.
 */
#include "punches/unerased_leftovers.h"

#include <string>

#include "core/logs.h"
#include "platform/text_file.h"
#include "punches/unerased_list.h"
#include "punches/unerased_record.h"

namespace vw {

void QuitarTemporalesSinBorrar(const Entorno& entorno) {
  // Both counts are added: one file gone from the record folder and one beside the list are traced
  // as 2.
  const int quitados = QuitarTemporalesAbandonados(entorno.carpeta / std::string(kCarpetaSinBorrar)) +
                       QuitarTemporalesAbandonados(entorno.carpeta, kArchivoSeriesSinBorrar);
  if (quitados > 0)
    GrabarTrace(entorno, "Se quitaron " + std::to_string(quitados) +
                             " archivos temporales del registro de fichadas sin borrar que dej\xF3 una copia "
                             "del programa detenida");
}

}  // namespace vw
