#pragma once
// What is kept for a clock besides its punches (list marks, lost punches,
// parameter backups) follows it when its line changes, by the rule of
// config/kept_for_clock.h: here each kind is moved to a clock's new line
// when its move is told, and what cannot be told whose it is is said.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/kept_for_clock.h"
#include "platform/entorno.h"
#include "punches/capture_safekeeping.h"
#include "session/clock_dialogue_values.h"

namespace vw {

// What was kept for each clock the clocks editor moved or renamed goes
// with it: its list marks and its lost punches to its new line, and its
// parameter backups and the records of punches it saved to its new line
// and location, the moves all made at once. Only the files `mudable` takes
// are rewritten (unset: every one), each known by the name
// ArchivosDeLoGuardado gives it. The names of the files that could not be
// rewritten (what they keep stays as it was).
using Mudable = std::function<bool(const std::string& archivo)>;
std::vector<std::string> MudarLoGuardado(const Entorno& entorno, const std::vector<CambioDeLinea>& cambios,
                                         const Mudable& mudable = {});
// The files MudarLoGuardado may rewrite for `cambios`, those that are
// there, by name: the backups of the serials moved, the marks file, the
// lost-punch file and the serials' records of punches saved; and where
// each name is.
std::vector<std::string> ArchivosDeLoGuardado(const Entorno& entorno, const std::vector<CambioDeLinea>& cambios);
std::filesystem::path RutaDeLoGuardado(const Entorno& entorno, const std::string& archivo);

// After a capture that found the clock came from a line no configured
// clock has (ResultadoCaptura::vinoDeLinea): what was kept for it there is
// its own. (The capture took the record of punches saved it came with.)
void TrasCapturaDeOtraLinea(DialogoReloj& d, const ResultadoCaptura& r);

// At each download, the lost punches of the clock's serial that may be its
// own and that no capture takes, as they were kept under a line no
// configured clock has, are said (report and failures log): as the
// download's capture read them (DialogoReloj::perdidasSinDueno), or read
// from the file when it did not.
void AvisarPerdidasSinDueno(DialogoReloj& d);

}  // namespace vw
