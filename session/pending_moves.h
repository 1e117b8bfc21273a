#pragma once
// The moves of what is kept for the clocks an Aplicar of the clocks editor
// moved or renamed (session/kept_for_clock.h) go with the clocks file that
// Aplicar writes, whatever stops the program between the two: before the
// clocks file is written they are noted in "MudPend.dat" (written whole and
// flushed), with a digest of the clocks file they go with and one of what
// each file they may rewrite holds then; the clocks file is written; the
// moves are carried out; the note goes. Where the program stopped, the
// next start, or the next Aplicar, finds the note: with its clocks file on
// disk the moves are carried out, and otherwise (the clocks file never
// landed) the note goes. A file is moved only while it holds what it held
// when the moves were noted, so one a stop left moved is not moved twice.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/kept_for_clock.h"
#include "platform/entorno.h"

namespace vw {

// What the note holds: the digest of the clocks file, the moves, and each
// file they may rewrite with the digest of what it held ("" when it could
// not be read).
struct MudanzaAnotada {
  std::string relojes;
  std::vector<CambioDeLinea> cambios;
  std::vector<std::pair<std::string, std::string>> archivos;
  bool operator==(const MudanzaAnotada&) const = default;
};
std::vector<std::string> LineasMudanza(const MudanzaAnotada& m);
// Nothing when the lines are not a whole note.
std::optional<MudanzaAnotada> LeerMudanza(const std::vector<std::string>& lineas);

// Notes `cambios` for the clocks file about to be written with `contenido`.
// False when the note could not be written: the clocks file must not be
// written then, as a stop after it would leave the moves undone.
bool AnotarMudanza(const Entorno& entorno, const std::vector<CambioDeLinea>& cambios, std::string_view contenido);

// The note left, if any: carried out when the clocks file `archivoRelojes`
// is the one it was noted for, then removed; removed when it is not. The
// names of the files that could not be rewritten (what they keep stays as
// it was), or the note's own (kArchivoMudanzas) when it cannot be read: it
// stays, and nothing is moved.
std::vector<std::string> CumplirMudanzaPendiente(const Entorno& entorno, const std::filesystem::path& archivoRelojes);

}  // namespace vw
