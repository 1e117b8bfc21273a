#pragma once
// The option bits of a clock: the number before the first blank of field 12
// of its record. They describe the clock, so they are named here, where the
// record is.
#include <cstdint>

namespace vw {

inline constexpr int64_t OpcionLectorPrincipal = 1;
inline constexpr int64_t OpcionLectorAdicional = 2;
inline constexpr int64_t OpcionNoHabilitadas = 4;
inline constexpr int64_t OpcionTeclasF = 8;
inline constexpr int64_t OpcionOtrosCodigos = 16;
inline constexpr int64_t OpcionPrimeraYUltima = 32;
inline constexpr int64_t OpcionSinRepetidas = 64;
inline constexpr int64_t OpcionEncriptado = 128;
inline constexpr int64_t OpcionExcepcionesSiModificadas = 256;
inline constexpr int64_t OpcionEventosSiModificados = 512;  // the events file only when it changed
inline constexpr int64_t OpcionPonerEnHora = 1024;  // the clock is set to the PC's time at each session
inline constexpr int64_t OpcionComedorValor = 2048;
inline constexpr int64_t OpcionComedorMenu = 4096;
inline constexpr int64_t OpcionEquipoComedor = 8192;
inline constexpr int64_t OpcionMensajesSiModificados = 16384;
inline constexpr int64_t OpcionMenuesSiModificados = 32768;  // "Comedor.dat" only when it changed
// The clock's fingerprint modules are of the older generation: the older
// fingerprint window is theirs.
inline constexpr int64_t OpcionModuloAnterior = 131072;
inline constexpr int64_t OpcionEnrolador = 262144;  // its module is an enroller wired to the PC

}  // namespace vw
