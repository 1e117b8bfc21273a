#pragma once
// Reading the content of the settings file into the values. Pure: no file
// access, so every reading rule is tested on strings.
#include <string>
#include <string_view>
#include <vector>
#include "core/settings_values.h"
#include "platform/date_time.h"

namespace vw {

// What the reading found besides the values themselves.
struct LecturaAjustes {
  int idioma = -1;                   // language named under "[Idioma]", -1 none
  bool ejecucionAutomatica = false;  // "Ejecucion=" read 1
  std::vector<std::string> avisos;   // lines kept without being used, and why
};

// The file's bytes as the program reads them: Windows-1252. A file that an
// editor re-saved in UTF-8 (with or without a byte-order mark) is turned
// back into Windows-1252.
std::string DecodificarAjustes(std::string_view bytes);

// The lists a reading empties first; every other value keeps what it holds
// unless a line of the file sets it.
void VaciarListasAjustes(ValoresAjustes& v);

// Reads `contenido` (already decoded) into `v`, whose lists the caller has
// emptied. Never fails: a line that no value takes is kept in
// `v.conservadas`, to be written back. `ahora` dates a "[Mensajes]" line
// that carries no date.
LecturaAjustes LeerContenidoAjustes(std::string_view contenido, ValoresAjustes& v,
                                    const FechaHora& ahora);

// The section a line opens, or Seccion::Ninguna when it is no known section
// line (a line is one when it begins with "[" and holds a known name).
Seccion SeccionDeLinea(std::string_view linea);

}  // namespace vw
