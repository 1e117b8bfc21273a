#include "tools/clocksim/throttle.h"

#include <algorithm>

namespace vw::sim {

int64_t MilisegundosParaBytes(size_t bytes, int bps) {
  if (bps <= 0) return 0;
  const int64_t ticks = static_cast<int64_t>(bytes) * kTicksPorByte;
  return (ticks + bps - 1) / bps;
}

size_t BytesEnMilisegundos(int64_t milisegundos, int bps) {
  if (bps <= 0 || milisegundos <= 0) return 0;
  return static_cast<size_t>(milisegundos * bps / kTicksPorByte);
}

void ColaSalida::Agregar(std::string bytes, int64_t noAntesDeMs, bool ajeno) {
  if (bytes.empty()) return;
  entradas_.push_back({std::move(bytes), noAntesDeMs, ajeno});
}

std::string ColaSalida::Tomar(int64_t ahoraMs, bool& ajeno) {
  std::string salida;
  while (!entradas_.empty()) {
    Entrada& e = entradas_.front();
    if (e.noAntesDeMs > ahoraMs) break;
    if (!salida.empty() && e.ajeno != ajeno) break;
    ajeno = e.ajeno;
    if (bps_ <= 0) {
      salida += e.bytes;
      entradas_.pop_front();
      continue;
    }
    const int64_t ahoraTicks = ahoraMs * bps_;
    size_t n = 0;
    while (n < e.bytes.size()) {
      const int64_t comienzo = std::max(lineaLibreTicks_, e.noAntesDeMs * bps_);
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

void ColaSalida::Vaciar() { entradas_.clear(); }

}  // namespace vw::sim
