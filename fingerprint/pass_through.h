#pragma once
// A VORN clock relaying its line to one of its fingerprint sensors: the
// memory writes that select a sensor, release the relay or keep it alive,
// each tried a few times, and the sensor bits of its parameter block. Both
// fingerprint administration windows drive their clocks through these.
#include <cstdint>
#include <string>

#include "link/clock_in_hand.h"
#include "link/link_context.h"

namespace vw::huella {

// The pass-through writes, as texts for the command engine.
inline constexpr const char* kReleSensor1 = "W8700FF00";
inline constexpr const char* kReleSensor2 = "W8700FFFF";
inline constexpr const char* kReleSensor1Cierre = "W8700FF000000";
inline constexpr const char* kReleSensor2Cierre = "W8700FFFF0000";
inline constexpr const char* kSinRele = "W870000000000";
inline constexpr const char* kMantenerRele = "W000000";
// A relaying clock's keep-alive goes a minute after the last thing sent.
inline constexpr int64_t kIntervaloMantenerReleMs = 60000;

// Sends `comando` to clock `equipo` on its own line up to `veces` times
// until it is acknowledged, each try after a pause of `pausa` seconds (none
// when 0); a clock that cannot be sent anything (its record holds another
// clock, another answers for it, the line is held) gets no further try. With `modoDirecto`
// (a module wired straight to the PC) nothing is sent and the write counts
// as acknowledged. `fallo`, when given, gets the last try's failure.
bool IntentosPaso(Enlace& e, const RelojEnMano& equipo, bool modoDirecto, const std::string& comando, int veces,
                  double pausa, const Cancelacion& cancelar, ResultadoEnlace* fallo = nullptr);

// The fingerprint-sensor bits of clock record `indice` as four hex digits
// (parameter bytes 0x48 and 0x49 of a VORN clock), read from its own
// parameter block; empty when the clock is no VORN or its block could not
// be read. `leido` is the clock as that read found it (its record alone
// when the read failed): the relay commands are sent to it.
std::string TraerProtectedVarsDelEquipo(Enlace& e, int indice, RelojEnMano& leido, const Cancelacion& cancelar);

// The keep-alive of a clock relaying its line, only while its own line is
// open (a timer never connects a clock, nor takes a line opened to another
// clock's place), nor while a session or another command holds the line;
// a fingerprint terminal takes none. False when nothing was sent or it was
// not acknowledged.
bool MantenerRele(Enlace& e, const RelojEnMano& equipo, const Cancelacion& cancelar);

// The sensors those bits give: 256 sensor 1, 1 sensor 2, 257 both; 0 no
// reader; -1 when there were no bits (the clock did not answer).
int SensoresDeBits(const std::string& bits);

}  // namespace vw::huella
