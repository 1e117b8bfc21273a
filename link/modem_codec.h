#pragma once
// What an AT-command modem says, as a codec of the exchange loop: text of
// no fixed length, ended when the modem keeps silent. Every text is taken
// (none too: an echo may be off); what it means is the modem steps' to say.
#include <cstdint>
#include "link/exchange.h"

namespace vw {

// Silence after the last byte that ends the modem's text.
inline constexpr int64_t kSilencioFinTextoModemMs = 1000;

Codec CodecTextoModem();

// One sending, the text's first byte waited for `primerByteMs`; silence is
// no late reply, and the text goes to the monitor log by the modem steps.
// Whatever keeps coming, the text ends `primerByteMs` +
// kSilencioFinTextoModemMs after the wait began: a first byte that came at
// the last moment still has its full second.
OpcionesIntercambio OpcionesTextoModem(int64_t primerByteMs);

}  // namespace vw
