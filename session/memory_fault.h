#pragma once
// What the dialogue does with the clock's memory status: the list of clocks
// awaiting a restore, parameter backups (session/parameter_backups.h), memory dumps, the rehabilitation after a fault, and
// the clock's emergency memory writes.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include "config/module_clocks.h"
#include "link/memory_dump.h"
#include "platform/entorno.h"
#include "session/clock_dialogue_values.h"
#include "session/parameter_backups.h"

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

// The status dispatch of the opening: sound memory or memory fault.
void ManejarEstadoMemoria(DialogoReloj& d);

// The ranges of the clock's backups, as the dialogue writes them.
std::vector<RangoRespaldo> RangosDelReloj(const DialogoReloj& d);

// Writes a memory dump and its failures-log row (DumpPendiente cleared).
void GrabarDump(DialogoReloj& d);

// Sends the clock's emergency writes (serial & "EMG.TXT"): each line that
// is a hexadecimal memory write, as "W" and the line.
void Emergencia(DialogoReloj& d);

}  // namespace vw
