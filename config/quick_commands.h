#pragma once
// The commands the clocks editor's quick actions send, built from the
// clock's model and what the operator typed. Nothing here talks to a clock.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/clock_model.h"
#include "config/nw_parameter_block.h"
#include "platform/date_time.h"

namespace vw {

// The personnel-search command of a clock that is not NW: "7" and two
// digits below 100, the model's own command for 100 (none for a model
// without one).
std::optional<std::string> ComandoCacheo(Modelo modelo, int porcentaje);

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

// One card of a list as the command that sends it: `prefijo` and the card
// (leading blanks dropped) right-aligned with zeros to `digitos` digits.
std::string ComandoTarjeta(std::string_view prefijo, std::string_view linea, int digitos);
// One card written into an NW clock's list at `direccion`:
// "W", 4 hex digits of the address, 8 hex digits of the card's value.
std::string ComandoTarjetaNw(int64_t direccion, std::string_view linea);

}  // namespace vw
