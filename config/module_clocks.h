#pragma once
// Clocks behind an Ethernet module. Every such clock answers at the
// modules' common address; what belongs to one of them is named by its own
// serial, the one its module holds. Earlier versions named such files by
// the common address, where a file can be told to be one clock's only when
// a single clock behind a module is configured.
#include <string_view>

#include "config/clock_tables.h"

namespace vw {

// The address every clock behind an Ethernet module answers at.
inline constexpr std::string_view kDireccionModulos = "99999";

// Whose a file an earlier version named by the common address is, seen
// from the clock of record `indice`.
enum class ComunDeModulos {
  NoAplica,    // the clock is not behind a module: such a file is none of its
  DelReloj,    // it is the only clock behind a module: the file is its own
  Indistinto,  // several clocks are behind a module: it may be another's
};
// Clocks of one serial and line count once (a clock in several records).
ComunDeModulos ComunDeModulosPara(const EstadoConfiguracion& config, int indice);

}  // namespace vw
