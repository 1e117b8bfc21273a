/*
 * Converts between byte counts and line time, and lets queued bytes out at the line's pace.
 * Entries join at the back and leave from the front, so one that must wait holds up those behind
 * it. The millisecond calls only convert to ticks and hand over to the tick versions, which share
 * lineaLibreTicks_, the moment the line is free again.
 */
#include "tools/clocksim/throttle.h"

#include <algorithm>

namespace vw::sim {

int64_t MilisegundosParaBytes(size_t bytes, int bps) {
  if (bps <= 0) return 0;
  const int64_t ticks = static_cast<int64_t>(bytes) * kTicksPorByte;
  // One byte at 9600 bps: (10000 + 9599) / 9600 gives 2 ms.
  return (ticks + bps - 1) / bps;
}

size_t BytesEnMilisegundos(int64_t milisegundos, int bps) {
  if (bps <= 0 || milisegundos <= 0) return 0;
  return static_cast<size_t>(milisegundos * bps / kTicksPorByte);
}

void ColaSalida::Agregar(std::string bytes, int64_t noAntesDeMs, bool ajeno) {
  AgregarEnTick(std::move(bytes), Ticks(noAntesDeMs), ajeno);
}

std::string ColaSalida::Tomar(int64_t ahoraMs, bool& ajeno) { return TomarEnTick(Ticks(ahoraMs), ajeno); }

void ColaSalida::AgregarEnTick(std::string bytes, int64_t noAntesTicks, bool ajeno) {
  if (bytes.empty()) return;
  entradas_.push_back({std::move(bytes), noAntesTicks, ajeno});
}

std::string ColaSalida::TomarEnTick(int64_t ahoraTicks, bool& ajeno) {
  std::string salida;
  while (!entradas_.empty()) {
    Entrada& e = entradas_.front();
    if (e.noAntesTicks > ahoraTicks) break;
    // The caller sends the result through one socket, so it stops where the sender changes.
    if (!salida.empty() && e.ajeno != ajeno) break;
    ajeno = e.ajeno;
    if (bps_ <= 0) {
      salida += e.bytes;
      entradas_.pop_front();
      continue;
    }
    size_t n = 0;
    while (n < e.bytes.size()) {
      // Taking the later moment means that idle time earns no credit.
      const int64_t comienzo = std::max(lineaLibreTicks_, e.noAntesTicks);
      const int64_t fin = comienzo + kTicksPorByte;
      if (fin > ahoraTicks) break;
      lineaLibreTicks_ = fin;
      ++n;
    }
    salida.append(e.bytes, 0, n);
    e.bytes.erase(0, n);
    if (!e.bytes.empty()) break;
    entradas_.pop_front();
  }
  return salida;
}

std::optional<int64_t> ColaSalida::ProximoTick() const {
  if (entradas_.empty()) return std::nullopt;
  const Entrada& e = entradas_.front();
  if (bps_ <= 0) return e.noAntesTicks;
  return std::max(lineaLibreTicks_, e.noAntesTicks) + kTicksPorByte;
}

// lineaLibreTicks_ stays, so bytes already let out still hold the line.
void ColaSalida::Vaciar() { entradas_.clear(); }

}  // namespace vw::sim
