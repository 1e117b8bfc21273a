#pragma once
// The settings file "VornWin.ini" of the program folder: reading it at
// start-up (with the first-start path when it does not exist), writing it
// back, and reading it again when it changes on disk while the program runs.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include "core/shell_state.h"
#include "platform/entorno.h"

namespace vw {

// The language question of the very first start. The program answers it
// with its language chooser window; tests answer it themselves.
class SelectorIdioma {
 public:
  virtual ~SelectorIdioma() = default;
  // Shows the chooser and returns the language picked: 0 Spanish,
  // 1 Portuguese, 2 English (anything else is taken as Spanish).
  virtual int ElegirIdioma() = 0;
  // Runs after the chosen language is loaded and before the file is
  // written: the program re-applies its captions here.
  virtual void AplicarIdioma() {}
};

struct ResultadoLectura {
  bool leido = false;        // the file was read and its values taken
  bool primerInicio = false; // there was no file: defaults and the language question
  std::string motivo;        // why the file was not read
  std::vector<std::string> avisos;  // lines kept unused, imports left, ...
};

struct ResultadoGuardado {
  bool ok = false;
  std::string motivo;
};

// Reads the settings file into the state. A file that cannot be read
// leaves every value as it was (the reading goes into a copy that replaces
// the values only when complete). Without a file: first-start defaults and
// the language question, whose answer is saved at once. Lists of older
// versions waiting in `estado.importacion` are left for the caller to merge.
ResultadoLectura LoadParametrosIni(EstadoShell& estado, const Entorno& entorno,
                                   SelectorIdioma& selector);

// Rewrites the whole file from the state (atomically). A "Intentos=" value
// of 0 becomes 3, in memory too. Refused while the last reading failed on a
// file that exists, so a file the program could not read is never replaced
// by what the program does not know. Does not touch FechaIni: the change
// check then reads the file back, as every save has always been followed.
ResultadoGuardado SaveParametrosIni(EstadoShell& estado, const Entorno& entorno);

// Modification time and size of a file; nothing when it is missing.
std::optional<MarcaArchivo> MarcaDe(const std::filesystem::path& archivo);

// True when the settings file exists and its time or size differ from
// those of the last complete reading (or there was none).
bool AjustesCambiaron(const ValoresAjustes& v, const Entorno& entorno);

struct ResultadoRecarga {
  bool cambiado = false;  // the file had changed and a reading was made
  ResultadoLectura lectura;
};

// The one-second check: when the file changed, writes the trace line
// "Recargo INI porque cambió" and reads it again. A reading that fails
// changes nothing, is written to the trace log and is tried again at the
// next check (without a new trace line while the file stays as it is). An
// empty file is not read: the values in use stay.
ResultadoRecarga RecargarAjustesSiCambiaron(EstadoShell& estado, const Entorno& entorno);

// The same check before a save at exit: the file is read again only when
// someone other than the program changed it since (the program's own last
// save is not read back, so what changed in memory after it is kept).
ResultadoRecarga RecargarAjustesSiOtroLosCambio(EstadoShell& estado, const Entorno& entorno);

// The absolute form of a path with links resolved as far as it exists and no
// trailing separator, for telling whether two names are one folder.
std::filesystem::path RutaCanonica(const std::filesystem::path& p);

// True when `directorioACU` is the program's own folder "ACU" (or empty).
bool EsCarpetaACUPropia(std::string_view directorioACU, const std::filesystem::path& carpeta);

}  // namespace vw
