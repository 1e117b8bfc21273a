#pragma once
// The clock a window of this folder works on, held by what tells it apart
// and not by the program's current record alone: the record index, the
// serial and the line (port, speed, address) of the saved record. A record
// that came to hold another clock since (the clocks file was edited or read
// again, a session moved the current record on) is not taken for it, so
// what was read from or typed for one clock never reaches another.
#include <compare>
#include <string>

#include "config/clock_tables.h"

namespace vw {

struct RelojEnMano {
  int indice = 0;  // 0: no clock
  std::string serie;
  std::string linea;
  auto operator<=>(const RelojEnMano&) const = default;
};

// The clock saved record `indice` holds now; no clock for an index out of
// the table or a free record.
RelojEnMano RelojDelRegistro(const EstadoConfiguracion& config, int indice);

// `reloj` is a clock and its record still holds it.
bool SigueEnSuRegistro(const EstadoConfiguracion& config, const RelojEnMano& reloj);

}  // namespace vw
