#pragma once
// What the dialogue does with the clock's memory status: the list of clocks
// awaiting a restore, parameter backups (named at the start, dropped at the
// close when unchanged), memory dumps, the rehabilitation after a fault, and
// the clock's emergency memory writes.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include "config/module_clocks.h"
#include "link/memory_dump.h"
#include "platform/entorno.h"
#include "session/clock_dialogue_values.h"

namespace vw {

// Failed block reads in a row after which a dump gives up a range.
inline constexpr int kFallosSeguidosDump = 3;

// The list "VornWErr.dat": one serial per line. Both rewrite it atomically
// (deleting it when it is left empty) and say whether it changed.
struct CambioLista {
  bool ok = true;        // false: the file could not be rewritten
  bool cambio = false;
};
CambioLista AgregarAListaFallas(const Entorno& entorno, std::string_view serie);
CambioLista QuitarDeListaFallas(const Entorno& entorno, std::string_view serie);
// The serial is on the list (a list that cannot be read holds nothing).
bool EnListaFallas(const Entorno& entorno, std::string_view serie);
// Tells the main window's status bar after the list changed.
void AvisarEquiposARestaurar(DialogoReloj& d);

// Backup names of a clock's own serial: "par" serial "." three digits. The
// newest existing file (by modification time) is the earlier backup; the
// new one takes the next number (999 is followed by 000).
// A clock behind a module with no backup of its own may have one an
// earlier version kept under the modules' common address (`comun` says
// whose such a file is): the only clock behind a module takes the newest of
// them as its earlier backup, and starts its own series with the new one;
// any other is told the file's name, which may hold another clock's block
// and is never written back to it.
struct NombresRespaldo {
  std::string nuevo;
  std::string anterior;  // "" when none exists
  bool heredado = false;  // `anterior` is the common address's, and this clock's
  std::string ajeno;      // the common address's newest, which may be another clock's
};
NombresRespaldo NombrarRespaldos(const Entorno& entorno, std::string_view serie,
                                 ComunDeModulos comun = ComunDeModulos::NoAplica);

// At the dialogue's close: the new backup is deleted when it says nothing
// the earlier one did not (their lines compared for as many lines as the
// earlier one has, a missing line standing for the new file's last one).
bool RespaldosIguales(const std::vector<std::string>& anterior, const std::vector<std::string>& nuevo);
void CompararRespaldos(const Entorno& entorno, const std::string& nuevo, const std::string& anterior);

// The status dispatch of the opening: sound memory or memory fault.
void ManejarEstadoMemoria(DialogoReloj& d);

// Writes a memory dump and its failures-log row (DumpPendiente cleared).
void GrabarDump(DialogoReloj& d);

// Sends the clock's emergency writes (serial & "EMG.TXT"): each line that
// is a hexadecimal memory write, as "W" and the line.
void Emergencia(DialogoReloj& d);

}  // namespace vw
