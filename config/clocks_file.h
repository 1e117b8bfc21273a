#pragma once
// The clocks file "VornW.cfg": one clock per line, every field followed by
// "^", lines ended by CR LF. Read into the saved clock table, written from
// it (after an editor's commit, or as it stands).
#include <functional>
#include <string>
#include <string_view>

#include "config/clock_tables.h"
#include "platform/entorno.h"

namespace vw {

inline constexpr std::string_view kArchivoRelojes = "VornW.cfg";

// The clocks file of the program folder (an existing name that differs only
// in case is taken).
std::filesystem::path RutaArchivoConfiguracion(const Entorno& entorno);

// What a reading took in. A missing file is not an error (nothing happens);
// `mensaje` is for the operator and is empty unless something in the file
// could not be used as it stands.
struct ResultadoLecturaRelojes {
  bool existe = false;  // there was a file
  bool leido = false;   // its content replaced the tables
  int lineas = 0;
  int relojes = 0;               // records taken in (CantConfig)
  int lineasSinReloj = 0;        // non-blank lines without a serial: no clock, kept for the writer
  int lineasConTextoDeMas = 0;   // lines with more than twelve fields: the rest kept verbatim
  int lineasIncompletas = 0;     // clock lines ending in text without its "^" (cut short): that text is no field
  int lineasExcedentes = 0;      // non-blank lines past the 500th clock: kept in the file, not used
  std::string mensaje;
};

// Reads the file into the saved table and gives every field 12 without an
// option number the default (text 427). RelojActual is left as it is. A
// record whose line is what the file gave before (as the program last read
// or wrote it) keeps its identity; any other gets a new one.
ResultadoLecturaRelojes LeerConfiguraciones(EstadoConfiguracion& estado);

// Empties the saved table and reads the file into it, line by line through
// ParsearLineaConfiguracion, without repairing field 12; identities as
// LeerConfiguraciones keeps them. RelojActual keeps its value, or becomes 1
// when it was 0.
ResultadoLecturaRelojes RecargarConfiguraciones(EstadoConfiguracion& estado);

// Splits one line into record `indice` of the saved table (every field of
// that record is replaced). True when the line gave a clock (a non-empty serial);
// false, and nothing written, for an index outside 1..500.
bool ParsearLineaConfiguracion(EstadoConfiguracion& estado, std::string_view linea, int indice);

struct ResultadoGrabacion {
  enum class Accion {
    Grabado,      // the file was replaced by the table (and the lines it kept)
    Eliminado,    // the operator removed the last clock: the file was deleted
    SinCambios,   // the table is what the file holds: the file was left as it was
    Rechazado,    // not written: the file could not be read, or a field holds "^" or a line break
    Fallido,      // writing or deleting failed; the old file is whole
  };
  Accion accion = Accion::SinCambios;
  // The main window's Comunicaciones, Listados and Avanzado menus are
  // enabled exactly when clocks are configured (CantConfig above 0).
  bool menusHabilitados = false;
  std::string mensaje;  // for the operator when accion is Rechazado or Fallido
  bool Ok() const {
    return accion == Accion::Grabado || accion == Accion::Eliminado || accion == Accion::SinCambios;
  }
};

// Commits an editor's table (ConfirmarConfiguraciones) and writes the file
// from the saved table, atomically, when it differs from what the file
// holds; the lines the file had that give no clock, and those past the
// 500th clock, are written back as they were. An empty table deletes the
// file only when the saved table held clocks before this commit, i.e. the
// operator removed the last one, and the file keeps no other program's
// lines (those are written back alone); a table that was empty already
// leaves the file alone. Refused or failed (the file, or its deletion), nothing is
// committed: the state is as it was.
// `antesDeEscribir`, when given, is told the state about to be written and
// the file's new bytes right before they are written; a text back is why
// they must not be (Fallido, with that text for the operator).
using AntesDeEscribir = std::function<std::string(const EstadoConfiguracion& nuevo, const std::string& contenido)>;
ResultadoGrabacion GrabarConfiguraciones(EstadoConfiguracion& estado, const TablaRelojes& trabajo,
                                         const AntesDeEscribir& antesDeEscribir = {});
// The same without the commit: the saved table as it stands (the serials
// the clocks gave among it) is written. `habiaRelojes`: the last clock
// was removed, so an empty table deletes the file (or leaves the other
// program's lines alone in it); otherwise an empty table leaves it alone.
ResultadoGrabacion GrabarTablaGuardada(EstadoConfiguracion& estado, bool habiaRelojes = false,
                                       const AntesDeEscribir& antesDeEscribir = {});

// The saved table written as it stands, its records kept in their places:
// what an editor holds and was never applied stays out. The exit, the
// start-up's repairs, the groups window and the session write this way.
// An empty table while the file, as last read or written, holds clocks
// removes them (a clock a quick action lent to an empty table, written by
// another window meanwhile, once it is given back).
ResultadoGrabacion GrabarConfiguracionesGuardadas(EstadoConfiguracion& estado);

// The clocks file is no longer what the program last read or wrote: another
// copy of the program, or another program, rewrote or removed it since.
bool ArchivoRelojesCambiado(const EstadoConfiguracion& estado);

}  // namespace vw
