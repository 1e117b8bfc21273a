#pragma once
// Memory dumps ("DMP"), the one writer for the whole program: the session's
// dump of a clock with a memory fault and the technician consoles' dumps.
// A dump is named by the clock's serial and a number (serial, 001 to 999,
// ".DMP"); its full form has a heading (date, model, reason, the clock's
// saved record) and one line per 16 bytes read: the address in 4 hex
// digits and the 32 digits of the block.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/clock_record.h"
#include "platform/date_time.h"
#include "platform/entorno.h"

namespace vw {

// Dump names tried per serial: 001 to 999.
inline constexpr int kMaximoDumps = 999;

// The first free dump name of the serial; "" when all 999 exist, or when
// the serial is not five characters a file name may safely hold (it comes
// from the clock).
std::string NombreDump(const Entorno& entorno, std::string_view serie);

// The lines of a full dump before its memory lines.
std::vector<std::string> EncabezadoDump(const FechaHora& ahora, const std::string& modelo,
                                        const std::string& motivo, const ConfiguracionReloj& guardado);

// How a range is read into dump lines.
struct OpcionesVolcado {
  // Reads of one block before the range is given up (at least 1).
  int intentosPorBloque = 1;
  std::function<bool()> cancelado;                 // the operator's cancel
  std::function<void()> trasFallo;                 // between two reads of one block
  std::function<void(int64_t direccion)> leido;    // after a block read at `direccion`
  std::function<void(int64_t siguiente)> vuelta;   // after every read, with the next address
};
// One block of 16 bytes at an address: its 32 hex digits, or nothing.
using LectorBloqueDump = std::function<std::optional<std::string>(int64_t direccion)>;

// Reads [desde, hasta) block by block and appends one line per block read.
// True when the whole range was read; false when a block was given up or
// the operator cancelled (the lines read before stay).
bool VolcarRango(const LectorBloqueDump& leer, int64_t desde, int64_t hasta, const OpcionesVolcado& opciones,
                 std::vector<std::string>& lineas);

}  // namespace vw
