#pragma once
// Steps of start-up and exit that read and write the settings file and the
// clocks file. They live in two files of their own: the settings reader and
// the clocks-file reader each name their result type the same way, so one
// file cannot include both.
#include <optional>
#include <string>
#include <vector>

#include "app/shell/program_core.h"

namespace vw {

class SelectorIdioma;

namespace pasos {

// Settings side.
void ImportarAntesDeAjustes(NucleoPrograma& programa, std::vector<std::string>& avisos);
// Nothing when the settings were read or made; otherwise why they were not.
std::optional<std::string> LeerAjustes(NucleoPrograma& programa, SelectorIdioma& selector,
                                       std::vector<std::string>& avisos);
void MoverResguardos(NucleoPrograma& programa, std::vector<std::string>& avisos);
// Nothing when saved; otherwise why not.
std::optional<std::string> GuardarAjustes(NucleoPrograma& programa);

// Clocks side.
void NombrarArchivoRelojes(NucleoPrograma& programa);
// Writes the default clocks file when there is none, and reads it.
void CrearRelojesPorDefecto(NucleoPrograma& programa, std::vector<std::string>& avisos);

struct Grabacion {
  bool ok = true;
  bool menusHabilitados = false;
  std::string mensaje;
};
// Reads the clocks file into both tables and repairs older group fields;
// the rewrite when one was repaired.
std::optional<Grabacion> CargarRelojes(NucleoPrograma& programa, std::vector<std::string>& avisos);
// Older layout tokens and the older history file; the rewrite of the
// clocks file when a layout changed.
std::optional<Grabacion> ConvertirFormatosViejos(NucleoPrograma& programa, std::vector<std::string>& avisos);
Grabacion GrabarRelojes(NucleoPrograma& programa);

}  // namespace pasos
}  // namespace vw
