#pragma once
// The commands the clocks editor's quick actions send, built from the
// clock's model and what the operator typed. Nothing here talks to a clock.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/clock_model.h"
#include "config/clock_settings.h"  // ComandoCacheo
#include "config/nw_parameter_block.h"
#include "platform/date_time.h"

namespace vw {

// The minimum time as one byte of hex (0..240; 15 is "0F", 240 "F0") and
// the command that writes it at the model's minimum-time address, the one
// the technician's T.M.E.F. writes too ("WA025" & byte for the KORA family,
// "W9025" & byte for the others; an NW model takes it in its parameter
// block instead).
std::string ByteTmef(int minutos);
std::string ComandoTmef(Modelo modelo, int minutos);

// "1", yyMMdd, the weekday (0 Sunday .. 6 Saturday), HHmmss.
std::string ComandoPonerEnHora(const FechaHora& ahora);

// The clock's own date and time as the editor's label shows it: today
// minus the date offset, the time of day minus the time offset (seconds,
// taken round the day), "dd/MM/yyyy HH:mm:ss".
std::string HoraDelReloj(const FechaHora& ahora, int64_t diferenciaHora, int64_t diferenciaFecha);

}  // namespace vw
