#pragma once
// A clock's parameter backups: "par" serial "." three digits, one written
// at each dialogue and dropped at its close when it says nothing the
// clock's earlier one did not; at a memory fault the clock's newest whole
// one is written back into it (RevisarRespaldo).
//
// Two clocks may report one serial, so a backup begins with a line
// "*serial<TAB>line<TAB>location" naming the clock it is of by its line
// (port, speed and address as the clocks file writes them) and its
// location: that line is never written back to a clock. An earlier version
// wrote "*serial<TAB>line", or nothing; it reads the new line as naming a
// line no configured clock has, so it writes such a backup back only into
// a clock alone with its serial, and takes it for none of two. Whose a
// backup is follows config/kept_for_clock.h: of the clock its location
// names alone, wherever its line went; without a location it names (an
// earlier version's), of the clock on its line, or of the only clock of
// its serial when no configured clock has its line; and while another
// may report the serial, one that cannot be told whose it is is never
// written back: a clock with no backup of its own gets its standard values
// instead, and the report says which file was left and why. A clock whose
// line or location the clocks editor changes takes its backups with it
// (MudarRespaldos).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/clock_tables.h"
#include "config/kept_for_clock.h"
#include "config/module_clocks.h"
#include "core/texts/tabla_textos.h"
#include "link/parameter_files.h"
#include "platform/entorno.h"
#include "punches/unerased_record.h"

namespace vw {

// The clock whose backups are named (its serial, behind a module, is the
// one its module holds): its line ("" not known) and location, and the
// other configured clocks that may report its serial.
using DuenoRespaldos = RelojYOtros;
// Those of the clock the saved record `indice` configures, as `suyo`
// (its record's clock) tells them.
DuenoRespaldos DuenoDeRespaldos(const EstadoConfiguracion& config, int indice, const RelojSinBorrar& suyo);

// The new backup takes a name no file has: the number after the highest
// any backup of the serial carries, whoever's it is (999 followed by 000,
// a number taken passed over), so that it replaces no backup of another
// clock, nor of this one. Only with every number taken does it take the
// name of the clock's own oldest backup but its newest; with none such,
// no new backup is named (""). The earlier backup is the clock's own
// newest by modification time.
// A clock behind a module with no backup of its own may have one an
// earlier version kept under the modules' common address (`comun` says
// whose such a file is): the only clock behind a module takes the newest of
// them as its earlier backup, and starts its own series with the new one;
// any other is told the file's name, which may hold another clock's block
// and is never written back to it.
struct NombresRespaldo {
  std::string nuevo;
  std::string anterior;   // "" when the clock has none
  // The clock's backups, `anterior` first and then the older ones, newest
  // first: a memory fault writes back the first of them that is whole.
  std::vector<std::string> anteriores;
  bool heredado = false;  // `anterior` is the common address's, and this clock's
  // The newest backup that may be another clock's (of the serial, or the
  // common address's), when the clock has none of its own.
  std::string ajeno;
  bool ajenoComun = false;  // `ajeno` is the common address's
};
NombresRespaldo NombrarRespaldos(const Entorno& entorno, std::string_view serie,
                                 ComunDeModulos comun = ComunDeModulos::NoAplica, const DuenoRespaldos& dueno = {});

// The first line of a backup of the clock of `serie` on `linea`, at
// `ubicacion` (none: the line alone names it, as an earlier version wrote).
std::string LineaDeDueno(std::string_view serie, std::string_view linea, std::string_view ubicacion = "");
// Puts that line first in the backup just written (it is rewritten whole).
// False when it could not be.
bool NombrarDueno(const Entorno& entorno, const std::string& archivo, std::string_view serie,
                  std::string_view linea, std::string_view ubicacion);

// What keeps a backup from being written back into its clock: a backup is
// written back only whole, every range of the clock's parameter block
// (RangosRespaldo, the ranges that are written back) once, as its label
// and all its bytes in hexadecimal, and nothing else but the line naming
// its clock, blank lines and the lines of the ranges kept and never
// written. A file cut inside a line, a hand-edited one or one of another
// model is passed over: writing it would leave the clock's block part old,
// part new or another's.
enum class DefectoRespaldo {
  Ninguno,
  Ilegible,       // the file could not be read
  Vacio,          // it holds no line but the one naming its clock
  FaltaLinea,     // the range `etiqueta` has no line
  LineaDanada,    // the line of `etiqueta` is cut, longer, or not hexadecimal
  LineaRepetida,  // two lines of `etiqueta`
  LineaAjena,     // the file's line `linea` is of no range of the backup
};
struct RevisionRespaldo {
  DefectoRespaldo defecto = DefectoRespaldo::Ninguno;
  std::string etiqueta;
  int linea = 0;  // from 1, counting every line of the file
  // Whole: the lines of the block, in file order, each sent as "W" & line.
  std::vector<std::string> escrituras;
};
RevisionRespaldo RevisarRespaldo(const std::vector<std::string>& lineas, const std::vector<RangoRespaldo>& rangos,
                                 const TablaTextos& textos);
// The same of a backup file, by name (Ilegible when it cannot be read).
RevisionRespaldo RevisarRespaldo(const Entorno& entorno, const std::string& archivo,
                                 const std::vector<RangoRespaldo>& rangos, const TablaTextos& textos);

// At the dialogue's close: the new backup is deleted when it says nothing
// the earlier one did not (their lines compared for as many lines as the
// earlier one has, a missing line standing for the new file's last one).
// A damaged earlier one (RevisarRespaldo) says less than the clock's block
// whatever it holds, so the new one stays: the clock's newest backup would
// otherwise stay one a memory fault passes over. Its name was one no file
// had (but with every number taken), so it is there only when the dialogue
// wrote it. A file is never compared with itself.
bool RespaldosIguales(const std::vector<std::string>& anterior, const std::vector<std::string>& nuevo);
void CompararRespaldos(const Entorno& entorno, const std::string& nuevo, const std::string& anterior,
                       const std::vector<RangoRespaldo>& rangos, const TablaTextos& textos);

// Each backup whose clock the clocks editor moved or renamed (CambioDe)
// names that clock's new line and location, the moves all made at once
// (their times kept, so that the newest stays the newest). One that named
// no location (an earlier version's) names the moved clock's from then on:
// a clock put on its line later does not take it. Only the backups
// `mudable` takes by name are touched (unset: every one). The names of
// those that could not be rewritten.
std::vector<std::string> MudarRespaldos(const Entorno& entorno, const std::vector<CambioDeLinea>& cambios,
                                        const std::function<bool(const std::string&)>& mudable = {});
// The names of the backups of `serie` in the folder.
std::vector<std::string> RespaldosDeSerie(const Entorno& entorno, std::string_view serie);

}  // namespace vw
