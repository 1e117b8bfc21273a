#pragma once
// The commands the clocks editor's quick actions send, built from the
// clock's model and what the operator typed. Nothing here talks to a clock.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/clock_model.h"
#include "platform/date_time.h"

namespace vw {

// The parameter block of the NW models: 16 bytes at 0x1E10, as 32 hex
// digits; byte 3 is the personnel search (percentage x 2.55), byte 4 the
// minimum minutes, byte 15 its check byte.
inline constexpr int64_t kBloqueParametrosNw = 0x1E10;
inline constexpr int kByteCacheoNw = 3;
inline constexpr int kByteTmefNw = 4;

// The value byte of the NW block for a percentage (0..100): FF for 100,
// otherwise the percentage times 2.55 rounded half to even (10 % is 1A,
// 30 % 4C, 50 % 7F).
std::string ByteCacheoNw(int porcentaje);
// The personnel-search command of a clock that is not NW: "7" and two
// digits below 100, the model's own command for 100 (none for a model
// without one).
std::optional<std::string> ComandoCacheo(Modelo modelo, int porcentaje);

// The minimum time as one byte of hex (0..240; 15 is "0F", 240 "F0") and
// the command that writes it into the model's settings block ("WA025" &
// byte for the KORA family, "W9025" & byte for the rest).
std::string ByteTmef(int minutos);
std::string ComandoTmef(Modelo modelo, int minutos);

// "1", yyMMdd, the weekday (0 Sunday .. 6 Saturday), HHmmss.
std::string ComandoPonerEnHora(const FechaHora& ahora);

// The clock's own date and time as the editor's label shows it: today
// minus the date offset, the time of day minus the time offset (seconds,
// taken round the day), "dd/MM/yyyy HH:mm:ss".
std::string HoraDelReloj(const FechaHora& ahora, int64_t diferenciaHora, int64_t diferenciaFecha);

}  // namespace vw
