#pragma once
// Two clocks may report one serial, on two lines, and each keeps its own
// record of punches saved and not yet erased in that serial's file
// (punches/unerased_record.h), under its line. A whole record there is the
// clock's whose first punches are its saved ones, whatever line it names.
// A damaged one that names no configured line cannot be told whose: at the
// program's and each session's start it goes, and each of those clocks
// that has no record of its own keeps a word in its place, so that its next
// read says once that its punches may be written twice. Nothing is done
// while a configured clock has no serial yet (it may report any of them).
#include "config/clock_tables.h"
#include "platform/entorno.h"

namespace vw {

void RepartirSinBorrarCompartidos(const Entorno& entorno, const EstadoConfiguracion& relojes);

}  // namespace vw
