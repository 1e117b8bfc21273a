#pragma once
// The punch download: the clock's punches read by the way its model asks
// (record by record, the VORN ring, the NW ring, the memory image of a
// clock behind an Ethernet module), written as capture lines into the
// history file as they are read, and, once every announced punch was read,
// handed to the punch-file writer and the daily files (or kept in the
// lost-punch file when the writer fails). Only a download that ends with
// every punch safe on disk lets the erase step run.
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "core/waits.h"
#include "session/clock_dialogue_values.h"

namespace vw {

// Longest wait for the separator to split a punch file; the punch file is
// already written when it runs, so giving up loses nothing.
inline constexpr double kEsperaSeparacionSegundos = 120;

// For a separator that runs in its own window: keeps the windows alive
// until `terminada` holds or the time is up, and says which.
ResultadoSeparacionSesion EsperarSeparacion(FuenteTiempo& tiempo, BombaEventos& bomba,
                                      const std::function<bool()>& terminada,
                                      double segundos = kEsperaSeparacionSegundos);

// The dialogue's download step (step bit 2).
void DescargarFichadas(DialogoReloj& d);

}  // namespace vw
