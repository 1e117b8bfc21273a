#pragma once
// What a clock was sent of the lists, as a person reads it when the
// simulator ends: card tables, events (an NW clock's bell table read back
// from its memory), display messages, message assignments, canteen menus,
// access schedules, employees and ticket lines.
#include <string>
#include <vector>

#include "tools/clocksim/clock.h"

namespace vw::sim {

// The bell-1 events of an NW clock's table at 0x1A00 (5-byte records up to
// the first FF record), as events-file lines "dAhhmmdd"; `memoria` holds
// the table's bytes.
std::vector<std::string> EventosNwEnMemoria(std::string_view memoria);

// Indented lines, one per list the clock holds something of.
std::vector<std::string> ResumenListas(const DatosReloj& datos, const std::vector<std::string>& eventosNw);

}  // namespace vw::sim
