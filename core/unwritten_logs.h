#pragma once
// Logs a run could not write (the session report, its history, the
// failures log, the trace log). With an operator at the PC, the error log
// and the windows tell; with nobody to see them (a scheduled run, a start
// without a display) standard error says so at once, and the program ends
// with a non-zero status, so that whatever started it knows.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vw {

struct LogsNoEscritos {
  bool desatendido = false;            // nobody answers: set by the start-up
  std::vector<std::string> archivos;   // each log named once, in order
  // Writes one line to standard error (Windows-1252 text); none in tests
  // that do not look.
  std::function<void(const std::string&)> errorEstandar;
};

// `archivo` could not be written. Unattended, the first time for each log,
// "VornWin: no se pudo escribir " and its name go to standard error.
void AvisarLogNoEscrito(LogsNoEscritos& logs, std::string_view archivo);

// The program's exit status: 1 when a log went unwritten in an unattended
// run, 0 otherwise.
int EstadoDeSalida(const LogsNoEscritos& logs);

}  // namespace vw
