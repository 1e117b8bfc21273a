#pragma once
// The program's only way to wait: time passes on the time source while the
// windows stay alive through the event pump; closing the banner ends it early.
#include "platform/event_pump.h"
#include "platform/time_source.h"

namespace vw {

// One flag for every wait in progress: a wait started from an event handled
// during another wait clears it again, and closing the banner sets it, which
// ends every wait running at that moment. It stays set until the next wait.
struct EstadoEspera {
  bool EsperaCancelada = false;
};

// Waits `segundos` (fractions allowed) of elapsed monotonic time, so a wait
// across midnight or a change of the wall clock lasts its full length.
// Clears EsperaCancelada first; returns early when it becomes true. A wait of
// 0 or less returns at once without running any event. True when the whole
// time passed, false when the wait was cancelled.
bool Esperar(FuenteTiempo& tiempo, BombaEventos& bomba, EstadoEspera& espera, double segundos);

}  // namespace vw
