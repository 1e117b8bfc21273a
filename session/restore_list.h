#pragma once
// The status-bar messages for the clocks whose memory must be restored,
// taken from the list "VornWErr.dat" that the communication session keeps.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/texts/tabla_textos.h"
#include "platform/entorno.h"

namespace vw {

inline constexpr std::string_view kArchivoEquiposARestaurar = "VornWErr.dat";

// Nothing when the list file is missing or unreadable: the status-bar list
// keeps what it holds. Otherwise the messages that replace it, one per serial
// in file order (text 175 & serial & text 176); blank lines give no message,
// so an empty file gives an empty list.
std::optional<std::vector<std::string>> MostrarEquiposARestaurar(const Entorno& entorno,
                                                                 const TablaTextos& textos);

}  // namespace vw
