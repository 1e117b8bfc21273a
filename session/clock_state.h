#pragma once
// The clock's state block (its recent events, for the session report) and
// setting the clock's date and time from the PC.
#include <string>
#include "platform/date_time.h"
#include "session/clock_dialogue_values.h"

namespace vw {

inline constexpr int kBloquesEstado = 24;  // 24 blocks of 16 bytes: 384 bytes

// Where the state block lives: 0x9080 (VORN, VRN8), 0xA080 (KORA,
// KORAXL); 0 for the models without one.
int64_t DireccionEstado(Modelo modelo);

// The time command: "1", yyMMdd, the weekday (0 Sunday .. 6 Saturday) and
// hhmmss, from two readings of the PC's clock.
std::string ComandoHora(const FechaHora& fecha, const FechaHora& hora);

void LeerEstadoDelReloj(DialogoReloj& d);
void PonerEnHora(DialogoReloj& d);

}  // namespace vw
