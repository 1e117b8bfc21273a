#pragma once
// Small pieces every link routine shares: which line a clock uses, the
// polling wait, the monitor log call, and the failure banner.
#include <functional>
#include <string>
#include <string_view>
#include "link/link_context.h"

namespace vw {

// A constant of the text table, or `porDefecto` when the slot is empty (a
// table not loaded must not make every record look like a network clock or
// a module).
const std::string& TextoFijo(const Enlace& e, int n, const std::string& porDefecto);
// Text 1033 "IP" and text 144 "/MODULO".
const std::string& TextoIP(const Enlace& e);
const std::string& TextoModulo(const Enlace& e);

// A record index the tables have (0..500; 0 is the empty record).
bool IndiceTabla(int indice);
// The saved record's port is text 1033 "IP" (exact, case-sensitive).
bool EsRelojDeRed(const Enlace& e, int indice);
// The saved record's address field holds ":3001": the clock speaks TCP.
bool EsRelojTcp(const Enlace& e, int indice);

// The serial port, or the socket in use; null when none is there.
Linea* LineaSerie(Enlace& e);
Linea* LineaRed(Enlace& e);

enum class FinEspera { Listo, Tiempo, Abortado };

// Polls every millisecond, pumping window events, until `listo` holds,
// `ms` milliseconds have passed since the call (monotonic time, so midnight
// changes nothing), or the operator's abort is set (when `conAbort`).
FinEspera EsperarEnlace(Enlace& e, int64_t ms, const std::function<bool()>& listo,
                        bool conAbort = true);
// The same for a wait for `minimo` bytes of a line (`linea` gives the line
// each time, as window events may close it). With the machine's clock the
// time between two looks is spent waiting on the line itself, which ends as
// soon as the bytes are there, and lasts at most 5 ms so window events and
// the operator's cancel are still taken: a look every millisecond would add
// half a millisecond on average to every answer (some 3% of a punch record
// at 9600 bps), and waking for each byte costs the processor more than the
// answer is worth. With any other time source (tests) it polls every
// millisecond of the source.
FinEspera EsperarEnLinea(Enlace& e, int64_t ms, const std::function<Linea*()>& linea,
                         std::size_t minimo, const std::function<bool()>& listo,
                         bool conAbort = true);

// The shared wait (Esperar) with the link's time, pump and cancel flag.
void EsperarSegundos(Enlace& e, double segundos);

// One monitor line; false when the monitor file could not be written.
// Datagrams dropped on the UDP socket since the last call go first.
bool Registrar(Enlace& e, std::string_view datos, int sentido);

// Records why the operation failed.
void AnotarFallo(Enlace& e, MotivoFallo motivo, int indice, std::string_view comando, int intento,
                 std::string detalle = {});

// A run-time failure: the banner shows text 1030 "Error: ", the number with
// its sign blank, " = " and the description for 10 seconds; ok is False.
void FalloEjecucion(Enlace& e, const ErrorLinea& error, MotivoFallo motivo, int indice,
                    std::string_view comando, bool& ok);

// The monitor could not be written: a run-time failure of the operation.
void FalloMonitor(Enlace& e, int indice, std::string_view comando, bool& ok);

}  // namespace vw
