#pragma once
// Earlier versions kept the record of punches saved and not yet erased of a
// clock behind a module under the address every module answers at, one
// record for all of them. Each such clock now has its own
// (punches/unerased_record.h), and what was kept under the common address
// is handed over once, before any of them reads or writes its record:
//   - with a single clock behind a module configured, the record is that
//     clock's: it becomes its own, exactly;
//   - with several, nobody can say whose it was: each of them that has no
//     record of its own keeps a word in its place, so that its next read
//     says once that its punches may be written twice, and the common
//     record goes.
// Nothing is done while a clock behind a module has no serial yet (which
// of them it is cannot be told), nor when no clock is behind a module (the
// common record is then that of no configured clock).
#include <string_view>

#include "config/clock_tables.h"
#include "platform/entorno.h"

namespace vw {

// The address every clock behind a module answers at, under which earlier
// versions kept their record.
inline constexpr std::string_view kSerieSinBorrarModulos = "99999";

// Hands the common record over. True when nothing is left under the common
// address for a configured clock behind a module to take (handed over, or
// nothing to hand); false when it could not be written, and it stays for
// the next try.
bool RepartirSinBorrarDeModulos(const Entorno& entorno, const EstadoConfiguracion& relojes);

}  // namespace vw
