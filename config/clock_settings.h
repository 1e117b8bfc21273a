#pragma once
// What a clock record tells the clock itself: the personnel-search
// percentage (field 8), the minimum time between two punches of a card
// (field 9) and the option bits (field 12 before its first blank), read as
// the clocks editor lets them be written. A number outside these never
// reaches a clock as some other value (1234 minutes cut to 234, a
// percentage the clock would take as 100): whoever reads one from a file
// refuses it and says so.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/clock_model.h"

namespace vw {

inline constexpr int kCacheoMaximo = 100;  // percent
inline constexpr int kTmefMaximo = 240;    // minutes, one byte of the clock's memory
// Bits 0 to 18, one for each of the clocks editor's option boxes.
inline constexpr int64_t kOpcionesMaximas = (int64_t{1} << 19) - 1;

// A whole number from 0 to `maximo` written in digits (blanks around them
// aside); nothing for anything else: an empty text, a sign, a fraction, an
// exponent ("9e99"), a number above `maximo`.
std::optional<int64_t> EnteroHasta(std::string_view texto, int64_t maximo);

// Field 8 and field 9 as the session sends them: an empty field stands for
// 0, as the clocks editor fills an empty box.
std::optional<int> CacheoDelRegistro(std::string_view campo);
std::optional<int> TmefDelRegistro(std::string_view campo);
// The options text (field 12 before its first blank) as option bits.
std::optional<int64_t> OpcionesDelRegistro(std::string_view texto);

// The personnel-search command of a clock that is not NW: "7" and two
// digits below 100, the model's own command for 100 (none for a model
// without one).
std::optional<std::string> ComandoCacheo(Modelo modelo, int porcentaje);

}  // namespace vw
