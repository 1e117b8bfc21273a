/*
 * Sweeps the abandoned temporaries of both capture files in one pass and reports them in one trace
 * line with the summed count.
 */
#include "punches/capture_leftovers.h"

#include <string>

#include "core/logs.h"
#include "platform/text_file.h"
#include "punches/capture_line.h"
#include "punches/punch_output.h"

namespace vw {

void QuitarTemporalesDeCaptura(const Entorno& entorno) {
  int quitados = 0;
  for (const std::string_view archivo : {kArchivoPerdidas, kArchivoCaptura})
    quitados += QuitarTemporalesAbandonados(entorno.carpeta, archivo);
  // A start that finds nothing to remove writes no trace.
  if (quitados > 0)
    GrabarTrace(entorno, "Se quitaron " + std::to_string(quitados) + " archivos temporales de " +
                             std::string(kArchivoPerdidas) + " o " + std::string(kArchivoCaptura) +
                             " que dej\xF3 una copia del programa detenida");
}

}  // namespace vw
