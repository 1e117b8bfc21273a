#pragma once
// The single-copy marker "VWActive" of the program folder: one line, the
// start time of the copy that wrote it ("dd/mm/yyyy hh:nn:ss"). Every start
// that gets past the single-copy check rewrites it; the exit routine
// deletes it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/entorno.h"

namespace vw {

inline constexpr std::string_view kArchivoMarca = "VWActive";

// The marker's first line; nothing when there is no marker.
std::optional<std::string> LeerMarca(const Entorno& entorno);
// Rewrites the marker with the current time. False when it cannot be written.
bool EscribirMarca(const Entorno& entorno);
// Deletes the marker when it exists.
void BorrarMarca(const Entorno& entorno);

// The question of the single-copy check, with the marker's line.
std::string PreguntaCopiaCorriendo(std::string_view desde);
// The refusal when another copy holds the program folder; `desde` is the
// marker's line, empty when there is no marker.
std::string AvisoCopiaCorriendo(std::string_view desde, std::string_view carpeta);
inline constexpr std::string_view kTituloCopiaCorriendo = "ATENCION";

}  // namespace vw
