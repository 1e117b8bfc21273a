/*
 * Lists each log that could not be written and derives the exit status from that list.
 */
#include "core/unwritten_logs.h"

#include <algorithm>

namespace vw {

void AvisarLogNoEscrito(LogsNoEscritos& logs, std::string_view archivo) {
  // A log already listed returns here, so its later failures print nothing more.
  if (std::find(logs.archivos.begin(), logs.archivos.end(), archivo) != logs.archivos.end()) return;
  logs.archivos.emplace_back(archivo);
  if (logs.desatendido && logs.errorEstandar)
    logs.errorEstandar("VornWin: no se pudo escribir " + std::string(archivo));
}

int EstadoDeSalida(const LogsNoEscritos& logs) { return logs.desatendido && !logs.archivos.empty() ? 1 : 0; }

}  // namespace vw
