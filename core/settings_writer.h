#pragma once
// The lines of the settings file from the values. Pure: the file itself is
// written by SaveParametrosIni (settings_file.h).
#include <string>
#include <vector>
#include "core/settings_values.h"

namespace vw {

// Sections in their fixed order, each its name line, its lines and one empty
// line; the lines the last reading kept (unknown sections, lines no value
// takes) go back where they were. "[Idioma]" carries the code of `idioma`
// (-1 writes no code). "[Resguardos]", which the program never writes
// itself, is written only with `escribirResguardos`: while the daily files
// of an older folder could not be moved, so the next start still finds them.
std::vector<std::string> LineasAjustes(const ValoresAjustes& v, int idioma,
                                       bool escribirResguardos);

}  // namespace vw
